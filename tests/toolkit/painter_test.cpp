// Boxes, lines, pixels, drawing modes and gradients, checked pixel by pixel on images.
#include "toolkit/painter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "tests/toolkit/drawing_support.h"
#include "toolkit/image.h"

namespace {

using drawing_test::FilledImage;
using tk::Colour;
using tk::Rgba;

// Each test draws through a tk::Painter on a small surface, then reads pixels back through
// Painter::point or the image's own surface and compares them with a plain reference: a box
// predicate, a floating-point blend, a listed pixel set or the same line on a larger target.
// Surfaces come in two kinds, images with their own alpha, and opaque canvases held only by the
// output. A painter keeps its mode and gradient stops between calls, so the order of setMode,
// gradient and drawing calls matters. Images are handles that a test releases with FreeImage once
// it has finished reading.
constexpr Colour Ink = Rgba(10, 200, 30, 255);
// Low but nonzero alpha and unequal channels let an untouched pixel be told apart from a cleared
// one (0) and from Ink.
constexpr Colour Paper = Rgba(1, 2, 3, 4);

// The final true marks the surface opaque, which makes it act as a canvas: plain drawing stores
// alpha 255 whatever alpha is given. The output owns the surface through the shared pointer, so
// there is no image handle to free.
tk::Output OpaqueOutput(int width, int height, Colour fill) {
    return tk::Output{std::make_shared<tk::Surface>(width, height, fill, true)};
}

// Width and height may be zero or negative, which means an empty box, and x + width may exceed the
// int range.
struct RectCase {
    const char* name;
    int x, y, width, height;
};

// Whether pixel (px, py) lies in the box, computed without any clipping.
bool InBox(const RectCase& c, int px, int py) {
    // The sums are widened first because int would overflow for boxes such as x = INT_MAX, width =
    // INT_MAX. The right and bottom edges are exclusive, so a width of 0 or less matches no pixel:
    // for x = 2, width = 0, px would have to be both >= 2 and < 2.
    return px >= int64_t{c.x} && px < int64_t{c.x} + c.width && py >= int64_t{c.y} &&
           py < int64_t{c.y} + c.height;
}

bool OnOutline(const RectCase& c, int px, int py) {
    // The InBox test comes first because an edge test alone would match the whole column or row
    // through that edge. For the box 2, 1, 4, 3 the outline is columns 2 and 5 and rows 1 and 3,
    // within the box.
    return InBox(c, px, py) && (px == c.x || py == c.y || px == int64_t{c.x} + c.width - 1 ||
                                py == int64_t{c.y} + c.height - 1);
}

// The cases assume the 10 x 8 target that both loops create. In the last two the exclusive right
// edge is INT_MIN + INT_MAX = -1 and -INT_MAX + INT_MAX = 0, so both stop left of column 0 and
// draw nothing. Those with INT_MAX as the size and a positive origin overflow if the far edge is
// computed in int.
const RectCase BoxCases[] = {
    {"inside", 2, 1, 4, 3},
    {"one pixel", 3, 3, 1, 1},
    {"one column", 4, 0, 1, 8},
    {"two by two", 0, 0, 2, 2},
    {"over the left and top", -3, -2, 6, 5},
    {"over the right and bottom", 7, 5, 10, 10},
    {"covering all", -1, -1, 12, 10},
    {"zero width", 2, 2, 0, 3},
    {"negative height", 2, 2, 3, -1},
    {"far outside", 100, 100, 5, 5},
    {"from the int minimum", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
    {"to the int maximum", 5, 4, INT_MAX, INT_MAX},
    {"at the int maximum", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    {"just short of the target", INT_MIN, 0, INT_MAX, 8},
    {"ending on the first column", -INT_MAX, 0, INT_MAX, 8},
};

TEST(PainterBoxes, FillExactlyTheBoxClippedToTheTarget) {
    for (const RectCase& c : BoxCases) {
        SCOPED_TRACE(c.name);
        const tk::Image image = FilledImage(10, 8, Paper);
        {
            tk::Painter p(tk::ImageOutput(image));
            p.box(c.x, c.y, c.width, c.height, Ink);
        }
        // The reference points into the surface behind the handle, so FreeImage has to wait until
        // the loops are done.
        const tk::Surface& s = *tk::ImageSurface(image);
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                // Comparing the whole target, not just the box, catches stray pixels as well as
                // missing ones.
                ASSERT_EQ(s.at(x, y), InBox(c, x, y) ? Ink : Paper) << x << "," << y;
            }
        }
        tk::FreeImage(image);
    }
}

TEST(PainterBoxes, OutlinedModeDrawsOnlyTheBorder) {
    for (const RectCase& c : BoxCases) {
        SCOPED_TRACE(c.name);
        const tk::Image image = FilledImage(10, 8, Paper);
        {
            tk::Painter p(tk::ImageOutput(image));
            p.setMode(tk::DrawOutlined);
            p.box(c.x, c.y, c.width, c.height, Ink);
        }
        const tk::Surface& s = *tk::ImageSurface(image);
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                // An outline belongs to the unclipped box, so clipping must not draw a new border
                // along the target's edge. "covering all" spans columns -1 to 10 and rows -1 to 8,
                // all four edges lie outside, and the image stays Paper.
                ASSERT_EQ(s.at(x, y), OnOutline(c, x, y) ? Ink : Paper) << x << "," << y;
            }
        }
        tk::FreeImage(image);
    }
}

