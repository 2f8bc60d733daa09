// Small types and helpers shared by every part of the toolkit and its callers.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace tk {

// A child control number. Creation functions take a number to use, or Any to let the toolkit
// choose one; either way they return the number.
using Gadget = intptr_t;
// A top-level window number, in a number space of its own.
using WindowNumber = intptr_t;
// Image and font handles; 0 is never a valid handle.
using Image = intptr_t;
using Font = intptr_t;

constexpr intptr_t Any = -1;

// 32-bit colour: red in the lowest byte, then green, blue, and alpha in the highest byte.
// Alpha is straight (not premultiplied).
using Colour = uint32_t;

constexpr Colour Rgb(unsigned r, unsigned g, unsigned b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr Colour Rgba(unsigned r, unsigned g, unsigned b, unsigned a) {
    return Rgb(r, g, b) | ((a & 0xFF) << 24);
}
constexpr unsigned Red(Colour c) {
    return c & 0xFF;
}
constexpr unsigned Green(Colour c) {
    return (c >> 8) & 0xFF;
}
constexpr unsigned Blue(Colour c) {
    return (c >> 16) & 0xFF;
}
constexpr unsigned Alpha(Colour c) {
    return c >> 24;
}
constexpr Colour WithAlpha(Colour c, unsigned a) {
    return (c & 0x00FFFFFF) | ((a & 0xFF) << 24);
}

// The one rounding rule of the system: to the nearest integer, halves to even. A value that is
// not a number gives 0; values beyond the range of intptr_t saturate.
inline intptr_t Round(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<intptr_t>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<intptr_t>::max());
    if (v <= lo) return std::numeric_limits<intptr_t>::min();
    if (v >= hi) return std::numeric_limits<intptr_t>::max();
    return static_cast<intptr_t>(std::nearbyint(v));
}

// Round() narrowed to int, saturating, for drawing coordinates.
inline int RoundToInt(double v) {
    intptr_t r = Round(v);
    if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

}  // namespace tk
