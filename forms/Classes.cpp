/*
 * Destroys owned components and finds them by exact name among direct ones, without descending.
 */
#include "Classes.h"

namespace vantrel {

// Popped singly because a vector promises no order of destruction for its elements.
TComponent::~TComponent() {
  while (!components_.empty()) components_.pop_back();
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  for (const auto& c : components_)
    if (c->Name == name) return c.get();
  return nullptr;
}

}  // namespace vantrel
