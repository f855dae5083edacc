// The main window's layout: where each control is at 96 and 144 dpi, after
// the user enlarges the window, and the order of the Tab key.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Form70Fixture.h"
#include "Layout.h"
#include "Presets.h"

namespace vantrel::test {
namespace {

using Rects = std::map<std::string, TRect>;

// Lays the form out and keys each rectangle, relative to its parent, by control name. No text
// measure is passed, so the labels keep their design height despite AutoSize.
Rects Placed(const TForm& form, TSize client, int dpi) {
  Rects placed;
  for (const Placement& p : LayOut(form, client, dpi)) placed[p.Control->Name] = p.Rect;
  return placed;
}

void ExpectRects(const Rects& got, const Rects& expected) {
  // With sixteen controls placed and sixteen rows expected, finding every row also proves that
  // nothing else was placed. A failed assertion leaves only this helper, not the test that called
  // it.
  ASSERT_EQ(got.size(), 16u);
  for (const auto& [name, rect] : expected) {
    ASSERT_TRUE(got.contains(name)) << name;
    const TRect& g = got.at(name);
    EXPECT_EQ(g, rect) << name << " is at " << g.Left << "," << g.Top << " " << g.Width << "x" << g.Height;
  }
}

TEST_F(Form70Test, LaidOutAt96Dpi) {
  EXPECT_EQ(ClientSizeAt(*form, 96), (TSize{476, 270}));
  ExpectRects(Placed(*form, {476, 270}, 96),
              {{"Shape1", {0, 0, 476, 1}},       {"Shape2", {0, 269, 476, 1}},    {"Shape3", {475, 1, 1, 268}},
               {"Shape4", {0, 1, 1, 268}},       {"Panel3", {1, 1, 474, 268}},    {"Button2", {16, 16, 217, 49}},
               {"Button1", {239, 16, 217, 49}},  {"Button3", {16, 71, 217, 49}},  {"Button4", {239, 71, 217, 49}},
               {"Button5", {16, 126, 217, 49}},  {"Button6", {239, 126, 217, 49}}, {"Panel1", {1, 191, 472, 76}},
               {"imgLogo", {0, 0, 67, 76}},      {"Panel2", {67, 0, 405, 76}},    {"txtWebAddr", {0, 44, 405, 32}},
               {"txtGPU", {0, 12, 405, 32}}});
}

// At the design size and density the layout keeps every control where the
// definition put it.
TEST_F(Form70Test, LayoutAtTheDesignKeepsTheDefinitionsPlaces) {
  for (const Placement& p : LayOut(*form, form->DesignClientSize(), form->PixelsPerInch))
    EXPECT_EQ(p.Rect, p.Control->DesignRect()) << p.Control->Name;
}

TEST_F(Form70Test, LaidOutAt144Dpi) {
  // 144 dpi is one and a half times the design density: 476 becomes 714 and 270 becomes 405.
  EXPECT_EQ(ClientSizeAt(*form, 144), (TSize{714, 405}));
  // Halves round up, so a button's 217 x 49 becomes 326 x 74 and a frame line of 1 becomes 2.
  // Aligned controls take what is left instead of being scaled: Panel3 is 714 - 2 - 2 = 710 wide,
  // not 711. Its bevel stays at one pixel, so Panel1 is 708 wide and its top is 401 - 1 - 114 =
  // 286.
  ExpectRects(Placed(*form, {714, 405}, 144),
              {{"Shape1", {0, 0, 714, 2}},        {"Shape2", {0, 403, 714, 2}},     {"Shape3", {712, 2, 2, 401}},
               {"Shape4", {0, 2, 2, 401}},        {"Panel3", {2, 2, 710, 401}},     {"Button2", {24, 24, 326, 74}},
               {"Button1", {359, 24, 326, 74}},   {"Button3", {24, 107, 326, 74}},  {"Button4", {359, 107, 326, 74}},
               {"Button5", {24, 189, 326, 74}},   {"Button6", {359, 189, 326, 74}}, {"Panel1", {1, 286, 708, 114}},
               {"imgLogo", {0, 0, 101, 114}},     {"Panel2", {101, 0, 607, 114}},   {"txtWebAddr", {0, 66, 607, 48}},
               {"txtGPU", {0, 18, 607, 48}}});
}

TEST_F(Form70Test, FontsAt144Dpi) {
  // -11 scales to -16.5 and rounds away from zero to -17. Panel2 gives the same height because it
  // shows the window's font.
  EXPECT_EQ(FontAt(*form, 144).Height, -17);
  EXPECT_EQ(FontAt(*form->Panel2, 144).Height, -17);
  EXPECT_EQ(FontAt(*form->Button4, 144).Height, -36);
  EXPECT_EQ(FontAt(*form->txtWebAddr, 144).Height, -36);
  EXPECT_EQ(FontAt(*form->txtGPU, 144).Height, -48);
  EXPECT_EQ(FontAt(*form->txtGPU, 144).Name, u"DFKai-SB");
}

// The strip follows the lower edge; the buttons stay put.
TEST_F(Form70Test, EnlargedWindowMovesTheStripNotTheButtons) {
  // Panel3 grows to 598 x 398, so Panel1 moves down to 398 - 1 - 76 = 321, and Panel2 takes the
  // added width: 596 - 67 = 529. The buttons have no alignment and keep their places.
  ExpectRects(Placed(*form, {600, 400}, 96),
              {{"Shape1", {0, 0, 600, 1}},       {"Shape2", {0, 399, 600, 1}},    {"Shape3", {599, 1, 1, 398}},
               {"Shape4", {0, 1, 1, 398}},       {"Panel3", {1, 1, 598, 398}},    {"Button2", {16, 16, 217, 49}},
               {"Button1", {239, 16, 217, 49}},  {"Button3", {16, 71, 217, 49}},  {"Button4", {239, 71, 217, 49}},
               {"Button5", {16, 126, 217, 49}},  {"Button6", {239, 126, 217, 49}}, {"Panel1", {1, 321, 596, 76}},
               {"imgLogo", {0, 0, 67, 76}},      {"Panel2", {67, 0, 529, 76}},    {"txtWebAddr", {0, 44, 529, 32}},
               {"txtGPU", {0, 12, 529, 32}}});
}

TEST_F(Form70Test, TabVisitsThePresetsRowByRow) {
  std::vector<std::u16string> captions, expected;
  // The lists must match exactly, so the panels, though they have tab orders of their own, may not
  // appear as stops.
  for (const TWinControl* c : TabSequence(*form)) captions.push_back(c->Caption);
  for (const Preset& p : kPresets) expected.push_back(Caption16(p));
  EXPECT_EQ(captions, expected);
}

// The tests of the real program click the presets where the shared table
// says they stand in the window.
TEST_F(Form70Test, PresetButtonsStandWhereThePresetsTableSays) {
  const Rects placed = Placed(*form, {476, 270}, 96);
  const TRect& panel = placed.at("Panel3");
  for (const Preset& p : kPresets) {
    SCOPED_TRACE(p.caption);
    ASSERT_TRUE(placed.contains(p.button));
    const TRect& button = placed.at(p.button);
    EXPECT_EQ(Control<TButton>(p.button).Caption, Caption16(p));
    // Button places are relative to Panel3, while the table counts from the window's client area,
    // so the panel's offset is added: Button2 at 16, 16 must be listed at 17, 17. One addition is
    // enough because Panel3 sits directly on the form.
    EXPECT_EQ((TRect{panel.Left + button.Left, panel.Top + button.Top, button.Width, button.Height}),
              (TRect{p.left, p.top, kPresetButtonWidth, kPresetButtonHeight}));
  }
}

}  // namespace
}  // namespace vantrel::test
