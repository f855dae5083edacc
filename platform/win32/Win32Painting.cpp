// How a form's windows and their windowless controls are drawn with GDI.
#include "Win32FormWindow.h"

#include <algorithm>

#include "Layout.h"

#include "Win32Api.h"

namespace vantrel::win32 {
namespace {

COLORREF Colorref(TColor c) {
  if (IsSystemColor(c)) return ::GetSysColor(SystemColorIndex(c));
  return RGB(Red(c), Green(c), Blue(c));
}

// Panels show their parent's ground while visual styles are on; transparent
// labels and images always let it show.
bool ShowsParentGround(const TControl& control) {
  if (const auto* panel = dynamic_cast<const TPanel*>(&control))
    return panel->ParentBackground && VisualStylesOn();
  if (const auto* label = dynamic_cast<const TLabel*>(&control)) return label->Transparent;
  return dynamic_cast<const TImage*>(&control) != nullptr;
}

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  const COLORREF old = ::SetBkColor(dc, colour);
  if (old == CLR_INVALID) ThrowLastError("SetBkColor");
  // The classic solid fill without a brush to own.
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  ::SetBkColor(dc, old);
}

// A rectangle outlined with the pen's device width and filled with the brush.
void PaintShape(HDC dc, const TShape& shape, const RECT& r) {
  FillSolid(dc, r, Colorref(shape.Brush.Color));
  const int pen = std::max(0, shape.Pen.Width);
  if (pen == 0) return;
  const COLORREF colour = Colorref(shape.Pen.Color);
  FillSolid(dc, {r.left, r.top, r.right, std::min(r.bottom, r.top + pen)}, colour);
  FillSolid(dc, {r.left, std::max(r.top, r.bottom - pen), r.right, r.bottom}, colour);
  FillSolid(dc, {r.left, r.top, std::min(r.right, r.left + pen), r.bottom}, colour);
  FillSolid(dc, {std::max(r.left, r.right - pen), r.top, r.right, r.bottom}, colour);
}

// A panel's one-pixel bevel: `topLeft` over the top and left lines,
// `bottomRight` over the bottom and right ones (DrawEdge's raised edge would
// pair the 3D light with the dark shadow instead).
void PaintBevel(HDC dc, const RECT& r, int topLeft, int bottomRight) {
  if (r.right - r.left < 2 || r.bottom - r.top < 2) return;
  const COLORREF light = ::GetSysColor(topLeft);
  const COLORREF dark = ::GetSysColor(bottomRight);
  FillSolid(dc, {r.left, r.top, r.right - 1, r.top + 1}, light);
  FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, light);
  FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, dark);
  FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, dark);
}

}  // namespace

void FormWindow::OnPaint(Node& node) {
  const PaintDc dc(node.hwnd);
  if (!dc) ThrowLastError("BeginPaint");
  Paint(node, dc.Get(), dc.Erase());
}

void FormWindow::EraseGround(Node& node, HDC dc) {
  // Shapes fill themselves; everything else paints the ground under it.
  if (!dynamic_cast<const TShape*>(node.control)) FillSolid(dc, ClientRect(node.hwnd), GroundOf(node));
}

// A window's own picture, then the graphic controls it holds, later ones on top.
void FormWindow::Paint(Node& node, HDC dc, bool ground) {
  PaintControl(node, dc, ground, ClientRect(node.hwnd));
  for (auto& child : controls_)
    if (child->parent == &node && child->IsGraphic())
      PaintControl(*child, dc, !ShowsParentGround(*child->control), child->rect);
}

void FormWindow::PaintControl(Node& node, HDC dc, bool ground, const RECT& r) {
  const TControl& control = *node.control;
  if (const auto* shape = dynamic_cast<const TShape*>(&control)) {
    PaintShape(dc, *shape, r);
    return;
  }
  if (ground) FillSolid(dc, r, GroundOf(node));
  if (const auto* panel = dynamic_cast<const TPanel*>(&control)) {
    if (panel->BevelOuter == TBevelCut::bvRaised) PaintBevel(dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    if (panel->BevelOuter == TBevelCut::bvLowered) PaintBevel(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  } else if (dynamic_cast<const TLabel*>(&control)) {
    const Selection font(dc, FontFor(control));
    if (!font.Ok()) ThrowLastError("SelectObject (font)");
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, Colorref(FontAt(control, dpi_).Color));
    RECT text = r;
    const std::wstring caption = Wide(control.Caption);
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_LEFT | DT_TOP | DT_SINGLELINE);
  } else if (node.logo) {
    node.logo->Draw(dc, r);
  }
}

COLORREF FormWindow::GroundOf(const Node& node) const {
  const Node* n = &node;
  while (n->parent && ShowsParentGround(*n->control)) n = n->parent;
  return Colorref(n->control->EffectiveColor());
}

HBRUSH FormWindow::BrushFor(COLORREF colour) {
  auto it = brushes_.find(colour);
  if (it == brushes_.end()) {
    Brush brush(::CreateSolidBrush(colour));
    if (!brush) ThrowLastError("CreateSolidBrush");
    it = brushes_.emplace(colour, std::move(brush)).first;
  }
  return it->second.Get();
}

}  // namespace vantrel::win32
