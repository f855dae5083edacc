#pragma once
// An event: a handler bound to its form, such as Button1Click for OnClick.

#include <functional>
#include <string>

namespace vantrel {

class TObject;

struct TNotifyEvent {
  std::string Name;  // the handler's name in the definition; empty when unbound
  std::function<void(TObject* sender)> Handler;

  explicit operator bool() const { return static_cast<bool>(Handler); }
};

}  // namespace vantrel
