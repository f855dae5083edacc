/*
 * Words a parsed value for the end of a refusal message, giving a string's kind but not its
 * contents.
 */
#include "PropertyValue.h"

namespace vantrel {

std::string DescribeValue(const DfmValue& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v.Data)) return "integer " + std::to_string(*i);
  if (const auto* id = std::get_if<DfmIdent>(&v.Data)) return "identifier '" + id->Name + "'";
  if (std::holds_alternative<DfmSet>(v.Data)) return "a set";
  return "a string";
}

}  // namespace vantrel
