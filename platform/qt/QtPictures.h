#pragma once
// The pictures stored with the program, as Qt draws them: the bitmaps image
// controls name (Picture.ResourceName), stored gzip-compressed and placed by
// the portable pipeline (Picture.h), and the program's icon (res/icons).

#include <QIcon>
#include <QImage>
#include <string_view>

#include "Controls.h"
#include "Picture.h"

namespace vantrel::qt {

// The picture `image` shows in a box of `box` pixels; empty when it names no
// stored bitmap or the bitmap is broken.
PlacedPicture PlaceImagePicture(const TImage& image, TSize box);

// The same for a gzip-compressed bitmap file. A plain bitmap stored bottom-up
// (as the logo is) is shrunk row by row as it is inflated: the whole bitmap
// is never in memory. Other kinds are read whole, by the toolkit.
PlacedPicture PlaceStoredPicture(std::string_view stored, PictureFit fit, bool transparent, TSize box);

// `placed`'s pixels, premultiplied; a null image when it is empty.
QImage ToQImage(const PlacedPicture& placed);

// Every size of the program's icon stored with it; a null icon when none is.
QIcon ProgramIcon();

}  // namespace vantrel::qt
