#include "toolkit/image_draw.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "toolkit/blend.h"
#include "toolkit/resample.h"

namespace tk::detail {

namespace {

// The part [first, end) of a span of `size` pixels starting at `start` that lies in [0, limit).
struct Range {
    int64_t first;
    int64_t end;
    bool empty() const { return first >= end; }
};

Range Visible(int64_t start, int64_t size, int64_t limit) {
    return {std::max<int64_t>(start, 0), std::min<int64_t>(start + size, limit)};
}

// A source drawn onto its own surface must be read before it is overwritten.
const Surface& Unaliased(const Surface& target, const Surface& source, Surface& copy) {
    if (&target != &source) return source;
    copy = source;
    return copy;
}

struct Accumulator {
    uint64_t red = 0, green = 0, blue = 0, alpha = 0;

    void add(Colour pixel, uint64_t weight) {
        const uint64_t w = weight * Alpha(pixel);
        red += w * Red(pixel);
        green += w * Green(pixel);
        blue += w * Blue(pixel);
        alpha += w;
    }
    // Back to straight alpha; `unit` is the sum of all weights.
    Colour result(uint64_t unit) const {
        if (alpha == 0) return 0;
        const auto channel = [&](uint64_t sum) {
            return static_cast<unsigned>(DivideRounded(sum, alpha));
        };
        return Rgba(channel(red), channel(green), channel(blue),
                    static_cast<unsigned>(DivideRounded(alpha, unit)));
    }
};

}  // namespace

void CompositeImage(Surface& target, const Surface& source, int x, int y) {
    const Range cols = Visible(x, source.width, target.width);
    const Range rows = Visible(y, source.height, target.height);
    if (cols.empty() || rows.empty()) return;
    Surface copy;
    const Surface& src = Unaliased(target, source, copy);
    for (int64_t ty = rows.first; ty < rows.end; ++ty) {
        const Colour* in = src.row(static_cast<int>(ty - y)) + (cols.first - x);
        Colour* out = &target.at(static_cast<int>(cols.first), static_cast<int>(ty));
        for (int64_t n = cols.end - cols.first; n > 0; --n, ++in, ++out) {
            *out = Over(*out, *in, target.opaque);
        }
    }
}

void CompositeImageScaled(Surface& target, const Surface& source, int x, int y, int width,
                          int height) {
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return;
    if (width == source.width && height == source.height) {
        return CompositeImage(target, source, x, y);
    }
    const Range cols = Visible(x, width, target.width);
    const Range rows = Visible(y, height, target.height);
    if (cols.empty() || rows.empty()) return;
    Surface copy;
    const Surface& src = Unaliased(target, source, copy);
    const AxisFilter across =
        MakeAxisFilter(src.width, width, cols.first - x, cols.end - cols.first);
    const AxisFilter down =
        MakeAxisFilter(src.height, height, rows.first - y, rows.end - rows.first);
    const auto sample = [&](int64_t i, int64_t j) {
        Accumulator sum;
        for (uint32_t ty = down.begin[j]; ty < down.begin[j + 1]; ++ty) {
            const Colour* row = src.row(down.source[ty]);
            for (uint32_t tx = across.begin[i]; tx < across.begin[i + 1]; ++tx) {
                sum.add(row[across.source[tx]], uint64_t{down.weight[ty]} * across.weight[tx]);
            }
        }
        return sum.result(uint64_t{FilterUnit} * FilterUnit);
    };
    // The stretched one-pixel slices of skins give the same colour along a whole row or
    // column; they are resampled once per row and once per frame respectively.
    std::vector<Colour> line(static_cast<size_t>(across.pixels()));
    for (int64_t j = 0; j < down.pixels(); ++j) {
        if (j == 0 || src.height > 1) {
            if (src.width == 1) {
                std::fill(line.begin(), line.end(), sample(0, j));
            } else {
                for (int64_t i = 0; i < across.pixels(); ++i)
                    line[i] = sample(i, j);
            }
        }
        Colour* out = target.row(static_cast<int>(rows.first + j)) + cols.first;
        for (const Colour c : line) {
            *out = Over(*out, c, target.opaque);
            ++out;
        }
    }
}

}  // namespace tk::detail
