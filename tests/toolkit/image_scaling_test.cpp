// Images drawn scaled: stretched skin slices, nine-piece frames and shrunk icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "tests/toolkit/drawing_support.h"
#include "toolkit/image.h"
#include "toolkit/painter.h"

namespace {

using drawing_test::FilledImage;
using tk::Colour;
using tk::Rgba;

// The Painter is destroyed on return, before a caller reads the target's pixels.
void DrawScaled(tk::Image target, tk::Image image, int x, int y, int width, int height) {
    tk::Painter p(tk::ImageOutput(target));
    p.setMode(tk::DrawAlphaBlend);
    p.image(image, x, y, width, height);
}

// Blending onto the transparent target must pass colour and alpha through unchanged, even at alpha
// 1, where multiplying the channels by alpha in 8 bits and dividing again would lose the colour.
TEST(ImageScaling, AOnePixelSliceStretchesToABandOfExactlyItsColour) {
    const Colour slices[] = {Rgba(12, 34, 56, 255), Rgba(200, 10, 90, 73), Rgba(1, 2, 3, 1)};
    const int sizes[][2] = {{1, 21}, {300, 1}, {300, 21}, {7, 500}};
    for (const Colour slice : slices) {
        for (const auto& size : sizes) {
            const tk::Image piece = FilledImage(1, 1, slice);
            // The bands reach at most x = 305 and y = 509, so none is clipped, and the pixels
            // around them must stay 0.
            const tk::Image target = tk::CreateImage(320, 520);
            DrawScaled(target, piece, 5, 9, size[0], size[1]);
            const tk::Surface& t = *tk::ImageSurface(target);
            for (int y = 0; y < t.height; ++y) {
                for (int x = 0; x < t.width; ++x) {
                    const bool inBand = x >= 5 && x < 5 + size[0] && y >= 9 && y < 9 + size[1];
                    ASSERT_EQ(t.at(x, y), inBand ? slice : 0u)
                        << std::hex << slice << std::dec << " " << size[0] << "x" << size[1]
                        << " at " << x << "," << y;
                }
            }
            tk::FreeImage(piece);
            tk::FreeImage(target);
        }
    }
}

TEST(ImageScaling, AStretchedColumnKeepsEveryRowExactly) {
    // The header strip: one column of a vertical gradient, stretched sideways only.
    const tk::Image column = tk::CreateImage(1, 21);
    // Alpha falls from 255 in the first row to 235 in the last, and red and green fall with it, so
    // mixing two neighbouring rows would show. The height stays 21, which leaves no reason to mix
    // them.
    for (int y = 0; y < 21; ++y)
        tk::ImageSurface(column)->at(0, y) = Rgba(245 - y, 247 - y, 249, 255 - y);
    const tk::Image target = tk::CreateImage(100, 21);
    DrawScaled(target, column, 0, 0, 100, 21);
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 100; ++x) {
            ASSERT_EQ(tk::ImageSurface(target)->at(x, y), tk::ImageSurface(column)->at(0, y));
        }
    }
    tk::FreeImage(column);
    tk::FreeImage(target);
}

// A 34 x 25 frame of three concentric rings (the width of the frame pieces) around a fill.
Colour FrameColour(int distanceFromEdge) {
    const Colour rings[] = {Rgba(103, 103, 103, 0x49), Rgba(255, 255, 255, 0x20),
                            Rgba(40, 90, 200, 0x7D)};
    // Distances 0 to 2 pick a ring and anything deeper is fill. A negative distance would index
    // before the array, so callers ask only about points inside the frame.
    return distanceFromEdge < 3 ? rings[distanceFromEdge] : Rgba(255, 255, 255, 0x49);
}

// The nearest of the four edges decides, and a border pixel has distance 0. In a 34 x 25 frame the
// point (5, 23) gives min(5, 23, 28, 1) = 1, the second ring.
int DistanceFromEdge(int x, int y, int width, int height) {
    return std::min({x, y, width - 1 - x, height - 1 - y});
}

