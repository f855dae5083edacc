// A form's native windows: made from the control tree, laid out, and the
// window procedure that turns their messages into the core's events. Their
// painting, hints, keyboard and screen readers are in files of their own
// (Win32Painting.cpp, Win32Hints.cpp, Win32Keys.cpp, Win32FormAccessibility.cpp).
#include "Win32FormWindow.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Layout.h"
#include "Win32Api.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0  // Windows 8.1 and later; older systems never send it
#endif

namespace vantrel::win32 {
namespace {

// Must be the module the backend registered its classes with, since CreateWindowExW looks a class
// up by name and module together.
HINSTANCE Instance() { return ::GetModuleHandleW(nullptr); }

// Buttons' control identifiers, from here up (clear of IDOK and IDCANCEL,
// which the dialog manager sends for Enter and Escape).
constexpr int kFirstButtonId = 100;

DWORD FrameStyle(const TForm& form) {
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
  // Windows shows the minimise and maximise boxes only beside a system menu, so they are not
  // looked at without biSystemMenu.
  if (form.BorderIcons.Contains(TBorderIcon::biSystemMenu)) {
    style |= WS_SYSMENU;
    if (form.BorderIcons.Contains(TBorderIcon::biMinimize)) style |= WS_MINIMIZEBOX;
    if (form.BorderIcons.Contains(TBorderIcon::biMaximize)) style |= WS_MAXIMIZEBOX;
  }
  if (form.BorderStyle == TFormBorderStyle::bsSizeable || form.BorderStyle == TFormBorderStyle::bsSizeToolWin)
    style |= WS_THICKFRAME;
  return style;
}

}  // namespace

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  // Zero until WM_NCCREATE stores the node. Messages sent before that, such as WM_GETMINMAXINFO,
  // fall to the system's default below.
  auto* node = reinterpret_cast<FormWindow::Node*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    node = static_cast<FormWindow::Node*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    ::SetLastError(0);
    // The call returns the previous value, which is 0 for a new window, so 0 alone does not mean
    // failure; the error code cleared beforehand decides.
    if (!::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(node)) && ::GetLastError() != 0)
      return FALSE;  // creation fails; CreateWindowExW reports it
    // Set here and not after CreateWindowExW, which sends further messages, WM_CREATE among them,
    // before it returns.
    node->hwnd = hwnd;
  }
  if (!node) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  // The last message a window gets. With both links cut here, later code can test node->hwnd to
  // learn that the window is gone.
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    node->hwnd = nullptr;
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return node->owner->Message(*node, message, wParam, lParam);
}

FormWindow::FormWindow(TForm& form, TApplication& app) : app_(app), formControl_(form) {
  form_.owner = this;
  form_.control = &form;
  isMain_ = app.MainForm() == &form;
  // Nodes come first, then windows from the outside in: CreateChild needs its parent's handle, and
  // AddNodes lists a container before what it holds. Fonts and layout need the child windows, so
  // they follow.
  AddNodes(form, form_);
  CreateFrame();
  for (auto& node : controls_)
    if (!node->IsGraphic()) CreateChild(*node);
  OrderByTab();
  ApplyFonts();
  AddHints();
  LayOutChildren();
}

FormWindow::~FormWindow() {
  // Set before the frame goes, so that its WM_DESTROY does not end the message loop. The windows
  // end here, while the nodes their last messages write to still exist.
  destroying_ = true;
  tooltip_.Reset();
  frame_.Reset();
}

void FormWindow::AddNodes(TWinControl& parent, Node& parentNode) {
  for (TControl* c : parent.Controls()) {
    auto node = std::make_unique<Node>();
    node->owner = this;
    node->control = c;
    node->parent = &parentNode;
    if (const auto* image = dynamic_cast<const TImage*>(c); image && !image->Picture.ResourceName.empty())
      node->logo = std::make_unique<Logo>(*image);
    // Taken before the move empties `node`. The reference stays good as controls_ grows, because
    // the vector holds pointers and the nodes themselves do not move; parent links, byHandle_ and
    // the windows' user data rely on that.
    Node& made = *node;
    controls_.push_back(std::move(node));
    if (auto* container = dynamic_cast<TWinControl*>(c)) AddNodes(*container, made);
  }
}

