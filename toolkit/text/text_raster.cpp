#include "toolkit/text/text_raster.h"

#include "toolkit/text/text_layout.h"

namespace tk::detail {

namespace {

PixelRect GlyphBox(const FontFace& face, const Glyph& glyph, int64_t penX) {
    const int64_t left = penX + glyph.left;
    const int64_t top = int64_t{face.ascent()} - glyph.top;
    return {left, top, left + glyph.width, top + glyph.height};
}

uint8_t Combine(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(a + b - (a * b + 127) / 255);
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
    LayOutText(face, utf8, [&](const Glyph& glyph, int64_t penX) {
        const PixelRect box = GlyphBox(face, glyph, penX);
        const PixelRect part = box.intersected(area);
        if (part.empty()) return;
        for (int64_t v = part.top; v < part.bottom; ++v) {
            const uint8_t* in = glyph.coverage.data() + (v - box.top) * glyph.width;
            uint8_t* out = mask.values.data() + (v - area.top) * area.width();
            for (int64_t u = part.left; u < part.right; ++u) {
                uint8_t& cell = out[u - area.left];
                cell = Combine(cell, in[u - box.left]);
            }
        }
    });
    return mask;
}

}  // namespace tk::detail