TEST(PainterBoxes, OutlinesBlendEachBorderPixelOnce) {
    // Corner pixels drawn twice would come out darker than the edges.
    tk::Painter p(OpaqueOutput(8, 8, Rgba(255, 255, 255, 255)));
    p.setMode(tk::DrawOutlined | tk::DrawAlphaBlend);
    // The box covers columns 1 to 5 and rows 1 to 4. Black at alpha 128 over white gives 127; a
    // second blend of the same pixel would bring it down to about 63.
    p.box(1, 1, 5, 4, Rgba(0, 0, 0, 128));
    // This sample lies on the top edge away from the corners, so it is the reference for a pixel
    // blended once. The next check rules out that nothing was drawn at all.
    const Colour edge = p.point(3, 1);
    EXPECT_NE(edge, Rgba(255, 255, 255, 255));
    // The four corners come first, then one inner pixel each of the left, right and bottom edges.
    for (auto [x, y] : {std::pair{1, 1}, {5, 1}, {1, 4}, {5, 4}, {1, 2}, {5, 3}, {3, 4}}) {
        EXPECT_EQ(p.point(x, y), edge) << x << "," << y;
    }
    EXPECT_EQ(p.point(3, 2), Rgba(255, 255, 255, 255));
}

// Plain mode stores the colour without mixing. Only the alpha differs by surface: an image takes
// the given one, a canvas stays at 255.
TEST(PainterModes, PlainModeReplacesAlphaOnImagesAndKeepsCanvasesOpaque) {
    const tk::Image image = FilledImage(4, 4, Rgba(9, 9, 9, 200));
    tk::Painter onImage(tk::ImageOutput(image));
    onImage.box(0, 0, 4, 4, Rgba(50, 60, 70, 30));
    // Even alpha 0 is written in plain mode, colour channels included, so a shortcut that skips
    // transparent colours would fail here.
    onImage.plot(1, 1, Rgba(1, 2, 3, 0));
    EXPECT_EQ(onImage.point(0, 0), Rgba(50, 60, 70, 30));
    EXPECT_EQ(onImage.point(1, 1), Rgba(1, 2, 3, 0));

    tk::Painter onCanvas(OpaqueOutput(4, 4, Rgba(255, 255, 255, 255)));
    onCanvas.box(0, 0, 4, 4, Rgba(50, 60, 70, 30));
    onCanvas.plot(1, 1, Rgba(1, 2, 3, 0));
    EXPECT_EQ(onCanvas.point(0, 0), Rgba(50, 60, 70, 255));
    EXPECT_EQ(onCanvas.point(1, 1), Rgba(1, 2, 3, 255));
}

