// The control's embedded sheet: what the drawing code relies on besides the cut rectangles.
// Header colours, frames that stretch without seams, transparent margins and unused areas.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "skins/sheets.h"
#include "tests/scrolling/skin_test_support.h"
#include "toolkit/basics.h"

namespace {

using skintest::Area;
using skintest::Hex;

bool Inside(const Area& a, int x, int y) {
    return x >= a.x && y >= a.y && x < a.x + a.width && y < a.y + a.height;
}

class ControlSheetTest : public skintest::ToolkitTest {
  protected:
    void SetUp() override {
        skintest::ToolkitTest::SetUp();
        sheet_ = skintest::Decode(ControlSheet());
        ASSERT_EQ(sheet_.width, 73);
        ASSERT_EQ(sheet_.height, 156);
    }
    tk::Surface sheet_;
};

TEST_F(ControlSheetTest, HeaderBandsRunFromLightToDarkWithLineAndSeparator) {
    constexpr tk::Colour kLine = tk::Rgba(0xA5, 0xAC, 0xB5, 255);
    for (int band = 0; band < 2; ++band) {
        const int top = 21 * band;
        SCOPED_TRACE("band at y " + std::to_string(top));
        for (int x : {0, 16}) {
            EXPECT_EQ(sheet_.at(x, top), tk::Rgba(0xF5, 0xF7, 0xF9, 255));
            EXPECT_EQ(sheet_.at(x, top + 20), kLine) << "bottom line at x " << x;
        }
        EXPECT_EQ(sheet_.at(0, top + 19), tk::Rgba(0xEF, 0xF2, 0xF6, 255));
        for (int row = 1; row < 20; ++row) {
            // Every channel falls (or stays) row by row, towards the bottom colour.
            const tk::Colour above = sheet_.at(0, top + row - 1), here = sheet_.at(0, top + row);
            EXPECT_LE(tk::Red(here), tk::Red(above)) << "row " << row;
            EXPECT_LE(tk::Blue(here), tk::Blue(above)) << "row " << row;
            EXPECT_EQ(tk::Alpha(here), 255u);
            const bool separator = row >= 2 && row <= 17;
            EXPECT_EQ(sheet_.at(16, top + row), separator ? kLine : here) << "x 16, row " << row;
        }
    }
    EXPECT_TRUE(skintest::SameArea(sheet_, {0, 0, 17, 21}, {0, 21, 17, 21}));
}

struct FrameLook {
    tk::Colour border;
    tk::Colour fill;
};

// The three button frames at (39, 25 s), 34 x 25.
TEST_F(ControlSheetTest, ButtonFramesStretchCleanlyFromTheirNinePieces) {
    const FrameLook looks[] = {
        {tk::Rgba(0x67, 0x67, 0x67, 0x49), tk::Rgba(0xFF, 0xFF, 0xFF, 0x49)},
        {tk::Rgba(0x2F, 0x2F, 0x2F, 0x7D), tk::Rgba(0xFF, 0xFF, 0xFF, 0x7D)},
        {tk::Rgba(0x1F, 0x1F, 0x1F, 0x4B), tk::Rgba(0x66, 0x66, 0x66, 0x4B)},
    };
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE("look " + std::to_string(s));
        const int x0 = 39, y0 = 25 * s;
        // The centre is one colour, so scaling it cannot show a pattern.
        for (int y = 3; y < 22; ++y)
            for (int x = 3; x < 31; ++x)
                ASSERT_EQ(sheet_.at(x0 + x, y0 + y), looks[s].fill) << x << ", " << y;
        // The edge strips repeat along their length, so stretching one pixel matches the rest.
        for (int x = 4; x < 31; ++x) {
            EXPECT_TRUE(skintest::SameArea(sheet_, {x0 + 3, y0, 1, 3}, {x0 + x, y0, 1, 3}));
            EXPECT_TRUE(
                skintest::SameArea(sheet_, {x0 + 3, y0 + 22, 1, 3}, {x0 + x, y0 + 22, 1, 3}));
        }
        for (int y = 4; y < 22; ++y) {
            EXPECT_TRUE(skintest::SameArea(sheet_, {x0, y0 + 3, 3, 1}, {x0, y0 + y, 3, 1}));
            EXPECT_TRUE(
                skintest::SameArea(sheet_, {x0 + 31, y0 + 3, 3, 1}, {x0 + 31, y0 + y, 3, 1}));
        }
        // Border, transparent margins left, right and below, and a light line above.
        EXPECT_EQ(sheet_.at(x0 + 1, y0 + 10), looks[s].border);
        EXPECT_EQ(sheet_.at(x0 + 32, y0 + 10), looks[s].border);
        EXPECT_EQ(sheet_.at(x0 + 10, y0 + 1), looks[s].border);
        EXPECT_EQ(sheet_.at(x0 + 10, y0 + 23), looks[s].border);
        for (int y = 0; y < 25; ++y) {
            EXPECT_EQ(tk::Alpha(sheet_.at(x0, y0 + y)), 0u) << "left margin, row " << y;
            EXPECT_EQ(tk::Alpha(sheet_.at(x0 + 33, y0 + y)), 0u) << "right margin, row " << y;
        }
        for (int x = 0; x < 34; ++x)
            EXPECT_EQ(tk::Alpha(sheet_.at(x0 + x, y0 + 24)), 0u) << "bottom margin, col " << x;
        const tk::Colour light = sheet_.at(x0 + 10, y0);
        EXPECT_GT(tk::Alpha(light), 0u);
        EXPECT_EQ(light & 0xFFFFFF, 0xFFFFFFu);
        // Rounded off: each corner pixel of the border lets more of the background through.
        const std::pair<int, int> corners[] = {{1, 1}, {32, 1}, {1, 23}, {32, 23}};
        for (const auto& [cx, cy] : corners)
            EXPECT_LT(tk::Alpha(sheet_.at(x0 + cx, y0 + cy)), tk::Alpha(looks[s].border));
    }
}

