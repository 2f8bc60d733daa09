// The VK codes (toolkit/winapi.h) of the SDL keys that Kiv acts on.
#pragma once

#include <SDL.h>

namespace sdl_host {

// 0 for keys Kiv has no code for.
int VirtualKeyOf(const SDL_Keysym& key);

}  // namespace sdl_host
