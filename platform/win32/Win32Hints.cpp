// A form's hints: one tooltip window for the form, a tool for each control
// whose hint shows, the windowless ones' tools kept on their rectangles.
#include "Win32FormWindow.h"

#include <commctrl.h>

#include <stdexcept>
#include <string>

#include "Win32Api.h"

namespace vantrel::win32 {

void FormWindow::AddHints() {
  std::vector<Node*> hinted;
  for (auto& node : controls_)
    if (node->control->EffectiveShowHint() && !node->control->Hint.empty()) hinted.push_back(node.get());
  if (hinted.empty()) return;
  const HWND tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form_.hwnd, nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
  if (!tip) ThrowLastError("CreateWindowExW (tooltip)");
  tooltip_.Reset(tip);
  for (Node* node : hinted) {
    std::wstring text = Wide(node->control->Hint);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.lpszText = text.data();
    if (node->hwnd) {
      tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      tool.hwnd = form_.hwnd;
      tool.uId = reinterpret_cast<UINT_PTR>(node->hwnd);
    } else {
      // A graphic control: a rectangle of its parent's window, placed by
      // PlaceHints as the layout moves it.
      tool.uFlags = TTF_SUBCLASS;
      tool.hwnd = node->parent->hwnd;
      tool.uId = reinterpret_cast<UINT_PTR>(node);
    }
    if (!::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)))
      throw std::runtime_error("the tooltip refused a tool");
  }
}

void FormWindow::PlaceHints() {
  if (!tooltip_) return;
  for (auto& node : controls_) {
    if (!node->IsGraphic() || !node->parent->hwnd) continue;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = node->parent->hwnd;
    tool.uId = reinterpret_cast<UINT_PTR>(node.get());
    tool.rect = node->rect;
    // Controls without a hint have no tool; the message then changes nothing.
    ::SendMessageW(tooltip_.Get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

}  // namespace vantrel::win32
