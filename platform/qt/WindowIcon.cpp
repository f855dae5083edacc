/*
 * Decodes the five stored PNG images into one QIcon, from which Qt picks the size each use needs.
 */
#include "WindowIcon.h"

#include <QPixmap>
#include <string_view>

#include "ImageDecode.h"

namespace vantrel::res {
std::string_view icon_16_png();
std::string_view icon_24_png();
std::string_view icon_32_png();
std::string_view icon_48_png();
std::string_view icon_256_png();
}  // namespace vantrel::res

namespace vantrel::qt {

QIcon ProgramIcon() {
  QIcon icon;
  for (auto png : {&res::icon_16_png, &res::icon_24_png, &res::icon_32_png, &res::icon_48_png,
                   &res::icon_256_png}) {
    const QImage image = DecodeImage(png(), "png");
    // An undecodable size is left out; the icon is null only when none decodes.
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace vantrel::qt
