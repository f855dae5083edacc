#pragma once
// A refused window definition: where (1-based line and column, columns in
// characters) and what was expected there.

#include <stdexcept>
#include <string>

namespace vantrel {

struct SourcePos {
  int Line = 1;
  int Column = 1;
};

class EReadError : public std::runtime_error {
 public:
  EReadError(SourcePos pos, const std::string& what)
      : std::runtime_error("line " + std::to_string(pos.Line) + ", column " +
                           std::to_string(pos.Column) + ": " + what),
        Pos(pos) {}
  SourcePos Pos;
};

}  // namespace vantrel
