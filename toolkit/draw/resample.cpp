#include "toolkit/draw/resample.h"

#include <algorithm>

#include "toolkit/draw/blend.h"

namespace tk::detail {

namespace {

void AddTap(AxisFilter& filter, int64_t source, uint32_t weight) {
    if (weight == 0) return;
    filter.source.push_back(static_cast<int32_t>(source));
    filter.weight.push_back(weight);
}

void Finish(AxisFilter& filter) {
    filter.begin.push_back(static_cast<uint32_t>(filter.source.size()));
}

// Destination pixel i covers [i * s, (i + 1) * s) in units of 1 / d of a source pixel; each
// source pixel it overlaps weighs by the overlap. Cumulative rounding keeps the sum exact.
void AddAreaTaps(AxisFilter& filter, int64_t s, int64_t d, int64_t i) {
    const int64_t start = i * s, end = (i + 1) * s;
    uint64_t covered = 0;
    uint32_t given = 0;
    for (int64_t j = start / d; j * d < end; ++j) {
        const int64_t overlap = std::min(end, (j + 1) * d) - std::max(start, j * d);
        covered += static_cast<uint64_t>(overlap);
        const auto upTo = static_cast<uint32_t>(DivideRounded(covered * FilterUnit, s));
        AddTap(filter, j, upTo - given);
        given = upTo;
    }
}

// The centre of destination pixel i lies at u = ((2i + 1) s - d) / 2d in source pixels,
// measured from the centre of source pixel 0.
void AddBilinearTaps(AxisFilter& filter, int64_t s, int64_t d, int64_t i) {
    const int64_t numerator = (2 * i + 1) * s - d;
    if (numerator <= 0) return AddTap(filter, 0, FilterUnit);
    const int64_t left = numerator / (2 * d);
    if (left >= s - 1) return AddTap(filter, s - 1, FilterUnit);
    const int64_t fraction = numerator - left * 2 * d;
    const auto right = static_cast<uint32_t>(
        DivideRounded(static_cast<uint64_t>(fraction) * FilterUnit, static_cast<uint64_t>(2 * d)));
    AddTap(filter, left, FilterUnit - right);
    AddTap(filter, left + 1, right);
}

}  // namespace

AxisFilter MakeAxisFilter(int64_t sourceSize, int64_t destSize, int64_t first, int64_t count) {
    AxisFilter filter;
    filter.begin.reserve(static_cast<size_t>(count) + 1);
    for (int64_t i = first; i < first + count; ++i) {
        Finish(filter);
        if (sourceSize == destSize) {
            AddTap(filter, i, FilterUnit);
        } else if (destSize < sourceSize) {
            AddAreaTaps(filter, sourceSize, destSize, i);
        } else {
            AddBilinearTaps(filter, sourceSize, destSize, i);
        }
    }
    Finish(filter);
    return filter;
}

}  // namespace tk::detail
