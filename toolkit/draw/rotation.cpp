/*
 * Turns an angle in degrees into a cosine and sine pair, and bounds rectangles carried between
 * text and target coordinates. Both bounds methods map the four corners and box the results, so a
 * tilted rectangle yields a larger upright one.
 */
#include "toolkit/rotation.h"

#include <algorithm>
#include <numbers>

namespace tk::detail {

namespace {

// Bounds of the four corners of `rect` under `map`, widened to whole pixels plus one pixel of
// margin for interpolation.
template <typename Map>
PixelRect MappedBounds(const PixelRect& rect, Map&& map) {
    // Starting from opposite infinities lets the first mapped corner set all four limits.
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (const double cx : {static_cast<double>(rect.left), static_cast<double>(rect.right)}) {
        for (const double cy : {static_cast<double>(rect.top), static_cast<double>(rect.bottom)}) {
            double x = 0, y = 0;
            map(cx, cy, x, y);
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    // Coordinates stay far inside the int64 range: inputs are int-sized plus text extents.
    return {static_cast<int64_t>(std::floor(minX)) - 1, static_cast<int64_t>(std::floor(minY)) - 1,
            static_cast<int64_t>(std::ceil(maxX)) + 1, static_cast<int64_t>(std::ceil(maxY)) + 1};
}

}  // namespace

std::optional<Rotation> Rotation::FromDegrees(double degrees) {
    // NaN and infinities have no direction, so they give no rotation.
    if (!std::isfinite(degrees)) return std::nullopt;
    double turn = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input: -90 stays -90 here and becomes 270.
    if (turn < 0) turn += 360.0;
    // Quarter turns get exact values, since computing cos(pi / 2) leaves a tiny nonzero remainder;
    // other angles carry -1 as first argument.
    if (turn == 0) return Rotation(0, 1, 0);
    if (turn == 90) return Rotation(1, 0, 1);
    if (turn == 180) return Rotation(2, -1, 0);
    if (turn == 270) return Rotation(3, 0, -1);
    const double radians = turn * std::numbers::pi / 180.0;
    return Rotation(-1, std::cos(radians), std::sin(radians));
}

PixelRect Rotation::targetBounds(const PixelRect& text, int64_t ox, int64_t oy) const {
    if (text.empty()) return {};
    // The offset is added after the turn; textBounds subtracts it before mapping back.
    return MappedBounds(text,
                        [&](double u, double v, double& x, double& y) { toTarget(u, v, x, y); })
        .translated(ox, oy);
}

PixelRect Rotation::textBounds(const PixelRect& target, int64_t ox, int64_t oy) const {
    if (target.empty()) return {};
    return MappedBounds(target.translated(-ox, -oy),
                        [&](double p, double q, double& u, double& v) { toText(p, q, u, v); });
}

}  // namespace tk::detail
