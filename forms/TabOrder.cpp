/*
 * Lists focusable controls by walking the window tree, a container just ahead of its children.
 */
#include "TabOrder.h"

#include <algorithm>

namespace vantrel {
namespace {

void Visit(const TWinControl& parent, std::vector<TWinControl*>& out) {
  std::vector<TWinControl*> siblings;
  for (TControl* c : parent.Controls())
    if (auto* w = dynamic_cast<TWinControl*>(c)) siblings.push_back(w);
  // Stable, so siblings with equal TabOrder keep their order in Controls().
  std::stable_sort(siblings.begin(), siblings.end(),
                   [](const TWinControl* a, const TWinControl* b) { return a->TabOrder < b->TabOrder; });
  for (TWinControl* w : siblings) {
    if (w->TabStop) out.push_back(w);
    // Children are visited even when their container is not a tab stop.
    Visit(*w, out);
  }
}

}  // namespace

std::vector<TWinControl*> TabSequence(const TWinControl& root) {
  std::vector<TWinControl*> out;
  Visit(root, out);
  return out;
}

}  // namespace vantrel
