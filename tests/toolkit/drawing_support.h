// Helpers shared by the drawing tests.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "toolkit/basics.h"
#include "toolkit/image.h"
#include "toolkit/surface.h"

namespace drawing_test {

// An image of the given size filled with one colour.
inline tk::Image FilledImage(int width, int height, tk::Colour colour) {
    const tk::Image image = tk::CreateImage(width, height);
    if (const tk::SurfacePtr surface = tk::ImageSurface(image)) {
        std::fill(surface->pixels.begin(), surface->pixels.end(), colour);
    }
    return image;
}

// The smallest rectangle holding every pixel for which `inked` is true; empty (right <= left)
// when there is none.
struct Bounds {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
    bool empty() const { return right < left; }
    int width() const { return empty() ? 0 : right - left + 1; }
    int height() const { return empty() ? 0 : bottom - top + 1; }
};

template <typename Predicate>
Bounds BoundsWhere(const tk::Surface& surface, Predicate inked) {
    Bounds b;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            if (!inked(surface.at(x, y))) continue;
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
        }
    }
    return b;
}

// Pixels with any alpha, on a surface that started fully transparent.
inline Bounds InkBounds(const tk::Surface& surface) {
    return BoundsWhere(surface, [](tk::Colour c) { return tk::Alpha(c) != 0; });
}

}  // namespace drawing_test
