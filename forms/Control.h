#pragma once
// TControl, TGraphicControl and TWinControl: the parts of every control. Left,
// Top, Width and Height are the design rectangle at the form's PixelsPerInch;
// where a control is on screen is the answer of LayOut (Layout.h).

#include <string>
#include <vector>

#include "Component.h"
#include "Event.h"
#include "Geometry.h"
#include "Graphics.h"

namespace vantrel {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TWinControl;

class TControl : public TComponent {
 public:
  ~TControl() override;
  std::string_view ClassName() const override { return "TControl"; }

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);

  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  TAlign Align = TAlign::alNone;
  std::u16string Caption;
  std::u16string Hint;
  bool ShowHint = false;
  bool ParentShowHint = true;
  TColor Color = clWindow;
  bool ParentColor = false;
  TFont Font;
  bool ParentFont = true;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

  TRect DesignRect() const { return {Left, Top, Width, Height}; }

  // The setting in effect: the parent's while the Parent… switch is on.
  const TFont& EffectiveFont() const;
  TColor EffectiveColor() const;
  bool EffectiveShowHint() const;

 private:
  friend class TWinControl;
  TWinControl* parent_ = nullptr;
};

// Drawn on its parent: no focus, no children.
class TGraphicControl : public TControl {};

class TWinControl : public TControl {
 public:
  ~TWinControl() override;

  // Children in the order they were given this parent.
  const std::vector<TControl*>& Controls() const { return controls_; }

  int TabOrder = 0;
  bool TabStop = false;

  // Pixels between this control's edges and the area its aligned children
  // share (a panel's bevel).
  virtual int ClientInset() const { return 0; }

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
};

}  // namespace vantrel
