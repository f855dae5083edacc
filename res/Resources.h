#pragma once
// The resources compiled into the Linux program and the tests, found by name
// the way Windows finds a program's RCDATA resources.

#include <optional>
#include <string_view>

namespace vantrel::res {

// The bytes stored under `name` (TFORM70: the main window's definition,
// UTF-8), unchanged, or nothing.
std::optional<std::string_view> Find(std::string_view name);

}  // namespace vantrel::res
