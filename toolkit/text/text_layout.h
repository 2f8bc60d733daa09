// Placing the glyphs of a line of text: pen advances with kerning, in 1/64 pixel.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/basics.h"
#include "toolkit/text/font_face.h"
#include "toolkit/text/utf8.h"

namespace tk::detail {

// Whole pixels of a pen position, rounded like every other coordinate.
inline int64_t PenPixels(int64_t pen) {
    return Round(static_cast<double>(pen) / 64.0);
}

// Calls fn(glyph, penX) for each glyph in order, with penX the glyph's origin in whole pixels
// from the start of the text. Returns the advance of the whole text in 1/64 pixel.
template <typename Fn>
int64_t LayOutText(FontFace& face, std::string_view utf8, Fn&& fn) {
    GlyphCache& glyphs = face.glyphs();
    int64_t pen = 0;
    uint32_t previous = 0;
    ForEachCodePoint(utf8, [&](char32_t codePoint) {
        const uint32_t index = glyphs.indexOf(codePoint);
        pen += glyphs.kerning(previous, index);
        const Glyph& glyph = glyphs.glyph(index);
        fn(glyph, PenPixels(pen));
        pen += glyph.advance;
        previous = index;
    });
    return pen;
}

// The advance width of a text in whole pixels, saturated to the int range.
inline int TextAdvance(FontFace& face, std::string_view utf8) {
    const int64_t pen = LayOutText(face, utf8, [](const Glyph&, int64_t) {});
    return RoundToInt(static_cast<double>(pen) / 64.0);
}

}  // namespace tk::detail
