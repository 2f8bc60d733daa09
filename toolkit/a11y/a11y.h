// Turning accessibility on: the application becomes visible to assistive technology.
#pragma once

#include <string>

#include "toolkit/accessible.h"

namespace tk::a11y {

// Registers the application with the platform's accessibility service, after tk::Init.
// Returns false and leaves the program as it was when there is no such service (no session
// bus, NO_AT_BRIDGE set, a build without the platform layer), with the reason in *why.
bool Start(std::string* why = nullptr);
// Withdraws the application; before tk::Shutdown.
void Stop();

}  // namespace tk::a11y
