#pragma once
// The controls: TControl, TGraphicControl and TWinControl, the parts of every
// control, and the five kinds a window definition may hold, with the defaults
// of the classic library where the definition leaves a setting out. Left,
// Top, Width and Height are the design rectangle at the form's PixelsPerInch;
// where a control is on screen is the answer of LayOut (Layout.h).

#include <string>
#include <string_view>
#include <vector>

#include "Classes.h"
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
  // What a screen reader calls the control where its caption does not say
  // (a picture): set by the form's code, not read from the definition.
  std::u16string AccessibleName;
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

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
 public:
  TPanel() { Color = clBtnFace; }
  static constexpr std::string_view kClassName = "TPanel";
  std::string_view ClassName() const override { return kClassName; }

  TBevelCut BevelOuter = TBevelCut::bvRaised;
  int BevelWidth = 1;  // a device width, like a pen's
  // Draw the parent's background instead of Color while visual styles are on.
  bool ParentBackground = true;

  int ClientInset() const override { return BevelOuter == TBevelCut::bvNone ? 0 : BevelWidth; }
};

// A rectangle outlined with Pen and filled with Brush.
class TShape : public TGraphicControl {
 public:
  static constexpr std::string_view kClassName = "TShape";
  std::string_view ClassName() const override { return kClassName; }
  TPen Pen;
  TBrush Brush;
};

class TButton : public TWinControl {
 public:
  TButton() {
    TabStop = true;
    Color = clBtnFace;
  }
  static constexpr std::string_view kClassName = "TButton";
  std::string_view ClassName() const override { return kClassName; }
};

class TImage : public TGraphicControl {
 public:
  static constexpr std::string_view kClassName = "TImage";
  std::string_view ClassName() const override { return kClassName; }
  TPicture Picture;
  bool Stretch = false;       // scale the picture to the box…
  bool Proportional = false;  // …keeping its aspect ratio, from the top-left corner
  bool Center = false;
  // Leave the picture's background colour (its bottom-left pixel) unpainted.
  bool Transparent = false;
};

// Text at the top left of its box, in one line.
class TLabel : public TGraphicControl {
 public:
  TLabel() { ParentColor = true; }
  static constexpr std::string_view kClassName = "TLabel";
  std::string_view ClassName() const override { return kClassName; }
  // The size follows the caption in the label's font, as the backend
  // measures it (LayOut); where it does not, the definition's size stands.
  bool AutoSize = true;
  bool Transparent = false;  // let the parent's background show through
};

}  // namespace vantrel
