#pragma once
// Resource files compiled into the program by vantrel_embed, unchanged.

#include <string_view>

namespace vantrel::res {

std::string_view ufVantrel_dfm();  // the main window's definition, UTF-8

}  // namespace vantrel::res
