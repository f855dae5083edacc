#pragma once
// The maker's web site: one host for the address the window shows and the
// address the link opens.

#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::u16string_view kWebHost = u"www.zorvik.example";

// https://<host>/ with nothing after the slash. The secure scheme on
// purpose: browsers now warn on plain addresses.
std::u16string WebSiteAddress();

}  // namespace vantrel
