// Resampling filters for drawing images at another size: area averaging when shrinking,
// bilinear interpolation with clamped edges when enlarging.
#pragma once

#include <cstdint>
#include <vector>

namespace tk::detail {

// The taps of every destination pixel must sum to this.
constexpr uint32_t FilterUnit = 1u << 12;

// The source taps of a run of destination pixels along one axis.
struct AxisFilter {
    std::vector<uint32_t> begin;   // taps of pixel i: [begin[i], begin[i + 1])
    std::vector<int32_t> source;   // source index of each tap
    std::vector<uint32_t> weight;  // weight of each tap, in FilterUnit

    int64_t pixels() const { return static_cast<int64_t>(begin.size()) - 1; }
};

// Taps for destination pixels [first, first + count) of a destination of `destSize` pixels
// drawn from `sourceSize` source pixels (both > 0). Equal sizes map pixel to pixel.
AxisFilter MakeAxisFilter(int64_t sourceSize, int64_t destSize, int64_t first, int64_t count);

}  // namespace tk::detail
