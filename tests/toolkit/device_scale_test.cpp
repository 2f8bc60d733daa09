// Drawing on surfaces of a scaled window: logical coordinates land on snapped device pixels,
// lines keep one thickness, and device positions map back to the logical pixel holding them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/draw/device_scale.h"
#include "toolkit/painter.h"
#include "toolkit/scale.h"

namespace {

using tk::Colour;
using tk::Rgba;
using tk::detail::DeviceEdge;
using tk::detail::DeviceThickness;

constexpr Colour Ink = Rgba(10, 200, 30, 255);
constexpr Colour Paper = Rgba(250, 250, 250, 255);
// All above 1, with fractional ones among them, where logical edges fall between device pixels and
// snapping has work to do.
constexpr double Scales[] = {1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

// A canvas-like opaque surface for a logical size at a scale.
tk::SurfacePtr DeviceSurface(int width, int height, double scale) {
    auto surface =
        std::make_shared<tk::Surface>(tk::detail::DeviceLength(width, scale),
                                      tk::detail::DeviceLength(height, scale), Paper, true);
    // The painter takes its scale from the surface, so this has to be set before one is created on
    // it.
    surface->scale = scale;
    return surface;
}

// Device pixels [x0, x1) x [y0, y1).
struct DeviceArea {
    int64_t x0, y0, x1, y1;
    // The right and bottom edges are excluded, so areas that share an edge have no pixel in
    // common.
    bool contains(int64_t x, int64_t y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Snaps both edges and not the width. At 1.5 two neighbouring boxes one pixel wide share three
// device pixels, so one gets a single column and the other two; scaling the width by itself would
// leave a gap or an overlap.
DeviceArea Snapped(int x, int y, int width, int height, double scale) {
    return {DeviceEdge(x, scale), DeviceEdge(y, scale), DeviceEdge(x + width, scale),
            DeviceEdge(y + height, scale)};
}

// Every device pixel is Ink inside one of the areas and Paper elsewhere: nothing blended.
void ExpectInkExactlyIn(const tk::Surface& s, const std::vector<DeviceArea>& areas) {
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const bool inside = std::any_of(areas.begin(), areas.end(),
                                            [&](const DeviceArea& a) { return a.contains(x, y); });
            ASSERT_EQ(s.at(x, y), inside ? Ink : Paper) << "device " << x << "," << y;
        }
    }
}

TEST(DeviceMapping, EveryDevicePixelBelongsToTheLogicalPixelItMapsTo) {
    for (const double scale : Scales) {
        SCOPED_TRACE(scale);
        // Starts below zero because rounding toward zero would send negative positions to the
        // wrong logical pixel.
        for (int64_t device = -40; device < 400; ++device) {
            const int64_t logical = tk::detail::LogicalFromDevice(device, scale);
            // Together the two checks say that the position lies between the snapped edges of its
            // logical pixel, with the left edge included and the right one excluded.
            ASSERT_LE(DeviceEdge(logical, scale), device) << device;
            ASSERT_GT(DeviceEdge(logical + 1, scale), device) << device;
        }
    }
}

TEST(DeviceMapping, OnlyTheListedScalesAreAllowed) {
    for (const double scale : tk::AllowedScales)
        EXPECT_TRUE(tk::IsAllowedScale(scale)) << scale;
    // Values between and beyond the listed ones are refused, so this is membership in a list and
    // not a range check; NaN and infinity must be refused too.
    for (const double scale :
         {0.0, -1.0, 0.5, 1.1, 1.3, 2.25, 3.5, 4.0, std::nan(""), double{INFINITY}})
        EXPECT_FALSE(tk::IsAllowedScale(scale)) << scale;
}

struct BoxCase {
    const char* name;
    int x, y, width, height;
};

// The last box spans x from -2 to 28 and y from -1 to 3 on a 20 by 12 surface, so it is cut on
// three sides and fills the top three logical rows.
const BoxCase Boxes[] = {
    {"one pixel", 3, 3, 1, 1},
    {"odd place and size", 1, 3, 5, 3},
    {"row", 0, 7, 20, 1},
    {"over the edges", -2, -1, 30, 4},
};

TEST(ScaledPainter, BoxesCoverTheirSnappedDevicePixelsWithoutBlending) {
    for (const double scale : Scales) {
        for (const BoxCase& c : Boxes) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << scale);
            // Ink is fully opaque, so blending it must give the same pixels as drawing it plainly.
            for (const unsigned mode : {tk::DrawPlain, tk::DrawAlphaBlend}) {
                const tk::SurfacePtr surface = DeviceSurface(20, 12, scale);
                {
                    tk::Painter p(tk::Output{surface});
                    p.setMode(mode);
                    p.box(c.x, c.y, c.width, c.height, Ink);
                }
                ExpectInkExactlyIn(*surface, {Snapped(c.x, c.y, c.width, c.height, scale)});
            }
        }
    }
}

