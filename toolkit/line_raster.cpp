#include "toolkit/line_raster.h"

#include <algorithm>

namespace tk::detail {

namespace {

// Products of two coordinate spans need up to 65 bits.
__extension__ using Int128 = __int128;

// Steps along a line with major span a and minor span b (0 <= b <= a, a > 0): the minor
// offset after i steps is floor((2ib + a - 1) / 2a), i.e. i * b / a rounded, ties down.
struct Steps {
    int64_t major;
    int64_t minor;

    int64_t minorAt(int64_t i) const {
        return static_cast<int64_t>((Int128{2} * i * minor + major - 1) / (Int128{2} * major));
    }
    int64_t remainderAt(int64_t i) const {
        return static_cast<int64_t>((Int128{2} * i * minor + major - 1) % (Int128{2} * major));
    }
    // The first step in [lo, hi] whose minor offset is at least k; hi + 1 when there is none.
    int64_t firstReaching(int64_t k, int64_t lo, int64_t hi) const {
        while (lo <= hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (minorAt(mid) >= k) {
                hi = mid - 1;
            } else {
                lo = mid + 1;
            }
        }
        return lo;
    }
};

// The step range [lo, hi] for which start + step * i lies in [0, size).
void StepsInside(int64_t start, int step, int64_t size, int64_t& lo, int64_t& hi) {
    if (step > 0) {
        lo = std::max(lo, -start);
        hi = std::min(hi, size - 1 - start);
    } else if (step < 0) {
        lo = std::max(lo, start - (size - 1));
        hi = std::min(hi, start);
    } else if (start < 0 || start >= size) {
        hi = lo - 1;
    }
}

}  // namespace

LineWalk ClipLine(int x1, int y1, int x2, int y2, int width, int height) {
    LineWalk walk;
    if (width <= 0 || height <= 0) return walk;
    const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
    walk.xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const int64_t majorStart = walk.xMajor ? x1 : y1;
    const int64_t minorStart = walk.xMajor ? y1 : x1;
    const int64_t majorDelta = walk.xMajor ? dx : dy;
    const int64_t minorDelta = walk.xMajor ? dy : dx;
    const int64_t majorSize = walk.xMajor ? width : height;
    const int64_t minorSize = walk.xMajor ? height : width;
    walk.majorStep = majorDelta > 0 ? 1 : (majorDelta < 0 ? -1 : 0);
    walk.minorStep = minorDelta > 0 ? 1 : (minorDelta < 0 ? -1 : 0);
    const Steps steps{majorDelta < 0 ? -majorDelta : majorDelta,
                      minorDelta < 0 ? -minorDelta : minorDelta};

    int64_t lo = 0, hi = steps.major;
    StepsInside(majorStart, walk.majorStep, majorSize, lo, hi);
    if (lo > hi) return walk;
    if (steps.major > 0) {
        // The minor offset grows with the step; keep the steps whose offset is inside.
        int64_t kLo = 0, kHi = steps.minor;
        StepsInside(minorStart, walk.minorStep, minorSize, kLo, kHi);
        if (kLo > kHi) return walk;
        lo = std::max(lo, steps.firstReaching(kLo, lo, hi));
        hi = std::min(hi, steps.firstReaching(kHi + 1, lo, hi) - 1);
    } else if (minorStart < 0 || minorStart >= minorSize) {
        return walk;
    }
    if (lo > hi) return walk;

    walk.count = hi - lo + 1;
    const int64_t major = majorStart + walk.majorStep * lo;
    const int64_t minor = minorStart + walk.minorStep * (steps.major > 0 ? steps.minorAt(lo) : 0);
    walk.x = walk.xMajor ? major : minor;
    walk.y = walk.xMajor ? minor : major;
    walk.twoMajor = 2 * std::max<int64_t>(steps.major, 1);
    walk.twoMinor = 2 * steps.minor;
    walk.remainder = steps.major > 0 ? steps.remainderAt(lo) : 0;
    return walk;
}

}  // namespace tk::detail
