/*
 * Keeps both sides of the parent link in step: SetParent changes parent_ and the parent's
 * controls_ together, and the destructors undo it.
 */
#include "Controls.h"

#include <algorithm>

namespace vantrel {

TControl::~TControl() { SetParent(nullptr); }

void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  if (parent_) std::erase(parent_->controls_, this);
  parent_ = parent;
  if (parent_) parent_->controls_.push_back(this);
}

const TFont& TControl::EffectiveFont() const {
  return ParentFont && parent_ ? parent_->EffectiveFont() : Font;
}

TColor TControl::EffectiveColor() const {
  return ParentColor && parent_ ? parent_->EffectiveColor() : Color;
}

bool TControl::EffectiveShowHint() const {
  return ParentShowHint && parent_ ? parent_->EffectiveShowHint() : ShowHint;
}

TWinControl::~TWinControl() {
  // Clears parent_ directly, since SetParent would erase from controls_ during this loop.
  for (TControl* c : controls_) c->parent_ = nullptr;
}

}  // namespace vantrel
