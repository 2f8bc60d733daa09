// The painter's clip rectangle: every kind of drawing changes only the pixels inside it, and
// those exactly as the same drawing without a clip.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/toolkit/drawing_support.h"
#include "toolkit/font.h"
#include "toolkit/image.h"
#include "toolkit/painter.h"

namespace {

using drawing_test::FilledImage;
using tk::Colour;
using tk::Rgba;

// Draws each kind of painter step on a patterned ground without a clip and again with various
// clips, and compares the surfaces pixel by pixel. Inside the clip the result must equal the
// unclipped drawing, outside it the untouched ground. Steps supplies the drawings and kClips the
// rectangles, while Drawn gives every run a fresh surface and painter so that no mode or clip
// carries over. A second test covers removing a clip and reading outside one.
constexpr int kWidth = 40;
constexpr int kHeight = 30;

struct DrawCase {
    const char* name;
    std::function<void(tk::Painter&)> draw;
};

struct ClipCase {
    const char* name;
    int x, y, width, height;
};

// A ground that differs from pixel to pixel, so that a step drawn in the wrong place shows.
void PaintGround(tk::Surface& surface) {
    // The factors keep the channels in range, at most 39 * 6 = 234 and 29 * 8 = 232; the product
    // of x and y can reach 1131 and is masked instead.
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x)
            surface.at(x, y) = Rgba(x * 6, y * 8, (x * y) & 0xFF, 255);
    }
}

class PainterClip : public ::testing::Test {
  protected:
    void SetUp() override {
        font = tk::LoadFont("Arial", 8);
        ASSERT_NE(font, 0);
        // A sprite with transparent and translucent pixels, drawn at its size and scaled.
        sprite = FilledImage(7, 5, Rgba(200, 30, 90, 255));
        const tk::SurfacePtr pixels = tk::ImageSurface(sprite);
        // The sprite starts opaque, and these three pixels make it mixed: one empty and two
        // translucent, which blend with the ground.
        pixels->at(0, 0) = 0;
        pixels->at(3, 2) = Rgba(0, 0, 255, 100);
        pixels->at(6, 4) = Rgba(255, 255, 0, 30);
    }
    void TearDown() override {
        tk::FreeImage(sprite);
        tk::FreeFont(font);
    }

    // The surface after `draw`, on the ground, with the clip set first when clip is given.
    tk::SurfacePtr Drawn(const DrawCase& step, const ClipCase* clip) const {
        // Shared with the painter, so the surface can be returned although the painter ends with
        // this function.
        auto surface = std::make_shared<tk::Surface>(kWidth, kHeight, 0, true);
        PaintGround(*surface);
        tk::Painter p(tk::Output{surface});
        p.setFont(font);
        // The mode a step starts from; steps that need another one set it themselves.
        p.setMode(tk::DrawAlphaBlend | tk::DrawTransparent);
        if (clip) p.setClip(clip->x, clip->y, clip->width, clip->height);
        step.draw(p);
        return surface;
    }

    std::vector<DrawCase> Steps() const {
        // A copy of the handle for the lambdas to capture, so that they do not hold on to the
        // fixture.
        const tk::Image image = sprite;
        return {
            {"opaque box", [](tk::Painter& p) { p.box(3, 4, 30, 20, Rgba(9, 9, 9, 255)); }},
            {"translucent box", [](tk::Painter& p) { p.box(-5, 2, 60, 9, Rgba(50, 0, 9, 99)); }},
            {"outlined box",
             [](tk::Painter& p) {
                 p.setMode(tk::DrawOutlined);
                 p.box(2, 3, 33, 22, Rgba(0, 255, 0, 255));
             }},
            {"gradient box",
             [](tk::Painter& p) {
                 // With the gradient mode the colour comes from the gradient, which is why box
                 // gets 0.
                 p.setMode(tk::DrawAlphaBlend | tk::DrawGradient);
                 p.linearGradient(0, 0, 40, 30);
                 p.gradientColour(0.5f, Rgba(255, 0, 0, 180));
                 p.box(0, 0, 40, 30, 0);
             }},
            {"straight line", [](tk::Painter& p) { p.line(1, 12, 38, 12, Rgba(1, 1, 1, 255)); }},
            {"slanted line", [](tk::Painter& p) { p.line(-4, -3, 45, 33, Rgba(0, 0, 0, 200)); }},
            {"plotted pixels",
             [](tk::Painter& p) {
                 // Follows a slope that stays on the surface: the last pixel is at 39, and 39 * 3
                 // / 4 is 29, the bottom row.
                 for (int i = 0; i < 40; i += 3)
                     p.plot(i, i * 3 / 4, Rgba(255, 255, 255, 255));
             }},
            {"text", [](tk::Painter& p) { p.text(1, 8, "Kiv clip Wg", Rgba(0, 0, 0, 255)); }},
            {"text on a box",
             [](tk::Painter& p) {
                 // Drops the transparent mode set by Drawn, so the text's background is filled and
                 // has to be clipped too.
                 p.setMode(tk::DrawPlain);
                 p.setBackColour(Rgba(240, 240, 0, 255));
                 p.text(-3, 10, "Boxed text", Rgba(0, 0, 90, 255));
             }},
            {"gradient text",
             [](tk::Painter& p) {
                 p.setMode(tk::DrawAlphaBlend | tk::DrawTransparent | tk::DrawGradient);
                 p.linearGradient(0, 0, 40, 0);
                 p.text(0, 12, "Gradient", 0);
             }},
            {"rotated text",
             [](tk::Painter& p) { p.rotatedText(20, 2, "Turned", -90, Rgba(90, 0, 0, 255)); }},
            {"image", [image](tk::Painter& p) { p.image(image, 10, 10); }},
            {"scaled image", [image](tk::Painter& p) { p.image(image, -2, 5, 37, 19); }},
        };
    }

