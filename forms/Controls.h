#pragma once
// The five control kinds a window definition may hold, with the defaults of
// the classic library where the definition leaves a setting out.

#include <string>

#include "Control.h"

namespace vantrel {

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

struct TPicture {
  // The bitmap resource to show (the image data is not in the definition).
  std::string ResourceName;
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
  // The height follows the text; the core takes the definition's height as
  // that measure, the backend may measure again.
  bool AutoSize = true;
  bool Transparent = false;  // let the parent's background show through
};

}  // namespace vantrel
