#include "layout.h"

#include <algorithm>

namespace sdl_host {

Layout LayOut(int width, int height) {
    // Narrow windows get narrow margins, so that the panel keeps most of the room.
    const int margin = std::clamp(std::min(width, height) / 15, 4, 20);
    const int room = std::max(2, width - 3 * margin);
    const int panelWidth = std::max(1, room * 8 / 15);
    const int sceneWidth = std::max(1, room - panelWidth);
    const int tall = std::max(1, height - 2 * margin);
    Layout layout;
    layout.scene = {margin, margin, sceneWidth, tall};
    layout.panel = {2 * margin + sceneWidth, margin, panelWidth, tall};
    return layout;
}

}  // namespace sdl_host
