// A frame drawn the way the control draws its canvas, saved as drawing_frame.png for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/toolkit/drawing_support.h"
#include "toolkit/font.h"
#include "toolkit/image.h"
#include "toolkit/painter.h"

namespace {

using tk::Colour;
using tk::Rgba;

// Paints a grid with icons, check boxes, a header and faint marks into one image, saves it and
// then tests a few of its pixels. Small helpers first build the pieces, which the painter
// stretches or copies into place. The order of drawing matters, since later steps cover earlier
// ones: cells column by column, then the header over them, then the marks. These sizes and colours
// are used for both the drawing and the checks, so a change here moves the tested pixels as well.
constexpr int Width = 560, Height = 300, HeaderHeight = 24, RowHeight = 20;
constexpr Colour LineColour = Rgba(240, 240, 240, 255);
// Alpha 128 is about half, so the white below shows through; the blended result is worked out at
// the check near the end.
constexpr Colour Highlight = Rgba(0, 120, 215, 128);

// The header strip: a vertical gradient with a darker last row; the right end also carries
// a separator.
tk::Image HeaderPiece(bool separator) {
    // One pixel wide, because the gradient only changes from top to bottom. The frame stretches
    // the piece sideways to the column width and from 21 to 24 rows.
    const tk::Image piece = tk::CreateImage(1, 21);
    tk::Surface& s = *tk::ImageSurface(piece);
    for (int y = 0; y < 21; ++y) {
        // Runs from a in row 0 to exactly b in row 19; row 20 takes the dark line instead. Red
        // goes from 245 to 239, and row 10 gives 245 + (-6 * 10 / 19) = 245 - 3 = 242.
        const auto mix = [&](int a, int b) { return static_cast<unsigned>(a + (b - a) * y / 19); };
        s.at(0, y) = y == 20 ? Rgba(0xA5, 0xAC, 0xB5, 255)
                             : Rgba(mix(0xF5, 0xEF), mix(0xF7, 0xF2), mix(0xF9, 0xF6), 255);
        // The separator leaves out rows 0 and 1 at the top and rows 18 and 19 at the bottom, so it
        // stops short of the dark line.
        if (separator && y >= 2 && y <= 17) s.at(0, y) = Rgba(0xA5, 0xAC, 0xB5, 255);
    }
    return piece;
}

// A round icon with soft, translucent edges.
tk::Image RoundIcon(Colour colour) {
    const tk::Image icon = tk::CreateImage(48, 48);
    tk::Surface& s = *tk::ImageSurface(icon);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            // Distance from the middle of the pixel, hence the 0.5, to the centre of the icon at
            // (24, 24).
            const double d = std::hypot(x + 0.5 - 24, y + 0.5 - 24);
            // Full up to 21 pixels from the centre and zero from 22 on. At 21.5 it is 0.5, which
            // becomes alpha 128.
            const double coverage = std::clamp(22.0 - d, 0.0, 1.0);
            s.at(x, y) = tk::WithAlpha(colour, static_cast<unsigned>(std::lround(coverage * 255)));
        }
    }
    return icon;
}

tk::Image CheckBox() {
    const tk::Image box = tk::CreateImage(13, 13);
    tk::Painter p(tk::ImageOutput(box));
    p.box(0, 0, 13, 13, Rgba(0x8B, 0x8B, 0x8B, 255));
    // Inset by one pixel on each side, which leaves the grey box showing as a border.
    p.box(1, 1, 11, 11, Rgba(255, 255, 255, 255));
    // The strokes of the tick are translucent, so they need blending; the opaque boxes before them
    // do not.
    p.setMode(tk::DrawAlphaBlend);
    p.line(3, 6, 5, 9, Rgba(0, 0, 0, 220));
    p.line(5, 9, 10, 3, Rgba(0, 0, 0, 220));
    return box;
}

// A column covers x1 up to but not including x2, and x2 is where the next one starts.
struct Column {
    int x1, x2;
    std::string title;
};

