#include "ImageFit.h"

namespace vantrel::qt {
namespace {

// a * b / c truncated, in 64 bits so that large pictures cannot overflow.
int Scaled(int a, int b, int c) {
  return static_cast<int>(static_cast<long long>(a) * b / c);
}

}  // namespace

TRect FitPicture(TSize picture, TSize box, PictureFit fit) {
  int w = picture.Width;
  int h = picture.Height;
  const bool tooLarge = w > box.Width || h > box.Height;
  if (fit.Stretch || (fit.Proportional && tooLarge)) {
    if (fit.Proportional && w > 0 && h > 0) {
      // Fill the box along the picture's longer side, then shrink if the
      // other side overflows.
      if (w > h) {
        const int pw = w, ph = h;
        w = box.Width;
        h = Scaled(box.Width, ph, pw);
        if (h > box.Height) {
          h = box.Height;
          w = Scaled(box.Height, pw, ph);
        }
      } else {
        const int pw = w, ph = h;
        h = box.Height;
        w = Scaled(box.Height, pw, ph);
        if (w > box.Width) {
          w = box.Width;
          h = Scaled(box.Width, ph, pw);
        }
      }
    } else {
      w = box.Width;
      h = box.Height;
    }
  }
  TRect r{0, 0, w, h};
  if (fit.Center) {
    r.Left = (box.Width - w) / 2;
    r.Top = (box.Height - h) / 2;
  }
  return r;
}

}  // namespace vantrel::qt
