// The drawings of an image at other scales (AddImageScale), as the painter chooses among them.
// Internal to the toolkit.
#pragma once

#include <cstdint>

#include "toolkit/basics.h"
#include "toolkit/surface.h"

namespace tk::detail {

// The drawing attached at exactly `scale`, or null.
SurfacePtr ImageDrawingAt(Image image, double scale);
// What to resample for drawing the image onto width x height device pixels: of the image and
// its drawings, the smallest at least that wide or that high, else the largest.
// Null for an unknown image.
SurfacePtr ImageDrawingFor(Image image, int64_t width, int64_t height);

}  // namespace tk::detail