// The exact mix of a colour at alpha a over an opaque colour, rounded half to even.
unsigned ExactMix(unsigned source, unsigned target, unsigned alpha) {
    // The 255.0 moves the sum into double before the unsigned subtraction. For source 0, target
    // 255 and alpha 128 it gives 127. A tie cannot occur here: the numerator is whole and 255 is
    // odd, so the quotient never ends in exactly one half. Tie rounding is therefore pinned by the
    // translucent tests.
    const double mix = (source * alpha + target * (255.0 - alpha)) / 255.0;
    return static_cast<unsigned>(std::nearbyint(mix));
}

TEST(PainterAlphaBlend, OverAnOpaqueSurfaceIsTheRoundedExactMixForEveryAlpha) {
    // The alpha 0 in each source is only a filler, replaced through WithAlpha in the loop. The
    // targets must have alpha 255, since ExactMix ignores the target's alpha.
    const std::pair<Colour, Colour> pairs[] = {
        {Rgba(0, 128, 255, 0), Rgba(255, 127, 0, 255)},
        {Rgba(17, 99, 201, 0), Rgba(240, 240, 240, 255)},
        {Rgba(255, 255, 255, 0), Rgba(0, 0, 0, 255)},
    };
    for (const auto& [source, target] : pairs) {
        for (unsigned alpha = 0; alpha <= 255; ++alpha) {
            // A new surface per alpha keeps each blend from starting on the result of the one
            // before.
            tk::Painter p(OpaqueOutput(6, 3, target));
            p.setMode(tk::DrawAlphaBlend);
            p.box(0, 0, 6, 3, tk::WithAlpha(source, alpha));
            const Colour expected = Rgba(ExactMix(tk::Red(source), tk::Red(target), alpha),
                                         ExactMix(tk::Green(source), tk::Green(target), alpha),
                                         ExactMix(tk::Blue(source), tk::Blue(target), alpha), 255);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 6; ++x)
                    ASSERT_EQ(p.point(x, y), expected) << alpha;
            }
            // Single pixels and lines blend the same way as boxes.
            p.box(0, 0, 6, 3, target | 0xFF000000u);
            // The box above has alpha 255, so even in blend mode it restores the target colour.
            // The plot is on row 1 and the line on row 2, so they do not overlap and each pixel is
            // blended once.
            p.plot(2, 1, tk::WithAlpha(source, alpha));
            p.line(0, 2, 5, 2, tk::WithAlpha(source, alpha));
            ASSERT_EQ(p.point(2, 1), expected);
            ASSERT_EQ(p.point(4, 2), expected);
        }
    }
}

TEST(PainterAlphaBlend, OverATransparentImageKeepsTheSourcePixelExactly) {
    // A cut: a sheet drawn with alpha blending onto a new, fully transparent image.
    const Colour sheetPixels[] = {Rgba(10, 20, 30, 0),   Rgba(200, 100, 50, 1),
                                  Rgba(1, 2, 3, 127),    Rgba(255, 255, 255, 128),
                                  Rgba(99, 88, 77, 254), Rgba(0, 0, 0, 255)};
    const int count = static_cast<int>(std::size(sheetPixels));
    const tk::Image sheet = tk::CreateImage(count, 1);
    for (int i = 0; i < count; ++i)
        tk::ImageSurface(sheet)->at(i, 0) = sheetPixels[i];
    const tk::Image cut = tk::CreateImage(count, 1);
    {
        tk::Painter p(tk::ImageOutput(cut));
        p.setMode(tk::DrawAlphaBlend);
        p.image(sheet, 0, 0);
    }
    for (int i = 0; i < count; ++i) {
        // A fully transparent source leaves the target as it was, here the 0 of a new image, so
        // the first pixel loses its 10, 20, 30. The others must come through unchanged, without
        // rounding loss even at alpha 1.
        const Colour expected = tk::Alpha(sheetPixels[i]) == 0 ? 0 : sheetPixels[i];
        EXPECT_EQ(tk::ImageSurface(cut)->at(i, 0), expected) << i;
    }
    // A blended box keeps its colour and alpha too.
    tk::Painter p(tk::ImageOutput(cut));
    p.setMode(tk::DrawAlphaBlend);
    for (const Colour c : sheetPixels) {
        p.box(0, 0, 1, 1, 0);
        // Clearing needs plain mode, because blending a colour of alpha 0 leaves the old pixel in
        // place. Blend mode has to be set again before the box under test.
        p.setMode(tk::DrawPlain);
        p.plot(0, 0, 0);
        p.setMode(tk::DrawAlphaBlend);
        p.box(0, 0, 1, 1, c);
        EXPECT_EQ(p.point(0, 0), tk::Alpha(c) == 0 ? 0 : c);
    }
    tk::FreeImage(sheet);
    tk::FreeImage(cut);
}

