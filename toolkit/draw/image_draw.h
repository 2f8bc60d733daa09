// Drawing images onto surfaces: always Porter-Duff "over" with the image's own alpha.
#pragma once

#include "toolkit/pixel_rect.h"
#include "toolkit/surface.h"

namespace tk::detail {

// `source` at its own size with its top-left pixel at (x, y), clipped to `clip`, a part of the
// target.
void CompositeImage(Surface& target, const Surface& source, int x, int y, const PixelRect& clip);

// `source` resampled to width x height at (x, y); nothing for a width or height of 0 or less.
// Colour is filtered premultiplied, so transparent pixels do not bleed into their neighbours.
void CompositeImageScaled(Surface& target, const Surface& source, int x, int y, int width,
                          int height, const PixelRect& clip);

}  // namespace tk::detail
