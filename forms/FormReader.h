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
