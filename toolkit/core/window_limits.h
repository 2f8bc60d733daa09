// Bounds on window geometry and on the pixels a window keeps, whatever a caller asks for.
// Internal to the toolkit.
#pragma once

#include <algorithm>
#include <cstdint>

#include "toolkit/image.h"

namespace tk::detail {

// Positions and sizes are kept within this many pixels of 0, far beyond any screen, so that the
// sums that place, clip and hit-test windows (a position plus a size, the origins of the parents
// down a window tree) stay within an int.
constexpr int MaxWindowCoordinate = 1 << 27;

inline int ClampWindowCoordinate(int v) {
    return std::clamp(v, -MaxWindowCoordinate, MaxWindowCoordinate);
}
inline int ClampWindowSize(int v) {
    return std::clamp(v, 0, MaxWindowCoordinate);
}

// A window's origin on the screen sums the positions down its tree, which a deep enough tree
// takes past an int. It is held within this bound, where a pointer position minus the origin
// still fits; such a window lies far off any screen either way.
constexpr int64_t MaxScreenOrigin = int64_t{1} << 30;

inline int ClampScreenOrigin(int64_t v) {
    return static_cast<int>(std::clamp(v, -MaxScreenOrigin, MaxScreenOrigin));
}

// The pixels a canvas or a text field keeps for a client area of width x height: all of it up to
// the limits of an image, else its top-left part within them. No screen shows more, and a size
// beyond them would ask for more memory than there is.
struct SurfaceSize {
    int width;
    int height;
};
inline SurfaceSize BoundedSurfaceSize(int width, int height) {
    const int w = std::clamp(width, 0, MaxImageSide);
    int h = std::clamp(height, 0, MaxImageSide);
    if (w > 0 && int64_t{w} * h > MaxImagePixels) h = static_cast<int>(MaxImagePixels / w);
    return {w, h};
}

}  // namespace tk::detail
