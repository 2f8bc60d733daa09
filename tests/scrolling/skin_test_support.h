// Shared by the skin tests of the scroll widgets and of the control: a running headless
// toolkit per test, the embedded sheets decoded, and pixel comparisons of cut pieces.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "skins/sheets.h"
#include "toolkit/app.h"
#include "toolkit/image.h"
#include "toolkit/surface.h"

namespace skintest {

class ToolkitTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(tk::Init(tk::BackendKind::Headless)); }
    void TearDown() override { tk::Shutdown(); }
};

struct Area {
    int x, y, width, height;
};

inline std::string Describe(const Area& a) {
    return "(" + std::to_string(a.x) + ", " + std::to_string(a.y) + ", " + std::to_string(a.width) +
           ", " + std::to_string(a.height) + ")";
}

inline tk::Surface Decode(const EmbeddedSheet& sheet) {
    tk::Surface surface;
    EXPECT_TRUE(tk::DecodePng(sheet.data, sheet.size, surface));
    return surface;
}

inline std::string Hex(tk::Colour c) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(c));
    return text;
}

// A sheet whose every pixel differs from every other, in colour or in alpha, and is not fully
// transparent: a piece cut from the wrong place cannot match by chance.
inline tk::Surface DistinctPixels(int width, int height) {
    tk::Surface s(width, height, 0, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.at(x, y) = tk::Rgba(x, y, 255 - x, 1 + (3 * x + y) % 255);
    return s;
}

// The piece is an image of the area's size holding exactly the sheet's pixels, alpha included.
inline ::testing::AssertionResult HoldsSheetArea(tk::Image piece, const tk::Surface& sheet,
                                                 const Area& area) {
    const tk::SurfacePtr pixels = tk::ImageSurface(piece);
    if (pixels == nullptr) return ::testing::AssertionFailure() << "no image";
    if (pixels->width != area.width || pixels->height != area.height)
        return ::testing::AssertionFailure() << "size " << pixels->width << " x " << pixels->height;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const tk::Colour want = sheet.at(area.x + x, area.y + y);
            const tk::Colour got = pixels->at(x, y);
            if (got != want)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                                     << Hex(got) << ", the sheet has " << Hex(want);
        }
    }
    return ::testing::AssertionSuccess();
}

// Two areas of one sheet hold the same pixels.
inline ::testing::AssertionResult SameArea(const tk::Surface& s, const Area& a, const Area& b) {
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const tk::Colour ca = s.at(a.x + x, a.y + y), cb = s.at(b.x + x, b.y + y);
            if (ca != cb)
                return ::testing::AssertionFailure()
                       << "(" << a.x + x << ", " << a.y + y << ") " << Hex(ca) << " vs (" << b.x + x
                       << ", " << b.y + y << ") " << Hex(cb);
        }
    }
    return ::testing::AssertionSuccess();
}

// The images alive now that were made after `before` and before `after`, two probe images.
// Image handles are handed out in increasing order, so the probes bracket what was made.
inline std::set<tk::Image> LiveImagesBetween(tk::Image before, tk::Image after) {
    std::set<tk::Image> live;
    for (tk::Image h = before + 1; h < after; ++h)
        if (tk::IsImage(h)) live.insert(h);
    return live;
}

}  // namespace skintest
