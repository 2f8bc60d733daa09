// The faces behind font handles, for the toolkit's text drawing. User-interface thread only.
#pragma once

#include <memory>

#include "toolkit/basics.h"
#include "toolkit/text/glyph_cache.h"

namespace tk::detail {

// One FreeType face at one size, with its glyph cache. Fonts loaded with the same face,
// size and style share one FontFace.
class FontFace {
  public:
    // Takes ownership of the face; `bytes`, when the face was made from memory, stay as long.
    FontFace(FT_FaceRec_* face, bool embolden, std::shared_ptr<const void> bytes = nullptr);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int ascent() const { return ascent_; }    // whole pixels above the baseline
    int descent() const { return descent_; }  // whole pixels below the baseline
    int height() const { return ascent_ + descent_; }
    GlyphCache& glyphs() { return glyphs_; }

  private:
    FT_FaceRec_* face_;
    std::shared_ptr<const void> bytes_;
    int ascent_;
    int descent_;
    GlyphCache glyphs_;
};

// The face of a font handle; the default font's for 0 or an unknown handle; null when no
// face can be found at all.
FontFace* FindFontFace(Font font);
// The same face at the size it has on a device of `scale` (96 * scale dpi), for rasterising;
// the face itself at 1 or when it cannot be opened again.
FontFace* FindDeviceFontFace(Font font, double scale);

}  // namespace tk::detail
