// Text on a surface at scale 2: rasterised at the device size, laid out by the logical measure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "tests/toolkit/drawing_support.h"
#include "toolkit/draw/device_scale.h"
#include "toolkit/font.h"
#include "toolkit/painter.h"

namespace {

using drawing_test::Bounds;
using drawing_test::BoundsWhere;
using tk::Colour;
using tk::Rgba;

// Inked compares with this exact value, so a pixel that differs from it even slightly counts as
// drawn.
constexpr Colour Paper = Rgba(255, 255, 255, 255);
constexpr Colour Black = Rgba(0, 0, 0, 255);
// Differs from Paper, so a filled background box shows up as changed pixels even where no glyph
// covers it.
constexpr Colour Back = Rgba(255, 240, 200, 255);
constexpr std::string_view Sample = "Hillbilly Ij|l 42";

// The width and height are logical. The pixel buffer gets the device size, so 150 by 20 at scale 2
// has 300 by 40 pixels. The constructor takes only that size, so the scale has to be set
// afterwards, before a Painter draws on the surface.
tk::SurfacePtr Canvas(int width, int height, double scale) {
    auto surface =
        std::make_shared<tk::Surface>(tk::detail::DeviceLength(width, scale),
                                      tk::detail::DeviceLength(height, scale), Paper, true);
    surface->scale = scale;
    return surface;
}

bool Inked(Colour c) {
    return c != Paper;
}

class ScaledText : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tests share this one logical size at every scale; no font is loaded at a doubled
        // size for scale 2.
        font = tk::LoadFont("Arial", 8);
        ASSERT_NE(font, 0);
    }
    void TearDown() override { tk::FreeFont(font); }

    // The text at (x, y) in `mode`; returns what text() returned.
    int draw(const tk::SurfacePtr& surface, int x, int y, unsigned mode = tk::DrawTransparent,
             std::string_view text = Sample) {
        tk::Painter p(tk::Output{surface});
        p.setFont(font);
        p.setMode(mode);
        p.setBackColour(Back);
        return p.text(x, y, text, Black);
    }

    tk::Font font = 0;
};

TEST_F(ScaledText, MeasuresAreThoseOfScaleOne) {
    const tk::SurfacePtr one = Canvas(150, 20, 1.0), two = Canvas(150, 20, 2.0);
    tk::Painter p1(tk::Output{one}), p2(tk::Output{two});
    p1.setFont(font);
    p2.setFont(font);
    // Widths, heights and the value text() returns are logical units, so they are compared for
    // equality, without a factor of 2.
    EXPECT_EQ(p2.textWidth(Sample), p1.textWidth(Sample));
    EXPECT_EQ(p2.textHeight(Sample), p1.textHeight(Sample));
    EXPECT_EQ(p2.text(7, 3, Sample, Black), p1.text(7, 3, Sample, Black));
}

TEST_F(ScaledText, TheGlyphsAreTwiceTheSizeInThePlaceOfTheLogicalOnes) {
    const tk::SurfacePtr one = Canvas(150, 20, 1.0), two = Canvas(150, 20, 2.0);
    draw(one, 5, 3);
    draw(two, 5, 3);
    const Bounds a = BoundsWhere(*one, Inked), b = BoundsWhere(*two, Inked);
    ASSERT_FALSE(a.empty());
    // Logical pixel n covers device pixels 2n and 2n + 1. A first inked column of 5 should
    // therefore become 10, while a last inked column of 100 should become 201, hence the + 1 on
    // the right and bottom edges. The tolerances leave room for glyphs rasterised afresh at the
    // larger size.
    EXPECT_NEAR(b.left, 2 * a.left, 2);
    EXPECT_NEAR(b.right, 2 * a.right + 1, 3);
    EXPECT_NEAR(b.top, 2 * a.top, 2);
    EXPECT_NEAR(b.bottom, 2 * a.bottom + 1, 3);
}

// The widest run of colours between paper and ink that goes from paper to full ink along a
// row: the edge of a stem, as a row crosses it (the text has only upright stems and flat bars).
int WidestStemEdge(const tk::Surface& s) {
    int widest = 0;
    for (int y = 0; y < s.height; ++y) {
        int x = 0;
        while (x < s.width) {
            if (s.at(x, y) == Paper || s.at(x, y) == Black) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < s.width && s.at(x, y) != Paper && s.at(x, y) != Black)
                ++x;
            // Beyond either end of the row counts as paper.
            const Colour before = start > 0 ? s.at(start - 1, y) : Paper;
            const Colour after = x < s.width ? s.at(x, y) : Paper;
            // Only a run with different colours on its two sides is an edge. Paper, grey, grey,
            // black counts as 2, whereas paper, grey, paper is a faint stroke without full ink and
            // is ignored.
            if (before != after) widest = std::max(widest, x - start);
        }
    }
    return widest;
}

