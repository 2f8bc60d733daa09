// The disabled look's blur against a plain reference written here from the rule: in place,
// columns outer and rows inner, integer weights 2r + 1 - |d| in both directions, one float
// norm, rounding halves to even.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "scrolling/scrollbar.h"
#include "tests/scrolling/scroll_test_support.h"
#include "toolkit/gadgets.h"
#include "toolkit/painter.h"
#include "toolkit/scale.h"

namespace scrolltest {
namespace {

// Pixels lie row by row, and there must be width * height of them, since at() checks no bounds.
struct Picture {
    int width, height;
    std::vector<tk::Colour> pixels;
    tk::Colour& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Takes its picture by value, so the caller's stays as the unblurred original. The radius must not
// be negative: the weights would then sum to 0, and the norm divides by that sum.
Picture ReferenceBlur(Picture p, int r) {
    // An empty side would make the upper bound of the clamps below -1, under their lower bound 0.
    if (p.width == 0 || p.height == 0) return p;
    const int w = p.width - 1;
    const int h = p.height - 1;
    float sum = 0.0f;
    // One sum for each direction, so the centre pixel counts twice. Radius 1 has the weights 2, 3,
    // 2 both ways, 14 in all; radius 0 has 1 and 1, which gives each pixel back unchanged.
    for (int d = -r; d <= r; ++d)
        sum += static_cast<float>(2 * r + 1 - std::abs(d));
    for (int d = -r; d <= r; ++d)
        sum += static_cast<float>(2 * r + 1 - std::abs(d));
    const float norm = 1.0f / sum;
    // The totals stay whole numbers until this single multiplication, so rounding happens once per
    // channel. At radius 1 a full channel totals 3570, and a fourteenth of that is 255 again.
    auto channel = [norm](long total) {
        return static_cast<unsigned>(std::nearbyint(static_cast<float>(total) * norm));
    };
    // Pixels to the left and above are already blurred when they are read; those to the right and
    // below are still the originals.
    for (int x = 0; x <= w; ++x) {
        for (int y = 0; y <= h; ++y) {
            long red = 0, green = 0, blue = 0;
            auto add = [&](int k, tk::Colour c) {
                red += k * static_cast<long>(tk::Red(c));
                green += k * static_cast<long>(tk::Green(c));
                blue += k * static_cast<long>(tk::Blue(c));
            };
            // Clamping repeats the border pixel: at x 0 with radius 2, the offsets -2, -1 and 0
            // all read column 0.
            for (int d = -r; d <= r; ++d)
                add(2 * r + 1 - std::abs(d), p.at(std::clamp(x + d, 0, w), y));
            for (int d = -r; d <= r; ++d)
                add(2 * r + 1 - std::abs(d), p.at(x, std::clamp(y + d, 0, h)));
            // Written only after both sums, so each of them sees the old centre pixel. Alpha is
            // not blurred but set to 255.
            p.at(x, y) = tk::Rgba(channel(red), channel(green), channel(blue), 255);
        }
    }
    return p;
}

class BlurTest : public ScrollTest {
  protected:
    tk::Gadget canvas(int width, int height) {
        return tk::CanvasGadget(tk::Any, 0, 0, width, height);
    }
    // The same seed gives the same picture on every run. Alpha is forced to 255 because the
    // reference writes 255, and random alpha would make even radius 0 differ.
    void fillRandom(tk::Gadget target, unsigned seed) {
        std::mt19937 random(seed);
        tk::Painter painter(tk::CanvasOutput(target));
        for (int y = 0; y < painter.outputHeight(); ++y) {
            for (int x = 0; x < painter.outputWidth(); ++x) {
                const auto c = static_cast<tk::Colour>(random());
                painter.plot(x, y, tk::WithAlpha(c, 255));
            }
        }
    }
    Picture picture(tk::Gadget target) {
        // The size is the gadget's, which fits the pixels while a unit is one pixel; the scale 2
        // test builds its picture from the surface instead.
        return {tk::GadgetWidth(target), tk::GadgetHeight(target), CanvasPixels(target)};
    }
};

TEST_F(BlurTest, MatchesTheReferenceForEveryRadius) {
    for (int radius : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "radius " << radius);
        const tk::Gadget target = canvas(23, 17);
        fillRandom(target, 7u + static_cast<unsigned>(radius));
        const Picture before = picture(target);
        ScrollBarBlur(target, radius);
        EXPECT_EQ(picture(target).pixels, ReferenceBlur(before, radius).pixels);
        // Checks radius 0 against the untouched picture as well, so that this case does not rest
        // on the reference alone.
        if (radius == 0) {
            EXPECT_EQ(picture(target).pixels, before.pixels);
        }
        tk::FreeGadget(target);
    }
}

// On a window at scale 2 the blur runs over the device pixels with twice the radius.
TEST_F(BlurTest, AtScaleTwoBlursTheDevicePixelsOverTwiceTheRadius) {
    // The scale must be set before the canvas is made; the width of 22 for 11 units shows that it
    // took effect.
    ASSERT_TRUE(tk::SetScale(window_, 2.0));
    const tk::Gadget target = canvas(11, 7);
    const tk::SurfacePtr surface = tk::CanvasOutput(target).surface;
    ASSERT_EQ(surface->width, 22);
    std::mt19937 random(5u);
    for (tk::Colour& c : surface->pixels)
        c = tk::WithAlpha(static_cast<tk::Colour>(random()), 255);
    const Picture before{surface->width, surface->height, surface->pixels};
    ScrollBarBlur(target, 1);
    EXPECT_EQ(tk::CanvasOutput(target).surface->pixels, ReferenceBlur(before, 2).pixels);
}

// Reads see what this run wrote: blurring a copy would give another picture.
TEST_F(BlurTest, WorksInPlaceAndTwiceBlursTwice) {
    const tk::Gadget target = canvas(12, 9);
    fillRandom(target, 99u);
    const Picture before = picture(target);
    ScrollBarBlur(target, 2);
    const Picture once = picture(target);
    ScrollBarBlur(target, 2);
    // Makes sure the second run changed something; otherwise a blur that ran only once could go
    // unnoticed.
    EXPECT_NE(picture(target).pixels, once.pixels);
    EXPECT_EQ(picture(target).pixels, ReferenceBlur(ReferenceBlur(before, 2), 2).pixels);
}

// Holds only if the weights times the norm come to 1 and border pixels are repeated. Radius 2
// weighs 3, 4, 5, 4, 3 both ways, 38 in all, so 200 totals 7600 and comes back as 200.
TEST_F(BlurTest, UniformStaysUniformUpToTheEdges) {
    const tk::Gadget target = canvas(9, 5);
    const tk::Colour colour = tk::Rgba(200, 17, 90, 255);
    {
        // The block ends the painter's life before the blur works on the canvas.
        tk::Painter painter(tk::CanvasOutput(target));
        painter.box(0, 0, 9, 5, colour);
    }
    ScrollBarBlur(target, 2);
    for (tk::Colour c : CanvasPixels(target))
        ASSERT_EQ(c, colour);
}

TEST_F(BlurTest, EmptyCanvasAndNegativeRadiusChangeNothing) {
    for (const auto& [w, h] : {std::pair{0, 5}, std::pair{5, 0}}) {
        const tk::Gadget target = canvas(w, h);
        ScrollBarBlur(target, 2);  // must not read outside an empty surface
        EXPECT_TRUE(CanvasPixels(target).empty());
    }
    const tk::Gadget target = canvas(6, 6);
    fillRandom(target, 3u);
    const Picture before = picture(target);
    // Compared with the picture before, since the reference cannot take a negative radius.
    ScrollBarBlur(target, -1);
    EXPECT_EQ(picture(target).pixels, before.pixels);
}

// Disabling repaints the bar and then blurs it once; a pass without a repaint blurs again.
TEST_F(BlurTest, ADisabledBarShowsItsPictureBlurred) {
    const tk::Gadget bar = makeBar(300, 10, 20, 300, 1000, 10);
    // A full repaint first, so that the picture kept here is the bar as drawn, ready to be blurred
    // by the reference.
    ScrollBarUpdate(bar, UpdateRedraw, 0);
    const Picture enabled = picture(bar);
    ScrollBarDisable(bar, 1);
    EXPECT_EQ(ScrollBarFromHandle(bar)->disabled, 1);
    const Picture blurred = ReferenceBlur(enabled, 2);
    EXPECT_EQ(picture(bar).pixels, blurred.pixels);
    // The quiet pass does not repaint, so the blur falls on the already blurred pixels, and the
    // expected picture is blurred twice.
    ScrollBarUpdate(bar, UpdateQuiet, 0);
    EXPECT_EQ(picture(bar).pixels, ReferenceBlur(blurred, 2).pixels);

    // A blur cannot be undone from its pixels, so equality here shows that enabling draws the bar
    // afresh.
    ScrollBarDisable(bar, 0);
    EXPECT_EQ(picture(bar).pixels, enabled.pixels);
}

}  // namespace
}  // namespace scrolltest
