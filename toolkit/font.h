// Fonts: found by family name through fontconfig, rendered by FreeType with antialiasing at
// 96 dpi (8 points is about 11 pixels). "Arial" resolves to a metric-compatible face when one
// is installed (Liberation Sans), else to the default sans face. Kerning is applied where the
// face has it. Fonts are used on the user-interface thread only.
#pragma once

#include <string_view>

#include "toolkit/basics.h"

namespace tk {

constexpr unsigned FontHighQuality = 0x1;  // antialiased (all fonts are; kept for callers)
constexpr unsigned FontBold = 0x2;
constexpr unsigned FontItalic = 0x4;

// Largest size LoadFont accepts.
constexpr int MaxFontPoints = 1000;

// Returns a new font handle (never 0, never reused), or 0 when no face at all can be found or
// the size is outside 1..MaxFontPoints.
Font LoadFont(std::string_view family, int points, unsigned flags = 0);
void FreeFont(Font font);
bool IsFont(Font font);
// The toolkit's default font (a sans face at 9 points), used wherever font 0 is given.
Font DefaultFont();

// Text metrics in pixels; font 0 (or an unknown font) measures with the default font.
// Invalid UTF-8 counts as replacement characters.
int TextWidth(Font font, std::string_view utf8);
int TextHeight(Font font, std::string_view utf8);  // ascent + descent, whatever the text

namespace detail {
// Frees every font and the glyph caches; called by Shutdown.
void ReleaseAllFonts();
}  // namespace detail

}  // namespace tk
