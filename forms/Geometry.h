#pragma once
// Rectangles and sizes in pixels; a control's rectangle is relative to the
// top-left corner of its parent.

namespace vantrel {

struct TSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace vantrel
