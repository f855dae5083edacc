#pragma once
// The root of the class tree: handlers receive their sender as a TObject*,
// and As<T> is the checked downcast ("Sender as TButton").

#include <stdexcept>
#include <string_view>

namespace vantrel {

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

template <class T>
T& As(TObject* object) {
  if (auto* typed = dynamic_cast<T*>(object)) return *typed;
  throw EInvalidCast();
}

}  // namespace vantrel
