/*
 * Turns the text of a window definition into a DfmObject tree in one pass. Parser keeps a single
 * token of lookahead in token_ and pulls the next from DfmLexer, which walks the bytes with at_
 * and moves the line and column in pos_ along with it. Each grammar rule is a method that starts
 * on its first token and returns with token_ on the one after its last. The first breach, in a
 * token or in the grammar, throws EReadError out of ParseDfm, so a caller never receives a partial
 * tree.
 */
#include "Dfm.h"

#include <cstddef>
#include <utility>

#include "Utf.h"

namespace vantrel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentPart(char c) { return IsIdentStart(c) || IsDigit(c); }
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// No '-' here: outside a string it can only begin an integer, so a lone one is refused as an
// unexpected character.
constexpr std::string_view kSymbols = "=:.[],+";

// Tokens of the text. Line ends are white space; a string is one or more
// 'quoted' parts and #nnn character codes written without space between them.
struct DfmToken {
  enum class Kind { End, Ident, Integer, String, Symbol };
  // End by default, so Next can return an untouched token once the text runs out.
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

  // Not owned: the text must outlive the lexer. Tokens hold their own strings.
  std::string_view text_;
  std::size_t at_ = 0;
  SourcePos pos_;
};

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
  // '\0' past the end fits no token, so the digit and identifier loops stop there by themselves.
  // Code that must tell the end from a real NUL byte compares at_ with the size instead.
  return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
}

// Columns count characters: UTF-8 continuation bytes do not move the column.
void DfmLexer::Advance() {
  // Precondition: at_ is inside the text. The two bytes of 'é' move at_ twice but the column once.
  const char c = text_[at_++];
  if (c == '\n') {
    ++pos_.Line;
    pos_.Column = 1;
  } else if (!IsContinuationByte(c)) {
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
  if (at_ >= text_.size()) return t;
  const char c = Peek();
  if (IsIdentStart(c)) {
    t.Type = DfmToken::Kind::Ident;
    while (IsIdentPart(Peek())) {
      t.Text += Peek();
      Advance();
    }
    return t;
  }
  // Must come before the symbol test, because '+' is also a symbol: '+5' is an integer, while '+'
  // before a quote or a space joins strings.
  if (IsDigit(c) || ((c == '-' || c == '+') && IsDigit(Peek(1)))) return ReadInteger();
  if (c == '\'' || c == '#') return ReadString();
  if (kSymbols.find(c) != std::string_view::npos) {
    t.Type = DfmToken::Kind::Symbol;
    t.Text = std::string(1, c);
    Advance();
    return t;
  }
  // Control bytes and bytes outside ASCII are reported by number, as one alone may not print.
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
    // The limit is 2147483648, one above INT32_MAX, because that magnitude is valid after a minus
    // sign. Once past it the sum stops growing, so a long run of digits cannot overflow the 64
    // bits, yet the digits are still consumed.
    tooBig = tooBig || magnitude > std::int64_t{INT32_MAX} + 1;
    Advance();
  }
  // Refuses '12abc' and '1.5' as a whole; otherwise they would split into an integer and further
  // tokens.
  if (IsIdentPart(Peek()) || Peek() == '.')
    throw EReadError(t.Pos, "malformed integer: expected digits only");
  if (tooBig || (!negative && magnitude > INT32_MAX))
    throw EReadError(t.Pos, "integer out of range: expected a signed 32-bit value");
  // Negating in 64 bits lets -2147483648 through, whose magnitude has no positive 32-bit form.
  t.Integer = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return t;
}

DfmToken DfmLexer::ReadString() {
  DfmToken t;
  t.Type = DfmToken::Kind::String;
  t.Pos = pos_;
  // Goes on while the next part touches the last, so 'a'#13'b' gives one token of three units. A
  // space ends the token.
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
  const SourcePos open = pos_;
  Advance();
  std::string bytes;
  for (;;) {
    if (at_ >= text_.size() || Peek() == '\n' || Peek() == '\r')
      throw EReadError(open, "unterminated string: expected a closing quote before the end of the line");
    if (Peek() == '\'') {
      // In 'it''s' the first of the two inner quotes is skipped and the second is added below,
      // giving it's. A quote with no second one after it closes the part.
      if (Peek(1) != '\'') break;
      Advance();
    }
    bytes += Peek();
    Advance();
  }
  Advance();
  std::u16string units = ToUtf16(bytes);
  // Converting there and back must give the same bytes; a difference means the input was not valid
  // UTF-8.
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
    // Tested after each digit, so code is never above 655359 and cannot wrap.
    if (code > 0xFFFF) throw EReadError(hash, "character code out of range: expected at most 65535");
    Advance();
  }
  // A character above U+FFFF takes two codes, its surrogate pair: #55357#56832 is U+1F600.
  out += static_cast<char16_t>(code);
}

