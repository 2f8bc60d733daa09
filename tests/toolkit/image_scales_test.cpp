// Images with drawings at other scales: attaching them, cutting sprites from a sheet that has
// them, and which picture a painter on a scaled surface draws.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/toolkit/drawing_support.h"
#include "toolkit/draw/device_scale.h"
#include "toolkit/image.h"
#include "toolkit/painter.h"

namespace {

using tk::Colour;
using tk::Rgba;
using tk::detail::DeviceEdge;

constexpr Colour Paper = Rgba(250, 250, 250, 255);

// Each pixel its own opaque colour, so that a pixel out of place or resampled shows.
tk::Image Pattern(int width, int height, unsigned seed) {
    const tk::Image image = tk::CreateImage(width, height);
    tk::Surface& s = *tk::ImageSurface(image);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            s.at(x, y) =
                Rgba((x * 37 + seed) & 0xFF, (y * 53 + seed * 7) & 0xFF, (x ^ y) * 11, 255);
    }
    return image;
}

tk::SurfacePtr Canvas(int width, int height, double scale) {
    auto surface =
        std::make_shared<tk::Surface>(tk::detail::DeviceLength(width, scale),
                                      tk::detail::DeviceLength(height, scale), Paper, true);
    surface->scale = scale;
    return surface;
}

// The target holds `picture` pixel for pixel with its top-left at (x, y).
void ExpectPictureAt(const tk::Surface& target, const tk::Surface& picture, int x, int y) {
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px)
            ASSERT_EQ(target.at(x + px, y + py), picture.at(px, py)) << px << "," << py;
    }
}

TEST(ImageScales, AttachingRefusesWhatDoesNotFit) {
    const tk::Image image = Pattern(10, 7, 1);
    struct Case {
        const char* name;
        double scale;
        int width, height;
    };
    const Case refused[] = {
        {"one pixel too narrow", 2.0, 19, 14},  {"one pixel too high", 2.0, 20, 15},
        {"size of another scale", 1.5, 20, 14}, {"scale 1", 1.0, 10, 7},
        {"scale not allowed", 1.1, 11, 8},      {"scale not a number", std::nan(""), 10, 7},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const tk::Image drawing = Pattern(c.width, c.height, 2);
        EXPECT_FALSE(tk::AddImageScale(image, c.scale, drawing));
        EXPECT_TRUE(tk::IsImage(drawing));  // still the caller's
        tk::FreeImage(drawing);
    }
    EXPECT_FALSE(tk::AddImageScale(image, 2.0, image));
    EXPECT_FALSE(tk::AddImageScale(image, 2.0, 0));
    const tk::Image fits = Pattern(DeviceEdge(10, 1.5), DeviceEdge(7, 1.5), 3);
    EXPECT_FALSE(tk::AddImageScale(0, 1.5, fits));
    EXPECT_TRUE(tk::AddImageScale(image, 1.5, fits));
    EXPECT_FALSE(tk::IsImage(fits));  // the image owns it now
    // An image that carries drawings cannot become another's drawing.
    const tk::Image bigger = Pattern(20, 14, 4);
    const tk::Image twice = Pattern(40, 28, 5);
    ASSERT_TRUE(tk::AddImageScale(bigger, 2.0, twice));
    EXPECT_FALSE(tk::AddImageScale(image, 2.0, bigger));
    tk::FreeImage(bigger);
    tk::FreeImage(image);
}

TEST(ImageScales, APainterDrawsTheDrawingOfItsScalePixelForPixel) {
    const tk::Image image = Pattern(6, 5, 1);
    const tk::Image drawing = Pattern(12, 10, 9);
    const tk::Surface expected = *tk::ImageSurface(drawing);
    ASSERT_TRUE(tk::AddImageScale(image, 2.0, drawing));
    const tk::SurfacePtr target = Canvas(20, 20, 2.0);
    {
        tk::Painter p(tk::Output{target});
        p.image(image, 3, 4);
    }
    ExpectPictureAt(*target, expected, 6, 8);
    // On an image at scale 1 the image itself is drawn.
    const tk::Image plain = drawing_test::FilledImage(20, 20, Paper);
    {
        tk::Painter p(tk::ImageOutput(plain));
        p.image(image, 3, 4);
    }
    ExpectPictureAt(*tk::ImageSurface(plain), *tk::ImageSurface(image), 3, 4);
    tk::FreeImage(plain);
    tk::FreeImage(image);
}

