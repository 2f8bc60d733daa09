// Writes a bitmap as an 8-bit RGBA PNG with fixed settings, so the same picture always gives
// the same bytes (no time stamp, no text chunks, fixed compression and filters).
#pragma once

#include <string>

#include "skins/art/raster.h"

namespace art {

// False (with a message on stderr) when the file cannot be written.
bool WritePng(const Bitmap& bitmap, const std::string& path);

}  // namespace art
