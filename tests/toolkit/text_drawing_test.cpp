// Drawing text: placement, modes, colours, rotation, gradients, clipping and long texts.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "tests/toolkit/drawing_support.h"
#include "toolkit/font.h"
#include "toolkit/image.h"
#include "toolkit/painter.h"
#include "toolkit/text/font_face.h"
#include "toolkit/text/text_layout.h"
#include "toolkit/text/text_raster.h"

namespace {

using drawing_test::Bounds;
using drawing_test::InkBounds;
using tk::Colour;
using tk::Rgba;

constexpr Colour Black = Rgba(0, 0, 0, 255);

class TextDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        font = tk::LoadFont("Arial", 8);
        ASSERT_NE(font, 0);
        // The height of one line, which the tests use as the height of the text's box.
        height = tk::TextHeight(font, "");
    }
    void TearDown() override {
        for (const tk::Image image : images)
            tk::FreeImage(image);
        tk::FreeFont(font);
    }

    // A fully transparent image and a painter on it, in the test's font, without background.
    tk::Image NewImage(int width, int imageHeight) {
        // Remembered so that TearDown frees it, also when an assertion ends the test early.
        images.push_back(tk::CreateImage(width, imageHeight));
        return images.back();
    }
    // A painter used as PainterOn(image)->text(...) is destroyed at the end of that statement, so
    // its drawing is over before the pixels are read. A mode passed here replaces the default, so
    // callers repeat DrawTransparent to keep the background out.
    std::unique_ptr<tk::Painter> PainterOn(tk::Image image, unsigned mode = tk::DrawTransparent) {
        auto p = std::make_unique<tk::Painter>(tk::ImageOutput(image));
        p->setFont(font);
        p->setMode(mode);
        return p;
    }
    static const tk::Surface& Pixels(tk::Image image) { return *tk::ImageSurface(image); }

    tk::Font font = 0;
    int height = 0;
    std::vector<tk::Image> images;
};

TEST_F(TextDrawing, TheTopOfTheTextLiesAtY) {
    const tk::Image image = NewImage(120, 40);
    const int width = tk::TextWidth(font, "Kiv");
    // The call returns the x at which following text would start: the start plus the advance
    // width.
    EXPECT_EQ(PainterOn(image)->text(10, 12, "Kiv", Black), 10 + width);
    const Bounds ink = InkBounds(Pixels(image));
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.top, 12);               // nothing above y
    EXPECT_LE(ink.top, 12 + height / 3);  // capitals start within the first rows
    EXPECT_LT(ink.bottom, 12 + height);
    EXPECT_GE(ink.left, 9);
    EXPECT_LE(ink.right, 10 + width);
    // The capital K reaches down to the baseline at y + ascent.
    const int baseline = 12 + tk::detail::FindFontFace(font)->ascent();
    // Bounds name the last inked row, not the one after it, so the bottom is one less than the
    // baseline.
    EXPECT_EQ(ink.bottom, baseline - 1);
}

TEST_F(TextDrawing, PlainModeDrawsTheTextOverABoxInTheBackColour) {
    const auto surface = std::make_shared<tk::Surface>(100, 30, Rgba(255, 255, 255, 255), true);
    tk::Painter p(tk::Output{surface});
    p.setFont(font);
    p.setBackColour(Rgba(255, 0, 0, 255));
    const int end = p.text(5, 6, "Kiv", Black);
    // The box covers x from 5 up to but not including end, and y from 6 up to but not including 6
    // + height. Two points just inside are red; three just outside stay white.
    EXPECT_EQ(p.point(5, 6), Rgba(255, 0, 0, 255));
    EXPECT_EQ(p.point(end - 1, 6 + height - 1), Rgba(255, 0, 0, 255));
    EXPECT_EQ(p.point(end, 6), Rgba(255, 255, 255, 255));
    EXPECT_EQ(p.point(5, 5), Rgba(255, 255, 255, 255));
    EXPECT_EQ(p.point(5, 6 + height), Rgba(255, 255, 255, 255));
    // With DrawTransparent the background stays.
    p.setMode(tk::DrawTransparent);
    // Wipes the red left by the first text; otherwise point (5, 6) would be red whatever the new
    // mode does.
    p.box(0, 0, 100, 30, Rgba(255, 255, 255, 255));
    p.text(5, 6, "Kiv", Black);
    EXPECT_EQ(p.point(5, 6), Rgba(255, 255, 255, 255));
}

