/*
 * Paints a background and a square whose position depends on the time alone, so no state is kept
 * between frames.
 */
#include "scene.h"

namespace sdl_host {
namespace {

constexpr int Side = 60;

// Back and forth between 0 and span, at `speed` pixels per second.
int Bounce(uint64_t timeMs, int span, int speed) {
    // Also avoids a remainder by zero when the area is no larger than the square.
    if (span <= 0) return 0;
    // One round trip is 2 * span. With span 360 and speed 230, 2000 ms give 460, past the turn, so
    // the result is 720 - 460 = 260.
    const int64_t travelled = static_cast<int64_t>(timeMs) * speed / 1000 % (2 * span);
    return static_cast<int>(travelled < span ? travelled : 2 * span - travelled);
}

}  // namespace

void DrawScene(SDL_Renderer* renderer, const SDL_Rect& area, uint64_t timeMs) {
    SDL_SetRenderDrawColor(renderer, 24, 40, 72, 255);
    SDL_RenderFillRect(renderer, &area);
    const SDL_Rect square{area.x + Bounce(timeMs, area.w - Side, 230),
                          area.y + Bounce(timeMs, area.h - Side, 170), Side, Side};
    SDL_SetRenderDrawColor(renderer, 255, 150, 40, 255);
    SDL_RenderFillRect(renderer, &square);
}

}  // namespace sdl_host