TEST(DrawingFrame, AControlLikeFrameLooksRightAndIsSaved) {
    const tk::Font font = tk::LoadFont("Arial", 8, tk::FontHighQuality);
    ASSERT_NE(font, 0);
    const tk::Image frame = tk::CreateImage(Width, Height);
    const tk::Image headerLeft = HeaderPiece(false), headerRight = HeaderPiece(true);
    const tk::Image icon = RoundIcon(Rgba(40, 160, 80, 255));
    const tk::Image checkBox = CheckBox();
    const std::vector<Column> columns = {{0, 150, "Name"},
                                         {150, 250, "Tag"},
                                         {250, 330, "A title far wider than its column"},
                                         {330, Width, "Notes"}};
    const int textHeight = tk::TextHeight(font, "");
    {
        // The painter lives only in this block, so it is gone before the image is saved and read.
        tk::Painter p(tk::ImageOutput(frame));
        p.box(0, 0, Width, Height, Rgba(255, 255, 255, 255));
        p.setMode(tk::DrawAlphaBlend | tk::DrawTransparent);
        p.setFont(font);
        for (size_t c = 0; c < columns.size(); ++c) {
            const Column& col = columns[c];
            // Wipes whatever the column to the left has written past its edge. This works only
            // because the columns are drawn from left to right.
            p.box(col.x1, 0, col.x2 - col.x1, Height, Rgba(255, 255, 255, 255));
            // Gives 14 rows: row 13 starts at 24 + 13 * 20 = 284 and is cut off by the bottom of
            // the image, while row 14 would start at 304.
            for (int row = 0; HeaderHeight + row * RowHeight < Height; ++row) {
                const int y1 = HeaderHeight + row * RowHeight;
                // Painted before the icon, the text and the line, so that they lie on top of the
                // highlight.
                if (row == 3) p.box(col.x1, y1, col.x2 - col.x1, RowHeight, Highlight);
                int x = col.x1 + 4;
                if (c == 0) {
                    // Scales the 48 by 48 icon to 20 by 19, keeping clear of the last pixel row,
                    // where the grid line goes.
                    p.image(icon, x, y1, RowHeight, RowHeight - 1);
                    x += RowHeight + 4;
                } else if (c == 1) {
                    p.image(checkBox, x, y1 + RowHeight / 2 - 13 / 2);
                    x += 13 + 4;
                }
                const std::string text = c == 2 ? std::to_string(row * 37 % 101)
                                                : "Row " + std::to_string(row + 1) + ", cell " +
                                                      std::to_string(c + 1) + " gjpqy";
                p.text(x, y1 + RowHeight / 2 - textHeight / 2, text, Rgba(0, 0, 0, 255));
                p.line(col.x1, y1 + RowHeight - 1, col.x2, y1 + RowHeight - 1, LineColour);
            }
        }
        for (const Column& col : columns) {
            p.box(col.x1, 0, col.x2 - col.x1, HeaderHeight, Rgba(0x80, 0x80, 0x80, 255));
            p.image(headerLeft, col.x1, 0, 1, HeaderHeight);
            // Fills the space between the two end pixels. For the column from 0 to 150 this is x =
            // 1 to 148, and the separator piece takes 149.
            p.image(headerLeft, col.x1 + 1, 0, col.x2 - col.x1 - 2, HeaderHeight);
            p.image(headerRight, col.x2 - 1, 0, 1, HeaderHeight);
            p.setMode(tk::DrawAlphaBlend | tk::DrawTransparent | tk::DrawGradient);
            // Drops the stops of the previous column before the new ones are added.
            p.resetGradientColours();
            p.linearGradient(static_cast<float>(col.x1), 0, static_cast<float>(col.x2), 0);
            // Transparent at both edges and opaque black from 10 to 90 percent. In the column from
            // 250 to 330 the title fades out from x = 322.
            p.gradientColour(0.0f, 0);
            p.gradientColour(0.1f, 0xFF000000u);
            p.gradientColour(0.9f, 0xFF000000u);
            p.gradientColour(1.0f, 0);
            p.text(col.x1 + 4, HeaderHeight / 2 - textHeight / 2, col.title, Rgba(0, 0, 0, 255));
            // Back to plain blending, or the line below would be drawn with the gradient as well.
            p.setMode(tk::DrawAlphaBlend | tk::DrawTransparent);
            // This is the first pixel of the next column, so that column's header, drawn in the
            // next round, covers its top part. For the last column it lies outside the image.
            p.line(col.x2, 0, col.x2, Height, LineColour);
        }
        p.text(20, Height - 30, "Kiv - grid, tree and list", 0x44000000u);
        p.rotatedText(Width - 2, HeaderHeight + 2, "rotated mark", -90, Rgba(0, 0, 0, 90));
    }
    ASSERT_TRUE(tk::SaveImage(frame, "drawing_frame.png"));

    const tk::Surface& s = *tk::ImageSurface(frame);
    // The header band runs from its light top to its dark bottom line in every column.
    EXPECT_EQ(s.at(60, 0), Rgba(0xF5, 0xF7, 0xF9, 255));
    EXPECT_EQ(s.at(60, HeaderHeight - 1), Rgba(0xA5, 0xAC, 0xB5, 255));
    EXPECT_EQ(s.at(400, HeaderHeight - 1), Rgba(0xA5, 0xAC, 0xB5, 255));
    // Grid lines, and the highlight blended over white.
    EXPECT_EQ(s.at(149, HeaderHeight + RowHeight - 1), LineColour);
    // Highlight over white: red 255 * 127 / 255 = 127, green 120 * 128 / 255 + 127 = 187, blue 215
    // * 128 / 255 + 127 = 235.
    EXPECT_EQ(s.at(148, HeaderHeight + 3 * RowHeight + 1), Rgba(127, 187, 235, 255));
    // The over-wide title fades out before the next column instead of being cut: its ink
    // is much fainter in the last pixels of the column than in the middle of the column.
    const auto darkestIn = [&](int from, int to) {
        // White to start with; a lower red value means more ink. The rows searched stop before the
        // dark line at the bottom of the header.
        unsigned darkest = 255;
        for (int x = from; x < to; ++x) {
            for (int y = 2; y < HeaderHeight - 4; ++y)
                darkest = std::min(darkest, tk::Red(s.at(x, y)));
        }
        return darkest;
    };
    EXPECT_LT(darkestIn(270, 310), 100u);
    EXPECT_GT(darkestIn(325, 328), 150u);
    for (const tk::Image image : {frame, headerLeft, headerRight, icon, checkBox}) {
        tk::FreeImage(image);
    }
    tk::FreeFont(font);
}

}  // namespace
