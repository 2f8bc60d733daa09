#include "toolkit/draw/line_raster.h"

#include <algorithm>
#include <cstdint>

namespace tk::detail {

namespace {

// floor(n / d) and n mod d for n = 2ib + a - 1, d = 2a, where the product 2ib needs up to 67
// bits for spans near the int range. Every practical line fits in 64 bits; the rest takes a
// bitwise long division, so no 128-bit integer type is needed (32-bit x86 has none).
struct QuotientRemainder {
    uint64_t quotient;
    uint64_t remainder;
};

QuotientRemainder DivideStep(uint64_t i, uint64_t b, uint64_t a) {
    const uint64_t d = 2 * a;
    if (b == 0 || i <= (UINT64_MAX - a) / (2 * b)) {
        const uint64_t n = 2 * i * b + a - 1;
        return {n / d, n % d};
    }
    // n as hi:lo, from 32-bit partial products of i and 2b.
    const uint64_t m = 2 * b;
    const uint64_t iLo = i & 0xFFFFFFFFu, iHi = i >> 32, mLo = m & 0xFFFFFFFFu, mHi = m >> 32;
    const uint64_t ll = iLo * mLo, lh = iLo * mHi, hl = iHi * mLo, hh = iHi * mHi;
    const uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    uint64_t lo = (ll & 0xFFFFFFFFu) | (mid << 32);
    uint64_t hi = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
    const uint64_t add = a - 1;
    lo += add;
    if (lo < add) ++hi;
    uint64_t quotient = 0, remainder = 0;
    for (int bit = 127; bit >= 0; --bit) {
        const uint64_t next = bit >= 64 ? (hi >> (bit - 64)) & 1 : (lo >> bit) & 1;
        remainder = (remainder << 1) | next;  // d < 2^35, so this never overflows
        quotient <<= 1;
        if (remainder >= d) {
            remainder -= d;
            quotient |= 1;
        }
    }
    return {quotient, remainder};
}

// Steps along a line with major span a and minor span b (0 <= b <= a, a > 0): the minor
// offset after i steps is floor((2ib + a - 1) / 2a), i.e. i * b / a rounded, ties down.
struct Steps {
    int64_t major;
    int64_t minor;

    int64_t minorAt(int64_t i) const {
        return static_cast<int64_t>(DivideStep(static_cast<uint64_t>(i),
                                               static_cast<uint64_t>(minor),
                                               static_cast<uint64_t>(major))
                                        .quotient);
    }
    int64_t remainderAt(int64_t i) const {
        return static_cast<int64_t>(DivideStep(static_cast<uint64_t>(i),
                                               static_cast<uint64_t>(minor),
                                               static_cast<uint64_t>(major))
                                        .remainder);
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
