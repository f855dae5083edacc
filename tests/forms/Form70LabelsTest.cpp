// The two labels size to their text (AutoSize): at 96, 144 and 192 dpi each
// takes the height of its caption in its font at that density, as the
// backend measures it, and they stack from Panel2's bottom edge; every other
// control stands where it stands without measuring.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Form70Fixture.h"
#include "Layout.h"

namespace vantrel::test {
namespace {

// Text as a face whose lines are 9/8 of its em tall (as Liberation Sans'),
// half an em wide per character; the fonts asked about, in order.
class ProportionalText final : public TextMeasure {
 public:
  std::optional<TSize> TextExtent(std::u16string_view text, const TFont& font) override {
    asked.push_back(font);
    return Extent(text, font);
  }
  static TSize Extent(std::u16string_view text, const TFont& font) {
    const int em = font.Height < 0 ? -font.Height : font.Height;
    return {static_cast<int>(text.size()) * em / 2, (em * 9 + 4) / 8};
  }
  std::vector<TFont> asked;
};

std::map<std::string, TRect> ByName(const std::vector<Placement>& placements) {
  std::map<std::string, TRect> out;
  for (const Placement& p : placements) out[p.Control->Name] = p.Rect;
  return out;
}

class LabelsAtADensity : public Form70Test, public ::testing::WithParamInterface<int> {};

TEST_P(LabelsAtADensity, TakeTheHeightOfTheirText) {
  const int dpi = GetParam();
  const TSize client = ClientSizeAt(*form, dpi);
  ProportionalText text;
  const auto measured = ByName(LayOut(*form, client, dpi, &text));
  const auto designed = ByName(LayOut(*form, client, dpi, nullptr));

  // Asked about each label once, in its own font at this density.
  ASSERT_EQ(text.asked.size(), 2u);
  std::vector<int> heights;
  for (const TFont& f : text.asked) heights.push_back(f.Height);
  EXPECT_EQ(heights, (std::vector<int>{MulDiv(-24, dpi, 96), MulDiv(-32, dpi, 96)}));

  const TRect& panel = measured.at("Panel2");
  const int web = ProportionalText::Extent(form->txtWebAddr->Caption, FontAt(*form->txtWebAddr, dpi)).Height;
  const int gpu = ProportionalText::Extent(form->txtGPU->Caption, FontAt(*form->txtGPU, dpi)).Height;
  EXPECT_EQ(measured.at("txtWebAddr"), (TRect{0, panel.Height - web, panel.Width, web}));
  EXPECT_EQ(measured.at("txtGPU"), (TRect{0, panel.Height - web - gpu, panel.Width, gpu}));
  // Not the definition's 32 scaled.
  EXPECT_NE(measured.at("txtWebAddr").Height, MulDiv(32, dpi, 96));
  EXPECT_NE(measured.at("txtGPU").Height, MulDiv(32, dpi, 96));

  for (const auto& [name, rect] : designed)
    if (name != "txtWebAddr" && name != "txtGPU") {
      EXPECT_EQ(measured.at(name), rect) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Densities, LabelsAtADensity, ::testing::Values(96, 144, 192),
                         [](const auto& p) { return std::to_string(p.param) + "dpi"; });

// A label without AutoSize keeps its design, measured or not; so does every
// label where the backend cannot tell.
TEST_F(Form70Test, LabelsKeepTheirDesignWhereNotSizedOrNotMeasured) {
  const auto designed = ByName(LayOut(*form, {714, 405}, 144, nullptr));
  class Silent final : public TextMeasure {
   public:
    std::optional<TSize> TextExtent(std::u16string_view, const TFont&) override { return std::nullopt; }
  } silent;
  EXPECT_EQ(ByName(LayOut(*form, {714, 405}, 144, &silent)), designed);
  form->txtWebAddr->AutoSize = false;
  form->txtGPU->AutoSize = false;
  ProportionalText text;
  EXPECT_EQ(ByName(LayOut(*form, {714, 405}, 144, &text)), designed);
  EXPECT_TRUE(text.asked.empty());
}

}  // namespace
}  // namespace vantrel::test
