// The scroll widgets' sprite sheets (49 x 180 logical pixels): thumb and button tiles, grip marks,
// arrow glyphs and corner icons, drawn in a light and a dark palette with one layout.
#pragma once

#include <array>

#include "skins/art/raster.h"

namespace art {

constexpr int kScrollBarSheetWidth = 49;
constexpr int kScrollBarSheetHeight = 180;

// One 16 x 16 tile. Its fill is the same in every row and column of the middle band 3..12;
// only the 1-pixel inner edges vary, so 1-pixel slices stretch to any length.
struct TileLook {
    Rgba border;
    Rgba fill;
    Rgba topEdge;     // row 1
    Rgba leftEdge;    // column 1
    Rgba bottomEdge;  // row 14
    Rgba rightInner;  // column 13
    Rgba rightEdge;   // column 14
};

struct ScrollBarPalette {
    std::array<TileLook, 3> tiles;  // normal, hover, pressed
    Rgba grip;
    Rgba glyphTip;  // dark glyphs run from the tip colour to the base colour
    Rgba glyphBase;
    Rgba glyphLight;
    Rgba cornerIcon;
};

ScrollBarPalette LightScrollBarPalette();
ScrollBarPalette DarkScrollBarPalette();

// At a scale other than 1 the sheet is drawn at that size with the same layout scaled.
Bitmap DrawScrollBarSheet(const ScrollBarPalette& palette, Scale scale = Scale());

}  // namespace art