// The reference works on colours that are not premultiplied: weigh each channel by its share of
// coverage, then divide by the resulting alpha. In the first case the weights are 128 * 255 =
// 32640 and 128 * 127 = 16256, which gives red 84.8, blue 170.2 and alpha 191.7, so the pixel is
// 85, 0, 170, 192.
TEST(PainterAlphaBlend, OverATranslucentImageIsPorterDuffOver) {
    struct Case {
        Colour target;
        Colour source;
    };
    const Case cases[] = {
        {Rgba(255, 0, 0, 128), Rgba(0, 0, 255, 128)},
        {Rgba(10, 200, 30, 50), Rgba(250, 20, 100, 200)},
        {Rgba(0, 0, 0, 255), Rgba(255, 255, 255, 64)},
        {Rgba(90, 90, 90, 1), Rgba(200, 0, 0, 1)},
        {Rgba(90, 90, 90, 77), Rgba(200, 0, 0, 255)},
        {Rgba(90, 90, 90, 77), Rgba(200, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        const tk::Image image = FilledImage(1, 1, c.target);
        tk::Painter p(tk::ImageOutput(image));
        p.setMode(tk::DrawAlphaBlend);
        p.plot(0, 0, c.source);
        const double as = tk::Alpha(c.source) / 255.0, ad = tk::Alpha(c.target) / 255.0;
        // The channel formula divides by this value. It stays above 0 because each target in the
        // table has a nonzero alpha; a case with both alphas 0 would need its own expected value.
        const double alpha = as + ad * (1 - as);
        const auto channel = [&](unsigned s, unsigned d) {
            return static_cast<unsigned>(std::nearbyint((s * as + d * ad * (1 - as)) / alpha));
        };
        const Colour expected = Rgba(channel(tk::Red(c.source), tk::Red(c.target)),
                                     channel(tk::Green(c.source), tk::Green(c.target)),
                                     channel(tk::Blue(c.source), tk::Blue(c.target)),
                                     static_cast<unsigned>(std::nearbyint(alpha * 255)));
        EXPECT_EQ(p.point(0, 0), expected) << std::hex << c.target << " " << c.source;
        tk::FreeImage(image);
    }
}

// Where the exact blend lies half-way between two channel values it rounds to the even one, as
// every other rounding of the painter does. Source and target alpha 2: the weights are 510 and
// 506, so the reds below come to 127.5 and 128.5 exactly; both give 128. A port (vectorised,
// another platform) that rounds halves up or truncates changes one of them by one.
TEST(PainterAlphaBlend, HalfWayChannelsOnATranslucentTargetRoundToEven) {
    struct Case {
        Colour target;
        Colour source;
        // Written out by hand, since a floating-point formula need not land exactly on a half and
        // could then round either way.
        Colour expected;
    };
    // The second case swaps red and green, so both channels meet both ties. The resulting alpha is
    // (510 + 506) / 255 = 3.98, which rounds to 4.
    const Case cases[] = {
        {Rgba(255, 1, 0, 2), Rgba(1, 255, 0, 2), Rgba(128, 128, 0, 4)},
        {Rgba(1, 255, 255, 2), Rgba(255, 1, 255, 2), Rgba(128, 128, 255, 4)},
    };
    for (const Case& c : cases) {
        const tk::Image image = FilledImage(1, 1, c.target);
        tk::Painter p(tk::ImageOutput(image));
        p.setMode(tk::DrawAlphaBlend);
        p.plot(0, 0, c.source);
        EXPECT_EQ(p.point(0, 0), c.expected) << std::hex << c.target << " " << c.source;
        tk::FreeImage(image);
    }
}

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    // Only pixels inside the 8 x 8 target are listed. As a set it ignores drawing order and
    // repeated pixels.
    std::set<std::pair<int, int>> pixels;
};

// A pixel counts as drawn when it differs from the background, so the drawing colour must not
// equal it. The colour itself is not checked.
std::set<std::pair<int, int>> DrawnPixels(const tk::Surface& s, Colour background) {
    std::set<std::pair<int, int>> drawn;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            if (s.at(x, y) != background) drawn.insert({x, y});
        }
    }
    return drawn;
}

