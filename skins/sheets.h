// The sprite sheets the program carries inside itself, as PNG bytes: the control's sheet
// (73 x 156) and the light and dark scroll-bar sheets (49 x 180). The bytes are generated at
// build time from the PNG files in skins/ and live for the whole run.
#pragma once

#include <cstddef>
#include <vector>

#include "scrolling/scaled_sheet.h"

struct EmbeddedSheet {
    const unsigned char* data;
    size_t size;
};

EmbeddedSheet ControlSheet();
EmbeddedSheet LightScrollBarSheet();
EmbeddedSheet DarkScrollBarSheet();

// Every sheet is also carried drawn at the device scales below: the same layout with each
// sprite rectangle (x, y, w, h) at [round(x * s), round((x + w) * s)) x
// [round(y * s), round((y + h) * s)) of a round(width * s) x round(height * s) sheet (halves
// rounded to even, as the toolkit snaps edges), drawn sharp at that size rather than enlarged
// from the 1x sheet.
enum class SheetKind { Control, LightScrollBar, DarkScrollBar };

inline constexpr double kEmbeddedSheetScales[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3};

// The sheet of `kind` drawn at `scale` (at 1 the same bytes as ControlSheet() and the others);
// {nullptr, 0} at a scale not in kEmbeddedSheetScales.
EmbeddedSheet SheetAtScale(SheetKind kind, double scale);
// The scaled sheets a skin for windows at `scale` needs, as KivSkinCreateScaled and
// ScrollBarSkinCreateScaled take them: the sheet of `kind` drawn at that scale, or none at 1 or
// at a scale not carried. Only that one: the others would be decoded and held for nothing.
std::vector<ScaledSheet> ScaledSheetsFor(SheetKind kind, double scale);