TEST_F(ControlSheetTest, CheckBoxesHaveTheirFramesAndMarks) {
    constexpr tk::Colour kFrame = tk::Rgba(0x8B, 0x8B, 0x8B, 255);
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE("box " + std::to_string(k));
        const int y0 = 13 * k;
        const bool disabled = k % 4 == 3;
        for (int i = 0; i < 13; ++i) {
            const std::pair<int, int> ring[] = {{i, 0}, {i, 12}, {0, i}, {12, i}};
            for (const auto& [x, y] : ring) {
                const tk::Colour c = sheet_.at(26 + x, y0 + y);
                if (disabled) {
                    EXPECT_GT(tk::Red(c), tk::Red(kFrame)) << "a faint frame at " << x << ", " << y;
                } else {
                    EXPECT_EQ(c, kFrame) << x << ", " << y;
                }
            }
        }
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(tk::Alpha(sheet_.at(26 + x, y0 + y)), 255u);
        // The marked boxes differ from the clear box of the same look at the centre.
        const tk::Colour clear = sheet_.at(26 + 6, 13 * (k % 4) + 7);
        const tk::Colour centre = sheet_.at(26 + 6, y0 + 7);
        if (k < 4) {
            EXPECT_EQ(centre, clear);
        } else {
            EXPECT_NE(centre, clear);
        }
    }
    // Hot is bluish and pressed blue: blue over red, more so when pressed.
    const auto blueness = [&](int k) {
        const tk::Colour c = sheet_.at(26 + 6, 13 * k + 6);
        return static_cast<int>(tk::Blue(c)) - static_cast<int>(tk::Red(c));
    };
    EXPECT_LE(blueness(0), 8);
    EXPECT_GT(blueness(1), 8);
    EXPECT_GT(blueness(2), blueness(1));
}

TEST_F(ControlSheetTest, ExpanderArrows) {
    // Collapsed: grey outline round a white inside, pointing right.
    EXPECT_EQ(sheet_.at(17 + 3, 4), tk::Rgba(255, 255, 255, 255));
    const tk::Colour outline = sheet_.at(17 + 2, 4);
    EXPECT_EQ(tk::Alpha(outline), 255u);
    EXPECT_GT(tk::Red(outline), 0x60u);
    EXPECT_LT(tk::Red(outline), 0xC0u);
    EXPECT_EQ(tk::Alpha(sheet_.at(17 + 7, 4)), 0u);
    // Expanded: filled 252525, its right angle at the bottom right.
    EXPECT_EQ(sheet_.at(17 + 6, 9 + 6), tk::Rgba(0x25, 0x25, 0x25, 255));
    EXPECT_EQ(tk::Alpha(sheet_.at(17 + 1, 9 + 1)), 0u);
}

TEST_F(ControlSheetTest, OnlyThePieceAreasAreDrawn) {
    const Area used[] = {
        {0, 0, 1, 42}, {16, 0, 1, 42}, {17, 0, 9, 18}, {26, 0, 13, 156}, {39, 0, 34, 75},
    };
    for (int y = 0; y < sheet_.height; ++y) {
        for (int x = 0; x < sheet_.width; ++x) {
            bool inUse = false;
            for (const Area& a : used)
                inUse = inUse || Inside(a, x, y);
            if (!inUse) {
                ASSERT_EQ(tk::Alpha(sheet_.at(x, y)), 0u) << x << ", " << y;
            }
        }
    }
}

}  // namespace