// Deeper nesting than any window needs; it bounds the recursion here and in
// the layout.
constexpr int kMaxDepth = 32;

class Parser {
 public:
  // Reads the first token at once, so a bad one throws from the constructor.
  explicit Parser(std::string_view text) : lexer_(text), token_(lexer_.Next()) {}

  DfmObject Document() {
    DfmObject root = Object(1);
    if (token_.Type != DfmToken::Kind::End) Fail("end of text after the root object's 'end'");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& expected) const {
    throw EReadError(token_.Pos, "expected " + expected + ", found " + token_.Describe());
  }

  // Returns the current token and loads the next. The next one is read before token_ changes, and
  // a malformed one is therefore reported here, before the caller uses the token it took.
  DfmToken Take() { return std::exchange(token_, lexer_.Next()); }

  std::string Ident(const std::string& what) {
    if (token_.Type != DfmToken::Kind::Ident) Fail(what);
    return Take().Text;
  }

  void Symbol(char c, const std::string& after) {
    if (!token_.IsSymbol(c)) Fail(std::string("'") + c + "' " + after);
    Take();
  }

  DfmObject Object(int depth) {
    DfmObject o;
    o.Pos = token_.Pos;
    if (!token_.IsWord("object")) Fail("'object'");
    // The root is level 1, so 32 levels pass and the 33rd is refused before its contents are read.
    if (depth > kMaxDepth)
      throw EReadError(o.Pos, "objects nested too deeply: expected at most " +
                                  std::to_string(kMaxDepth) + " levels");
    Take();
    o.NamePos = token_.Pos;
    o.Name = Ident("the object's name");
    Symbol(':', "after the object's name");
    o.ClassPos = token_.Pos;
    o.ClassName = Ident("a class name");
    for (;;) {
      if (token_.IsWord("end")) {
        Take();
        return o;
      }
      if (token_.IsWord("object")) {
        // The recursive call consumes the child's own 'end', so the next 'end' seen here closes
        // this object.
        o.Children.push_back(Object(depth + 1));
      } else if (token_.Type == DfmToken::Kind::Ident && o.Children.empty()) {
        o.Properties.push_back(Property());
      } else {
        Fail(o.Children.empty() ? "a property, 'object' or 'end'" : "'object' or 'end'");
      }
    }
  }

  DfmProperty Property() {
    DfmProperty p;
    p.Pos = token_.Pos;
    p.Name = Ident("a property name");
    while (token_.IsSymbol('.')) {
      Take();
      // The parts are joined into one flat name: Font, '.' and Name become "Font.Name".
      p.Name += '.' + Ident("a property name after '.'");
    }
    Symbol('=', "after " + p.Name);
    p.Value = Value();
    return p;
  }

  DfmValue Value() {
    DfmValue v;
    v.Pos = token_.Pos;
    switch (token_.Type) {
      case DfmToken::Kind::Integer:
        v.Data = Take().Integer;
        return v;
      case DfmToken::Kind::Ident:
        v.Data = DfmIdent{Take().Text};
        return v;
      case DfmToken::Kind::String: {
        std::u16string s = Take().String;
        while (token_.IsSymbol('+')) {
          Take();
          if (token_.Type != DfmToken::Kind::String) Fail("a string after '+'");
          s += Take().String;
        }
        v.Data = std::move(s);
        return v;
      }
      default:
        if (token_.IsSymbol('[')) {
          v.Data = Set();
          return v;
        }
        Fail("a value");
    }
  }

  DfmSet Set() {
    Take();
    DfmSet s;
    if (token_.IsSymbol(']')) {
      Take();
      return s;
    }
    for (;;) {
      s.Members.push_back(Ident("a set member"));
      if (token_.IsSymbol(']')) break;
      Symbol(',', "or ']' in a set");
    }
    Take();
    return s;
  }

  // Must stay declared before token_: members are initialised in this order, and token_ is filled
  // from lexer_.
  DfmLexer lexer_;
  DfmToken token_;
};

}  // namespace

DfmObject ParseDfm(std::string_view text) { return Parser(text).Document(); }

}  // namespace vantrel