// A slice one pixel across takes a shortcut; the same slice two pixels across goes through the
// full resampling, and stretched to the same size it must give the same pixels, on an opaque
// and on a translucent target, stretched along either axis or both, and clipped.
TEST(ImageScaling, AOnePixelSliceDrawsExactlyAsTheFullResamplingWould) {
    struct Case {
        bool wide;  // the slice runs across (N x 1) instead of down (1 x N)
        int x, y, width, height;
        bool opaqueTarget;
    };
    // Lengths on both sides of 21 make the slice grow and shrink along its run: 24 stretches it,
    // 13 and 9 shrink it. The negative places clip its start: x = -5 with width 40 leaves columns
    // 0 to 34, and y = -4 with height 30 leaves rows 0 to 25.
    const Case cases[] = {
        {false, 3, 2, 37, 24, true}, {false, -5, 1, 40, 13, false}, {true, 2, 3, 24, 37, true},
        {true, 1, -4, 9, 30, false}, {false, 0, 0, 1, 35, true},    {true, 0, 0, 33, 1, false},
    };
    constexpr int kLength = 21;
    for (const Case& c : cases) {
        const int w = c.wide ? kLength : 1, h = c.wide ? 1 : kLength;
        const tk::Image slice = tk::CreateImage(w, h);
        // Two equal pixels side by side average to themselves, so doubling the slice changes the
        // way it is drawn but not the result to expect.
        const tk::Image doubled = tk::CreateImage(c.wide ? w : 2, c.wide ? 2 : h);
        for (int i = 0; i < kLength; ++i) {
            // Every alpha class: transparent, translucent and opaque pixels.
            const Colour colour = Rgba(10 * i, 250 - 7 * i, 3 * i, i % 3 == 0 ? 255 : 12 * i);
            tk::ImageSurface(slice)->at(c.wide ? i : 0, c.wide ? 0 : i) = colour;
            for (int k = 0; k < 2; ++k)
                tk::ImageSurface(doubled)->at(c.wide ? i : k, c.wide ? k : i) = colour;
        }
        // Each call draws on a fresh target, so the two results cannot blend into each other. The
        // caller frees the returned image.
        const auto draw = [&](tk::Image image) {
            const tk::Image target =
                FilledImage(48, 48, Rgba(90, 60, 30, c.opaqueTarget ? 255 : 100));
            // The flag is set to agree with the fill's alpha, 255 or 100.
            tk::ImageSurface(target)->opaque = c.opaqueTarget;
            DrawScaled(target, image, c.x, c.y, c.width, c.height);
            return target;
        };
        const tk::Image fast = draw(slice), full = draw(doubled);
        // Whole targets are compared, so a pixel that only one of the two ways paints outside the
        // clipped area fails as well.
        EXPECT_EQ(tk::ImageSurface(fast)->pixels, tk::ImageSurface(full)->pixels)
            << (c.wide ? "across" : "down") << " " << c.width << "x" << c.height << " at " << c.x
            << "," << c.y << (c.opaqueTarget ? " opaque" : " translucent");
        for (const tk::Image image : {slice, doubled, fast, full})
            tk::FreeImage(image);
    }
}

TEST(ImageScaling, NinePiecesOfAFrameMeetWithoutSeams) {
    constexpr int B = 3;
    const tk::Image frame = tk::CreateImage(34, 25);
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 34; ++x) {
            tk::ImageSurface(frame)->at(x, y) = FrameColour(DistanceFromEdge(x, y, 34, 25));
        }
    }
    // The centre is 34 - 2 * 3 by 25 - 2 * 3 pixels and lies wholly in the fill, so it is a single
    // colour at whatever size it is drawn.
    const tk::Image centre = tk::GrabImage(frame, B, B, 28, 19);
    // Along an edge the colour depends only on the distance from that edge, so a strip one pixel
    // long holds all of it and can be stretched to the length needed. Only the corners, where two
    // edges meet, are cut as full squares.
    const tk::Image left = tk::GrabImage(frame, 0, B, B, 1);
    const tk::Image top = tk::GrabImage(frame, B, 0, 1, B);
    const tk::Image right = tk::GrabImage(frame, 34 - B, B, B, 1);
    const tk::Image bottom = tk::GrabImage(frame, B, 25 - B, 1, B);
    const tk::Image topLeft = tk::GrabImage(frame, 0, 0, B, B);
    const tk::Image topRight = tk::GrabImage(frame, 34 - B, 0, B, B);
    const tk::Image bottomLeft = tk::GrabImage(frame, 0, 25 - B, B, B);
    const tk::Image bottomRight = tk::GrabImage(frame, 34 - B, 25 - B, B, B);

    // Both sides must be larger than 2 * B, or the middle pieces would have no area. The tightest
    // case, 9 x 7, leaves a centre of 3 x 1.
    const int sizes[][2] = {{34, 25}, {80, 20}, {9, 7}, {300, 64}, {20, 200}};
    for (const auto& [W, H] : sizes) {
        // Two spare pixels on every side show whether a piece spills over the frame.
        const tk::Image target = tk::CreateImage(W + 4, H + 4);
        {
            tk::Painter p(tk::ImageOutput(target));
            p.setMode(tk::DrawAlphaBlend);
            const int x0 = 2, y0 = 2, x1 = x0 + W, y1 = y0 + H;
            // The nine areas tile the frame without overlapping: at W = 80 the top strip covers x
            // 5 to 78 and the right corner starts at 79. Every colour is translucent, so a pixel
            // drawn twice would come out denser, and a gap would stay 0.
            p.image(centre, x0 + B, y0 + B, W - 2 * B, H - 2 * B);
            p.image(topLeft, x0, y0);
            p.image(bottomLeft, x0, y1 - B);
            p.image(topRight, x1 - B, y0);
            p.image(bottomRight, x1 - B, y1 - B);
            p.image(top, x0 + B, y0, W - 2 * B, B);
            p.image(bottom, x0 + B, y1 - B, W - 2 * B, B);
            p.image(left, x0, y0 + B, B, H - 2 * B);
            p.image(right, x1 - B, y0 + B, B, H - 2 * B);
        }
        const tk::Surface& t = *tk::ImageSurface(target);
        for (int y = 0; y < t.height; ++y) {
            for (int x = 0; x < t.width; ++x) {
                const bool inFrame = x >= 2 && y >= 2 && x < W + 2 && y < H + 2;
                // The expected colour comes from the ring rule at the target's size, not from the
                // pieces, so a piece cut or placed wrongly cannot hide its own error.
                const Colour expected =
                    inFrame ? FrameColour(DistanceFromEdge(x - 2, y - 2, W, H)) : 0u;
                ASSERT_EQ(t.at(x, y), expected) << W << "x" << H << " at " << x << "," << y;
            }
        }
        tk::FreeImage(target);
    }
    for (const tk::Image image :
         {frame, centre, left, top, right, bottom, topLeft, topRight, bottomLeft, bottomRight}) {
        tk::FreeImage(image);
    }
}

