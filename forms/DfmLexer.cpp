/*
 * Cuts UTF-8 text into tokens on demand. Next skips white space, notes the position and picks the
 * kind from the first character, with a second one to tell a signed number from a symbol; it then
 * hands numbers and strings to their own readers. All of them share at_ and pos_, which move
 * together through Advance, so errors can name the line and column. At the end of the text Next
 * returns End, however often it is called.
 */
#include "DfmLexer.h"

#include "Utf.h"

namespace vantrel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentPart(char c) { return IsIdentStart(c) || IsDigit(c); }
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

constexpr std::string_view kSymbols = "=:.[],+";

}  // namespace

std::string DfmToken::Describe() const {
  switch (Type) {
    case Kind::End: return "end of text";
    case Kind::Ident: return "identifier '" + Text + "'";
    case Kind::Integer: return "integer " + std::to_string(Integer);
    case Kind::String: return "a string";
    case Kind::Symbol: break;
  }
  return "'" + Text + "'";
}

DfmLexer::DfmLexer(std::string_view text) : text_(text) {
  if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;  // a byte-order mark is not text
}

char DfmLexer::Peek(std::size_t ahead) const {
  return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
}

// Columns count characters: UTF-8 continuation bytes do not move the column.
void DfmLexer::Advance() {
  const char c = text_[at_++];
  if (c == '\n') {
    ++pos_.Line;
    pos_.Column = 1;
  } else if (!IsContinuationByte(c)) {
    // A tab counts as one column, like any other character.
    ++pos_.Column;
  }
}

void DfmLexer::SkipSpace() {
  while (at_ < text_.size() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n'))
    Advance();
}

DfmToken DfmLexer::Next() {
  SkipSpace();
  DfmToken t;
  t.Pos = pos_;
  // Compares the offset rather than testing for '\0', so a NUL byte inside the text is refused
  // below instead of passing for the end.
  if (at_ >= text_.size()) return t;
  const char c = Peek();
  if (IsIdentStart(c)) {
    t.Type = DfmToken::Kind::Ident;
    // Needs no end test of its own: Peek gives '\0' there, which is no identifier character.
    while (IsIdentPart(Peek())) {
      t.Text += Peek();
      Advance();
    }
    return t;
  }
  if (IsDigit(c) || ((c == '-' || c == '+') && IsDigit(Peek(1)))) return ReadInteger();
  if (c == '\'' || c == '#') return ReadString();
  if (kSymbols.find(c) != std::string_view::npos) {
    t.Type = DfmToken::Kind::Symbol;
    t.Text = std::string(1, c);
    Advance();
    return t;
  }
  if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
    throw EReadError(pos_, "unexpected character (byte " +
                               std::to_string(static_cast<unsigned char>(c)) + ")");
  throw EReadError(pos_, std::string("unexpected character '") + c + "'");
}

DfmToken DfmLexer::ReadInteger() {
  DfmToken t;
  t.Type = DfmToken::Kind::Integer;
  t.Pos = pos_;
  const bool negative = Peek() == '-';
  if (Peek() == '-' || Peek() == '+') Advance();
  std::int64_t magnitude = 0;
  bool tooBig = false;
  while (IsDigit(Peek())) {
    if (!tooBig) magnitude = magnitude * 10 + (Peek() - '0');
    // Allows 2147483648 for the sake of the negative limit; the test after the loop refuses it
    // when there is no minus sign.
    tooBig = tooBig || magnitude > std::int64_t{INT32_MAX} + 1;
    Advance();
  }
  // Letters, '_' or '.' directly after the digits make the number malformed, while '5]' and '5,'
  // end it normally.
  if (IsIdentPart(Peek()) || Peek() == '.')
    throw EReadError(t.Pos, "malformed integer: expected digits only");
  if (tooBig || (!negative && magnitude > INT32_MAX))
    throw EReadError(t.Pos, "integer out of range: expected a signed 32-bit value");
  t.Integer = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return t;
}

DfmToken DfmLexer::ReadString() {
  DfmToken t;
  t.Type = DfmToken::Kind::String;
  t.Pos = pos_;
  for (;;) {
    if (Peek() == '\'') {
      ReadQuoted(t.String);
    } else if (Peek() == '#') {
      ReadCharCode(t.String);
    } else {
      return t;
    }
  }
}

// 'text' with '' for a quote, on one line, in well-formed UTF-8.
void DfmLexer::ReadQuoted(std::u16string& out) {
  // Kept so that an unterminated or badly encoded string is reported at its opening quote, not
  // where reading stopped.
  const SourcePos open = pos_;
  Advance();
  std::string bytes;
  for (;;) {
    // The end test comes first because a NUL byte may stand inside the quotes and Peek alone
    // cannot tell the two apart.
    if (at_ >= text_.size() || Peek() == '\n' || Peek() == '\r')
      throw EReadError(open, "unterminated string: expected a closing quote before the end of the line");
    if (Peek() == '\'') {
      if (Peek(1) != '\'') break;
      Advance();
    }
    bytes += Peek();
    Advance();
  }
  // Steps over the closing quote, so ReadString sees whether another part follows.
  Advance();
  std::u16string units = ToUtf16(bytes);
  if (ToUtf8(units) != bytes) throw EReadError(open, "string is not well-formed UTF-8");
  out += units;
}

// #nnn: one UTF-16 code unit by its decimal number.
void DfmLexer::ReadCharCode(std::u16string& out) {
  const SourcePos hash = pos_;
  Advance();
  if (!IsDigit(Peek())) throw EReadError(hash, "expected a decimal character code after '#'");
  std::uint32_t code = 0;
  while (IsDigit(Peek())) {
    code = code * 10 + static_cast<std::uint32_t>(Peek() - '0');
    // Checked inside the loop, so a long code is refused before it can overflow 32 bits.
    if (code > 0xFFFF) throw EReadError(hash, "character code out of range: expected at most 65535");
    Advance();
  }
  out += static_cast<char16_t>(code);
}

}  // namespace vantrel
