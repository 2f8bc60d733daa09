/*
 * Builds a surface filled with one colour, treating negative sizes as 0.
 */
#include "toolkit/surface.h"

namespace tk {

Surface::Surface(int w, int h, Colour fill, bool isOpaque)
    : width(w > 0 ? w : 0), height(h > 0 ? h : 0), opaque(isOpaque) {
    // Widening before multiplying avoids int overflow.
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height),
                  isOpaque ? WithAlpha(fill, 0xFF) : fill);
}

}  // namespace tk
