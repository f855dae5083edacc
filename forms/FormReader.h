#pragma once
// Reads a window definition into a form: the text, its controls, their
// settings, and the binding of the form class's published members by name.

#include <span>
#include <string_view>

#include "Form.h"
#include "Published.h"
#include "ReadError.h"

namespace vantrel {

// Reads `text` into `form`, an instance of `className`: makes each control
// it names (owned by the form, under its parent), sets every property, and
// binds the published fields and handlers by name. Throws EReadError (line,
// column, what was expected) for a malformed text, an unknown class,
// property or handler, a control whose class does not fit its field, two
// controls of one name or tab order, or a declared field the text lacks.
void ReadForm(TForm& form, std::string_view className, std::string_view text,
              std::span<const PublishedMember> published);

}  // namespace vantrel
