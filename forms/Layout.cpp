/*
 * Computes where a form's controls go and the order in which Tab visits them, without changing the
 * form. A layout call builds one density scale and walks the tree from the top: the children of a
 * container are scaled, measured where they are AutoSize labels, then aligned inside the
 * container's final size. That final size is what the next level down works from, so parents have
 * to be settled first. The tab order is a separate walk over the same tree.
 */
#include "Layout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace vantrel {
namespace {

// Sort key: smaller goes first, i.e. nearer the edge the alignment names.
int EdgeDistance(const AlignedChild& c) {
  // Far edges are negated so that the larger one sorts first: bottoms at 100 and 80 give -100 and
  // -80, and the child at 100 is placed first.
  switch (c.Align) {
    case TAlign::alTop: return c.Rect.Top;
    case TAlign::alBottom: return -c.Rect.Bottom();
    case TAlign::alLeft: return c.Rect.Left;
    case TAlign::alRight: return -c.Rect.Right();
    default: return 0;
  }
}

// The scale from the form's design units to `dpi`.
DensityScale ScaleFor(const TForm& form, int dpi) { return DensityScale(dpi, form.PixelsPerInch); }

// The control's rectangle before alignment: its design, scaled; an AutoSize
// label's size is its caption's, where measured.
TRect SizedRect(const TControl& control, const DensityScale& scale, TextMeasure* measure) {
  TRect rect = scale(control.DesignRect());
  const auto* label = dynamic_cast<const TLabel*>(&control);
  if (!measure || !label || !label->AutoSize) return rect;
  // The font is scaled before measuring, so the extent is already in device pixels and must not be
  // scaled again. Without an answer the scaled design size stands.
  if (const std::optional<TSize> text = measure->TextExtent(label->Caption, scale(label->EffectiveFont()))) {
    rect.Width = std::max(0, text->Width);
    rect.Height = std::max(0, text->Height);
  }
  return rect;
}

void PlaceChildren(const TWinControl& parent, TSize size, const DensityScale& scale, TextMeasure* measure,
                   std::vector<Placement>& out) {
  const auto& children = parent.Controls();
  std::vector<AlignedChild> items;
  items.reserve(children.size());
  for (const TControl* c : children) items.push_back({c->Align, SizedRect(*c, scale, measure)});

  const int inset = parent.ClientInset();
  // The inset comes off both sides: a 100 by 40 parent with inset 2 leaves 96 by 36 at (2, 2). A
  // parent smaller than its insets gives a negative area, which AlignChildren clamps to zero
  // sizes.
  const TRect area{inset, inset, size.Width - 2 * inset, size.Height - 2 * inset};
  const std::vector<TRect> rects = AlignChildren(area, items);

  for (std::size_t i = 0; i < children.size(); ++i) {
    // rects runs parallel to children, so one index serves both. Pushing before the recursion puts
    // a parent ahead of its descendants.
    out.push_back({children[i], rects[i]});
    if (const auto* container = dynamic_cast<const TWinControl*>(children[i]))
      PlaceChildren(*container, {rects[i].Width, rects[i].Height}, scale, measure, out);
  }
}

void VisitTabStops(const TWinControl& parent, std::vector<TWinControl*>& out) {
  std::vector<TWinControl*> siblings;
  for (TControl* c : parent.Controls())
    if (auto* w = dynamic_cast<TWinControl*>(c)) siblings.push_back(w);
  // A stable sort keeps siblings of equal TabOrder in the parent's order; it works on a copy,
  // leaving the parent's list alone.
  std::stable_sort(siblings.begin(), siblings.end(),
                   [](const TWinControl* a, const TWinControl* b) { return a->TabOrder < b->TabOrder; });
  for (TWinControl* w : siblings) {
    if (w->TabStop) out.push_back(w);
    // Descends even when the container is no tab stop itself, so a panel that takes no focus still
    // yields its buttons.
    VisitTabStops(*w, out);
  }
}

}  // namespace

