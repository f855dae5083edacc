#pragma once
// A window definition as written, before any class gives it meaning:
//   object Name: TClass  Property = Value …  object Child: TClass … end  end

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "ReadError.h"

namespace vantrel {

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

}  // namespace vantrel