TEST_F(TextDrawing, InkTakesTheTextColourWithCoverageAsAlpha) {
    const struct {
        unsigned mode;
        Colour colour;
        unsigned maxAlpha;
    } cases[] = {
        {tk::DrawTransparent, Rgba(200, 30, 60, 255), 255},
        {tk::DrawTransparent | tk::DrawAlphaBlend, Rgba(200, 30, 60, 255), 255},
        {tk::DrawTransparent | tk::DrawAlphaBlend, Rgba(200, 30, 60, 100), 100},
    };
    for (const auto& c : cases) {
        const tk::Image image = NewImage(80, 20);
        PainterOn(image, c.mode)->text(2, 2, "Kiv Control", c.colour);
        unsigned inked = 0, strongest = 0;
        for (const Colour px : Pixels(image).pixels) {
            if (tk::Alpha(px) == 0) continue;
            ++inked;
            strongest = std::max(strongest, tk::Alpha(px));
            // The low 24 bits hold red, green and blue. Even faintly covered edge pixels must
            // carry the full text colour, with the coverage showing in the alpha alone.
            ASSERT_EQ(px & 0xFFFFFFu, c.colour & 0xFFFFFFu);  // no dark fringes
        }
        EXPECT_GT(inked, 30u);
        EXPECT_LE(strongest, c.maxAlpha);
        // With a colour alpha of 100 the strongest pixel has to lie between 76 and 100, with 255
        // between 192 and 255.
        EXPECT_GT(strongest, c.maxAlpha * 3 / 4);
    }
}

TEST_F(TextDrawing, ClippedTextKeepsTheVisiblePixelsOfTheWholeText) {
    const std::string text = "Clipped on every side";
    const tk::Image whole = NewImage(200, 40);
    PainterOn(whole)->text(40, 15, text, Black);
    // Each pair shifts the text against the small image. With (-43, -19) it starts at (-3, -4),
    // cut on the left and at the top, and pixel (0, 0) has to equal pixel (43, 19) of the whole
    // picture.
    for (const auto& [dx, dy] : {std::pair{-43, -19}, {-10, 0}, {-120, 0}, {0, -5}}) {
        const tk::Image part = NewImage(60, 12);
        PainterOn(part)->text(40 + dx, 15 + dy, text, Black);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 60; ++x) {
                // The shifts must keep these reads inside the whole picture: they reach column 59
                // + 120 = 179 of 200 and row 11 + 19 = 30 of 40.
                ASSERT_EQ(Pixels(part).at(x, y), Pixels(whole).at(x - dx, y - dy))
                    << dx << "," << dy << " at " << x << "," << y;
            }
        }
    }
}

// Where unrotated text pixel (u, v) lands for a rotation by a multiple of 90 degrees
// counter-clockwise about (x, y).
std::pair<int, int> QuarterTurn(int quarter, int x, int y, int u, int v) {
    // The remainder of a negative number is not positive in C++, so 4 is added before the second
    // one: -1 gives 3.
    switch (((quarter % 4) + 4) % 4) {
        case 1:
            // A pixel covers a whole cell, so a mirrored axis needs the extra -1. About (60, 60),
            // text pixel (2, 3) lands on (63, 57) here and on (56, 62) after three quarters.
            return {x + v, y - 1 - u};
        case 2:
            return {x - 1 - u, y - 1 - v};
        case 3:
            return {x - 1 - v, y + u};
        default:
            return {x + u, y + v};
    }
}