TEST_F(ScaledText, StemsStayAsSharpAsAtScaleOne) {
    const tk::SurfacePtr one = Canvas(150, 20, 1.0), two = Canvas(150, 20, 2.0);
    constexpr std::string_view stems = "HIl|lIH";
    draw(one, 5, 3, tk::DrawTransparent, stems);
    draw(two, 5, 3, tk::DrawTransparent, stems);
    EXPECT_LE(WidestStemEdge(*two), 2);
    EXPECT_LE(WidestStemEdge(*two), std::max(2, WidestStemEdge(*one)));
}

TEST_F(ScaledText, TheFrameAtTwoAveragedByTwoIsCloseToTheFrameAtOne) {
    const tk::SurfacePtr one = Canvas(150, 20, 1.0), two = Canvas(150, 20, 2.0);
    draw(one, 5, 3);
    draw(two, 5, 3);
    long total = 0, inkOne = 0, inkTwo = 0;
    for (int y = 0; y < one->height; ++y) {
        for (int x = 0; x < one->width; ++x) {
            // Darkness is 255 minus red: 0 for paper and 255 for full ink. Four device pixels make
            // up one logical pixel, and adding 2 before dividing by 4 rounds to the nearest value,
            // so a sum of 510 gives 128.
            int sum = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx)
                    sum += 255 - static_cast<int>(tk::Red(two->at(2 * x + dx, 2 * y + dy)));
            }
            const int averaged = (sum + 2) / 4;
            const int single = 255 - static_cast<int>(tk::Red(one->at(x, y)));
            total += std::abs(averaged - single);
            inkOne += single;
            inkTwo += averaged;
        }
    }
    // As much ink, in nearly the same places: the differences are the glyph shapes' own.
    EXPECT_NEAR(static_cast<double>(inkTwo), static_cast<double>(inkOne), inkOne * 0.2);
    // Ink that moves to another pixel counts twice in the total, once where it is missing and once
    // where it is extra. Text drawn entirely beside its proper place would reach about twice
    // inkOne, far above this limit.
    EXPECT_LT(static_cast<double>(total), inkOne * 0.6);
}

TEST_F(ScaledText, TheBackgroundBoxCoversTheSnappedLineBox) {
    // At fractional scales a logical edge can fall inside a device pixel: 3 times 1.25 is 3.75.
    // The expected box therefore takes its edges from DeviceEdge.
    for (const double scale : {1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        const tk::SurfacePtr surface = Canvas(150, 20, scale);
        const int end = draw(surface, 3, 1, tk::DrawPlain);
        const int height = tk::TextHeight(font, Sample);
        const auto edge = [scale](int v) { return tk::detail::DeviceEdge(v, scale); };
        for (int y = 0; y < surface->height; ++y) {
            for (int x = 0; x < surface->width; ++x) {
                // The box is half open and ends at the logical x that text() returned. Its height
                // is the logical text height, and both corners are snapped as positions, not as a
                // snapped origin plus a scaled size.
                const bool inside =
                    x >= edge(3) && x < edge(end) && y >= edge(1) && y < edge(1 + height);
                ASSERT_EQ(surface->at(x, y) != Paper, inside) << x << "," << y;
            }
        }
    }
}

TEST_F(ScaledText, RotatedTextTurnsAboutTheMappedOrigin) {
    // The canvas is tall and narrow because the text runs vertically after the quarter turn.
    const tk::SurfacePtr one = Canvas(40, 150, 1.0), two = Canvas(40, 150, 2.0);
    for (const auto& surface : {one, two}) {
        tk::Painter p(tk::Output{surface});
        p.setFont(font);
        p.setMode(tk::DrawTransparent);
        p.rotatedText(30, 5, Sample, -90, Black);
    }
    const Bounds a = BoundsWhere(*one, Inked), b = BoundsWhere(*two, Inked);
    ASSERT_FALSE(a.empty());
    EXPECT_NEAR(b.left, 2 * a.left, 3);
    EXPECT_NEAR(b.right, 2 * a.right + 1, 3);
    EXPECT_NEAR(b.top, 2 * a.top, 3);
    EXPECT_NEAR(b.bottom, 2 * a.bottom + 1, 3);
}

}  // namespace