int MulDiv(int n, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{n} * numerator;
  const std::int64_t magnitude = product < 0 ? -product : product;
  // Adding half the denominator, with both sides doubled to stay in integers, rounds halves up;
  // working on the magnitude makes that away from zero. For 11 * 144 / 96 = 16.5 this is (3168 +
  // 96) / 192 = 17, and -11 gives -17.
  const std::int64_t rounded = (2 * magnitude + denominator) / (2 * std::int64_t{denominator});
  const std::int64_t result = product < 0 ? -rounded : rounded;
  if (result > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (result < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(result);
}

DensityScale::DensityScale(int dpi, int designDpi) : dpi_(dpi), designDpi_(designDpi) {
  // Refusing zero here keeps MulDiv from dividing by it, so a form whose PixelsPerInch is 0 throws
  // as soon as it is scaled.
  if (dpi <= 0 || designDpi <= 0) throw std::invalid_argument("pixel densities must be positive");
}

TRect DensityScale::operator()(const TRect& r) const {
  // The right edge is not scaled itself and may differ by a pixel: from 96 to 144, left 1 and
  // width 1 become 2 and 2, so the right edge is 4, while 2 alone would scale to 3.
  return {(*this)(r.Left), (*this)(r.Top), (*this)(r.Width), (*this)(r.Height)};
}

TSize DensityScale::operator()(const TSize& s) const { return {(*this)(s.Width), (*this)(s.Height)}; }

TFont DensityScale::operator()(const TFont& f) const {
  TFont scaled = f;
  scaled.Height = (*this)(f.Height);
  return scaled;
}

std::vector<TRect> AlignChildren(const TRect& area, std::span<const AlignedChild> children) {
  std::vector<TRect> result;
  result.reserve(children.size());
  for (const AlignedChild& c : children) result.push_back(c.Rect);

  // These four edges bound the space still free, and each aligned child moves one inwards. In a
  // 200 by 100 area, a top child 20 high leaves a left child 50 wide at (0, 20) with height 80,
  // and a client child gets (50, 20), 150 by 80.
  int left = area.Left, top = area.Top, right = area.Right(), bottom = area.Bottom();
  const auto across = [&] { return std::max(0, right - left); };
  const auto down = [&] { return std::max(0, bottom - top); };
  for (const TAlign align : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight,
                             TAlign::alClient}) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < children.size(); ++i)
      if (children[i].Align == align) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      // Compares the rectangles passed in, not the results, so placing one child cannot reorder
      // the others.
      return EdgeDistance(children[a]) < EdgeDistance(children[b]);
    });
    for (const std::size_t i : order) {
      const int w = children[i].Rect.Width, h = children[i].Rect.Height;
      switch (align) {
        case TAlign::alTop: result[i] = {left, top, across(), h}; top += h; break;
        case TAlign::alBottom: result[i] = {left, bottom - h, across(), h}; bottom -= h; break;
        case TAlign::alLeft: result[i] = {left, top, w, down()}; left += w; break;
        case TAlign::alRight: result[i] = {right - w, top, w, down()}; right -= w; break;
        // A client child takes the remaining space without using it up, so several of them get the
        // same rectangle.
        default: result[i] = {left, top, across(), down()}; break;
      }
    }
  }
  return result;
}

TSize ClientSizeAt(const TForm& form, int dpi) { return ScaleFor(form, dpi)(form.DesignClientSize()); }

TFont FontAt(const TControl& control, int dpi) {
  const TControl* root = &control;
  while (root->Parent()) root = root->Parent();
  const auto* form = dynamic_cast<const TForm*>(root);
  // A control whose topmost parent is not a form has no design density to read, so 96 is assumed.
  return DensityScale(dpi, form ? form->PixelsPerInch : 96)(control.EffectiveFont());
}

std::vector<Placement> LayOut(const TForm& form, TSize client, int dpi, TextMeasure* measure) {
  std::vector<Placement> out;
  PlaceChildren(form, client, ScaleFor(form, dpi), measure, out);
  return out;
}

std::vector<Placement> LayOut(const TForm& form, TSize client, int dpi) {
  // The cast gives null when there is no window yet or it does not measure, and AutoSize labels
  // then keep their scaled design size.
  return LayOut(form, client, dpi, dynamic_cast<TextMeasure*>(form.Window()));
}

std::vector<TWinControl*> TabSequence(const TWinControl& root) {
  std::vector<TWinControl*> out;
  VisitTabStops(root, out);
  return out;
}

}  // namespace vantrel
