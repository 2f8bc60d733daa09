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

// Calls fn(glyph, box) for each glyph of the line at its size on a device of `scale`: the
// logical layout's pen positions and baseline mapped to device pixels, so that the text spans
// what its logical measure says, with the glyph bitmaps of the face at the device size.
template <typename Fn>
void PlaceDeviceGlyphs(const DeviceText& text, std::string_view utf8, Fn&& fn) {
    GlyphCache& logical = text.face.glyphs();
    GlyphCache& device = text.deviceFace.glyphs();
    // Rounded as the painter maps every edge (Round), so the baseline lands where a logical
    // coordinate of the ascent would.
    const int64_t baseline = Round(text.face.ascent() * text.scale);
    int64_t pen = 0;
    uint32_t previous = 0;
    ForEachCodePoint(utf8, [&](char32_t codePoint) {
        const uint32_t index = logical.indexOf(codePoint);
        pen += logical.kerning(previous, index);
        const Glyph& glyph = device.glyph(index);
        const int64_t left = Round(static_cast<double>(pen) * text.scale / 64.0) + glyph.left;
        const int64_t top = baseline - glyph.top;
        fn(glyph, PixelRect{left, top, left + glyph.width, top + glyph.height});
        pen += logical.glyph(index).advance;
        previous = index;
    });
}

// Fills the mask's area from glyphs placed by place(fn) as fn(glyph, box).
template <typename Place>
CoverageMask Rasterise(const PixelRect& area, Place&& place) {
    CoverageMask mask;
    if (area.empty()) return mask;
    mask.area = area;
    mask.values.assign(static_cast<size_t>(area.width() * area.height()), 0);
    // Columns from `reached` on hold no glyph yet: there a glyph's coverage is copied, and only
    // the columns it shares with glyphs before it (a kerned pair) combine.
    int64_t reached = area.left;
    place([&](const Glyph& glyph, const PixelRect& box) {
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
    return Rasterise(area, [&](auto&& fn) {
        LayOutText(face, utf8, [&](const Glyph& glyph, int64_t penX) {
            fn(glyph, GlyphBox(face, glyph, penX));
        });
    });
}

PixelRect DeviceTextInk(const DeviceText& text, std::string_view utf8, const PixelRect& lineBox) {
    PixelRect ink = lineBox;
    PlaceDeviceGlyphs(text, utf8, [&](const Glyph& glyph, const PixelRect& box) {
        if (glyph.width > 0 && glyph.height > 0) ink = ink.united(box);
    });
    return ink;
}

CoverageMask RenderDeviceTextCoverage(const DeviceText& text, std::string_view utf8,
                                      const PixelRect& area) {
    return Rasterise(area, [&](auto&& fn) { PlaceDeviceGlyphs(text, utf8, fn); });
}

}  // namespace tk::detail
