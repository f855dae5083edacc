#include "Layout.h"

#include <cstddef>

#include "Align.h"

namespace vantrel {
namespace {

void PlaceChildren(const TWinControl& parent, TSize size, const DensityScale& scale,
                   std::vector<Placement>& out) {
  const auto& children = parent.Controls();
  std::vector<AlignedChild> items;
  items.reserve(children.size());
  for (const TControl* c : children) items.push_back({c->Align, scale(c->DesignRect())});

  const int inset = parent.ClientInset();
  const TRect area{inset, inset, size.Width - 2 * inset, size.Height - 2 * inset};
  const std::vector<TRect> rects = AlignChildren(area, items);

  for (std::size_t i = 0; i < children.size(); ++i) {
    out.push_back({children[i], rects[i]});
    if (const auto* container = dynamic_cast<const TWinControl*>(children[i]))
      PlaceChildren(*container, {rects[i].Width, rects[i].Height}, scale, out);
  }
}

}  // namespace

DensityScale ScaleFor(const TForm& form, int dpi) { return DensityScale(dpi, form.PixelsPerInch); }

TSize ClientSizeAt(const TForm& form, int dpi) { return ScaleFor(form, dpi)(form.DesignClientSize()); }

TFont FontAt(const TControl& control, int dpi) {
  const TControl* root = &control;
  while (root->Parent()) root = root->Parent();
  const auto* form = dynamic_cast<const TForm*>(root);
  return DensityScale(dpi, form ? form->PixelsPerInch : 96)(control.EffectiveFont());
}

std::vector<Placement> LayOut(const TForm& form, TSize client, int dpi) {
  std::vector<Placement> out;
  PlaceChildren(form, client, ScaleFor(form, dpi), out);
  return out;
}

}  // namespace vantrel