TEST(PainterLines, FollowBresenhamWithBothEndsIncluded) {
    // "shallow" also pins the ties: at x = 1 the exact height is 0.5 and at x = 3 it is 1.5, and
    // both stay on the row nearer the start, 0 and 1.
    const LineCase cases[] = {
        {"point", 3, 3, 3, 3, {{3, 3}}},
        {"horizontal", 1, 2, 4, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"vertical upwards", 5, 4, 5, 1, {{5, 4}, {5, 3}, {5, 2}, {5, 1}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"anti-diagonal", 3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
        {"shallow", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"steep leftwards", 2, 0, 0, 5, {{2, 0}, {2, 1}, {1, 2}, {1, 3}, {0, 4}, {0, 5}}},
        {"clipped at the left", -2, 1, 2, 1, {{0, 1}, {1, 1}, {2, 1}}},
        {"outside", -5, -5, -1, -3, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const tk::Image image = FilledImage(8, 8, Paper);
        {
            tk::Painter p(tk::ImageOutput(image));
            p.line(c.x1, c.y1, c.x2, c.y2, Ink);
        }
        EXPECT_EQ(DrawnPixels(*tk::ImageSurface(image), Paper), c.pixels);
        tk::FreeImage(image);
    }
}

TEST(PainterLines, ClippingKeepsThePixelsOfTheWholeLine) {
    // The same lines drawn whole on a large target and clipped by a small one, shifted.
    constexpr int shift = 60;
    const int lines[][4] = {{-40, -13, 57, 30}, {20, -30, -7, 45},  {-3, 7, 40, 9},
                            {15, 100, 2, -100}, {-50, 50, 50, -50}, {8, -20, 8, 40}};
    for (const auto& l : lines) {
        tk::Painter whole(OpaqueOutput(200, 260, Paper));
        whole.line(l[0] + shift, l[1] + shift, l[2] + shift, l[3] + shift, Ink);
        tk::Painter clipped(OpaqueOutput(16, 16, Paper));
        clipped.line(l[0], l[1], l[2], l[3], Ink);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Restarting the line at its clipped end would change its slope slightly. The
                // first line passes x = 0 at height 4.73, row 5, and x = 15 at 11.38, row 11;
                // drawn afresh from (0, 5) to the same far end it would reach 11.58 at x = 15 and
                // land on row 12.
                ASSERT_EQ(clipped.point(x, y), whole.point(x + shift, y + shift))
                    << l[0] << "," << l[1] << " to " << l[2] << "," << l[3] << " at " << x << ","
                    << y;
            }
        }
    }
}

// The coordinate differences here reach 4294967295, too large for int, and walking from the far
// end to the target would take about two thousand million steps. Clipping has to jump straight to
// the visible part with wider arithmetic.
TEST(PainterLines, EndpointsAtTheIntLimitsDrawOnlyTheVisiblePart) {
    constexpr Colour white = Rgba(255, 255, 255, 255);
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
    };
    const Case diagonals[] = {{"down-right", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                              {"up-left", INT_MAX, INT_MAX, INT_MIN, INT_MIN}};
    for (const Case& c : diagonals) {
        SCOPED_TRACE(c.name);
        tk::Painter p(OpaqueOutput(16, 16, white));
        p.line(c.x1, c.y1, c.x2, c.y2, Ink);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(p.point(x, y) == Ink, x == y) << x << "," << y;
        }
    }
    // A nearly horizontal line across the whole int range: one pixel in every column.
    tk::Painter p(OpaqueOutput(16, 16, white));
    // The line is half-way between rows 3 and 4 almost exactly at x = 0, so the checks accept
    // either row but insist on one pixel per column.
    p.line(INT_MIN, 3, INT_MAX, 4, Ink);
    for (int x = 0; x < 16; ++x) {
        int inColumn = 0;
        for (int y = 0; y < 16; ++y)
            inColumn += p.point(x, y) == Ink ? 1 : 0;
        EXPECT_EQ(inColumn, 1) << x;
        EXPECT_TRUE(p.point(x, 3) == Ink || p.point(x, 4) == Ink) << x;
    }
}

