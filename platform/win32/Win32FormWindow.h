#pragma once
// A form's native window: a top-level window with a child window per windowed
// control (BUTTON for buttons, our own class for panels), laid out by the core
// at the window's density. Shapes, labels and images have no window, as the
// classic library's graphic controls have none: their parent draws them,
// finds them under the mouse and shows their hints. Fewer windows also make
// the window appear sooner.
#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Forms.h"
#include "Layout.h"
#include "Platform.h"
#include "Controls.h"
#include "Win32Accessible.h"
#include "Win32Logo.h"
#include "Win32Owners.h"

namespace vantrel::win32 {

// Our two window classes, registered by the backend.
inline constexpr wchar_t kFormClass[] = L"Vantrel.Form";
inline constexpr wchar_t kControlClass[] = L"Vantrel.Control";

// The window procedure of both classes.
LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

class FormWindow final : public NativeWindow, public TextMeasure {
 public:
  FormWindow(TForm& form, TApplication& app);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  void Show() override;
  void* Handle() const override { return form_.hwnd; }
  // As a label draws it: GetTextExtentPoint32W in the font made for `font`,
  // its height the font's line (tmHeight), as DrawText measures one line.
  std::optional<TSize> TextExtent(std::u16string_view text, const TFont& font) override;

  // One window of the tree: the form's own or a control's.
  struct Node {
    FormWindow* owner = nullptr;
    TControl* control = nullptr;
    Node* parent = nullptr;
    HWND hwnd = nullptr;  // null once the system has destroyed it, and for graphic controls
    RECT rect{};  // graphic controls: where, in the parent's client area
    std::unique_ptr<Logo> logo;  // TImage only
    AccessibleOwner accessible;  // windows that draw controls with something to say

    // Shapes, labels and images: drawn by the parent, in `rect`.
    bool IsGraphic() const { return dynamic_cast<const TWinControl*>(control) == nullptr; }
  };

  // A message for one of our windows; never throws.
  LRESULT Message(Node& node, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

 private:
  void AddNodes(TWinControl& parent, Node& parentNode);
  void CreateFrame();
  void CreateChild(Node& node);
  void ApplyFonts();
  void LayOutChildren();
  void Centre();
  LRESULT OnMessage(Node& node, UINT message, WPARAM wParam, LPARAM lParam);
  Node* GraphicAt(const Node& parent, LPARAM point) const;
  void OnDpiChanged(int dpi, const RECT& suggested);
  Node* NodeOf(HWND hwnd) const;
  Node* NodeFor(const TControl* control) const;
  HFONT FontFor(const TControl& control);
  HFONT FontFor(const TFont& font);

  // Hints (Win32Hints.cpp): one tooltip for the form, a tool for each
  // control whose hint shows; windowless controls' tools follow the layout.
  void AddHints();
  void PlaceHints();

  // Keyboard (Win32Keys.cpp).
  // Subclasses a push button so that its default look goes with its focus.
  static void FollowFocusWithDefaultLook(HWND button);
  // Stacks the windows so that Tab visits them in the form's tab order.
  void OrderByTab();
  // DM_GETDEFID's answer: the focused button, if any.
  LRESULT DefaultButtonId() const;
  // WM_ACTIVATE: the focus kept while inactive, given back when active.
  void OnActivate(bool active);

  // Screen readers (Win32FormAccessibility.cpp).
  // The children of `parent` a reader finds, in reading order: the drawn
  // controls that say something and the child windows.
  std::vector<AccessibleChild> AccessibleChildren(const Node& parent) const;
  // WM_GETOBJECT: our own object for a window that draws controls with
  // something to say; the system's answer for the others.
  LRESULT OnGetObject(Node& node, WPARAM wParam, LPARAM lParam);
  // kAccessibleDoubleClick: what a double-click on that child does; 0.
  LRESULT OnAccessibleDoubleClick(const Node& node, WPARAM index);

  // Painting (Win32Painting.cpp).
  void OnPaint(Node& node);
  void EraseGround(Node& node, HDC dc);
  void Paint(Node& node, HDC dc, bool ground);
  void PaintControl(Node& node, HDC dc, bool ground, const RECT& r);
  COLORREF GroundOf(const Node& node) const;
  HBRUSH BrushFor(COLORREF colour);

  TApplication& app_;
  TForm& formControl_;
  Node form_;
  std::vector<std::unique_ptr<Node>> controls_;  // parents before children
  std::unordered_map<HWND, Node*> byHandle_;
  bool isMain_ = false;
  bool shown_ = false;
  bool destroying_ = false;
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  DWORD style_ = 0;
  DWORD exStyle_ = 0;
  HWND lastFocus_ = nullptr;
  int buttons_ = 0;  // buttons made so far, for their control identifiers
  // Fonts at the current density, one per distinct font; brushes per colour.
  std::vector<std::pair<TFont, Font>> fonts_;
  std::map<COLORREF, Brush> brushes_;
  // Declared last: destroyed first, before the form's window.
  Window tooltip_;
  Window frame_;
};

}  // namespace vantrel::win32
