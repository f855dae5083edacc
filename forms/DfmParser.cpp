/*
 * Builds the DfmObject tree by recursive descent over the tokens of DfmLexer. Object calls itself
 * for nested objects and Property for settings, which in turn calls Value and, for a bracketed
 * list, Set. They all decide by token_, the one token read ahead, and move on through Take.
 * Positions are copied from token_ before it is taken, so they point at the start of each element.
 */
#include "DfmParser.h"

#include <utility>

#include "DfmLexer.h"

namespace vantrel {
namespace {

// Deeper nesting than any window needs; it bounds the recursion here and in
// the layout.
constexpr int kMaxDepth = 32;

class Parser {
 public:
  explicit Parser(std::string_view text) : lexer_(text), token_(lexer_.Next()) {}

  DfmObject Document() {
    DfmObject root = Object(1);
    // Refuses anything after the root's 'end', a second object included.
    if (token_.Type != DfmToken::Kind::End) Fail("end of text after the root object's 'end'");
    return root;
  }

 private:
  // Being noreturn, it lets Value finish its default case without a return.
  [[noreturn]] void Fail(const std::string& expected) const {
    throw EReadError(token_.Pos, "expected " + expected + ", found " + token_.Describe());
  }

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
        // A joined string keeps v.Pos at its first part; 'a' + 'b' becomes "ab".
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
    // Drops the '[' that Value has already checked.
    Take();
    DfmSet s;
    if (token_.IsSymbol(']')) {
      Take();
      return s;
    }
    for (;;) {
      s.Members.push_back(Ident("a set member"));
      if (token_.IsSymbol(']')) break;
      // After a comma a member must follow, so [] and [a, b] pass but [a,] is refused.
      Symbol(',', "or ']' in a set");
    }
    Take();
    return s;
  }

  DfmLexer lexer_;
  DfmToken token_;
};

}  // namespace

DfmObject ParseDfm(std::string_view text) { return Parser(text).Document(); }

}  // namespace vantrel
