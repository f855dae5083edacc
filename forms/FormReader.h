#pragma once
// Reads a window definition into a form: the text, its controls, their
// settings, and the binding of the form class's published members by name.

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "Classes.h"
#include "Controls.h"
#include "Dfm.h"
#include "Forms.h"

namespace vantrel {

// Reads `text` into `form`, an instance of `className`: makes each control
// it names (owned by the form, under its parent), sets every property, and
// binds the published fields and handlers by name. Throws EReadError (line,
// column, what was expected) for a malformed text, an unknown class,
// property or handler, a control whose class does not fit its field, two
// controls of one name or tab order, or a declared field the text lacks.
void ReadForm(TForm& form, std::string_view className, std::string_view text,
              std::span<const PublishedMember> published);

// The classes a definition may name and the properties each of them accepts,
// by name (ControlProperties.cpp). Strict: a class or property not listed
// there is refused.

// The handler an event property names (OnClick = Button1Click); throws
// EReadError when the form has none of that name.
using HandlerLookup = std::function<TNotifyEvent(const DfmProperty&)>;

// A new control of `className`, or null when a definition may not name it.
std::unique_ptr<TControl> MakeControl(std::string_view className);

// Sets property `p` of `target`, a form or a control from MakeControl.
// Throws EReadError for a property its class lacks or a value that does not
// fit it.
void SetProperty(TControl& target, const DfmProperty& p, const HandlerLookup& handlers);

}  // namespace vantrel