TEST_F(TextDrawing, QuarterTurnsRotateTheRenderedTextExactly) {
    const std::string text = "Kiv -90";
    const int width = tk::TextWidth(font, text);
    // Four columns more than the advance width, to catch ink that reaches past it.
    const tk::Image flat = NewImage(width + 4, height);
    PainterOn(flat)->text(0, 0, text, Black);
    // Angles beyond one turn count by what is left of them: 450 is 360 + 90, one quarter, and -270
    // is the same quarter.
    const struct {
        double degrees;
        int quarter;
    } cases[] = {{-90, 3}, {90, 1}, {180, 2}, {270, 3}, {-270, 1}, {450, 1}, {360, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Neither width + 4 nor height may exceed 60, or turned pixels would fall outside the 120
        // by 120 image. A longer text needs more room.
        const int x = 60, y = 60;
        const tk::Image turned = NewImage(120, 120);
        PainterOn(turned)->rotatedText(x, y, text, c.degrees, Black);
        int inked = 0;
        for (int v = 0; v < height; ++v) {
            for (int u = 0; u < width + 4; ++u) {
                const auto [tx, ty] = QuarterTurn(c.quarter, x, y, u, v);
                ASSERT_EQ(Pixels(turned).at(tx, ty), Pixels(flat).at(u, v)) << u << "," << v;
                inked += tk::Alpha(Pixels(flat).at(u, v)) != 0;
            }
        }
        // Nothing else was drawn.
        int total = 0;
        for (const Colour px : Pixels(turned).pixels)
            total += tk::Alpha(px) != 0;
        EXPECT_EQ(total, inked);
    }
}

TEST_F(TextDrawing, MinusNinetyReadsDownwardLeftOfXAndNinetyUpwardRightOfX) {
    const std::string text = "Kiv Control";
    const int width = tk::TextWidth(font, text);
    const int x = 50, y = 60;
    const tk::Image down = NewImage(120, 140);
    PainterOn(down)->rotatedText(x, y, text, -90, Black);
    const Bounds d = InkBounds(Pixels(down));
    // The line's height turns into the columns from x - height to x - 1, and its advance into the
    // rows from y downwards.
    EXPECT_GE(d.left, x - height);
    EXPECT_LT(d.right, x);
    EXPECT_GE(d.top, y);
    EXPECT_LE(d.bottom, y + width);
    EXPECT_GT(d.height(), 3 * d.width());

    const tk::Image up = NewImage(120, 140);
    PainterOn(up)->rotatedText(x, y, text, 90, Black);
    const Bounds u = InkBounds(Pixels(up));
    EXPECT_GE(u.left, x);
    EXPECT_LT(u.right, x + height);
    EXPECT_LT(u.bottom, y);
    EXPECT_GE(u.top, y - width);
    EXPECT_GT(u.height(), 3 * u.width());
}

TEST_F(TextDrawing, OtherAnglesRotateSmoothlyAboutTheOrigin) {
    const std::string text = "Kiv Control";
    const int width = tk::TextWidth(font, text);
    const tk::Image flat = NewImage(200, 200);
    PainterOn(flat)->text(100, 100, text, Black);
    // The sum of the alpha values measures the ink. Smoothing spreads it over other pixels, but
    // the total has to stay within 10 per cent.
    double flatInk = 0;
    for (const Colour px : Pixels(flat).pixels)
        flatInk += tk::Alpha(px);
    for (const double degrees : {30.0, 45.0, -60.0, 135.0}) {
        SCOPED_TRACE(degrees);
        const tk::Image turned = NewImage(200, 200);
        PainterOn(turned)->rotatedText(100, 100, text, degrees, Black);
        double ink = 0;
        const double radians = degrees * std::numbers::pi / 180;
        const double c = std::cos(radians), s = std::sin(radians);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                const unsigned a = tk::Alpha(Pixels(turned).at(x, y));
                ink += a;
                if (a == 0) continue;
                // Back to unrotated text coordinates: inside the line box, give or take a pixel.
                const double p = x + 0.5 - 100, q = y + 0.5 - 100;
                // The inverse rotation, with y growing downwards. At 90 degrees a point 10 above
                // the origin, p = 0 and q = -10, gives u = 10 and v = 0: ten along the text, at
                // its top edge.
                const double u = p * c - q * s, v = p * s + q * c;
                ASSERT_GT(u, -1.5);
                ASSERT_LT(u, width + 1.5);
                ASSERT_GT(v, -1.5);
                ASSERT_LT(v, height + 1.5);
            }
        }
        EXPECT_NEAR(ink / flatInk, 1.0, 0.1);
    }
}

