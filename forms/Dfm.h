#pragma once
// The text of a window definition and its tree, before any class gives it
// meaning:
//   object Name: TClass  Property = Value …  object Child: TClass … end  end
// Read strictly: anything but the one root object, its properties before its
// nested objects, and the value forms below is refused with an EReadError.
//
// Values: integers with an optional sign; strings ('it''s', #13, 'a' + 'b'
// across lines); identifiers (clWhite, True, Button1Click); sets ([a, b]).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantrel {

// 1-based line and column; columns count characters.
struct SourcePos {
  int Line = 1;
  int Column = 1;
};

// A refused window definition: where, and what was expected there.
class EReadError : public std::runtime_error {
 public:
  EReadError(SourcePos pos, const std::string& what)
      : std::runtime_error("line " + std::to_string(pos.Line) + ", column " +
                           std::to_string(pos.Column) + ": " + what),
        Pos(pos) {}
  SourcePos Pos;
};

struct DfmIdent {
  std::string Name;  // clWhite, alTop, True, Button1Click, …
};

struct DfmSet {
  std::vector<std::string> Members;
};

struct DfmValue {
  std::variant<std::int32_t, std::u16string, DfmIdent, DfmSet> Data;
  SourcePos Pos;
};

struct DfmProperty {
  std::string Name;  // dotted for nested parts: Font.Name, Pen.Color
  SourcePos Pos;
  DfmValue Value;
};

struct DfmObject {
  std::string Name;
  std::string ClassName;
  SourcePos Pos;       // of the word object
  SourcePos NamePos;
  SourcePos ClassPos;
  std::vector<DfmProperty> Properties;
  std::vector<DfmObject> Children;
};

// The tree of `text` (UTF-8); throws EReadError for a malformed one.
DfmObject ParseDfm(std::string_view text);

}  // namespace vantrel
