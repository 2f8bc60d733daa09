// The control's sprite sheet (73 x 156 logical pixels): header bands, expander arrows, check
// boxes and the translucent button frames.
#pragma once

#include "skins/art/raster.h"

namespace art {

constexpr int kControlSheetWidth = 73;
constexpr int kControlSheetHeight = 156;

// At a scale other than 1 the sheet is drawn at that size with the same layout scaled.
Bitmap DrawControlSheet(Scale scale = Scale());

}  // namespace art