TEST(ScaledPainter, AdjacentBoxesShareTheirDeviceEdge) {
    for (const double scale : Scales) {
        SCOPED_TRACE(scale);
        const tk::SurfacePtr surface = DeviceSurface(20, 4, scale);
        {
            tk::Painter p(tk::Output{surface});
            p.setMode(tk::DrawAlphaBlend);
            // Halves of one colour: where they meet no device pixel is painted twice or missed.
            for (int x = 0; x < 20; ++x)
                p.box(x, 0, 1, 4, Rgba(10, 200, 30, 128));
        }
        // The twenty boxes cover the whole surface, so one colour must fill it. A column painted
        // twice would be closer to the ink, and a missed one would still be Paper.
        const Colour first = surface->at(0, 0);
        for (const Colour c : surface->pixels)
            ASSERT_EQ(c, first);
    }
}

TEST(ScaledPainter, TheClipLetsThroughExactlyItsSnappedDevicePixels) {
    for (const double scale : Scales) {
        SCOPED_TRACE(scale);
        const tk::SurfacePtr surface = DeviceSurface(20, 12, scale);
        {
            tk::Painter p(tk::Output{surface});
            // The clip spans logical x 3 to 9 and y 1 to 5. The box alone fills it, the line runs
            // through it from outside, and the point at x 11 lies to its right, so any other inked
            // pixel has leaked past the clip.
            p.setClip(3, 1, 7, 5);
            p.box(0, 0, 20, 12, Ink);
            p.line(0, 0, 19, 11, Ink);
            p.plot(11, 3, Ink);
        }
        ExpectInkExactlyIn(*surface, {Snapped(3, 1, 7, 5, scale)});
    }
}

TEST(ScaledPainter, OneLogicalPixelLinesAndOutlinesAreRoundOfTheScaleThick) {
    for (const double scale : Scales) {
        SCOPED_TRACE(scale);
        const int64_t t = DeviceThickness(scale);
        // Rounded to whole device pixels: 1 at a scale of 1.25, 2 at 1.75.
        EXPECT_EQ(t, tk::Round(scale));
        // Successive positions fall at different fractions of a device pixel. At 1.25, the rows 3
        // to 7 start at 3.75, 5, 6.25, 7.5 and 8.75, and the thickness must not vary with them.
        for (int at = 0; at < 5; ++at) {
            SCOPED_TRACE(at);
            const tk::SurfacePtr surface = DeviceSurface(24, 16, scale);
            {
                tk::Painter p(tk::Output{surface});
                p.line(2, 3 + at, 12, 3 + at, Ink);   // horizontal
                p.line(15 + at, 1, 15 + at, 9, Ink);  // vertical, from the top end down
            }
            const int64_t y = DeviceEdge(3 + at, scale), x = DeviceEdge(15 + at, scale);
            // Both end points belong to the line, so x from 2 to 12 ends at the edge of 13 and y
            // from 1 to 9 at the edge of 10.
            ExpectInkExactlyIn(*surface, {{DeviceEdge(2, scale), y, DeviceEdge(13, scale), y + t},
                                          {x, DeviceEdge(1, scale), x + t, DeviceEdge(10, scale)}});
        }
        const tk::SurfacePtr outlined = DeviceSurface(24, 16, scale);
        {
            tk::Painter p(tk::Output{outlined});
            p.setMode(tk::DrawOutlined);
            p.box(3, 2, 9, 7, Ink);
        }
        const DeviceArea o = Snapped(3, 2, 9, 7, scale);
        // The four strips are measured inward from the snapped box, so an outline covers the same
        // outer area as a filled box. They overlap in the corners, which the check allows.
        ExpectInkExactlyIn(*outlined, {{o.x0, o.y0, o.x1, o.y0 + t},
                                       {o.x0, o.y1 - t, o.x1, o.y1},
                                       {o.x0, o.y0, o.x0 + t, o.y1},
                                       {o.x1 - t, o.y0, o.x1, o.y1}});
    }
}

