// The control's sprite sheet (73 x 156): header bands, expander arrows, check boxes and the
// translucent button frames.
#pragma once

#include "skins/art/raster.h"

namespace art {

constexpr int kControlSheetWidth = 73;
constexpr int kControlSheetHeight = 156;

Bitmap DrawControlSheet();

}  // namespace art
