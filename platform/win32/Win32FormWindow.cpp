// A form's native windows: made from the control tree, laid out, and the
// window procedure that turns their messages into the core's events.
#include "Win32FormWindow.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "Layout.h"
#include "Win32Api.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0  // Windows 8.1 and later; older systems never send it
#endif

namespace vantrel::win32 {
namespace {

HINSTANCE Instance() { return ::GetModuleHandleW(nullptr); }

// Buttons' control identifiers, from here up (clear of IDOK and IDCANCEL,
// which the dialog manager sends for Enter and Escape).
constexpr int kFirstButtonId = 100;
// Our subclass of each push button.
constexpr UINT_PTR kButtonSubclass = 1;

// A push button's default look goes with its focus, as in a dialog of the
// classic library: the focused button is the one Enter presses (the dialog
// manager presses the focused button only while it has that look) and the
// one drawn as the default; a button without the focus never keeps it. Any
// other request for the look is overruled: the dialog manager's Tab handling
// takes it from every button after it has moved the focus.
LRESULT CALLBACK ButtonProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                 DWORD_PTR) noexcept {
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
      ::DefSubclassProc(hwnd, BM_SETSTYLE, message == WM_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
      return result;
    }
    case BM_SETSTYLE:
      if (const WPARAM type = wParam & BS_TYPEMASK; type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
        wParam = (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) |
                 (::GetFocus() == hwnd ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      break;
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(hwnd, &ButtonProcedure, id);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

DWORD FrameStyle(const TForm& form) {
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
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
  auto* node = reinterpret_cast<FormWindow::Node*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    node = static_cast<FormWindow::Node*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    ::SetLastError(0);
    if (!::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(node)) && ::GetLastError() != 0)
      return FALSE;  // creation fails; CreateWindowExW reports it
    node->hwnd = hwnd;
  }
  if (!node) return ::DefWindowProcW(hwnd, message, wParam, lParam);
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
  const HWND hwnd = ::CreateWindowExW(exStyle_, kFormClass, caption.c_str(), style_, monitor.rcWork.left,
                                      monitor.rcWork.top, 100, 100, nullptr, nullptr, Instance(), &form_);
  if (!hwnd) ThrowLastError("CreateWindowExW (form)");
  frame_.Reset(hwnd);
  byHandle_[hwnd] = &form_;

  for (auto [which, metric, icon] : {std::tuple{ICON_BIG, SM_CXICON, &bigIcon_},
                                      std::tuple{ICON_SMALL, SM_CXSMICON, &smallIcon_}}) {
    const int size = ::GetSystemMetrics(metric);
    icon->Reset(static_cast<HICON>(::LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, size, size, 0)));
    if (!*icon) ThrowLastError("LoadImageW (MAINICON)");
    ::SendMessageW(hwnd, WM_SETICON, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(icon->Get()));
  }

  dpi_ = DpiOf(hwnd);
  const TSize client = ClientSizeAt(formControl_, dpi_);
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
  if (button) {
    windowClass = WC_BUTTONW;
    style |= BS_PUSHBUTTON;
    if (button->TabStop) style |= WS_TABSTOP;
    param = nullptr;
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
  if (button && !::SetWindowSubclass(hwnd, &ButtonProcedure, kButtonSubclass, 0))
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

HFONT FormWindow::FontFor(const TControl& control) { return FontFor(FontAt(control, dpi_)); }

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
  auto old = std::move(fonts_);
  fonts_.clear();
  for (auto& node : controls_)
    if (node->hwnd && dynamic_cast<const TButton*>(node->control))
      ::SendMessageW(node->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(*node->control)), TRUE);
  for (auto& node : controls_)
    if (dynamic_cast<const TLabel*>(node->control)) FontFor(*node->control);
}

// One tooltip for the form; a tool per control whose hint shows.
void FormWindow::AddHints() {
  std::vector<Node*> hinted;
  for (auto& node : controls_)
    if (node->control->EffectiveShowHint() && !node->control->Hint.empty()) hinted.push_back(node.get());
  if (hinted.empty()) return;
  const HWND tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form_.hwnd, nullptr,
                                     Instance(), nullptr);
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

std::optional<TSize> FormWindow::TextExtent(std::u16string_view text, const TFont& font) {
  if (!form_.hwnd) return std::nullopt;
  const WindowDc dc(form_.hwnd);
  if (!dc) throw std::runtime_error("GetDC failed");
  const Selection selected(dc.Get(), FontFor(font));
  if (!selected.Ok()) ThrowLastError("SelectObject (font)");
  const std::wstring wide = Wide(text);
  SIZE size{};
  if (!::GetTextExtentPoint32W(dc.Get(), wide.c_str(), static_cast<int>(wide.size()), &size))
    ThrowLastError("GetTextExtentPoint32W");
  return TSize{size.cx, size.cy};
}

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
      if (!::EqualRect(&node.rect, &r) && node.parent->hwnd) redraw.push_back(node.parent->hwnd);
      node.rect = r;
      continue;
    }
    if (!node.hwnd) continue;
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
  if (!::GetMonitorInfoW(::MonitorFromWindow(form_.hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor))
    ThrowLastError("GetMonitorInfoW");
  RECT outer{};
  if (!::GetWindowRect(form_.hwnd, &outer)) ThrowLastError("GetWindowRect");
  const RECT& work = monitor.rcWork;
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const int left = work.left + (work.right - work.left - width) / 2;
  const int top = work.top + (work.bottom - work.top - height) / 2;
  if (!::SetWindowPos(form_.hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
    ThrowLastError("SetWindowPos (centre)");
}

void FormWindow::Show() {
  if (!form_.hwnd) return;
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
  const POINT p{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Node& child = **it;
    if (child.parent == &parent && child.IsGraphic() && ::PtInRect(&child.rect, p)) return &child;
  }
  return nullptr;
}

FormWindow::Node* FormWindow::NodeFor(const TControl* control) const {
  const auto it = std::find_if(controls_.begin(), controls_.end(), [&](const auto& n) { return n->control == control; });
  return it == controls_.end() ? nullptr : it->get();
}

FormWindow::Node* FormWindow::NodeOf(HWND hwnd) const {
  const auto it = byHandle_.find(hwnd);
  return it == byHandle_.end() ? nullptr : it->second;
}

void FormWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  ApplyFonts();
  if (!::SetWindowPos(form_.hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                      suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE))
    ThrowLastError("SetWindowPos (density)");
  LayOutChildren();
  ::InvalidateRect(form_.hwnd, nullptr, TRUE);
}

LRESULT FormWindow::Message(Node& node, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  std::optional<LRESULT> result;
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
      if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
        if (Node* button = NodeOf(reinterpret_cast<HWND>(lParam)))
          app_.Dispatch(button->control->OnClick, button->control);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (Node* graphic = GraphicAt(node, lParam))
        app_.Dispatch(graphic->control->OnClick, graphic->control);
      else if (!isForm)
        app_.Dispatch(node.control->OnClick, node.control);
      return 0;
    case WM_LBUTTONDBLCLK: {
      const Node* target = GraphicAt(node, lParam);
      if (!target) target = &node;
      app_.Dispatch(target->control->OnDblClick, target->control);
      return 0;
    }
    case WM_SIZE:
      if (isForm && wParam != SIZE_MINIMIZED) LayOutChildren();
      return 0;
    case WM_DPICHANGED:
      if (isForm) {
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
      }
      break;
    case DM_GETDEFID:
      // The default button is the focused one; with the focus elsewhere
      // there is none (Enter then presses nothing).
      if (!isForm) break;
      if (const Node* focused = NodeOf(::GetFocus()); focused && dynamic_cast<const TButton*>(focused->control))
        return MAKELRESULT(::GetDlgCtrlID(focused->hwnd), DC_HASDEFID);
      return 0;
    case WM_ACTIVATE:
      if (!isForm) break;
      // Like a dialog: focus comes back to where it was, else the first stop.
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = ::GetFocus();
        if (focus && ::IsChild(hwnd, focus)) lastFocus_ = focus;
      } else {
        HWND target = lastFocus_ && ::IsWindow(lastFocus_) ? lastFocus_ : nullptr;
        if (!target) {
          const auto sequence = TabSequence(formControl_);
          if (const Node* first = sequence.empty() ? nullptr : NodeFor(sequence.front())) target = first->hwnd;
        }
        if (target) ::SetFocus(target);
      }
      return 0;
    case WM_DESTROY:
      if (isForm && isMain_ && !destroying_) ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace vantrel::win32
