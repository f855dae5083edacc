#pragma once
// Web addresses handed to the desktop's URL opener (QDesktopServices, which
// asks the desktop portal or xdg-open; no shell is involved).

#include "UrlOpener.h"

namespace vantrel::qt {

class QtUrlOpener final : public UrlOpener {
 public:
  // One request per call; a failure shows nothing.
  bool OpenUrl(const TForm& owner, std::u16string_view url) override;
};

}  // namespace vantrel::qt
