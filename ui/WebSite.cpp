/*
 * Builds the address afresh on each call from the shared kWebHost.
 */
#include "WebSite.h"

namespace vantrel {

std::u16string WebSiteAddress() {
  std::u16string address = u"http://";
  address.append(kWebHost).append(u"/");
  return address;
}

}  // namespace vantrel
