#pragma once
// The object a screen reader (MSAA) finds for a window that draws controls of
// its own (the logo, the labels), which have no window for the system's
// standard object to find: they are its children beside its child windows,
// named and described as Spoken.h says, and a drawn control with a
// double-click offers it as its default action.
#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <vector>

#include "Controls.h"

namespace vantrel::win32 {

// The message a window is posted to do what a double-click on its child
// number WPARAM (from 0, as AccessibleChildren lists them) does.
inline constexpr UINT kAccessibleDoubleClick = WM_APP + 1;

// One child: a drawn control (`window` null, `box` in the parent's client
// area) or a child window.
struct AccessibleChild {
  const TControl* control = nullptr;
  HWND window = nullptr;
  RECT box{};
};

// Owns one reference to a window's object and cuts it off from the window
// when the window goes: a reader may hold the object longer.
class WindowAccessible;
class AccessibleOwner {
 public:
  AccessibleOwner() = default;
  AccessibleOwner(const AccessibleOwner&) = delete;
  AccessibleOwner& operator=(const AccessibleOwner&) = delete;
  ~AccessibleOwner() { Reset(); }

  // The object of `window`, made on the first call; `children` lists the
  // window's children in reading order.
  IAccessible* Get(HWND window, std::function<std::vector<AccessibleChild>()> children);
  void Reset();

 private:
  WindowAccessible* object_ = nullptr;
};

}  // namespace vantrel::win32
