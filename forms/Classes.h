#pragma once
// What every class of the library builds on: TObject with the checked downcast
// As<T>, TComponent (a named object that its owner destroys), events, and
// sets of small enumerations.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

// The root of the class tree: handlers receive their sender as a TObject*.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  virtual std::string_view ClassName() const { return "TObject"; }
};

// A sender of the wrong class, or none.
class EInvalidCast : public std::runtime_error {
 public:
  EInvalidCast() : std::runtime_error("Invalid class typecast") {}
};

// The checked downcast: As<TButton>(Sender) is "Sender as TButton".
template <class T>
T& As(TObject* object) {
  if (auto* typed = dynamic_cast<T*>(object)) return *typed;
  throw EInvalidCast();
}

// An event: a handler bound to its form, such as Button1Click for OnClick.
struct TNotifyEvent {
  std::string Name;  // the handler's name in the definition; empty when unbound
  std::function<void(TObject* sender)> Handler;

  explicit operator bool() const { return static_cast<bool>(Handler); }
};

// A named object. What it owns it destroys, latest first; a form owns every
// control of its definition.
class TComponent : public TObject {
 public:
  TComponent() = default;
  ~TComponent() override;
  std::string_view ClassName() const override { return "TComponent"; }

  std::string Name;

  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
  TComponent* FindComponent(std::string_view name) const;

  // Takes `component` into this one's keeping.
  template <class T>
  T& Own(std::unique_ptr<T> component) {
    T& owned = *component;
    components_.push_back(std::move(component));
    return owned;
  }

 private:
  std::vector<std::unique_ptr<TComponent>> components_;
};

// A set of a small enumeration, the value of properties such as
// BorderIcons = [biSystemMenu] or Font.Style = [fsBold].
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> members) {
    for (const E m : members) Include(m);
  }

  constexpr bool Contains(E m) const { return (bits_ & Bit(m)) != 0; }
  constexpr void Include(E m) { bits_ |= Bit(m); }
  friend constexpr bool operator==(TSet, TSet) = default;

 private:
  static constexpr std::uint32_t Bit(E m) { return std::uint32_t{1} << static_cast<unsigned>(m); }
  std::uint32_t bits_ = 0;
};

}  // namespace vantrel
