// A form's windows as screen readers (MSAA) find them. The system's standard
// objects serve the windows (buttons, panels); a window that draws a control
// with something to say (the logo, the labels) answers with its own object
// (Win32Accessible.h), and a reader's default action on such a control comes
// back here to run as a double-click does.
#include "Win32FormWindow.h"

#include <oleacc.h>

#include "ReadingOrder.h"
#include "Spoken.h"

namespace vantrel::win32 {

std::vector<AccessibleChild> FormWindow::AccessibleChildren(const Node& parent) const {
  std::vector<AccessibleChild> found;
  std::vector<TRect> boxes;
  for (const auto& node : controls_) {
    if (node->parent != &parent) continue;
    AccessibleChild child{node->control, node->hwnd, node->rect};
    if (node->IsGraphic()) {
      if (SpokenName(*node->control).empty()) continue;
    } else {
      if (!node->hwnd) continue;
      RECT box{};
      if (!::GetWindowRect(node->hwnd, &box)) continue;
      ::MapWindowPoints(nullptr, parent.hwnd, reinterpret_cast<POINT*>(&box), 2);
      child.box = box;
    }
    found.push_back(child);
    boxes.push_back({child.box.left, child.box.top, child.box.right - child.box.left, child.box.bottom - child.box.top});
  }
  std::vector<AccessibleChild> read;
  for (const std::size_t i : ReadingOrder(boxes)) read.push_back(found[i]);
  return read;
}

LRESULT FormWindow::OnGetObject(Node& node, WPARAM wParam, LPARAM lParam) {
  bool speaks = false;
  for (const auto& child : controls_)
    speaks = speaks || (child->parent == &node && child->IsGraphic() && !SpokenName(*child->control).empty());
  if (static_cast<LONG>(lParam) != OBJID_CLIENT || !node.hwnd || !speaks)
    return ::DefWindowProcW(node.hwnd, WM_GETOBJECT, wParam, lParam);
  IAccessible* object = node.accessible.Get(node.hwnd, [this, &node] { return AccessibleChildren(node); });
  // A failure is a negative result: the reader is told why.
  return ::LresultFromObject(__uuidof(IAccessible), wParam, object);
}

LRESULT FormWindow::OnAccessibleDoubleClick(const Node& node, WPARAM index) {
  const std::vector<AccessibleChild> children = AccessibleChildren(node);
  if (index >= children.size() || children[index].window) return 0;
  for (const auto& child : controls_)
    if (child->control == children[index].control) app_.Dispatch(child->control->OnDblClick, child->control);
  return 0;
}

}  // namespace vantrel::win32