TEST(ImageScales, WithoutADrawingTheImageIsResampledOntoItsSnappedArea) {
    const Colour red = Rgba(220, 10, 10, 255);
    for (const double scale : {1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        const tk::Image image = drawing_test::FilledImage(5, 3, red);
        const tk::SurfacePtr target = Canvas(12, 9, scale);
        {
            tk::Painter p(tk::Output{target});
            p.image(image, 1, 2);
        }
        // A plain colour resampled stays that colour, over exactly the snapped area.
        for (int y = 0; y < target->height; ++y) {
            for (int x = 0; x < target->width; ++x) {
                const bool inside = x >= DeviceEdge(1, scale) && x < DeviceEdge(6, scale) &&
                                    y >= DeviceEdge(2, scale) && y < DeviceEdge(5, scale);
                ASSERT_EQ(target->at(x, y), inside ? red : Paper) << x << "," << y;
            }
        }
        tk::FreeImage(image);
    }
}

TEST(ImageScales, GrabbingCutsTheSameAreaFromEveryDrawing) {
    const tk::Image sheet = Pattern(10, 10, 1);
    const tk::Image atTwo = Pattern(20, 20, 2);
    const tk::Image atOneAndAHalf = Pattern(15, 15, 3);
    const tk::Surface two = *tk::ImageSurface(atTwo);
    const tk::Surface oneAndAHalf = *tk::ImageSurface(atOneAndAHalf);
    ASSERT_TRUE(tk::AddImageScale(sheet, 2.0, atTwo));
    ASSERT_TRUE(tk::AddImageScale(sheet, 1.5, atOneAndAHalf));
    const tk::Image sprite = tk::GrabImage(sheet, 3, 1, 5, 4);
    tk::FreeImage(sheet);  // the sprite keeps its own pixels
    ASSERT_TRUE(tk::IsImage(sprite));
    struct Case {
        double scale;
        const tk::Surface& drawing;
    };
    for (const Case& c : {Case{2.0, two}, Case{1.5, oneAndAHalf}}) {
        SCOPED_TRACE(c.scale);
        const tk::SurfacePtr target = Canvas(10, 10, c.scale);
        {
            tk::Painter p(tk::Output{target});
            p.image(sprite, 0, 0);
        }
        const int64_t x0 = DeviceEdge(3, c.scale), x1 = DeviceEdge(8, c.scale);
        const int64_t y0 = DeviceEdge(1, c.scale), y1 = DeviceEdge(5, c.scale);
        for (int64_t y = y0; y < y1; ++y) {
            for (int64_t x = x0; x < x1; ++x) {
                ASSERT_EQ(target->at(static_cast<int>(x - x0), static_cast<int>(y - y0)),
                          c.drawing.at(static_cast<int>(x), static_cast<int>(y)))
                    << x << "," << y;
            }
        }
        EXPECT_EQ(target->at(static_cast<int>(x1 - x0), 0), Paper);
    }
    tk::FreeImage(sprite);
}

TEST(ImageScales, ScaledDrawsTakeTheSmallestDrawingThatIsLargeEnough) {
    const tk::Image image = Pattern(4, 4, 1);
    const tk::Image atTwo = Pattern(8, 8, 2);
    const tk::Image atThree = Pattern(12, 12, 3);
    const tk::Surface two = *tk::ImageSurface(atTwo);
    const tk::Surface three = *tk::ImageSurface(atThree);
    ASSERT_TRUE(tk::AddImageScale(image, 3.0, atThree));
    ASSERT_TRUE(tk::AddImageScale(image, 2.0, atTwo));
    // Eight logical pixels at scale 1 need twice the image: the drawing at 2, pixel for pixel.
    const tk::Image plain = drawing_test::FilledImage(12, 12, Paper);
    {
        tk::Painter p(tk::ImageOutput(plain));
        p.image(image, 1, 1, 8, 8);
    }
    ExpectPictureAt(*tk::ImageSurface(plain), two, 1, 1);
    // Six logical pixels at scale 2 need three times: the drawing at 3.
    const tk::SurfacePtr target = Canvas(8, 8, 2.0);
    {
        tk::Painter p(tk::Output{target});
        p.image(image, 0, 0, 6, 6);
    }
    ExpectPictureAt(*target, three, 0, 0);
    tk::FreeImage(plain);
    tk::FreeImage(image);
}

// A skin's slice, three pixels across, stretched along its length at scale 2: the drawing at 2
// gives its columns as they are; the one at 3 would be resampled across.
TEST(ImageScales, ASliceStretchedAlongItsLengthTakesTheDrawingOfThePaintersScale) {
    const auto slice = [](int width, int height) {
        const tk::Image image = tk::CreateImage(width, height);
        tk::Surface& s = *tk::ImageSurface(image);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                s.at(x, y) = Rgba(40 * x + 10, 200 - 30 * x, 90, 255);
        }
        return image;
    };
    const tk::Image image = slice(3, 1);
    const tk::Image atTwo = slice(6, 2);
    const tk::Surface two = *tk::ImageSurface(atTwo);
    ASSERT_TRUE(tk::AddImageScale(image, 2.0, atTwo));
    ASSERT_TRUE(tk::AddImageScale(image, 3.0, slice(9, 3)));
    const tk::SurfacePtr target = Canvas(5, 30, 2.0);
    {
        tk::Painter p(tk::Output{target});
        p.image(image, 1, 2, 3, 25);
    }
    for (int y = DeviceEdge(2, 2.0); y < DeviceEdge(27, 2.0); ++y) {
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(target->at(DeviceEdge(1, 2.0) + x, y), two.at(x, 0)) << x << "," << y;
    }
    tk::FreeImage(image);
}

}  // namespace
