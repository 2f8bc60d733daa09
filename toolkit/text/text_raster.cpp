#include "toolkit/text/text_raster.h"

#include <algorithm>

#include "toolkit/text/text_layout.h"

namespace tk::detail {

namespace {

PixelRect GlyphBox(const FontFace& face, const Glyph& glyph, int64_t penX) {
    const int64_t left = penX + glyph.left;
    const int64_t top = int64_t{face.ascent()} - glyph.top;
    return {left, top, left + glyph.width, top + glyph.height};
}

// a + b - a * b / 255, the product rounded to nearest: (x + 128) * 257 >> 16 is x / 255 rounded
// for every product of two bytes, without a division.
uint8_t Combine(uint8_t a, uint8_t b) {
    const uint32_t product = uint32_t{a} * b;
    return static_cast<uint8_t>(a + b - ((product + 128) * 257 >> 16));
}

}  // namespace

TextExtent MeasureText(FontFace& face, std::string_view utf8) {
    TextExtent extent;
    PixelRect glyphs;
    const int64_t pen = LayOutText(face, utf8, [&](const Glyph& glyph, int64_t penX) {
        if (glyph.width > 0 && glyph.height > 0)
            glyphs = glyphs.united(GlyphBox(face, glyph, penX));
    });
    extent.advance = PenPixels(pen);
    extent.lineBox = {0, 0, extent.advance, face.height()};
    extent.ink = extent.lineBox.united(glyphs);
    return extent;
}

CoverageMask RenderTextCoverage(FontFace& face, std::string_view utf8, const PixelRect& area) {
    CoverageMask mask;
    if (area.empty()) return mask;
    mask.area = area;
    mask.values.assign(static_cast<size_t>(area.width() * area.height()), 0);
    // Columns from `reached` on hold no glyph yet: there a glyph's coverage is copied, and only
    // the columns it shares with glyphs before it (a kerned pair) combine.
    int64_t reached = area.left;
    LayOutText(face, utf8, [&](const Glyph& glyph, int64_t penX) {
        const PixelRect box = GlyphBox(face, glyph, penX);
        const PixelRect part = box.intersected(area);
        if (part.empty()) return;
        const int64_t width = part.width();
        const int64_t shared = std::clamp<int64_t>(reached - part.left, 0, width);
        for (int64_t v = part.top; v < part.bottom; ++v) {
            const uint8_t* in =
                glyph.coverage.data() + (v - box.top) * glyph.width + (part.left - box.left);
            uint8_t* out =
                mask.values.data() + (v - area.top) * area.width() + (part.left - area.left);
            for (int64_t u = 0; u < shared; ++u)
                out[u] = Combine(out[u], in[u]);
            std::copy(in + shared, in + width, out + shared);
        }
        reached = std::max(reached, part.right);
    });
    return mask;
}

}  // namespace tk::detail
