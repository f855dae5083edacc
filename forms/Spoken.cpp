/*
 * Picks a control's name by what is set and by its class, then derives the description from it.
 */
#include "Spoken.h"

namespace vantrel {

std::u16string SpokenName(const TControl& control) {
  if (!control.AccessibleName.empty()) return control.AccessibleName;
  if (dynamic_cast<const TLabel*>(&control)) return control.Caption;
  if (dynamic_cast<const TImage*>(&control)) return control.Hint;
  return {};
}

std::u16string SpokenDescription(const TControl& control) {
  // An image named by its hint gets no description.
  if (!control.EffectiveShowHint() || control.Hint == SpokenName(control)) return {};
  return control.Hint;
}

}  // namespace vantrel
