#pragma once
// TComponent: a named object with an owner. The owner destroys what it owns,
// latest first; a form owns every control of its definition.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Object.h"

namespace vantrel {

class TComponent : public TObject {
 public:
  TComponent() = default;
  ~TComponent() override;
  std::string_view ClassName() const override { return "TComponent"; }

  std::string Name;

  TComponent* Owner() const { return owner_; }
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
  TComponent* FindComponent(std::string_view name) const;

  // Takes `component` into this one's keeping.
  template <class T>
  T& Own(std::unique_ptr<T> component) {
    T& owned = *component;
    owned.owner_ = this;
    components_.push_back(std::move(component));
    return owned;
  }

 private:
  TComponent* owner_ = nullptr;
  std::vector<std::unique_ptr<TComponent>> components_;
};

}  // namespace vantrel
