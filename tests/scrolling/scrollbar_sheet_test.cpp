// The embedded scroll-bar sheets: what the bar's drawing relies on besides the cut
// rectangles. Tiles whose middle slices stretch, glyphs in their bands, the grips, transparent
// unused areas, and one layout for the light and the dark sheet.
#include <gtest/gtest.h>

#include <string>

#include "skins/sheets.h"
#include "tests/scrolling/skin_test_support.h"
#include "toolkit/basics.h"

namespace {

using skintest::Area;
using skintest::Hex;

class ScrollBarSheetTest : public skintest::ToolkitTest {
  protected:
    void SetUp() override {
        skintest::ToolkitTest::SetUp();
        light_ = skintest::Decode(LightScrollBarSheet());
        dark_ = skintest::Decode(DarkScrollBarSheet());
        for (const tk::Surface* s : {&light_, &dark_}) {
            ASSERT_EQ(s->width, 49);
            ASSERT_EQ(s->height, 180);
        }
    }
    tk::Surface light_, dark_;
};

TEST_F(ScrollBarSheetTest, TileMiddleRowsAndColumnsAreIdentical) {
    for (const tk::Surface* sheet : {&light_, &dark_}) {
        for (int look = 0; look < 3; ++look) {
            SCOPED_TRACE((sheet == &light_ ? "light, tile " : "dark, tile ") +
                         std::to_string(look));
            const int top = 16 * look;
            for (int i = 4; i <= 12; ++i) {
                for (int j = 0; j < 16; ++j) {
                    // Row i against row 3 (the vertical middle slice), column i against 3.
                    ASSERT_EQ(sheet->at(j, top + i), sheet->at(j, top + 3)) << "row " << i;
                    ASSERT_EQ(sheet->at(i, top + j), sheet->at(3, top + j)) << "column " << i;
                }
            }
            for (int j = 0; j < 16; ++j)
                ASSERT_EQ(tk::Alpha(sheet->at(j, top + 3)), 255u);
        }
    }
}

TEST_F(ScrollBarSheetTest, LightTilesHaveTheirLooks) {
    // Border and fill of the normal, hover and pressed tiles, taken at the middle of an edge
    // and at the centre.
    const struct {
        tk::Colour border, fill;
    } looks[] = {
        {tk::Rgba(182, 186, 191, 255), tk::Rgba(240, 240, 240, 255)},
        {tk::Rgba(174, 179, 184, 255), tk::Rgba(255, 255, 255, 255)},
        {0, tk::Rgba(225, 226, 227, 255)},
    };
    for (int look = 0; look < 3; ++look) {
        SCOPED_TRACE("tile " + std::to_string(look));
        const int top = 16 * look;
        EXPECT_EQ(light_.at(8, top + 8), looks[look].fill);
        if (looks[look].border != 0) {
            EXPECT_EQ(light_.at(0, top + 8), looks[look].border);
        }
        // Softened corners: the corner pixel lets some of the bar through.
        EXPECT_LT(tk::Alpha(light_.at(0, top)), 255u);
        EXPECT_LT(tk::Alpha(light_.at(15, top + 15)), 255u);
    }
    // The pressed tile's inner edge is lighter than its fill.
    EXPECT_GT(tk::Red(light_.at(1, 32 + 8)), tk::Red(light_.at(8, 32 + 8)));
}

enum class Axis { Rows, Columns };

// Glyph cells 0..19 (24, 9 i): up and down cells draw in rows 2..6, left and right ones in
// columns 2..6, each with a base 9 pixels long; nothing outside the band.
TEST_F(ScrollBarSheetTest, GlyphsStayInTheirBands) {
    for (int cell = 0; cell < 20; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        const int group = cell < 16 ? cell / 4 : cell - 16;  // 0 up, 1 down, 2 left, 3 right
        const Axis axis = group < 2 ? Axis::Rows : Axis::Columns;
        const int base = group % 2 == 0 ? 6 : 2;  // up and left point away from their base
        const int y0 = 9 * cell;
        for (int a = 0; a < 9; ++a) {
            for (int b = 0; b < 9; ++b) {
                const int x = axis == Axis::Rows ? b : a, y = axis == Axis::Rows ? a : b;
                const unsigned alpha = tk::Alpha(light_.at(24 + x, y0 + y));
                if (a < 2 || a > 6) {
                    ASSERT_EQ(alpha, 0u) << x << ", " << y;
                }
                if (a == base) {
                    EXPECT_GT(alpha, 0u) << "base at " << x << ", " << y;
                }
            }
        }
    }
}

// Every glyph is the up glyph of its kind (dark or light) turned to its direction, and the up
// glyph is symmetric, so arrows of opposite directions mirror each other exactly.
TEST_F(ScrollBarSheetTest, GlyphsAreOneArrowTurned) {
    for (const tk::Surface* sheet : {&light_, &dark_}) {
        const auto at = [&](int cell, int x, int y) { return sheet->at(24 + x, 9 * cell + y); };
        const struct {
            int up, down, left, right;
        } sets[] = {{0, 4, 8, 12}, {1, 5, 9, 13}, {2, 6, 10, 14}, {3, 7, 11, 15}, {16, 17, 18, 19}};
        for (const auto& set : sets) {
            SCOPED_TRACE("up glyph in cell " + std::to_string(set.up));
            for (int y = 0; y < 9; ++y) {
                for (int x = 0; x < 9; ++x) {
                    const tk::Colour up = at(set.up, x, y);
                    ASSERT_EQ(up, at(set.up, 8 - x, y)) << x << ", " << y;
                    ASSERT_EQ(at(set.down, x, 8 - y), up) << x << ", " << y;
                    ASSERT_EQ(at(set.left, y, x), up) << x << ", " << y;
                    ASSERT_EQ(at(set.right, 8 - y, x), up) << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(ScrollBarSheetTest, DarkGlyphsRampFromTipToBaseAndLightOnesAreFlat) {
    constexpr tk::Colour kTip = tk::Rgba(110, 126, 166, 0);
    constexpr tk::Colour kBase = tk::Rgba(66, 75, 99, 0);
    constexpr tk::Colour kLight = tk::Rgba(153, 166, 198, 0);
    // (cell, tip pixel, base pixel) in cell coordinates: up, down, left, right.
    const struct {
        int cell, tipX, tipY, baseX, baseY;
    } glyphs[] = {
        {0, 4, 2, 4, 6},  {4, 4, 6, 4, 2},  {8, 2, 4, 6, 4},  {12, 6, 4, 2, 4},
        {16, 4, 2, 4, 6}, {17, 4, 6, 4, 2}, {18, 2, 4, 6, 4}, {19, 6, 4, 2, 4},
    };
    for (const auto& g : glyphs) {
        SCOPED_TRACE("cell " + std::to_string(g.cell));
        const int y0 = 9 * g.cell;
        EXPECT_EQ(light_.at(24 + g.tipX, y0 + g.tipY) & 0xFFFFFF, kTip);
        EXPECT_EQ(light_.at(24 + g.baseX, y0 + g.baseY) & 0xFFFFFF, kBase);
        EXPECT_EQ(tk::Alpha(light_.at(24 + g.baseX, y0 + g.baseY)), 255u);
    }
    for (int cell : {3, 7, 11, 15}) {
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const tk::Colour c = light_.at(24 + x, 9 * cell + y);
                if (tk::Alpha(c) > 0) {
                    ASSERT_EQ(c & 0xFFFFFF, kLight) << cell << ": " << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(ScrollBarSheetTest, GripsAreFourLinesSevenTallTwoApart) {
    constexpr tk::Colour kGrip = tk::Rgba(140, 141, 145, 255);
    for (int top : {0, 8}) {
        SCOPED_TRACE("grip at y " + std::to_string(top));
        int lines = 0, lastLine = -1;
        for (int x = 0; x < 8; ++x) {
            int drawn = 0;
            for (int y = 0; y < 8; ++y) {
                const tk::Colour c = light_.at(16 + x, top + y);
                if (tk::Alpha(c) == 0) continue;
                EXPECT_EQ(c, kGrip) << x << ", " << y;
                ++drawn;
            }
            if (drawn == 0) continue;
            EXPECT_EQ(drawn, 7) << "column " << x;
            if (lastLine >= 0) {
                EXPECT_EQ(x - lastLine, 2);
            }
            lastLine = x;
            ++lines;
        }
        EXPECT_EQ(lines, 4);
    }
    EXPECT_TRUE(skintest::SameArea(light_, {16, 0, 8, 8}, {16, 8, 8, 8}));
}

// The corner icons (33, 16 i): up-down, four-way, left-right double-headed arrows, centred
// and symmetric, antialiased, in a dark grey.
TEST_F(ScrollBarSheetTest, CornerIconsAreSymmetricDoubleHeadedArrows) {
    const auto at = [&](int icon, int x, int y) { return light_.at(33 + x, 16 * icon + y); };
    constexpr int kVertical = 0, kBoth = 1, kHorizontal = 2;
    int opaque = 0, partial = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            for (int icon : {kVertical, kBoth, kHorizontal}) {
                const tk::Colour c = at(icon, x, y);
                ASSERT_EQ(c, at(icon, 15 - x, y)) << icon << ": " << x << ", " << y;
                ASSERT_EQ(c, at(icon, x, 15 - y)) << icon << ": " << x << ", " << y;
                if (tk::Alpha(c) == 255) ++opaque;
                if (tk::Alpha(c) > 0 && tk::Alpha(c) < 255) ++partial;
                if (tk::Alpha(c) > 0) {
                    ASSERT_LT(tk::Green(c), 128u) << icon << ": " << x << ", " << y;
                }
            }
            ASSERT_EQ(at(kHorizontal, x, y), at(kVertical, y, x)) << x << ", " << y;
            ASSERT_EQ(at(kBoth, x, y), at(kBoth, y, x)) << x << ", " << y;
        }
    }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(partial, 0) << "antialiased edges";
    // The vertical arrow reaches further up than it is wide at its shaft.
    EXPECT_GT(tk::Alpha(at(kVertical, 8, 2)), 0u);
    EXPECT_EQ(tk::Alpha(at(kVertical, 2, 8)), 0u);
}

TEST_F(ScrollBarSheetTest, OnlyThePieceAreasAreDrawn) {
    const Area used[] = {{0, 0, 16, 48}, {16, 0, 8, 16}, {24, 0, 9, 180}, {33, 0, 16, 48}};
    for (const tk::Surface* sheet : {&light_, &dark_}) {
        for (int y = 0; y < 180; ++y) {
            for (int x = 0; x < 49; ++x) {
                bool inUse = false;
                for (const Area& a : used)
                    inUse =
                        inUse || (x >= a.x && y >= a.y && x < a.x + a.width && y < a.y + a.height);
                if (!inUse) {
                    ASSERT_EQ(tk::Alpha(sheet->at(x, y)), 0u) << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(ScrollBarSheetTest, DarkSheetHasTheLightLayoutInDarkerColours) {
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 49; ++x)
            ASSERT_EQ(tk::Alpha(dark_.at(x, y)), tk::Alpha(light_.at(x, y))) << x << ", " << y;
    // Mid-grey tiles and near-black glyphs.
    const tk::Colour tile = dark_.at(8, 8), glyph = dark_.at(24 + 4, 6);
    EXPECT_GT(tk::Green(tile), 90u);
    EXPECT_LT(tk::Green(tile), 170u);
    EXPECT_LT(tk::Red(glyph) + tk::Green(glyph) + tk::Blue(glyph), 3 * 48u);
}

}  // namespace
