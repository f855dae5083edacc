#include "Forms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeBackend.h"
#include "FakePlatform.h"
#include "Fixtures.h"
#include "FormReader.h"
#include "TestForm.h"

namespace vantrel::test {
namespace {

using Log = std::vector<std::string>;

// The test form classes' definitions, stored as the program stores its own.
class Application : public ::testing::Test {
 protected:
  Application() {
    platform.resources = {{"TTESTFORM", ReadFixture("good.dfm")},
                          {"TREFUSEDFORM", ReadFixture("unknownClass.dfm")}};
  }
  FakePlatform& platform = ResetPlatform();
};

TEST_F(Application, FirstFormIsMainAndOwnsTheTaskbarButton) {
  FakeBackend backend;
  {
    TApplication app(backend);
    app.MainFormOnTaskBar = true;
    TTestForm* first = nullptr;
    TTestForm* second = nullptr;
    app.CreateForm(first);
    app.CreateForm(second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(app.MainForm(), first);
    EXPECT_NE(first->Handle(), nullptr);
    EXPECT_EQ(first->Button1->Caption, u"Go");  // read from its stored definition
  }
  // The backend learnt which form is main while making its window; windows
  // go before the controls they show, the last form's first.
  EXPECT_EQ(backend.log, (Log{"create TestForm (main, taskbar)", "create TestForm",
                              "destroy TestForm (3 controls)", "destroy TestForm (3 controls)"}));
}

TEST_F(Application, RunShowsTheMainFormAndLoopsUntilItCloses) {
  FakeBackend backend;
  TApplication app(backend);
  TTestForm* form = nullptr;
  app.CreateForm(form);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(backend.log, (Log{"create TestForm (main)", "show TestForm", "loop TestForm"}));
}

// Qt 6.11 ends its loop with the X connection's error code when the server
// goes away: the program must end with it, not report success.
TEST_F(Application, RunAnswersTheCodeTheToolkitEndedItsLoopWith) {
  FakeBackend backend;
  backend.loopCode = 1;
  TApplication app(backend);
  TTestForm* form = nullptr;
  app.CreateForm(form);
  EXPECT_EQ(app.Run(), 1);
}

// A toolkit may end the process from inside its loop: Qt calls exit() when
// its X server goes away. The program's application object is static, so its
// destructor then runs while Run is still on the stack; it leaves the windows
// to the ending process rather than tear them down through a toolkit that can
// no longer answer (Qt 6.8 waits for ever). The log is printed after that
// destructor has run.
TEST_F(Application, ExitInsideTheLoopLeavesTheWindowsToTheEndingProcess) {
  EXPECT_EXIT(
      {
        static FakeBackend* const backend = new FakeBackend;  // outlives the application
        std::atexit([] {
          for (const std::string& entry : backend->log) std::fprintf(stderr, "%s;", entry.c_str());
        });
        static TApplication app(*backend);
        TTestForm* form = nullptr;
        app.CreateForm(form);
        backend->user = [](TApplication&) { std::exit(3); };
        app.Run();
      },
      ::testing::ExitedWithCode(3), "^create TestForm \\(main\\);show TestForm;loop TestForm;$");
}

TEST_F(Application, RunWithoutFormsReturnsAtOnce) {
  FakeBackend backend;
  TApplication app(backend);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(backend.log.empty());
}

// An error in a handler is shown, and the loop goes on to the next event.
TEST_F(Application, HandlerErrorsGoToTheErrorBoxAndTheLoopGoesOn) {
  FakeBackend backend;
  TApplication app(backend);
  TTestForm* form = nullptr;
  app.CreateForm(form);
  int ran = 0;
  backend.user = [&](TApplication& a) {
    a.Dispatch([] { throw std::runtime_error("'宽' is not a valid integer value"); });
    a.Dispatch(form->Button1->OnClick, form->Button1);
    a.Dispatch([] { throw 42; });
    a.Dispatch([] { throw std::runtime_error("Ends in a full stop."); });
    a.Dispatch([] { throw std::runtime_error("Ends in a bang!"); });
    a.Dispatch([] { throw std::runtime_error(""); });
    a.Dispatch([&] { ++ran; });
  };
  app.Run();
  // Each text ends with one full stop, as the classic default handling adds
  // it: not after one, nor after a character ordered before it.
  EXPECT_EQ(backend.errors, (std::vector<ErrorBox>{{u"Vantrel", u"'宽' is not a valid integer value."},
                                                   {u"Vantrel", u"Unknown exception."},
                                                   {u"Vantrel", u"Ends in a full stop."},
                                                   {u"Vantrel", u"Ends in a bang!"},
                                                   {u"Vantrel", u""}}));
  ASSERT_EQ(form->calls.size(), 1u);
  EXPECT_EQ(form->calls[0].second, form->Button1);
  EXPECT_EQ(ran, 1);
}

TEST_F(Application, UnboundEventDoesNothing) {
  FakeBackend backend;
  TApplication app(backend);
  TTestForm* form = nullptr;
  app.CreateForm(form);
  app.Dispatch(form->Button1->OnDblClick, form->Button1);
  EXPECT_TRUE(form->calls.empty());
  EXPECT_TRUE(backend.errors.empty());
}

// Dispatch is noexcept: if the error box itself failed, the process would end here.
TEST_F(Application, FailingErrorBoxIsSwallowed) {
  FakeBackend backend;
  backend.failShowError = true;
  TApplication app(backend);
  app.Dispatch([] { throw std::runtime_error("first"); });
  SUCCEED();
}

TEST_F(Application, RefusedOrMissingDefinitionMakesNoForm) {
  FakeBackend backend;
  TApplication app(backend);
  TRefusedForm* refused = nullptr;
  EXPECT_THROW(app.CreateForm(refused), EReadError);
  TMissingForm* missing = nullptr;
  try {
    app.CreateForm(missing);
    FAIL() << "made a form with no definition";
  } catch (const EResNotFound& e) {
    EXPECT_STREQ(e.what(), "Resource TMISSINGFORM not found");
  }
  EXPECT_EQ(refused, nullptr);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(app.MainForm(), nullptr);
  EXPECT_TRUE(backend.log.empty());
}

// The program's application asks the platform for its backend once, when
// initialised.
TEST_F(Application, MakesItsBackendOnceOnInitialize) {
  TApplication app;
  EXPECT_EQ(platform.backendsMade, 0);
  app.Initialize();
  app.Initialize();
  TTestForm* form = nullptr;
  app.CreateForm(form);
  EXPECT_EQ(platform.backendsMade, 1);
  EXPECT_EQ(app.MainForm(), form);
}

}  // namespace
}  // namespace vantrel::test