// The share of source pixel j in destination pixel i when n pixels shrink to m.
double Overlap(int i, int j, int n, int m) {
    // Destination pixel i covers the source from i * n / m to (i + 1) * n / m. With n = 48 and m =
    // 14 pixel 0 ends at about 3.43: source pixels 0 to 2 count fully, pixel 3 counts 0.43, and
    // for later ones the difference is negative and is cut to 0.
    const double lo = static_cast<double>(i) * n / m, hi = static_cast<double>(i + 1) * n / m;
    return std::max(0.0, std::min(hi, j + 1.0) - std::max(lo, static_cast<double>(j)));
}

TEST(ImageScaling, ShrinkingAveragesTheAreaInsteadOfPickingPixels) {
    // One-pixel black and white checks with a grey ramp: a point sample is far off the mean.
    constexpr int n = 48;
    const auto value = [](int x, int y) { return (x + y) % 2 ? 255u : static_cast<unsigned>(y); };
    const tk::Image checks = tk::CreateImage(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const unsigned v = value(x, y);
            tk::ImageSurface(checks)->at(x, y) = Rgba(v, v, v, 255);
        }
    }
    // 16 and 24 divide 48 evenly, into blocks of 3 and 2. The other sizes split source pixels
    // between neighbours, and 47 hardly shrinks at all.
    for (const int m : {14, 16, 24, 31, 40, 47}) {
        const tk::Image target = tk::CreateImage(m, m);
        DrawScaled(target, checks, 0, 0, m, m);
        const tk::Surface& t = *tk::ImageSurface(target);
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j < m; ++j) {
                double sum = 0;
                for (int y = 0; y < n; ++y) {
                    for (int x = 0; x < n; ++x) {
                        // Here i is the column and j the row, as in t.at(i, j) below. The share of
                        // a source pixel is the product of its shares along the two axes.
                        sum += Overlap(i, x, n, m) * Overlap(j, y, n, m) * value(x, y);
                    }
                }
                // Dividing by the covered area, (n / m) squared, turns the sum into a mean. At m =
                // 24 the first pixel covers the values 0, 255, 255 and 1, and 511 / 4 gives
                // 127.75.
                const double mean = sum * m * m / (n * n);
                const Colour c = t.at(i, j);
                ASSERT_EQ(tk::Alpha(c), 255u);
                // The mean is a fraction and the channel a whole number, so rounding alone can put
                // them half a step apart.
                ASSERT_NEAR(tk::Red(c), mean, 1.0) << m << " at " << i << "," << j;
                ASSERT_EQ(tk::Blue(c), tk::Red(c));
            }
        }
        tk::FreeImage(target);
    }
    tk::FreeImage(checks);
}

