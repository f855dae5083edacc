#pragma once
// Opening a web address with the user's browser, a platform service:
// ShellExecuteW on Windows, the desktop's URL opener elsewhere.

#include <string_view>

namespace vantrel {

class TForm;

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // Hands `url` to the program registered for web addresses, with `owner`'s
  // window (owner.Handle()) as the owner, and returns at once without waiting
  // for the browser. True when the request was handed over.
  virtual bool OpenUrl(const TForm& owner, std::u16string_view url) = 0;
};

// The service of the platform the program is built for, defined by that
// platform's library.
UrlOpener& SystemUrlOpener();

}  // namespace vantrel
