// The ATK object that stands for one provider. Internal to the ATK layer.
#pragma once

// The toolkit's headers before GLib's, whose TRUE and FALSE macros would rename theirs.
#include "toolkit/accessible.h"

#include <atk/atk.h>

namespace tk::a11y::detail {

// The object for a provider, made on first use and kept until the provider goes (a borrowed
// reference; null for null).
AtkObject* ObjectFor(Provider* provider);
// The provider behind an object, or null once the provider is gone.
Provider* ProviderOf(AtkObject* object);
// The provider went: its object turns defunct and is dropped from the table.
void ForgetObject(Provider& provider);
// Existing object only (events are sent for objects a client has seen).
AtkObject* ExistingObject(Provider& provider);
AtkStateType ToAtkState(State state);
// Drops every object (the layer stops).
void ForgetAllObjects();

}  // namespace tk::a11y::detail