TEST(PainterPixels, PointAndPlotIgnoreEverythingOutsideTheTarget) {
    const tk::Image image = FilledImage(3, 2, Paper);
    tk::Painter p(tk::ImageOutput(image));
    // (3, 0) and (0, 2) are the first column and row past the 3 x 2 image, the usual off-by-one
    // spots. In a buffer stored row by row, an unchecked write at (3, 0) would land on (0, 1),
    // which the loop over all pixels would show.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {INT_MIN, INT_MAX}, {INT_MAX, 0}}) {
        p.plot(x, y, Ink);
        EXPECT_EQ(p.point(x, y), 0u);
    }
    for (const Colour c : tk::ImageSurface(image)->pixels)
        EXPECT_EQ(c, Paper);
    tk::FreeImage(image);
}

TEST(PainterOutput, AnEmptyOutputMakesAnInertPainter) {
    // No image has this handle, so the output is empty. Drawing calls must then do nothing and
    // queries return neutral values.
    tk::Painter p(tk::ImageOutput(987654321));
    EXPECT_FALSE(p.valid());
    EXPECT_EQ(p.outputWidth(), 0);
    EXPECT_EQ(p.outputHeight(), 0);
    p.box(0, 0, 10, 10, Ink);
    p.line(0, 0, 10, 10, Ink);
    p.plot(0, 0, Ink);
    // text returns the x position after the text; with nothing drawn that is the start, 5.
    EXPECT_EQ(p.text(5, 0, "Kiv", Ink), 5);
    p.rotatedText(5, 5, "Kiv", -90, Ink);
    EXPECT_EQ(p.textWidth("Kiv"), 0);
    EXPECT_EQ(p.point(0, 0), 0u);
}

TEST(PainterOutput, ASurfaceWhosePixelsDoNotMatchItsSizeMakesAnInertPainter) {
    auto surface = std::make_shared<tk::Surface>(4, 4, Paper, false);
    // The pixel buffer was made for 4 x 4 = 16 pixels, while the surface now claims 400 x 4 =
    // 1600. Trusting the size would let the box write far past the buffer, so the painter has to
    // compare the two and refuse.
    surface->width = 400;
    tk::Painter p(tk::Output{surface});
    EXPECT_FALSE(p.valid());
    p.box(0, 0, 400, 4, Ink);
    for (const Colour c : surface->pixels)
        EXPECT_EQ(c, Paper);
}

TEST(PainterOutput, ThePainterKeepsAFreedImageAlive) {
    const tk::Image image = FilledImage(2, 2, Paper);
    tk::Painter p(tk::ImageOutput(image));
    // Freeing gives up the handle, but the painter still shares the surface, so drawing and
    // reading go on through the painter.
    tk::FreeImage(image);
    p.box(0, 0, 2, 2, Ink);
    EXPECT_EQ(p.point(1, 1), Ink);
    EXPECT_EQ(p.outputWidth(), 2);
}

struct GradientCase {
    const char* name;
    std::vector<std::pair<float, Colour>> stops;
    // Use multiples of 1/8: the test turns the position into a pixel by truncating position * 8.
    double position;
    Colour expected;
};

