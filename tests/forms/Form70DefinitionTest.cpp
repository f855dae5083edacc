// The main window as its stored definition makes it: every setting of the
// window and of its sixteen controls.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Form70Fixture.h"
#include "Presets.h"
#include "Resources.h"
#include "WebSite.h"
#include "WindowTitle.h"

namespace vantrel::test {
namespace {

using A = TAlign;

TEST_F(Form70Test, WindowSettings) {
  EXPECT_EQ(form->Name, "Form70");
  EXPECT_EQ(form->Caption, kWindowTitle16);
  EXPECT_EQ(form->DesignClientSize(), (TSize{476, 270}));
  EXPECT_EQ(form->PixelsPerInch, 96);
  EXPECT_EQ(form->TextHeight, 13);
  EXPECT_EQ(form->Color, clWhite);
  // A negative Height is the character height in pixels without the internal leading: 11 pixels at
  // 96 dpi is 8 points, rounded.
  EXPECT_EQ(form->Font, (TFont{u"Tahoma", -11, TFontCharset::Default, clWindowText, {}}));
  EXPECT_EQ(form->BorderIcons, TBorderIcons{TBorderIcon::biSystemMenu});
  EXPECT_EQ(form->BorderStyle, TFormBorderStyle::bsSizeable);
  EXPECT_EQ(form->Position, TPosition::poMainFormCenter);
  // The fixture's constructor has created just this one form, and the first form created becomes
  // the main form.
  EXPECT_EQ(app.MainForm(), form);
}

// What the definition says of one control. The rectangle is relative to the parent, not to the
// window: Panel2 starts at 67 because imgLogo fills the first 67 pixels of Panel1, and 67 + 405
// gives Panel1's width of 472.
struct ControlRow {
  const char* name;
  std::string_view kind;
  const char* parent;
  TRect rect;
  TAlign align;
};

// In the order of the definition.
const ControlRow kControls[] = {
    {"Shape1", TShape::kClassName, "Form70", {0, 0, 476, 1}, A::alTop},
    {"Shape2", TShape::kClassName, "Form70", {0, 269, 476, 1}, A::alBottom},
    {"Shape3", TShape::kClassName, "Form70", {475, 1, 1, 268}, A::alRight},
    {"Shape4", TShape::kClassName, "Form70", {0, 1, 1, 268}, A::alLeft},
    {"Panel3", TPanel::kClassName, "Form70", {1, 1, 474, 268}, A::alClient},
    {"Button2", TButton::kClassName, "Panel3", {16, 16, 217, 49}, A::alNone},
    {"Button1", TButton::kClassName, "Panel3", {239, 16, 217, 49}, A::alNone},
    {"Button3", TButton::kClassName, "Panel3", {16, 71, 217, 49}, A::alNone},
    {"Button4", TButton::kClassName, "Panel3", {239, 71, 217, 49}, A::alNone},
    {"Button5", TButton::kClassName, "Panel3", {16, 126, 217, 49}, A::alNone},
    {"Button6", TButton::kClassName, "Panel3", {239, 126, 217, 49}, A::alNone},
    {"Panel1", TPanel::kClassName, "Panel3", {1, 191, 472, 76}, A::alBottom},
    {"imgLogo", TImage::kClassName, "Panel1", {0, 0, 67, 76}, A::alLeft},
    {"Panel2", TPanel::kClassName, "Panel1", {67, 0, 405, 76}, A::alClient},
    {"txtWebAddr", TLabel::kClassName, "Panel2", {0, 44, 405, 32}, A::alBottom},
    {"txtGPU", TLabel::kClassName, "Panel2", {0, 12, 405, 32}, A::alBottom},
};

TEST_F(Form70Test, SixteenControlsWithTheirKindParentPlaceAndAlign) {
  // Asserted first, because the loop uses one index for both lists. Row i must be component i, so
  // a control moved within the definition fails here even if its settings are unchanged.
  ASSERT_EQ(form->Components().size(), std::size(kControls));
  for (std::size_t i = 0; i < std::size(kControls); ++i) {
    const ControlRow& row = kControls[i];
    SCOPED_TRACE(row.name);
    // Components are held by a more general type than TControl. The cast yields null for one that
    // is not a control, and the assertion stops the test before it is used.
    const auto* c = dynamic_cast<const TControl*>(form->Components()[i].get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Name, row.name);
    EXPECT_EQ(c->ClassName(), row.kind);
    ASSERT_NE(c->Parent(), nullptr);
    EXPECT_EQ(c->Parent()->Name, row.parent);
    EXPECT_EQ(c->DesignRect(), row.rect);
    EXPECT_EQ(c->Align, row.align);
  }
}

// Guards against crossed fields: Panel1 and Panel2 have the same class, so swapping them would
// pass a check by type but not this one by name.
TEST_F(Form70Test, FieldsHoldTheControlsOfTheirName) {
  const std::pair<const char*, const TControl*> fields[] = {
      {"Shape1", form->Shape1},   {"Shape2", form->Shape2},   {"Shape3", form->Shape3},
      {"Shape4", form->Shape4},   {"Panel3", form->Panel3},   {"Button2", form->Button2},
      {"Button1", form->Button1}, {"Button3", form->Button3}, {"Button4", form->Button4},
      {"Button5", form->Button5}, {"Button6", form->Button6}, {"Panel1", form->Panel1},
      {"imgLogo", form->imgLogo}, {"Panel2", form->Panel2},   {"txtWebAddr", form->txtWebAddr},
      {"txtGPU", form->txtGPU}};
  for (const auto& [name, field] : fields) EXPECT_EQ(field, form->FindComponent(name)) << name;
}

struct TextRow {
  const char* name;
  std::u16string caption;
  std::optional<TFont> font;  // the font the control shows; none for shapes and the image
};

// The same font WindowSettings expects of the form itself; the three panels must show it too.
const TFont kWindowFont{u"Tahoma", -11, TFontCharset::Default, clWindowText, {}};
const TFont kButtonFont{u"Arial Narrow", -24, TFontCharset::Ansi, clWindowText, {}};

TEST_F(Form70Test, CaptionsAndFonts) {
  std::vector<TextRow> rows = {{"Panel3", u"", kWindowFont}};
  // The six button rows come from kPresets, so the captions in the definition and the shared table
  // must agree.
  for (const Preset& p : kPresets) rows.push_back({p.button, Caption16(p), kButtonFont});
  rows.insert(rows.end(), {
      {"Panel1", u"", kWindowFont},
      {"Panel2", u"", kWindowFont},
      {"txtWebAddr", u"www.zorvik.example", TFont{u"Ebrima", -24, TFontCharset::Ansi, clLime, {}}},
      {"txtGPU", u"支持GPU通用公共授權", TFont{u"DFKai-SB", -32, TFontCharset::Ansi, clAqua, {}}},
  });
  for (const TextRow& row : rows) {
    SCOPED_TRACE(row.name);
    const auto& c = Control<TControl>(row.name);
    EXPECT_EQ(c.Caption, row.caption);
    // Each row built above carries a font, which this dereference relies on.
    EXPECT_EQ(c.EffectiveFont(), *row.font);
  }
}

// Ties the label's text to the constant, so the host in the definition and the one in the code
// cannot change separately.
TEST_F(Form70Test, WebAddressLabelShowsTheOneHost) { EXPECT_EQ(form->txtWebAddr->Caption, kWebHost); }

TEST_F(Form70Test, TabOrders) {
  // The presets first, in the table's order.
  std::vector<std::pair<const char*, int>> rows = {{"Panel3", 0}};
  for (int i = 0; i < static_cast<int>(std::size(kPresets)); ++i) rows.emplace_back(kPresets[i].button, i);
  // Tab orders count afresh within each parent. Panel3 is 0 in the form, the six buttons are 0 to
  // 5 in Panel3 with Panel1 after them at 6, and Panel2 is 0 again inside Panel1.
  rows.insert(rows.end(), {{"Panel1", 6}, {"Panel2", 0}});
  for (const auto& [name, order] : rows) EXPECT_EQ(Control<TWinControl>(name).TabOrder, order) << name;
}

TEST_F(Form70Test, OnlyTheLogoShowsAHint) {
  for (const auto& component : form->Components()) {
    const auto& c = dynamic_cast<const TControl&>(*component);
    // Compares two truths, so it fails both when the logo shows no hint and when another control
    // shows one.
    EXPECT_EQ(c.EffectiveShowHint(), &c == form->imgLogo) << c.Name;
  }
  EXPECT_EQ(form->imgLogo->Hint, u"Double Click 進入Zorvik");
  // The logo must not take the setting from its parent, where hints are off.
  EXPECT_FALSE(form->imgLogo->ParentShowHint);
}

TEST_F(Form70Test, EventBindings) {
  for (const auto& component : form->Components()) {
    const auto& c = dynamic_cast<const TControl&>(*component);
    const bool button = dynamic_cast<const TButton*>(&c) != nullptr;
    const bool link = &c == form->imgLogo || &c == form->txtWebAddr;
    // All six buttons share one handler, so only the sender tells them apart. An empty name means
    // that nothing may be bound, which catches a stray binding on a panel, shape or label.
    EXPECT_EQ(c.OnClick.Name, button ? "Button1Click" : "") << c.Name;
    EXPECT_EQ(c.OnDblClick.Name, link ? "imgLogoDblClick" : "") << c.Name;
  }
}

TEST_F(Form70Test, FrameLogoAndPanels) {
  for (const TShape* s : {form->Shape1, form->Shape2, form->Shape3, form->Shape4}) {
    EXPECT_EQ(s->Pen.Color, clBlue) << s->Name;
    EXPECT_EQ(s->Pen.Width, 1) << s->Name;
  }
  EXPECT_EQ(form->imgLogo->Picture.ResourceName, "LOGO");
  EXPECT_TRUE(form->imgLogo->Stretch);
  EXPECT_TRUE(form->imgLogo->Proportional);
  EXPECT_TRUE(form->imgLogo->Transparent);
  EXPECT_FALSE(form->imgLogo->Center);
  // The raised bevel takes one pixel from each side of Panel3, which is why Panel1 is at 1, 191 in
  // kControls: 268 - 1 - 76 = 191, and 474 - 2 = 472 wide. Panel1 and Panel2 have no bevel, so
  // their children start at 0.
  EXPECT_EQ(form->Panel3->BevelOuter, TBevelCut::bvRaised);
  EXPECT_EQ(form->Panel1->BevelOuter, TBevelCut::bvNone);
  EXPECT_EQ(form->Panel2->BevelOuter, TBevelCut::bvNone);
  for (const TPanel* p : {form->Panel3, form->Panel1, form->Panel2}) {
    EXPECT_EQ(p->Color, clBtnFace) << p->Name;
    EXPECT_TRUE(p->ParentBackground) << p->Name;
  }
  for (const TLabel* l : {form->txtWebAddr, form->txtGPU}) {
    // AutoSize lets a layout that measures text replace the label's design height of 32.
    EXPECT_TRUE(l->AutoSize) << l->Name;
    EXPECT_TRUE(l->Transparent) << l->Name;
  }
}

TEST(Form70Definition, StoredUnchangedUnderItsResourceName) {
  // Binary mode keeps the line endings as stored, since the resource must match the file byte for
  // byte.
  std::ifstream file(VANTREL_RES_DIR "/ufVantrel.dfm", std::ios::binary);
  ASSERT_TRUE(file);
  const std::string onDisk{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(res::Find("TFORM70"), std::optional<std::string_view>(onDisk));
  EXPECT_EQ(res::Find("TFORM71"), std::nullopt);
}

TEST(Form70Definition, CreateFormSetsTheGlobal) {
  // Declared before the application, which refers to it, and so destroyed after it.
  FakeBackend backend;
  TApplication app(backend);
  app.CreateForm(Form70);
  ASSERT_NE(Form70, nullptr);
  EXPECT_EQ(app.MainForm(), Form70);
  // A caption from the definition shows that the form was read, not merely constructed.
  EXPECT_EQ(Form70->Button6->Caption, u"2560 x 1440");
  // The global outlives this test while the application does not, so it is cleared to keep later
  // tests from finding this form.
  Form70 = nullptr;
}

}  // namespace
}  // namespace vantrel::test