// The top-level window, hidden, sized for its client area at the density of
// the primary monitor it opens on.
void FormWindow::CreateFrame() {
  style_ = FrameStyle(formControl_);
  // The main window itself carries the taskbar button: no hidden owner.
  exStyle_ = WS_EX_CONTROLPARENT | (isMain_ && app_.MainFormOnTaskBar ? WS_EX_APPWINDOW : 0);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!::GetMonitorInfoW(::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor))
    ThrowLastError("GetMonitorInfoW");
  const std::wstring caption = Wide(formControl_.Caption);
  // The 100 by 100 size is provisional: the window must exist before its density can be asked for,
  // and the real size depends on that. &form_ reaches WindowProcedure with WM_NCCREATE.
  const HWND hwnd = ::CreateWindowExW(exStyle_, kFormClass, caption.c_str(), style_, monitor.rcWork.left,
                                      monitor.rcWork.top, 100, 100, nullptr, nullptr, Instance(), &form_);
  if (!hwnd) ThrowLastError("CreateWindowExW (form)");
  frame_.Reset(hwnd);
  byHandle_[hwnd] = &form_;

  // The class's icons (the backend's) set on the window too: WM_GETICON,
  // which other programs send for a window's icon, answers only with icons
  // set on the window.
  for (const auto& [which, index] : {std::pair{ICON_BIG, GCLP_HICON}, std::pair{ICON_SMALL, GCLP_HICONSM}}) {
    const ULONG_PTR icon = ::GetClassLongPtrW(hwnd, index);
    if (!icon) ThrowLastError("GetClassLongPtrW (icon)");
    ::SendMessageW(hwnd, WM_SETICON, static_cast<WPARAM>(which), static_cast<LPARAM>(icon));
  }

  dpi_ = DpiOf(hwnd);
  const TSize client = ClientSizeAt(formControl_, dpi_);
  // The frame is added around the client area. If it takes 8 pixels at the left, right and bottom
  // and 31 at the top, a client of 400 by 300 gives (-8, -31, 408, 308), so 416 by 339 outside.
  const RECT outer = WindowRectFor({0, 0, client.Width, client.Height}, style_, exStyle_, dpi_);
  if (!::SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE))
    ThrowLastError("SetWindowPos (size)");
}

void FormWindow::CreateChild(Node& node) {
  const HWND parent = node.parent->hwnd;
  const std::wstring caption = Wide(node.control->Caption);
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  const wchar_t* windowClass = kControlClass;
  void* param = &node;
  HMENU id = nullptr;
  const auto* button = dynamic_cast<const TButton*>(node.control);
  // A button runs the system's window procedure, which knows nothing of nodes, so it gets no
  // parameter and its handle is stored after creation. Its clicks reach the parent as WM_COMMAND.
  if (button) {
    windowClass = WC_BUTTONW;
    style |= BS_PUSHBUTTON;
    if (button->TabStop) style |= WS_TABSTOP;
    param = nullptr;
    // The count belongs to the whole form, so buttons in different panels still get distinct
    // identifiers: 100, 101, 102 in order of creation.
    id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstButtonId + buttons_++));
  } else if (dynamic_cast<const TWinControl*>(node.control)) {
    // Tab and Shift+Tab reach the buttons inside panels.
    style |= WS_CLIPCHILDREN;
    exStyle |= WS_EX_CONTROLPARENT;
  }
  const HWND hwnd = ::CreateWindowExW(exStyle, windowClass, caption.c_str(),
                                      style, 0, 0, 0, 0, parent, id, Instance(), param);
  if (!hwnd) ThrowLastError("CreateWindowExW (control)");
  node.hwnd = hwnd;
  byHandle_[hwnd] = &node;
  if (button) FollowFocusWithDefaultLook(hwnd);
}

HFONT FormWindow::FontFor(const TControl& control) { return FontFor(FontAt(control, dpi_)); }

// An equal font is reused before a new one is made. The handle belongs to fonts_ and is valid
// until ApplyFonts next replaces the cache, so callers must not delete it.
HFONT FormWindow::FontFor(const TFont& font) {
  for (auto& [known, handle] : fonts_)
    if (known == font) return handle.Get();
  const std::wstring face = Wide(font.Name);
  Font made(::CreateFontW(font.Height, 0, 0, 0, font.Style.Contains(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL,
                          font.Style.Contains(TFontStyle::fsItalic), font.Style.Contains(TFontStyle::fsUnderline),
                          font.Style.Contains(TFontStyle::fsStrikeOut), static_cast<BYTE>(font.Charset),
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                          face.c_str()));
  if (!made) ThrowLastError("CreateFontW");
  const HFONT handle = made.Get();
  fonts_.emplace_back(font, std::move(made));
  return handle;
}

// Fonts for the current density; the old ones go once nothing uses them.
void FormWindow::ApplyFonts() {
  // Buttons hold the old fonts until WM_SETFONT gives them new ones, so `old` keeps those alive to
  // the end of the function.
  auto old = std::move(fonts_);
  fonts_.clear();
  for (auto& node : controls_)
    if (node->hwnd && dynamic_cast<const TButton*>(node->control))
      ::SendMessageW(node->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(*node->control)), TRUE);
  // Labels have no window to send a font to; theirs are only put in the cache.
  for (auto& node : controls_)
    if (dynamic_cast<const TLabel*>(node->control)) FontFor(*node->control);
}

