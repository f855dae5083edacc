#pragma once
// Where CreateForm finds a form class's definition: stored with the program
// under the class name in capitals (TFORM70). The platform defines the
// lookup: an RCDATA resource on Windows, the table of embedded texts of res/
// elsewhere.

#include <optional>
#include <string_view>

namespace vantrel {

// The text stored under `name`, or nothing. The text lives as long as the program.
std::optional<std::string_view> FindFormResource(std::string_view name);

}  // namespace vantrel
