#pragma once
// The maker's web site: one host for the address the window shows and the
// address the link opens.

#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::u16string_view kWebHost = u"www.zorvik.example";

// http://<host>/ with nothing after the slash. The plain scheme on purpose:
// a browser upgrades it where the host offers encryption, while a hard-wired
// encrypted address fails outright where the host has none.
std::u16string WebSiteAddress();

}  // namespace vantrel
