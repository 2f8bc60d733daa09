// Rasterising a line of text into a coverage mask, only where it is needed.
//
// Text coordinates put the origin at the top-left of the text's line box; the baseline lies
// at the font's ascent.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "toolkit/pixel_rect.h"
#include "toolkit/text/font_face.h"

namespace tk::detail {

struct TextExtent {
    int64_t advance = 0;  // width in whole pixels
    PixelRect lineBox;    // [0, advance) x [0, ascent + descent)
    PixelRect ink;        // the line box together with every glyph's bitmap
};

TextExtent MeasureText(FontFace& face, std::string_view utf8);

struct CoverageMask {
    PixelRect area;               // in text coordinates
    std::vector<uint8_t> values;  // area.width() x area.height(), row-major

    // 0 outside the area.
    uint8_t at(int64_t u, int64_t v) const {
        if (!area.contains(u, v)) return 0;
        return values[static_cast<size_t>((v - area.top) * area.width() + (u - area.left))];
    }
};

// The coverage of the text's glyphs inside `area`. Overlapping glyphs combine like two layers
// of ink. The caller keeps the area to what it can show.
CoverageMask RenderTextCoverage(FontFace& face, std::string_view utf8, const PixelRect& area);

// A line of text on a device of `scale`: laid out in `face` (the logical size, whose measures
// every caller sees), rasterised in `deviceFace` (the same face at the device size). Text
// coordinates are device pixels from the device position of the line box's top-left.
struct DeviceText {
    FontFace& face;
    FontFace& deviceFace;
    double scale;
};

// The line box (given, in device pixels) together with every glyph's device bitmap.
PixelRect DeviceTextInk(const DeviceText& text, std::string_view utf8, const PixelRect& lineBox);
CoverageMask RenderDeviceTextCoverage(const DeviceText& text, std::string_view utf8,
                                      const PixelRect& area);

}  // namespace tk::detail
