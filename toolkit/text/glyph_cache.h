// Rendered glyphs of one FreeType face at one size, so that text is rasterised once per glyph.
// User-interface thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace tk::detail {

struct Glyph {
    int left = 0;  // bitmap offset right of the pen position
    int top = 0;   // bitmap rows above the baseline
    int width = 0;
    int height = 0;
    int32_t advance = 0;            // pen movement, in 1/64 pixel
    std::vector<uint8_t> coverage;  // width x height, row-major, 0..255
};

class GlyphCache {
  public:
    // The face must stay alive, at the size it has now, for as long as the cache is used.
    GlyphCache(FT_FaceRec_* face, bool embolden);

    // The face's glyph for a code point; 0 (the face's missing-glyph box) when it has none.
    uint32_t indexOf(char32_t codePoint);
    // Rendered on first use; the reference stays valid as long as the cache.
    const Glyph& glyph(uint32_t index);
    // Extra pen movement between two glyphs, in 1/64 pixel, not rounded: the pen keeps
    // fractions and only glyph positions are rounded. 0 when the face has no kerning.
    int32_t kerning(uint32_t left, uint32_t right) const;

    size_t renderedCount() const { return glyphs_.size(); }

  private:
    Glyph render(uint32_t index) const;

    FT_FaceRec_* face_;
    bool embolden_;
    bool hasKerning_;
    static constexpr uint32_t Unknown = UINT32_MAX;
    std::array<uint32_t, 128> asciiIndex_;
    // Keyed by glyph index, so the cache is bounded by the face's glyph count whatever text
    // is drawn.
    std::unordered_map<uint32_t, Glyph> glyphs_;
    // FreeType's kerning lookup costs more than the rest of placing a glyph. The pairs a user
    // interface draws are few; past the bound, pairs are looked up each time.
    static constexpr size_t kMaxKerningPairs = 4096;
    mutable std::unordered_map<uint64_t, int32_t> kerningPairs_;
    // The pairs of the last lines drawn, in front of the map: a line is laid out twice (measured,
    // then drawn) and the same words come back row after row.
    struct RecentPair {
        uint64_t pair = 0;  // 0: empty (glyph 0 never kerns)
        int32_t kerning = 0;
    };
    mutable std::array<RecentPair, 512> recentPairs_{};
};

}  // namespace tk::detail
