// The host's own drawing: a square that moves all the time, so that one can see the host's loop
// keep running while Kiv works (and while a Kiv message box waits for an answer).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdl_host {

// Fills `area` with the scene as it is at `timeMs`.
void DrawScene(SDL_Renderer* renderer, const SDL_Rect& area, uint64_t timeMs);

}  // namespace sdl_host