TEST_F(TextDrawing, TheHeaderGradientFadesTheTitleAtBothEnds) {
    const std::string title = "MMMMMMMMMMMMMMMMMMMM";
    const int width = tk::TextWidth(font, title);
    const int x1 = 10, x2 = 10 + width;
    const auto columnAlpha = [&](unsigned mode) {
        const tk::Image image = NewImage(x2 + 10, height + 4);
        auto p = PainterOn(image, mode);
        p->linearGradient(static_cast<float>(x1), 0, static_cast<float>(x2), 0);
        // A colour of 0 has alpha 0, so the gradient is transparent at both ends and opaque black
        // from one tenth to nine tenths of the width.
        p->gradientColour(0.0f, 0);
        p->gradientColour(0.1f, 0xFF000000u);
        p->gradientColour(0.9f, 0xFF000000u);
        p->gradientColour(1.0f, 0);
        p->text(x1, 2, title, Black);
        std::vector<unsigned> strongest(x2 + 10, 0);
        for (int y = 0; y < height + 4; ++y) {
            for (int x = 0; x < x2 + 10; ++x) {
                strongest[x] = std::max(strongest[x], tk::Alpha(Pixels(image).at(x, y)));
            }
        }
        return strongest;
    };
    const auto strongestIn = [](const std::vector<unsigned>& alpha, int from, int to) {
        unsigned m = 0;
        for (int x = from; x < to; ++x)
            m = std::max(m, alpha[x]);
        return m;
    };
    const int tenth = width / 10;
    const auto faded = columnAlpha(tk::DrawGradient | tk::DrawAlphaBlend | tk::DrawTransparent);
    const unsigned middle = strongestIn(faded, x1 + 4 * tenth, x1 + 6 * tenth);
    EXPECT_GT(middle, 200u);
    // The gradient climbs from nothing to full over the first tenth, so half of that stretch
    // reaches only about half the opacity. The right end mirrors this.
    EXPECT_LT(strongestIn(faded, x1, x1 + tenth / 2), middle / 2);
    EXPECT_LT(strongestIn(faded, x2 - tenth / 2, x2), middle / 2);
    // The same title in plain black is as strong at its ends as in its middle.
    const auto plain = columnAlpha(tk::DrawAlphaBlend | tk::DrawTransparent);
    EXPECT_GT(strongestIn(plain, x1, x1 + tenth / 2), middle * 3 / 4);
}

TEST_F(TextDrawing, GradientTextTakesItsColourFromItsPosition) {
    const std::string text = "MMMMMMMMMMMM";
    const int width = tk::TextWidth(font, text);
    const tk::Image image = NewImage(width, height);
    auto p = PainterOn(image, tk::DrawGradient | tk::DrawTransparent);
    p->linearGradient(0, 0, static_cast<float>(width), 0);
    p->gradientColour(0.0f, Rgba(255, 0, 0, 255));
    p->gradientColour(1.0f, Rgba(0, 0, 255, 255));
    p->text(0, 0, text, Black);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour px = Pixels(image).at(x, y);
            if (tk::Alpha(px) == 0) continue;
            EXPECT_EQ(tk::Green(px), 0u);
            // The weights of the two stops add up to one everywhere, so red and blue add up to 255
            // without any green, and red is above 127 just in the left half.
            EXPECT_EQ(tk::Red(px) + tk::Blue(px), 255u) << x;
            EXPECT_EQ(tk::Red(px) > 127, x < width / 2) << x;
        }
    }
}

// Every glyph's bitmap combined into the mask pixel by pixel, a + b - ab / 255: what the mask
// must hold where glyphs overlap (kerned pairs, negative bearings) and where they do not.
tk::detail::CoverageMask ReferenceCoverage(tk::detail::FontFace& face, std::string_view text,
                                           const tk::detail::PixelRect& area) {
    tk::detail::CoverageMask mask;
    mask.area = area;
    mask.values.assign(static_cast<size_t>(area.width() * area.height()), 0);
    tk::detail::LayOutText(face, text, [&](const tk::detail::Glyph& glyph, int64_t penX) {
        for (int gy = 0; gy < glyph.height; ++gy) {
            for (int gx = 0; gx < glyph.width; ++gx) {
                // A glyph's top counts upwards from the baseline, while mask rows count down from
                // the top of the line. With an ascent of 9 and a top of 7, the glyph's first row
                // is row 2.
                const int64_t u = penX + glyph.left + gx, v = face.ascent() - glyph.top + gy;
                if (!area.contains(u, v)) continue;
                uint8_t& cell = mask.values[static_cast<size_t>((v - area.top) * area.width() +
                                                                (u - area.left))];
                const unsigned a = cell, b = glyph.coverage[static_cast<size_t>(gy) *
                                                                static_cast<size_t>(glyph.width) +
                                                            static_cast<size_t>(gx)];
                // Adding 127 rounds the quotient to the nearest. Two layers of 128 give 256 - 64 =
                // 192, and 255 with anything stays 255, so the sum always fits in a byte.
                cell = static_cast<uint8_t>(a + b - (a * b + 127) / 255);
            }
        }
    });
    return mask;
}

