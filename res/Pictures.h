#pragma once
// The pictures compiled into the Linux program (vantrel_pictures): each one's
// bytes, living as long as the program.

#include <string_view>

namespace vantrel::res {

// res/logo.bmp, gzip-compressed: the bitmap the window definition names LOGO.
std::string_view logo_bmp_gz();

// res/icons/<size>.png: the program's icon, one size each.
std::string_view icon_16_png();
std::string_view icon_24_png();
std::string_view icon_32_png();
std::string_view icon_48_png();
std::string_view icon_256_png();

}  // namespace vantrel::res