std::optional<TSize> FormWindow::TextExtent(std::u16string_view text, const TFont& font) {
  if (!form_.hwnd) return std::nullopt;
  const WindowDc dc(form_.hwnd);
  if (!dc) throw std::runtime_error("GetDC failed");
  // Declared after `dc`, so it ends first, while the device context still exists.
  const Selection selected(dc.Get(), FontFor(font));
  if (!selected.Ok()) ThrowLastError("SelectObject (font)");
  const std::wstring wide = Wide(text);
  SIZE size{};
  if (!::GetTextExtentPoint32W(dc.Get(), wide.c_str(), static_cast<int>(wide.size()), &size))
    ThrowLastError("GetTextExtentPoint32W");
  return TSize{size.cx, size.cy};
}

// Child windows move in one batch; a graphic control just has its box stored, since its parent
// draws it. WM_SIZE can bring control here while the constructor is still making windows, so
// controls without one are skipped.
void FormWindow::LayOutChildren() {
  if (!form_.hwnd) return;
  const RECT client = ClientRect(form_.hwnd);
  const std::vector<Placement> placements =
      LayOut(formControl_, {client.right - client.left, client.bottom - client.top}, dpi_, this);
  HDWP positions = ::BeginDeferWindowPos(static_cast<int>(placements.size()));
  if (!positions) ThrowLastError("BeginDeferWindowPos");
  std::vector<HWND> redraw;  // parents whose graphic controls moved
  for (const Placement& p : placements) {
    Node* const found = NodeFor(p.Control);
    if (!found) continue;
    Node& node = *found;
    const RECT r{p.Rect.Left, p.Rect.Top, p.Rect.Left + p.Rect.Width, p.Rect.Top + p.Rect.Height};
    if (node.IsGraphic()) {
      // The parent still shows the control at its old place, so it is repainted once the batch is
      // done. Listing a parent twice does no harm, as invalid areas merge.
      if (!::EqualRect(&node.rect, &r) && node.parent->hwnd) redraw.push_back(node.parent->hwnd);
      node.rect = r;
      continue;
    }
    if (!node.hwnd) continue;
    // The handle may change with each call, so the newest one is kept. After a null result the
    // batch is lost and must not be ended.
    positions = ::DeferWindowPos(positions, node.hwnd, nullptr, p.Rect.Left, p.Rect.Top, p.Rect.Width,
                                 p.Rect.Height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!positions) ThrowLastError("DeferWindowPos");
  }
  if (!::EndDeferWindowPos(positions)) ThrowLastError("EndDeferWindowPos");
  for (const HWND parent : redraw) ::InvalidateRect(parent, nullptr, TRUE);
  PlaceHints();
}

