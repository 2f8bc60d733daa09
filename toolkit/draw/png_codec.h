// PNG decoding from files; the rest of the codec is declared in image.h.
#pragma once

#include <cstdio>

#include "toolkit/surface.h"

namespace tk::detail {

// Decodes a PNG read from an open file; false on any failure.
bool DecodePngFile(std::FILE* file, Surface& out);

}  // namespace tk::detail
