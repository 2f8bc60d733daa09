#include "toolkit/draw/image_draw.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "toolkit/draw/blend.h"
#include "toolkit/draw/blend/blend_runs.h"
#include "toolkit/draw/resample.h"

namespace tk::detail {

namespace {

// The part [first, end) of a span of `size` pixels starting at `start` that lies in
// [from, limit).
struct Range {
    int64_t first;
    int64_t end;
    bool empty() const { return first >= end; }
};

Range Visible(int64_t start, int64_t size, int64_t from, int64_t limit) {
    return {std::max<int64_t>(start, from), std::min<int64_t>(start + size, limit)};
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

// Composites a run of source pixels onto the target, the same as Over on each pixel. Opaque
// and fully transparent pixels, most of a skin's, take no arithmetic on an opaque target.
void CompositeRun(Colour* out, const Colour* in, int64_t count, bool opaqueTarget) {
    if (opaqueTarget) return ActiveBlendRuns().over(out, in, count);
    for (int64_t i = 0; i < count; ++i)
        out[i] = Over(out[i], in[i], false);
}

// One colour over a run of target pixels, the same as Over on each pixel.
void CompositeUniformRun(Colour* out, Colour colour, int64_t count, bool opaqueTarget) {
    if (opaqueTarget && Alpha(colour) == 0xFF) {
        FillPixels(out, count, colour);
        return;
    }
    if (opaqueTarget && Alpha(colour) != 0)
        return ActiveBlendRuns().mixUniform(out, count, colour, Alpha(colour));
    for (int64_t i = 0; i < count; ++i)
        out[i] = Over(out[i], colour, opaqueTarget);
}

// The taps of one destination pixel along an axis whose source is one pixel long: every
// destination pixel takes that pixel whole, whatever the size it is stretched to, so one
// pixel's taps serve them all.
AxisFilter SinglePixelFilter() {
    return AxisFilter{{0, 1}, {0}, {FilterUnit}};
}

}  // namespace

void CompositeImage(Surface& target, const Surface& source, int x, int y, const PixelRect& clip) {
    const Range cols = Visible(x, source.width, clip.left, clip.right);
    const Range rows = Visible(y, source.height, clip.top, clip.bottom);
    if (cols.empty() || rows.empty()) return;
    Surface copy;
    const Surface& src = Unaliased(target, source, copy);
    for (int64_t ty = rows.first; ty < rows.end; ++ty) {
        const Colour* in = src.row(static_cast<int>(ty - y)) + (cols.first - x);
        Colour* out = &target.at(static_cast<int>(cols.first), static_cast<int>(ty));
        CompositeRun(out, in, cols.end - cols.first, target.opaque);
    }
}

void CompositeImageScaled(Surface& target, const Surface& source, int x, int y, int width,
                          int height, const PixelRect& clip) {
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return;
    if (width == source.width && height == source.height) {
        return CompositeImage(target, source, x, y, clip);
    }
    const Range cols = Visible(x, width, clip.left, clip.right);
    const Range rows = Visible(y, height, clip.top, clip.bottom);
    if (cols.empty() || rows.empty()) return;
    Surface copy;
    const Surface& src = Unaliased(target, source, copy);
    // A one-pixel-wide or -high source, as skins stretch them, needs no taps along that axis:
    // every pixel of a row, or every row, takes the same colour.
    const int64_t columns = cols.end - cols.first;
    const AxisFilter across =
        src.width == 1 ? SinglePixelFilter()
                       : MakeAxisFilter(src.width, width, cols.first - x, cols.end - cols.first);
    const AxisFilter down =
        src.height == 1 ? SinglePixelFilter()
                        : MakeAxisFilter(src.height, height, rows.first - y, rows.end - rows.first);
    const auto sample = [&](int64_t i, int64_t j) {
        const uint32_t firstTap = down.begin[j], firstAcross = across.begin[i];
        // A destination pixel that one source pixel covers whole is that pixel; compositing
        // gives the same whatever colour a transparent pixel carries.
        if (down.begin[j + 1] == firstTap + 1 && across.begin[i + 1] == firstAcross + 1) {
            return src.row(down.source[firstTap])[across.source[firstAcross]];
        }
        Accumulator sum;
        for (uint32_t ty = firstTap; ty < down.begin[j + 1]; ++ty) {
            const Colour* row = src.row(down.source[ty]);
            for (uint32_t tx = firstAcross; tx < across.begin[i + 1]; ++tx) {
                sum.add(row[across.source[tx]], uint64_t{down.weight[ty]} * across.weight[tx]);
            }
        }
        return sum.result(uint64_t{FilterUnit} * FilterUnit);
    };
    // The stretched one-pixel slices of skins give the same colour along a whole row or
    // column; they are resampled once per row and once per frame respectively.
    std::vector<Colour> line(src.width == 1 ? 0 : static_cast<size_t>(columns));
    Colour uniform = 0;
    for (int64_t j = 0; j < rows.end - rows.first; ++j) {
        const int64_t filterRow = src.height == 1 ? 0 : j;  // the taps of row j
        if (j == 0 || src.height > 1) {
            if (src.width == 1) {
                uniform = sample(0, filterRow);
            } else {
                for (int64_t i = 0; i < columns; ++i)
                    line[static_cast<size_t>(i)] = sample(i, filterRow);
            }
        }
        Colour* out = target.row(static_cast<int>(rows.first + j)) + cols.first;
        if (src.width == 1) {
            CompositeUniformRun(out, uniform, columns, target.opaque);
        } else {
            CompositeRun(out, line.data(), columns, target.opaque);
        }
    }
}

}  // namespace tk::detail
