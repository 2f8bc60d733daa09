// Bresenham lines clipped to a target before they are walked, so that endpoints anywhere in
// the int range cost only the pixels that are visible.
#pragma once

#include <cstdint>

namespace tk::detail {

// The visible part of a line as a Bresenham walk: `count` pixels starting at (x, y).
struct LineWalk {
    int64_t count = 0;
    int64_t x = 0, y = 0;
    bool xMajor = true;
    int majorStep = 0, minorStep = 0;
    int64_t remainder = 0;  // error term of the first pixel, in [0, twoMajor)
    int64_t twoMajor = 1, twoMinor = 0;
};

// The pixels of the line from (x1, y1) to (x2, y2), both ends included, that lie inside
// [0, width) x [0, height). Along the major axis each step moves one pixel; the minor
// coordinate is the nearest to the ideal line, ties towards the start.
LineWalk ClipLine(int x1, int y1, int x2, int y2, int width, int height);

template <typename Plot>
void WalkLine(LineWalk walk, Plot&& plot) {
    for (int64_t n = 0; n < walk.count; ++n) {
        plot(static_cast<int>(walk.x), static_cast<int>(walk.y));
        int64_t& major = walk.xMajor ? walk.x : walk.y;
        int64_t& minor = walk.xMajor ? walk.y : walk.x;
        major += walk.majorStep;
        walk.remainder += walk.twoMinor;
        if (walk.remainder >= walk.twoMajor) {
            walk.remainder -= walk.twoMajor;
            minor += walk.minorStep;
        }
    }
}

}  // namespace tk::detail