// Centred in the work area of the primary monitor, the screen of the classic
// library's main form.
void FormWindow::Centre() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // The flag decides only when the window touches no monitor; otherwise the window's own monitor
  // is taken, which is the primary one after CreateFrame.
  if (!::GetMonitorInfoW(::MonitorFromWindow(form_.hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor))
    ThrowLastError("GetMonitorInfoW");
  RECT outer{};
  if (!::GetWindowRect(form_.hwnd, &outer)) ThrowLastError("GetWindowRect");
  const RECT& work = monitor.rcWork;
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  // Half the spare room goes on each side: a work area from 0 to 1920 and a width of 400 give 760.
  // A window wider than the area hangs over evenly, 2000 giving -40.
  const int left = work.left + (work.right - work.left - width) / 2;
  const int top = work.top + (work.bottom - work.top - height) / 2;
  if (!::SetWindowPos(form_.hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
    ThrowLastError("SetWindowPos (centre)");
}

void FormWindow::Show() {
  if (!form_.hwnd) return;
  // Position counts on the first show only, so a later one leaves the window where the user put
  // it. Positions not named here leave it in the corner where CreateFrame opened it.
  if (!shown_) {
    const TPosition p = formControl_.Position;
    if (p == TPosition::poScreenCenter || p == TPosition::poDesktopCenter ||
        (p == TPosition::poMainFormCenter && isMain_))
      Centre();
    shown_ = true;
  }
  ::ShowWindow(form_.hwnd, SW_SHOWNORMAL);  // returns the earlier visibility, not a status
  if (!::UpdateWindow(form_.hwnd)) ThrowLastError("UpdateWindow");
}

// The topmost graphic control of `parent` under a mouse message's point.
FormWindow::Node* FormWindow::GraphicAt(const Node& parent, LPARAM point) const {
  // The signed macros matter: client coordinates can be negative, and LOWORD would turn -5 into
  // 65531.
  const POINT p{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  // Later controls lie over earlier ones, hence the walk backwards. PtInRect leaves out the right
  // and bottom edges: a box from 10 to 90 is hit from 10 to 89.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Node& child = **it;
    if (child.parent == &parent && child.IsGraphic() && ::PtInRect(&child.rect, p)) return &child;
  }
  return nullptr;
}

// The form's own node is not in controls_, so asking for the form gives null; NodeOf does find it,
// by its handle.
FormWindow::Node* FormWindow::NodeFor(const TControl* control) const {
  const auto it = std::find_if(controls_.begin(), controls_.end(), [&](const auto& n) { return n->control == control; });
  return it == controls_.end() ? nullptr : it->get();
}

FormWindow::Node* FormWindow::NodeOf(HWND hwnd) const {
  const auto it = byHandle_.find(hwnd);
  return it == byHandle_.end() ? nullptr : it->second;
}

void FormWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  // The density comes first because FontFor reads it, and the fonts come before the resize because
  // WM_SIZE lays the controls out at once.
  dpi_ = dpi;
  ApplyFonts();
  if (!::SetWindowPos(form_.hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                      suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE))
    ThrowLastError("SetWindowPos (density)");
  // Needed even after the resize: no WM_SIZE comes when the size stays the same, yet the density
  // has changed.
  LayOutChildren();
  ::InvalidateRect(form_.hwnd, nullptr, TRUE);
}

LRESULT FormWindow::Message(Node& node, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  std::optional<LRESULT> result;
  // `result` stays empty if OnMessage does not run to its end, and the system's default then
  // answers. A handler may also have destroyed the window, so the handle is tested again before
  // that.
  app_.Dispatch([&] { result = OnMessage(node, message, wParam, lParam); });
  if (result) return *result;
  return node.hwnd ? ::DefWindowProcW(node.hwnd, message, wParam, lParam) : 0;
}

LRESULT FormWindow::OnMessage(Node& node, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND hwnd = node.hwnd;
  const bool isForm = &node == &form_;
  switch (message) {
    case WM_ERASEBKGND:
      EraseGround(node, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PAINT:
      OnPaint(node);
      return 0;
    case WM_PRINTCLIENT:
      // Themed buttons ask their parent for the ground behind them.
      Paint(node, reinterpret_cast<HDC>(wParam), true);
      return 0;
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(BrushFor(GroundOf(node)));
    case WM_COMMAND:
      // Menu commands and the dialog manager's Enter or Escape without a matching button also have
      // 0 in the high word, which is BN_CLICKED; their null lParam tells them apart.
      if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
        if (Node* button = NodeOf(reinterpret_cast<HWND>(lParam)))
          app_.Dispatch(button->control->OnClick, button->control);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      // A drawn control under the pointer comes before the window it is drawn on. Empty ground of
      // a panel counts as a click on the panel, but that of the form runs nothing.
      if (Node* graphic = GraphicAt(node, lParam))
        app_.Dispatch(graphic->control->OnClick, graphic->control);
      else if (!isForm)
        app_.Dispatch(node.control->OnClick, node.control);
      return 0;
    // Sent only to window classes with CS_DBLCLKS, which the backend sets on both of its own. Here
    // the form's empty ground does count, as the form's own double-click.
    case WM_LBUTTONDBLCLK: {
      const Node* target = GraphicAt(node, lParam);
      if (!target) target = &node;
      app_.Dispatch(target->control->OnDblClick, target->control);
      return 0;
    }
    case WM_GETOBJECT:
      return OnGetObject(node, wParam, lParam);
    case kAccessibleDoubleClick:
      return OnAccessibleDoubleClick(node, wParam);
    case WM_SIZE:
      // A minimised window has an empty client area, and laying out for that would squeeze the
      // controls for nothing.
      if (isForm && wParam != SIZE_MINIMIZED) LayOutChildren();
      return 0;
    case WM_DPICHANGED:
      if (isForm) {
        // Both words of wParam carry the same density. The rectangle belongs to the sender and is
        // used before the message returns.
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
      }
      break;
    case DM_GETDEFID:
      if (!isForm) break;
      return DefaultButtonId();
    case WM_ACTIVATE:
      if (!isForm) break;
      // Activation by mouse and by other means both count. The high word holds the minimised state
      // and is left out. The system's default, which would give the form itself the focus, is not
      // called.
      OnActivate(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_DESTROY:
      // Done while the handle is still valid; a screen reader may hold the object after the window
      // has gone.
      node.accessible.Reset();
      // Only the main window's end stops the program: the 0 becomes the result of RunMessageLoop.
      if (isForm && isMain_ && !destroying_) ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace vantrel::win32
