// The main window's two handlers, called as a backend calls them: through
// the application's Dispatch with the control as sender.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Form70Fixture.h"
#include "Presets.h"

namespace vantrel::test {
namespace {

TEST_F(Form70Test, EachPresetButtonSwitchesDevice0ToItsMode) {
  for (const Preset& row : kPresets) {
    SCOPED_TRACE(row.button);
    display.enumCalls.clear();
    display.modeCalls.clear();
    auto& button = Control<TButton>(row.button);
    app.Dispatch(button.OnClick, &button);
    EXPECT_EQ(display.enumCalls, std::vector<std::uint32_t>{0});
    ASSERT_EQ(display.modeCalls.size(), 2u);  // test, then apply
    for (const ModeCall& call : display.modeCalls) {
      EXPECT_EQ(call.mode.dmPelsWidth, row.width);
      EXPECT_EQ(call.mode.dmPelsHeight, row.height);
    }
  }
  EXPECT_TRUE(backend.errors.empty());
}

// Without " x " the width text is empty: the conversion error reaches the
// error box, no mode is asked for, and the next click works.
TEST_F(Form70Test, CaptionWithoutSeparatorShowsTheConversionError) {
  form->Button1->Caption = u"1024x768";
  app.Dispatch(form->Button1->OnClick, form->Button1);
  EXPECT_EQ(backend.errors, (std::vector<ErrorBox>{{u"Vantrel", u"'' is not a valid integer value."}}));
  EXPECT_TRUE(display.enumCalls.empty());
  EXPECT_TRUE(display.modeCalls.empty());

  app.Dispatch(form->Button2->OnClick, form->Button2);
  EXPECT_EQ(display.modeCalls.size(), 2u);
}

TEST_F(Form70Test, LogoAndAddressOpenTheSiteOncePerDoubleClick) {
  app.Dispatch(form->imgLogo->OnDblClick, form->imgLogo);
  app.Dispatch(form->txtWebAddr->OnDblClick, form->txtWebAddr);
  app.Dispatch(form->imgLogo->OnDblClick, form->imgLogo);
  const UrlCall expected{form, u"http://www.zorvik.example/"};
  EXPECT_EQ(urlCalls, (std::vector<UrlCall>{expected, expected, expected}));
}

TEST_F(Form70Test, OtherDoubleClicksAndSingleClicksOpenNothing) {
  for (TControl* c : std::initializer_list<TControl*>{form->txtGPU, form->Panel1, form->Panel2, form->Panel3}) {
    app.Dispatch(c->OnDblClick, c);
    app.Dispatch(c->OnClick, c);
  }
  app.Dispatch(form->imgLogo->OnClick, form->imgLogo);
  app.Dispatch(form->txtWebAddr->OnClick, form->txtWebAddr);
  EXPECT_TRUE(urlCalls.empty());
  EXPECT_TRUE(display.modeCalls.empty());
  EXPECT_TRUE(backend.errors.empty());
}

}  // namespace
}  // namespace vantrel::test