TEST(PainterGradient, BoxesTakeTheColourOfTheirPositionOnTheAxis) {
    constexpr Colour red = Rgba(255, 0, 0, 255), clear = Rgba(0, 0, 0, 0);
    constexpr Colour blue = Rgba(0, 0, 200, 100);
    // Channels and alpha are interpolated separately, without premultiplying. "between stops" is
    // half-way: 127.5 becomes 128, 200 becomes 100, and alpha 177.5 becomes 178. "quarter way" is
    // 0.125 / 0.5 = 1/4, so 63.75 becomes 64. A position of -3 counts as 0, and a second stop at
    // the same position replaces the first.
    const GradientCase cases[] = {
        {"default start", {}, 0.0, Rgba(0, 0, 0, 255)},
        {"default end", {}, 1.0, Rgba(255, 255, 255, 255)},
        {"default middle", {}, 0.5, Rgba(128, 128, 128, 255)},  // 127.5 to even
        {"at a stop", {{0.25f, red}}, 0.25, red},
        {"between stops", {{0.25f, red}, {0.75f, blue}}, 0.5, Rgba(128, 0, 100, 178)},
        {"quarter way", {{0.0f, clear}, {0.5f, red}}, 0.125, Rgba(64, 0, 0, 64)},
        {"a stop replaced", {{0.5f, red}, {0.5f, blue}}, 0.5, blue},
        {"clamped stop", {{-3.0f, red}}, 0.0, red},
    };
    // Pixel x has its centre at x + 0.5, so the axis from 0.5 to 8.5 puts pixel x at x / 8.
    for (const GradientCase& c : cases) {
        SCOPED_TRACE(c.name);
        const tk::Image image = tk::CreateImage(9, 2);
        tk::Painter q(tk::ImageOutput(image));
        q.setMode(tk::DrawGradient);
        q.linearGradient(0.5f, 0, 8.5f, 0);
        for (const auto& [position, colour] : c.stops)
            q.gradientColour(position, colour);
        // Gradient mode takes its colours from the stops, so Ink must not show. Blending is off,
        // which is why the gradient's alpha is stored as it is.
        q.box(0, 0, 9, 2, Ink);
        const int x = static_cast<int>(c.position * 8);
        EXPECT_EQ(q.point(x, 0), c.expected);
        EXPECT_EQ(q.point(x, 1), c.expected);
        tk::FreeImage(image);
    }
}

TEST(PainterGradient, PositionsBeyondTheEndsTakeTheEndColoursAndStopsReset) {
    const tk::Image image = tk::CreateImage(20, 1);
    tk::Painter p(tk::ImageOutput(image));
    p.setMode(tk::DrawGradient);
    // The axis covers only the middle: pixel 0 has its centre at 0.5, before the start at 5, and
    // pixel 19 at 19.5, beyond the end at 15.
    p.linearGradient(5, 0, 15, 0);
    p.gradientColour(0.0f, Rgba(1, 2, 3, 4));
    p.gradientColour(1.0f, Rgba(5, 6, 7, 8));
    p.box(0, 0, 20, 1, Ink);
    EXPECT_EQ(p.point(0, 0), Rgba(1, 2, 3, 4));
    EXPECT_EQ(p.point(19, 0), Rgba(5, 6, 7, 8));
    // Resetting drops the two stops and brings back the black to white default; gradient mode
    // stays on, or Ink would appear.
    p.resetGradientColours();
    p.box(0, 0, 20, 1, Ink);
    EXPECT_EQ(p.point(0, 0), Rgba(0, 0, 0, 255));
    EXPECT_EQ(p.point(19, 0), Rgba(255, 255, 255, 255));
    tk::FreeImage(image);
}

TEST(PainterGradient, AVerticalAxisVariesDownTheBoxAndBlendsWithItsAlpha) {
    tk::Painter p(OpaqueOutput(3, 11, Rgba(255, 255, 255, 255)));
    p.setMode(tk::DrawGradient | tk::DrawAlphaBlend);
    // Row y has its centre at y + 0.5, so it lies at y / 10 on the axis. With the end alpha at 250
    // each row gets the whole number 25 * y: row 4 has alpha 100, and black over white leaves grey
    // 155.
    p.linearGradient(0, 0.5f, 0, 10.5f);
    p.gradientColour(0.0f, Rgba(0, 0, 0, 0));
    p.gradientColour(1.0f, Rgba(0, 0, 0, 250));
    p.box(0, 0, 3, 11, Ink);
    for (int y = 0; y <= 10; ++y) {
        const unsigned alpha = 25 * y;
        const unsigned grey = ExactMix(0, 255, alpha);
        EXPECT_EQ(p.point(0, y), Rgba(grey, grey, grey, 255)) << y;
        EXPECT_EQ(p.point(2, y), p.point(0, y));
    }
}

}  // namespace
