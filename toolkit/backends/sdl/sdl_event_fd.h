// The descriptor SDL's window events arrive on, for waits that poll it with others.
#pragma once

#include <SDL.h>

namespace tk::detail {

// The display connection's descriptor of `window`, or -1 where it cannot be told (then a wait
// must look at SDL's queue again after a short time).
int SdlEventDescriptor(SDL_Window* window);

}  // namespace tk::detail
