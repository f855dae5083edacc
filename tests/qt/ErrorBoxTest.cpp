// A preset whose caption does not parse: the error box, no mode change, and
// the window goes on working.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "MainWindowFixture.h"
#include "QtBackend.h"

namespace vantrel::test {
namespace {

// Replaces the first match only, in its own copy of the definition. A missing match throws, so a
// changed definition can't leave the test running with an intact caption.
std::string WithCaption(std::string definition, const std::string& from, const std::string& to) {
  const auto at = definition.find(from);
  if (at == std::string::npos) throw std::runtime_error("no " + from + " in the definition");
  return definition.replace(at, from.size(), to);
}

struct SeenBox {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int seen = 0;
};

// Watches for the modal box while the click's handler runs, reads it and
// presses its button.
void AnswerErrorBoxes(QObject* context, SeenBox& seen) {
  // The context owns the timer, so polling ends when the context is destroyed; `seen` is held by
  // reference and must outlive it.
  auto* timer = new QTimer(context);
  QObject::connect(timer, &QTimer::timeout, context, [&seen] {
    // A tick with no modal box up, or with another kind of modal widget, fails the cast and does
    // nothing.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen.title = box->windowTitle();
      seen.text = box->text();
      seen.icon = box->icon();
      // Counted per box answered, so a second box would show as 2.
      ++seen.seen;
      box->button(QMessageBox::Ok)->click();
    }
  });
  timer->start(10);
}

TEST(BrokenCaption, ShowsTheConversionErrorAndGoesOn) {
  FakePlatform& platform = ResetPlatform();
  // Changed before CreateForm, so that the form is built with the broken caption. The quotes in
  // the pattern limit the match to the whole literal.
  platform.resources["TFORM70"] =
      WithCaption(std::string(*platform.StoredResource("TFORM70")), "'800 x 600'", "'800x600'");
  FakeDisplayService& display = platform.display;
  {
    qt::QtBackend backend;
    TApplication app{backend};
    TForm70* form = nullptr;
    app.CreateForm(form);
    app.MainForm()->Show();
    auto& window = dynamic_cast<qt::QtFormWindow&>(*form->Window());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.Widget()));

    // Declared before `context`, hence destroyed after it and its timer.
    SeenBox seen;
    QObject context;
    // Must be running before the click: a modal box would hold up mouseClick until something
    // presses its button.
    AnswerErrorBoxes(&context, seen);
    auto* broken = qobject_cast<QPushButton*>(window.WidgetOf(*form->Button2));
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->text(), "800x600");
    QTest::mouseClick(broken, Qt::LeftButton);

    EXPECT_EQ(seen.seen, 1);
    EXPECT_EQ(seen.title, "Vantrel");
    EXPECT_EQ(seen.text, "'' is not a valid integer value.");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_TRUE(display.modeCalls.empty());

    // The window goes on: the next preset works.
    QTest::mouseClick(qobject_cast<QPushButton*>(window.WidgetOf(*form->Button1)), Qt::LeftButton);
    // Stops the test here on a wrong count, before index 1 is read.
    ASSERT_EQ(display.modeCalls.size(), 2u);
    EXPECT_EQ(display.modeCalls[1].mode.dmPelsWidth, 1024u);
    EXPECT_EQ(display.modeCalls[1].mode.dmPelsHeight, 768u);
    // The timer still polls during the second click, so an unexpected box would raise this count.
    EXPECT_EQ(seen.seen, 1);
    EXPECT_FALSE(window.Widget().isHidden());
  }
}

}  // namespace
}  // namespace vantrel::test
