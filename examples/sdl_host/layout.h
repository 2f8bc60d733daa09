// Where the program puts its scene and Kiv's panel in a window of a given size: side by side
// with a margin around each, the panel a little wider, at every size.
#pragma once

#include <SDL.h>

#include "toolkit/host.h"

namespace sdl_host {

struct Layout {
    SDL_Rect scene;
    tk::host::Rect panel;
};

Layout LayOut(int width, int height);

}  // namespace sdl_host