    tk::Font font = 0;
    tk::Image sprite = 0;
};

// The clip partly outside spans -10 to 14 across and 20 to 59 down, of which 0 to 14 and 20 to 29
// lie on the surface. The empty one has no width but a height, and must stop all drawing instead
// of counting as no clip.
const ClipCase kClips[] = {
    {"a band across", 0, 9, kWidth, 8},
    {"a small inner box", 11, 7, 9, 6},
    {"partly outside the target", -10, 20, 25, 40},
    {"one pixel", 12, 12, 1, 1},
    {"empty", 5, 5, 0, 9},
};

TEST_F(PainterClip, EveryDrawingChangesOnlyTheClipAndThereAsWithoutIt) {
    auto ground = std::make_shared<tk::Surface>(kWidth, kHeight, 0, true);
    PaintGround(*ground);
    for (const DrawCase& step : Steps()) {
        const tk::SurfacePtr whole = Drawn(step, nullptr);
        // The step must draw something, or the case would show nothing.
        ASSERT_NE(whole->pixels, ground->pixels) << step.name;
        for (const ClipCase& clip : kClips) {
            const tk::SurfacePtr clipped = Drawn(step, &clip);
            int changed = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    // The right and bottom edges are exclusive: the small inner box covers columns
                    // 11 to 19 and rows 7 to 12.
                    const bool inside = x >= clip.x && x < clip.x + clip.width && y >= clip.y &&
                                        y < clip.y + clip.height;
                    const Colour expected = inside ? whole->at(x, y) : ground->at(x, y);
                    // Stops at the first wrong pixel, which names the place, instead of reporting
                    // up to 1200 of them.
                    ASSERT_EQ(clipped->at(x, y), expected)
                        << step.name << ", clip " << clip.name << ", at " << x << "," << y;
                    changed += clipped->at(x, y) != ground->at(x, y) ? 1 : 0;
                }
            }
            // Only the empty clip has a fixed count. With the others a step may miss the clip
            // altogether, so no minimum is asked for.
            if (std::string(clip.name) == "empty") {
                EXPECT_EQ(changed, 0) << step.name;
            }
        }
    }
}

TEST_F(PainterClip, ClearingTheClipDrawsEverywhereAgain) {
    auto surface = std::make_shared<tk::Surface>(kWidth, kHeight, Rgba(255, 255, 255, 255), true);
    tk::Painter p(tk::Output{surface});
    p.setClip(0, 0, 10, 10);
    p.box(0, 0, kWidth, kHeight, Rgba(0, 0, 0, 255));
    // The point lies outside the clip and must keep the surface's white, although the box covers
    // it.
    EXPECT_EQ(surface->at(20, 20), Rgba(255, 255, 255, 255));
    EXPECT_EQ(p.point(5, 5), Rgba(0, 0, 0, 255));
    // Reading is not clipped.
    EXPECT_EQ(p.point(20, 20), Rgba(255, 255, 255, 255));
    // The same painter goes on, so this shows that the clip can be lifted in the middle of a
    // drawing.
    p.clearClip();
    p.box(0, 0, kWidth, kHeight, Rgba(0, 0, 0, 255));
    EXPECT_EQ(surface->at(20, 20), Rgba(0, 0, 0, 255));
}

}  // namespace