TEST(ScaledPainter, SlantedLinesAreRoundOfTheScaleThickAcrossTheirMajorAxis) {
    for (const double scale : Scales) {
        SCOPED_TRACE(scale);
        const tk::SurfacePtr surface = DeviceSurface(30, 30, scale);
        {
            tk::Painter p(tk::Output{surface});
            // It goes 28 across and 10 down, so each column is crossed once and the thickness can
            // be counted down the column. It also stays clear of the top and bottom, where the
            // count would be cut short.
            p.line(-3, 2, 25, 12, Ink);  // x-major, entering from the left
        }
        const int64_t t = DeviceThickness(scale);
        // The first device column of the end pixel, and the last one that is checked.
        const int64_t lastColumn = DeviceEdge(25, scale);
        for (int x = 0; x <= lastColumn; ++x) {
            int64_t count = 0;
            for (int y = 0; y < surface->height; ++y)
                count += surface->at(x, y) == Ink ? 1 : 0;
            ASSERT_EQ(count, t) << "column " << x;
        }
    }
}

TEST(ScaledPainter, PixelsAreLogicalAndMeasuresStayLogical) {
    for (const double scale : Scales) {
        SCOPED_TRACE(scale);
        // Odd sizes make the device size inexact: 21 at 1.25 is 26.25. The painter must still
        // report the logical 21 and 13.
        const tk::SurfacePtr surface = DeviceSurface(21, 13, scale);
        tk::Painter p(tk::Output{surface});
        EXPECT_EQ(p.outputWidth(), 21);
        EXPECT_EQ(p.outputHeight(), 13);
        EXPECT_EQ(p.deviceWidth(), surface->width);
        EXPECT_EQ(p.scale(), scale);
        p.plot(4, 5, Ink);
        EXPECT_EQ(p.point(4, 5), Ink);
        EXPECT_EQ(p.point(5, 5), Paper);
        // Valid columns are 0 to 20, so 21 is the first one outside, and reading there gives 0 and
        // not an edge colour.
        EXPECT_EQ(p.point(21, 0), 0u);
        ExpectInkExactlyIn(*surface, {Snapped(4, 5, 1, 1, scale)});
    }
}

// The frame at 2 averaged over 2 x 2 blocks, next to the same drawing at 1.
tk::Surface Downsampled(const tk::Surface& device) {
    // Expects even device dimensions, which whole logical sizes at a scale of 2 give.
    tk::Surface out(device.width / 2, device.height / 2, 0, true);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            unsigned r = 0, g = 0, b = 0;
            for (const Colour c : {device.at(2 * x, 2 * y), device.at(2 * x + 1, 2 * y),
                                   device.at(2 * x, 2 * y + 1), device.at(2 * x + 1, 2 * y + 1)}) {
                r += tk::Red(c);
                g += tk::Green(c);
                b += tk::Blue(c);
            }
            // Adding 2 before dividing by 4 rounds to the nearest value: a sum of 10 gives 3,
            // where plain division would give 2.
            out.at(x, y) = Rgba((r + 2) / 4, (g + 2) / 4, (b + 2) / 4, 255);
        }
    }
    return out;
}

int LargestChannelDifference(Colour a, Colour b) {
    // The smaller is subtracted from the larger because an unsigned difference would wrap around
    // below zero.
    const auto d = [](unsigned u, unsigned v) { return u > v ? int(u - v) : int(v - u); };
    return std::max(
        {d(tk::Red(a), tk::Red(b)), d(tk::Green(a), tk::Green(b)), d(tk::Blue(a), tk::Blue(b))});
}

TEST(ScaledPainter, GradientsFollowTheirLogicalAxis) {
    // Diagonal, so that it varies down the rows as well as along them.
    const auto draw = [](tk::Painter& p) {
        p.setMode(tk::DrawGradient);
        // The axis is given in logical coordinates and is the same for both surfaces. If it were
        // read as device pixels, the gradient at 2 would be over in half the distance and differ
        // widely from the one at 1.
        p.linearGradient(4, 2, 36, 18);
        p.gradientColour(0.5f, Rgba(200, 20, 40, 255));
        p.box(0, 0, 40, 20, 0);
    };
    const tk::SurfacePtr one = DeviceSurface(40, 20, 1.0);
    const tk::SurfacePtr two = DeviceSurface(40, 20, 2.0);
    {
        tk::Painter p(tk::Output{one});
        draw(p);
    }
    {
        tk::Painter p(tk::Output{two});
        draw(p);
    }
    const tk::Surface down = Downsampled(*two);
    for (int y = 0; y < down.height; ++y) {
        // Averaging four finer samples does not reproduce one coarse sample exactly, so each
        // channel may differ by up to 6.
        for (int x = 0; x < down.width; ++x)
            ASSERT_LE(LargestChannelDifference(down.at(x, y), one->at(x, y)), 6) << x << "," << y;
    }
}

}  // namespace
