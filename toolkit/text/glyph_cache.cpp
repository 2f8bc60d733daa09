/*
 * Maps code points to glyph indices, renders glyphs to 8-bit coverage and looks up pair kerning,
 * keeping rendered glyphs, ASCII indices and a bounded set of kerning pairs. Callers pass the
 * indices from indexOf to glyph and kerning. Rendering goes through the face's single glyph slot,
 * which the next load overwrites, so results are copied out.
 */
#include "toolkit/text/glyph_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

namespace tk::detail {

namespace {

// Light hinting keeps glyph shapes close to their design at small sizes and aligns them
// vertically only, which suits antialiased rendering.
constexpr FT_Int32 LoadFlags = FT_LOAD_TARGET_LIGHT;

void CopyBitmap(const FT_Bitmap& bitmap, Glyph& glyph) {
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.assign(size_t{bitmap.width} * bitmap.rows, 0);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // Rows lie pitch bytes apart, which padding can make more than the width; the output is
        // packed.
        const unsigned char* in = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        uint8_t* out = glyph.coverage.data() + size_t{row} * bitmap.width;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // One bit per pixel, leftmost in the high bit: column 10 is in byte 1 under mask
                // 0x20.
                out[col] = (in[col / 8] & (0x80 >> (col % 8))) != 0 ? 255 : 0;
            } else {
                out[col] = in[col];
            }
        }
    }
}

}  // namespace

GlyphCache::GlyphCache(FT_FaceRec_* face, bool embolden)
    : face_(face), embolden_(embolden), hasKerning_(FT_HAS_KERNING(face)) {
    // Index 0 is a valid answer (no glyph for the code point), so "not looked up yet" needs its
    // own value.
    asciiIndex_.fill(Unknown);
}

uint32_t GlyphCache::indexOf(char32_t codePoint) {
    if (codePoint < asciiIndex_.size()) {
        uint32_t& index = asciiIndex_[codePoint];
        if (index == Unknown) index = FT_Get_Char_Index(face_, codePoint);
        return index;
    }
    return FT_Get_Char_Index(face_, codePoint);
}

const Glyph& GlyphCache::glyph(uint32_t index) {
    auto it = glyphs_.find(index);
    if (it == glyphs_.end()) it = glyphs_.emplace(index, render(index)).first;
    return it->second;
}

int32_t GlyphCache::kerning(uint32_t left, uint32_t right) const {
    if (!hasKerning_ || left == 0 || right == 0) return 0;
    const uint64_t pair = uint64_t{left} << 32 | right;
    // Different pairs can share a slot, as (3, 5) and (2, 36) both give 98, so the whole pair is
    // compared.
    RecentPair& recent = recentPairs_[(left * 31 + right) % recentPairs_.size()];
    if (recent.pair == pair) return recent.kerning;
    int32_t kern = 0;
    if (const auto it = kerningPairs_.find(pair); it != kerningPairs_.end()) {
        kern = it->second;
    } else {
        FT_Vector delta{};
        kern = FT_Get_Kerning(face_, left, right, FT_KERNING_UNFITTED, &delta) == 0
                   ? static_cast<int32_t>(delta.x)
                   : 0;
        if (kerningPairs_.size() < kMaxKerningPairs) kerningPairs_.emplace(pair, kern);
    }
    recent = {pair, kern};
    return kern;
}

Glyph GlyphCache::render(uint32_t index) const {
    Glyph glyph;
    if (FT_Load_Glyph(face_, index, LoadFlags) != 0) return glyph;
    FT_GlyphSlot slot = face_->glyph;
    if (embolden_) FT_GlyphSlot_Embolden(slot);
    // Read after emboldening, which widens the advance, and before rendering, so a glyph that
    // fails to render still moves the pen.
    glyph.advance = static_cast<int32_t>(slot->advance.x);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY ||
        slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        CopyBitmap(slot->bitmap, glyph);
    }
    return glyph;
}

}  // namespace tk::detail
