// The image registry: handles, creation, cutting and images drawn at their own size.
#include "toolkit/image.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "tests/toolkit/drawing_support.h"
#include "toolkit/painter.h"

namespace {

using drawing_test::FilledImage;
using tk::Colour;
using tk::Rgba;

// The set outlives the three rounds, so a handle freed in one round and given out again in a later
// one fails the insert. A freed handle has to stay dead, or a caller still holding it would reach
// someone else's image.
TEST(ImageHandles, AreNeverZeroAndNeverReused) {
    std::set<tk::Image> seen;
    for (int round = 0; round < 3; ++round) {
        const tk::Image a = tk::CreateImage(2, 2);
        const tk::Image b = tk::CreateImage(1, 1);
        for (const tk::Image image : {a, b}) {
            EXPECT_NE(image, 0);
            EXPECT_TRUE(seen.insert(image).second) << image;
            EXPECT_TRUE(tk::IsImage(image));
        }
        tk::FreeImage(a);
        tk::FreeImage(a);  // twice is harmless
        EXPECT_FALSE(tk::IsImage(a));
        EXPECT_TRUE(tk::IsImage(b));
        // In the middle round b dies here, so the FreeImage(b) below acts on a dead handle. The
        // third round then shows that creation still works and that the numbering has not started
        // over.
        if (round == 1) tk::detail::ReleaseAllImages();
        EXPECT_EQ(tk::IsImage(b), round != 1);
        tk::FreeImage(b);
    }
    EXPECT_FALSE(tk::IsImage(0));
    EXPECT_EQ(tk::ImageWidth(0), 0);
    EXPECT_EQ(tk::ImageSurface(0), nullptr);
}

TEST(ImageCreate, GivesFullyTransparentImagesWithinTheLimits) {
    const tk::Image image = tk::CreateImage(7, 3);
    ASSERT_NE(image, 0);
    EXPECT_EQ(tk::ImageWidth(image), 7);
    EXPECT_EQ(tk::ImageHeight(image), 3);
    const tk::SurfacePtr surface = tk::ImageSurface(image);
    EXPECT_FALSE(surface->opaque);
    for (const Colour c : surface->pixels)
        EXPECT_EQ(c, 0u);
    tk::FreeImage(image);

    // Two negative sides multiply to a positive number, so each side has to be checked by itself.
    // In the last row both sides are within the limit, so what refuses it is a bound on the two
    // together.
    const int refused[][2] = {{0, 5},
                              {5, 0},
                              {-1, 5},
                              {INT_MIN, INT_MIN},
                              {tk::MaxImageSide + 1, 1},
                              {1, tk::MaxImageSide + 1},
                              {tk::MaxImageSide, tk::MaxImageSide}};
    for (const auto& size : refused) {
        EXPECT_EQ(tk::CreateImage(size[0], size[1]), 0) << size[0] << " x " << size[1];
    }
}

struct GrabCase {
    const char* name;
    int x, y, width, height;
};

TEST(ImageGrab, CopiesTheAreaExactlyAndLeavesTheOutsideTransparent) {
    // A source whose every pixel differs, alpha included.
    const tk::Image source = tk::CreateImage(6, 5);
    tk::Surface& s = *tk::ImageSurface(source);
    for (int y = 0; y < 5; ++y) {
        // The channels stay within 0 to 255: the last pixel (5, 4) gets red 200, green 200 and
        // alpha 254. Pixel (0, 0) has alpha 0 but blue 7, which a grab that blended instead of
        // copying would lose.
        for (int x = 0; x < 6; ++x)
            s.at(x, y) = Rgba(x * 40, y * 50, 7, x * 50 + y);
    }
    const GrabCase cases[] = {
        {"inside", 1, 2, 3, 2},
        {"all", 0, 0, 6, 5},
        {"over the top left", -2, -1, 4, 3},
        {"over the bottom right", 4, 3, 5, 5},
        {"around", -3, -3, 12, 11},
        {"outside", 10, 10, 2, 2},
        {"far outside", INT_MIN, INT_MAX - 1, 3, 1},
    };
    for (const GrabCase& c : cases) {
        SCOPED_TRACE(c.name);
        const tk::Image cut = tk::GrabImage(source, c.x, c.y, c.width, c.height);
        ASSERT_NE(cut, 0);
        ASSERT_EQ(tk::ImageWidth(cut), c.width);
        ASSERT_EQ(tk::ImageHeight(cut), c.height);
        const tk::Surface& out = *tk::ImageSurface(cut);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // Output column x shows source column c.x + x. With c.x at -2, columns 0 and 1
                // fall outside and must be 0, and column 2 is source column 0. The sums are 64-bit
                // so that a start near INT_MAX cannot wrap round.
                const int64_t sx = int64_t{c.x} + x, sy = int64_t{c.y} + y;
                const bool inside = sx >= 0 && sy >= 0 && sx < 6 && sy < 5;
                ASSERT_EQ(out.at(x, y),
                          inside ? s.at(static_cast<int>(sx), static_cast<int>(sy)) : 0u)
                    << x << "," << y;
            }
        }
        tk::FreeImage(cut);
    }
    EXPECT_EQ(tk::GrabImage(source, 0, 0, 0, 3), 0);
    EXPECT_EQ(tk::GrabImage(123456789, 0, 0, 1, 1), 0);
    tk::FreeImage(source);
}

