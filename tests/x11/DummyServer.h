#pragma once
// The Xorg dummy server most tests share: started before the first test,
// stopped after the last. Tests reset the layout they need themselves.

#include <string>

namespace vantrel::x11::test {

// ":N" of the shared server.
const std::string& DummyDisplay();

}  // namespace vantrel::x11::test