// Two pixels shrunk into one weigh half each: where their mean lies half-way between two
// values, a channel (and the alpha) rounds to the even one.
TEST(ImageScaling, HalfWayMeansRoundToEven) {
    struct Case {
        Colour left;
        Colour right;
        Colour expected;
    };
    // Rounding halves up would turn the first case into 2, 3 and 5, and rounding them down into 1,
    // 2 and 4, so only rounding to even gives 2, 2 and 4.
    const Case cases[] = {
        // Means 1.5, 2.5 and 4.5.
        {Rgba(1, 2, 4, 255), Rgba(2, 3, 5, 255), Rgba(2, 2, 4, 255)},
        // Alpha 254.5; the colour, the same in both, stays.
        {Rgba(10, 20, 30, 254), Rgba(10, 20, 30, 255), Rgba(10, 20, 30, 254)},
    };
    for (const Case& c : cases) {
        const tk::Image pair = tk::CreateImage(2, 1);
        tk::ImageSurface(pair)->at(0, 0) = c.left;
        tk::ImageSurface(pair)->at(1, 0) = c.right;
        // The new target is transparent, so blending leaves the averaged pixel as it is.
        const tk::Image target = tk::CreateImage(1, 1);
        DrawScaled(target, pair, 0, 0, 1, 1);
        EXPECT_EQ(tk::ImageSurface(target)->at(0, 0), c.expected)
            << std::hex << c.left << " " << c.right;
        tk::FreeImage(pair);
        tk::FreeImage(target);
    }
}

// This holds only if colours are weighed by their alpha. A plain mean of the two pixels would be a
// purple with red and blue near 128, whereas the weighted mean leaves the invisible red out.
TEST(ImageScaling, TransparentNeighboursNeitherDarkenNorTint) {
    // Opaque blue beside fully transparent red: every mixed pixel stays pure blue.
    const tk::Image pair = tk::CreateImage(2, 1);
    tk::ImageSurface(pair)->at(0, 0) = Rgba(0, 0, 255, 255);
    tk::ImageSurface(pair)->at(1, 0) = Rgba(255, 0, 0, 0);
    const struct { int width, height; } sizes[] = {{1, 1}, {7, 1}, {40, 3}};
    for (const auto& size : sizes) {
        const tk::Image target = tk::CreateImage(size.width, size.height);
        DrawScaled(target, pair, 0, 0, size.width, size.height);
        bool sawPartial = false;
        for (const Colour c : tk::ImageSurface(target)->pixels) {
            // A fully transparent pixel shows no colour, so its channels are not checked.
            if (tk::Alpha(c) == 0) continue;
            EXPECT_EQ(c & 0xFFFFFFu, Rgba(0, 0, 255, 0)) << std::hex << c;
            // At least one pixel has to mix the two sources, or the colour check above would have
            // tested nothing but solid blue.
            sawPartial = sawPartial || tk::Alpha(c) < 255;
        }
        EXPECT_TRUE(sawPartial) << size.width;
        tk::FreeImage(target);
    }
    const tk::Image one = tk::CreateImage(1, 1);
    DrawScaled(one, pair, 0, 0, 1, 1);
    // The alpha is the mean of 255 and 0, 127.5, which rounds to the even 128.
    EXPECT_EQ(tk::ImageSurface(one)->at(0, 0), Rgba(0, 0, 255, 128));
    tk::FreeImage(one);
    tk::FreeImage(pair);
}

TEST(ImageScaling, HugeAndEmptySizesAreClippedOrIgnored) {
    const tk::Image red = FilledImage(2, 2, Rgba(255, 0, 0, 255));
    const tk::Image target = tk::CreateImage(5, 4);
    // A width or height of zero or less draws nothing, even when the place is extreme as well.
    DrawScaled(target, red, 0, 0, 0, 3);
    DrawScaled(target, red, 0, 0, 3, -1);
    DrawScaled(target, red, INT_MIN, INT_MIN, INT_MIN, 5);
    for (const Colour c : tk::ImageSurface(target)->pixels)
        EXPECT_EQ(c, 0u);
    // The right edge is INT_MIN + INT_MAX = -1, so the area ends left of column 0. The next call
    // does the same above row 0. All draws share one target, so the checks for untouched pixels
    // must come before the draw that covers it.
    DrawScaled(target, red, INT_MIN, -1000, INT_MAX, INT_MAX);
    DrawScaled(target, red, -1000, INT_MIN, INT_MAX, INT_MAX);
    for (const Colour c : tk::ImageSurface(target)->pixels)
        EXPECT_EQ(c, 0u);
    // This area begins outside the target and ends far beyond it, so clipping leaves exactly the 5
    // x 4 pixels. The source is one plain colour, so whichever part of it lands there is red.
    DrawScaled(target, red, -1000, -1000, INT_MAX, INT_MAX);
    for (const Colour c : tk::ImageSurface(target)->pixels)
        EXPECT_EQ(c, Rgba(255, 0, 0, 255));
    tk::FreeImage(red);
    tk::FreeImage(target);
}

}  // namespace
