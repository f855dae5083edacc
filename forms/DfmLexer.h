#pragma once
// Tokens of a window definition (UTF-8 text). Line ends are white space;
// a string is one or more 'quoted' parts and #nnn character codes written
// without space between them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ReadError.h"

namespace vantrel {

struct DfmToken {
  enum class Kind { End, Ident, Integer, String, Symbol };
  Kind Type = Kind::End;
  SourcePos Pos;
  std::string Text;        // Ident: the name; Symbol: the character
  std::int32_t Integer = 0;
  std::u16string String;

  bool IsSymbol(char c) const { return Type == Kind::Symbol && Text.size() == 1 && Text[0] == c; }
  bool IsWord(std::string_view w) const { return Type == Kind::Ident && Text == w; }
  // For messages: "identifier 'abc'", "a string", "end of text", …
  std::string Describe() const;
};

class DfmLexer {
 public:
  explicit DfmLexer(std::string_view text);

  // The next token; throws EReadError on a malformed one.
  DfmToken Next();

 private:
  char Peek(std::size_t ahead = 0) const;
  void Advance();
  void SkipSpace();
  DfmToken ReadInteger();
  DfmToken ReadString();
  void ReadQuoted(std::u16string& out);
  void ReadCharCode(std::u16string& out);

  std::string_view text_;
  std::size_t at_ = 0;
  SourcePos pos_;
};

}  // namespace vantrel
