#pragma once
// Reads the text of a window definition into its tree, strictly: anything
// but the one root object, its properties before its nested objects, and
// the value forms below is refused with an EReadError.
//
// Values: integers with an optional sign; strings ('it''s', #13, 'a' + 'b'
// across lines); identifiers (clWhite, True, Button1Click); sets ([a, b]).

#include <string_view>

#include "DfmTree.h"

namespace vantrel {

DfmObject ParseDfm(std::string_view text);

}  // namespace vantrel
