// A skin sheet drawn at a device scale (toolkit/scale.h), for the skins' scaled create
// functions: the 1x sheet's layout with every sprite rectangle (x, y, w, h) at
// [round(x * scale), round((x + w) * scale)) x [round(y * scale), round((y + h) * scale)) of a
// round(width * scale) x round(height * scale) picture (halves rounded to even), drawn sharp at
// that size.
#pragma once

#include <cstddef>

struct ScaledSheet {
    double scale;      // one of tk::AllowedScales other than 1
    const void* data;  // PNG bytes
    size_t size;
};