TEST(ImageDraw, AtOwnSizeIsOverWithTheImagesAlphaInEveryMode) {
    const Colour pixels[] = {Rgba(255, 0, 0, 255), Rgba(0, 255, 0, 0), Rgba(0, 0, 255, 128)};
    const tk::Image image = tk::CreateImage(3, 1);
    for (int i = 0; i < 3; ++i)
        tk::ImageSurface(image)->at(i, 0) = pixels[i];
    for (const unsigned mode :
         {tk::DrawPlain, tk::DrawAlphaBlend, tk::DrawOutlined | tk::DrawGradient}) {
        const tk::Image target = FilledImage(5, 3, Rgba(255, 255, 255, 255));
        {
            tk::Painter p(tk::ImageOutput(target));
            p.setMode(mode);
            p.image(image, 1, 1);
            p.image(image, 1, 1, 3, 1);  // the scaled call at the same size is the same
            p.image(image, INT_MAX, INT_MIN);
        }
        const tk::Surface& t = *tk::ImageSurface(target);
        EXPECT_EQ(t.at(1, 1), Rgba(255, 0, 0, 255));
        EXPECT_EQ(t.at(2, 1), Rgba(255, 255, 255, 255));
        // White under half-transparent blue, twice over.
        const auto underBlue = [](unsigned v) { return (v * 127 + 127) / 255; };
        const unsigned twice = underBlue(underBlue(255));
        EXPECT_EQ(t.at(3, 1), Rgba(twice, twice, 255, 255)) << std::hex << t.at(3, 1);
        EXPECT_EQ(t.at(0, 0), Rgba(255, 255, 255, 255));
        tk::FreeImage(target);
    }
    tk::FreeImage(image);
}

// Shifting by one in place from left to right would copy pixel 0 into each later pixel in turn and
// leave red 0 everywhere. The expected reds are 0, 0, 60, 120: the old pixels moved right, with
// the 180 pushed off the edge.
TEST(ImageDraw, AnImageDrawnOntoItselfReadsItsOriginalPixels) {
    const tk::Image image = tk::CreateImage(4, 1);
    tk::Surface& s = *tk::ImageSurface(image);
    for (int i = 0; i < 4; ++i)
        s.at(i, 0) = Rgba(i * 60, 0, 0, 255);
    {
        tk::Painter p(tk::ImageOutput(image));
        p.image(image, 1, 0);
    }
    EXPECT_EQ(s.at(0, 0), Rgba(0, 0, 0, 255));
    EXPECT_EQ(s.at(1, 0), Rgba(0, 0, 0, 255));
    EXPECT_EQ(s.at(2, 0), Rgba(60, 0, 0, 255));
    EXPECT_EQ(s.at(3, 0), Rgba(120, 0, 0, 255));
    tk::FreeImage(image);
}

}  // namespace