TEST_F(TextDrawing, OverlappingGlyphsCombineInTheMaskAsTwoLayersOfInk) {
    tk::detail::FontFace& face = *tk::detail::FindFontFace(font);
    const tk::Font italic = tk::LoadFont("DejaVu Serif", 30, tk::FontItalic);
    for (tk::detail::FontFace* f : {&face, tk::detail::FindFontFace(italic)}) {
        // The second font may not be available on the machine; then just the test's own font is
        // checked.
        if (!f) continue;
        for (const std::string_view text :
             {"fj Tj AVAV ffi yj", "jjjj", "W.", "/////\\\\", "Kiv gjpqy"}) {
            const tk::detail::TextExtent extent = tk::detail::MeasureText(*f, text);
            const tk::detail::PixelRect ink = extent.ink;
            // The whole ink, and areas that cut glyphs on the left and at the top.
            for (const tk::detail::PixelRect area :
                 {ink, tk::detail::PixelRect{ink.left + 3, ink.top + 2, ink.right - 1, ink.bottom},
                  tk::detail::PixelRect{ink.left + 7, ink.top, ink.right, ink.bottom - 3}}) {
                // Compared value by value, so the cut areas also show that clipping a glyph leaves
                // the rest of its coverage in place.
                EXPECT_EQ(tk::detail::RenderTextCoverage(*f, text, area).values,
                          ReferenceCoverage(*f, text, area).values)
                    << text << " at " << area.left << "," << area.top;
            }
        }
    }
    tk::FreeFont(italic);
}

TEST_F(TextDrawing, GlyphsAreRenderedOncePerFont) {
    tk::detail::GlyphCache& cache = tk::detail::FindFontFace(font)->glyphs();
    const tk::Image image = NewImage(100, 20);
    auto p = PainterOn(image);
    p->text(0, 0, "Kiv Control", Black);
    // Taken after the first drawing as the mark to compare with: the same letters in another
    // order, or rotated, must come from the font's cache without being rendered again.
    const size_t rendered = cache.renderedCount();
    EXPECT_GE(rendered, 9u);  // K i v space C o n t r l, less repeats
    p->text(0, 0, "Control Kiv", Black);
    p->rotatedText(50, 0, "Kiv", -90, Black);
    EXPECT_EQ(tk::TextWidth(font, "vik"), p->textWidth("vik"));
    EXPECT_EQ(cache.renderedCount(), rendered + 1);  // only the lower-case k is new
}

std::string LongText() {
    std::string text;
    text.reserve(1 << 20);
    // A round adds 8 bytes, or 10 when i is a multiple of 7, so the text ends at most 9 bytes past
    // 1048576.
    for (size_t i = 0; text.size() < (1u << 20); ++i) {
        text += "Kiv \xE2\x82\xAC ";
        // 0xFF never occurs in UTF-8, and 0xC3 announces a continuation byte where the next
        // round's K follows, so decoding has to recover in the middle of the text.
        if (i % 7 == 0) text += "\xFF\xC3";  // invalid bytes now and then
    }
    return text;
}

TEST_F(TextDrawing, AMegabyteOfTextDrawsWhereItIsVisibleAndMeasuresInFull) {
    const std::string text = LongText();
    const int width = tk::TextWidth(font, text);
    EXPECT_GT(width, 1000000);
    const tk::Image image = NewImage(64, 20);
    auto p = PainterOn(image);
    EXPECT_EQ(p->text(-5, 2, text, Black), width - 5);
    EXPECT_FALSE(InkBounds(Pixels(image)).empty());
    p->rotatedText(40, 0, text, -90, Black);
    p->rotatedText(20, 10, text, 33, Black);
    // From here on each drawing starts so far out that nothing may reach the image, which the
    // comparison with this copy checks at the end.
    const std::vector<Colour> before = Pixels(image).pixels;
    EXPECT_EQ(p->text(INT_MIN, 2, text, Black), INT_MIN + width);
    EXPECT_EQ(p->text(0, INT_MAX, text, Black), width);
    // INT_MAX plus the width does not fit in an int, so the returned position is held at INT_MAX.
    // INT_MIN plus the width does fit and comes back exact.
    EXPECT_EQ(p->text(INT_MAX, INT_MIN, text, Black), INT_MAX);
    p->rotatedText(INT_MAX, INT_MAX, text, 90, Black);
    p->rotatedText(INT_MIN, INT_MIN, text, 10, Black);
    EXPECT_EQ(Pixels(image).pixels, before);
}

}  // namespace
