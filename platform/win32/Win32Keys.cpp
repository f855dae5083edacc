// A form's keyboard, as in a dialog of the classic library: Tab and
// Shift+Tab in the form's tab order (the message loop's IsDialogMessageW
// moves the focus), the focused push button the default one, the focus and
// the default look kept while the form is inactive.
#include "Win32FormWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Layout.h"
#include "Win32Api.h"

namespace vantrel::win32 {
namespace {

// Our subclass of each push button.
constexpr UINT_PTR kButtonSubclass = 1;

// Whether `window` is in `button`'s form: the focus moving there moves
// inside the form rather than away from it.
bool InFormOf(HWND button, HWND window) {
  const HWND form = ::GetAncestor(button, GA_ROOT);
  return window && form && (window == form || ::IsChild(form, window));
}

// A push button's default look goes with its focus, as in a dialog of the
// classic library: the focused button is the one Enter presses (the dialog
// manager presses the focused button only while it has that look) and the
// one drawn as the default. When the focus leaves the form (another window
// takes the activation, or a message box of ours shows), the button keeps the
// look, so that it is still marked where the focus will come back to; a
// button the focus left for another control of the form loses it. Any other
// request for the look is overruled: the dialog manager's Tab handling takes
// it from every button after it has moved the focus.
LRESULT CALLBACK ButtonProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                 DWORD_PTR) noexcept {
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
      const auto other = reinterpret_cast<HWND>(wParam);
      if (message == WM_SETFOCUS || InFormOf(hwnd, other))
        ::DefSubclassProc(hwnd, BM_SETSTYLE, message == WM_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
      return result;
    }
    case BM_SETSTYLE:
      if (const WPARAM type = wParam & BS_TYPEMASK; type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
        const HWND focus = ::GetFocus();
        WPARAM look = focus == hwnd ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if (focus != hwnd && !InFormOf(hwnd, focus))
          look = static_cast<WPARAM>(::GetWindowLongPtrW(hwnd, GWL_STYLE)) & BS_TYPEMASK;
        wParam = (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) | look;
      }
      break;
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(hwnd, &ButtonProcedure, id);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

void FormWindow::FollowFocusWithDefaultLook(HWND button) {
  if (!::SetWindowSubclass(button, &ButtonProcedure, kButtonSubclass, 0))
    throw std::runtime_error("a button could not be subclassed");
}

// Tab visits siblings in z-order, entering panels (WS_EX_CONTROLPARENT):
// stack each stop, and the panels holding it, in the order the form's tab
// sequence reaches them. Windows holding no stop stay below, as made.
void FormWindow::OrderByTab() {
  std::vector<std::pair<const Node*, HWND>> stacked;  // per parent, the window stacked last
  for (const TWinControl* stop : TabSequence(formControl_)) {
    for (Node* n = NodeFor(stop); n && n->parent; n = n->parent) {
      auto last = std::find_if(stacked.begin(), stacked.end(), [&](const auto& e) { return e.first == n->parent; });
      if (last == stacked.end()) last = stacked.insert(stacked.end(), {n->parent, HWND_TOP});
      if (last->second == n->hwnd) continue;  // a panel, reached again through its next stop
      if (!::SetWindowPos(n->hwnd, last->second, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE))
        ThrowLastError("SetWindowPos (tab order)");
      last->second = n->hwnd;
    }
  }
}

// The default button is the focused one; with the focus elsewhere there is
// none (Enter then presses nothing).
LRESULT FormWindow::DefaultButtonId() const {
  if (const Node* focused = NodeOf(::GetFocus()); focused && dynamic_cast<const TButton*>(focused->control))
    return MAKELRESULT(::GetDlgCtrlID(focused->hwnd), DC_HASDEFID);
  return 0;
}

// Like a dialog: the focus comes back to where it was, else to the first stop.
void FormWindow::OnActivate(bool active) {
  if (!active) {
    const HWND focus = ::GetFocus();
    if (focus && ::IsChild(form_.hwnd, focus)) lastFocus_ = focus;
    return;
  }
  HWND target = lastFocus_ && ::IsWindow(lastFocus_) ? lastFocus_ : nullptr;
  if (!target) {
    const auto sequence = TabSequence(formControl_);
    if (const Node* first = sequence.empty() ? nullptr : NodeFor(sequence.front())) target = first->hwnd;
  }
  if (target) ::SetFocus(target);
}

}  // namespace vantrel::win32
