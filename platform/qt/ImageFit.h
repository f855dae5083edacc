#pragma once
// Where a picture goes in its image box, by the box's Stretch, Proportional
// and Center settings. Pure, so that it is tested without a window.

#include "Graphics.h"

namespace vantrel::qt {

struct PictureFit {
  bool Stretch = false;
  bool Proportional = false;
  bool Center = false;
};

// The rectangle, relative to the box, that a picture of `picture` pixels is
// drawn into: its own size; scaled to the box when stretched; scaled to fit
// with its aspect ratio kept (sizes truncated) when proportional and either
// stretched or too large; from the top-left corner unless centred.
TRect FitPicture(TSize picture, TSize box, PictureFit fit);

}  // namespace vantrel::qt
