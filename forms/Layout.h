#pragma once
// Where a form's controls are, shared by every backend and pure: the form is
// read, never changed. Density scaling is done here only: design units are
// pixels at the form's PixelsPerInch (96); positions, sizes and font heights
// become device pixels at the monitor's density with Windows' MulDiv
// rounding. A backend asks when it creates a window, on a resize and on a
// move to a monitor of another density.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "Controls.h"
#include "Forms.h"
#include "Graphics.h"

namespace vantrel {

// n * numerator / denominator, rounded to the nearest integer with halves away
// from zero, saturated to int. denominator must be positive.
int MulDiv(int n, int numerator, int denominator);

class DensityScale {
 public:
  // Throws std::invalid_argument unless both densities are positive.
  DensityScale(int dpi, int designDpi);

  int operator()(int designValue) const { return MulDiv(designValue, dpi_, designDpi_); }
  // Each of left, top, width and height on its own, so equal sizes stay equal.
  TRect operator()(const TRect& r) const;
  TSize operator()(const TSize& s) const;
  // The same font with its height scaled.
  TFont operator()(const TFont& f) const;

 private:
  int dpi_;
  int designDpi_;
};

// Alignment: the classic order is top, bottom, left, right, then client;
// unaligned children keep their rect.
struct AlignedChild {
  TAlign Align = TAlign::alNone;
  TRect Rect;  // where the child is now, in the parent's coordinates
};

// The rectangle of each child, in the order given, when `area` is the part of
// the parent that aligned children share. Among children of one alignment the
// one nearer its edge goes first (ties: the earlier child). An aligned child
// keeps its own height (top, bottom) or width (left, right) and takes the
// rest from the area; no size goes below zero however small the area.
std::vector<TRect> AlignChildren(const TRect& area, std::span<const AlignedChild> children);

struct Placement {
  const TControl* Control;
  TRect Rect;  // device pixels, relative to the parent's top-left corner
};

// What a backend measures for the layout: the size of `text` set on one line
// in `font` (already at the window's density), in device pixels, as its
// window draws it; nothing where it cannot tell. Its native window answers
// (a backend's window that is also a TextMeasure).
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual std::optional<TSize> TextExtent(std::u16string_view text, const TFont& font) = 0;
};

// The form's client size at `dpi`, before the user resizes it.
TSize ClientSizeAt(const TForm& form, int dpi);

// The font a control shows at `dpi` (its own or its parent's, scaled).
TFont FontAt(const TControl& control, int dpi);

// Every control of the form's tree placed for a client area of `client`
// device pixels at `dpi`: sizes scale from the design, aligned controls follow
// their parent's area (inset by its bevel), the others keep their place.
// A label with AutoSize takes the size of its caption as `measure` gives it
// in its font at `dpi` (its aligned side still stretches); with no measure,
// or none given, its design size scaled. Parents come before their children.
std::vector<Placement> LayOut(const TForm& form, TSize client, int dpi, TextMeasure* measure);

// The same, measured by the form's own window where it measures.
std::vector<Placement> LayOut(const TForm& form, TSize client, int dpi);

// The controls under `root` that take focus by Tab, in the order the Tab key
// visits them: depth first through the containers, siblings by TabOrder.
// Backends follow it (z-order on Win32, QWidget::setTabOrder under Qt).
std::vector<TWinControl*> TabSequence(const TWinControl& root);

}  // namespace vantrel
