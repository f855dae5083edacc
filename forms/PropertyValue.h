/*
 * Turns one parsed property into the C++ type its caller asks for. A reader tests which
 * alternative the value holds and either converts it or ends in Expected, which throws EReadError.
 * Names such as enumeration members pass through Ident first and are then looked up, in a table
 * the caller supplies or by a shared lookup function. Only references to the property and the
 * handler lookup are held, so both must outlive the object.
 */
#pragma once
// One property's value read as its property's type requires, or refused
// with the value's position, the property and what was expected.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ControlProperties.h"
#include "DfmTree.h"
#include "Graphics.h"
#include "Set.h"

namespace vantrel {

// "integer 5", "a string", "identifier 'x'", "a set": for messages.
std::string DescribeValue(const DfmValue& v);

template <class E>
struct EnumName {
  std::string_view Name;
  E Value;
};

class PropertyValue {
 public:
  PropertyValue(const DfmProperty& p, const HandlerLookup& handlers) : p_(p), handlers_(handlers) {}

  const std::string& Name() const { return p_.Name; }

  std::int32_t Int() const {
    if (const auto* i = std::get_if<std::int32_t>(&p_.Value.Data)) return *i;
    Expected("an integer");
  }
  int Size() const {
    const std::int32_t i = Int();
    if (i < 0) Expected("an integer of 0 or more");
    return i;
  }
  int Positive() const {
    const std::int32_t i = Int();
    if (i <= 0) Expected("an integer above 0");
    return i;
  }
  std::u16string Text() const {
    if (const auto* s = std::get_if<std::u16string>(&p_.Value.Data)) return *s;
    Expected("a string");
  }
  // The spelling must match exactly: "true" is refused.
  bool Bool() const {
    const std::string& id = Ident("True or False");
    if (id != "True" && id != "False") Expected("True or False");
    return id == "True";
  }
  TColor Color() const {
    // Going through unsigned keeps the bit pattern of a negative number: -16777211 becomes
    // 0xFF000005.
    if (const auto* i = std::get_if<std::int32_t>(&p_.Value.Data))
      return static_cast<TColor>(static_cast<std::uint32_t>(*i));
    if (const auto c = ColorFromName(Ident("a colour"))) return *c;
    Expected("a colour (clWhite, clBlue, … or a number)");
  }
  std::uint8_t Charset() const {
    if (const auto* i = std::get_if<std::int32_t>(&p_.Value.Data)) {
      // Checked before the narrowing, which would turn 256 into 0.
      if (*i < 0 || *i > 255) Expected("a character set from 0 to 255");
      return static_cast<std::uint8_t>(*i);
    }
    if (const auto c = CharsetFromName(Ident("a character set"))) return *c;
    Expected("a character set (ANSI_CHARSET, DEFAULT_CHARSET, …)");
  }
  template <class E, std::size_t N>
  E Enum(const EnumName<E> (&names)[N]) const {
    const std::string& id = Ident(OneOf(names));
    for (const auto& n : names)
      if (n.Name == id) return n.Value;
    Expected(OneOf(names));
  }
  // An empty set is accepted and a repeated member changes nothing, but a single unknown name
  // refuses the whole value.
  template <class E, std::size_t N>
  TSet<E> Set(const EnumName<E> (&names)[N]) const {
    const auto* set = std::get_if<DfmSet>(&p_.Value.Data);
    if (!set) Expected("a set of " + OneOf(names));
    TSet<E> result;
    for (const std::string& m : set->Members) {
      const EnumName<E>* found = nullptr;
      for (const auto& n : names)
        if (n.Name == m) found = &n;
      if (!found) Expected("a set of " + OneOf(names) + ", not containing '" + m + "'");
      result.Include(found->Value);
    }
    return result;
  }
  TNotifyEvent Event() const {
    // Called only for its check that the value is an identifier; the lookup receives the whole
    // property.
    Ident("a handler name");
    return handlers_(p_);
  }

 private:
  // Being [[noreturn]], it lets the readers end on this call without returning a value.
  [[noreturn]] void Expected(const std::string& what) const {
    throw EReadError(p_.Value.Pos, "expected " + what + " for " + p_.Name + ", found " + DescribeValue(p_.Value));
  }
  const std::string& Ident(const std::string& what) const {
    if (const auto* id = std::get_if<DfmIdent>(&p_.Value.Data)) return id->Name;
    Expected(what);
  }
  // Lists the accepted names for a message: a table of A and B gives "one of A, B".
  template <class E, std::size_t N>
  static std::string OneOf(const EnumName<E> (&names)[N]) {
    std::string s = "one of ";
    for (std::size_t i = 0; i < N; ++i) s.append(i ? ", " : "").append(names[i].Name);
    return s;
  }

  const DfmProperty& p_;
  const HandlerLookup& handlers_;
};

}  // namespace vantrel
