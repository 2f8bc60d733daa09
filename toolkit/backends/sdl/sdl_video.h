// Starting and ending SDL's video subsystem for the SDL backend, and telling why there is no
// display when it cannot show windows. Part of the SDL backend.
#pragma once

#include <string>

namespace tk::detail {

// Starts SDL video with the toolkit's settings. False, with a one-line reason beginning "no
// display: " in *error (when given), when it cannot show windows; SDL is then stopped again.
bool StartSdlVideo(std::string* error);
// Ends SDL (every window must be gone).
void StopSdlVideo();

}  // namespace tk::detail
