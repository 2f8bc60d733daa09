// The frame: column stripes, header cells and titles, column lines, the credit line, the order in
// which they cover each other, and the wait before drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "scrolling/scroll_area.h"
#include "tests/control/render_fixture.h"
#include "toolkit/font.h"
#include "toolkit/thread.h"

namespace {

using rendertest::KivRenderTest;
using rendertest::Opaque;
using rendertest::Over;
using rendertest::Px;

// Stripe and line colours are compared through Opaque, which forces alpha to 0xFF, because they
// are drawn fully opaque whatever alpha they were set with.
constexpr tk::Colour kStripe = tk::Rgb(200, 220, 240);
constexpr tk::Colour kLine = tk::Rgb(250, 40, 30);

// How dark the darkest pixel of a column of the header is, against the header's own colour in
// that column with no title.
int Darkness(tk::Colour pixel, tk::Colour plain) {
    // Green alone stands for brightness. Both sides are cast to int first so that a pixel lighter
    // than the plain header gives a negative result: plain 230 against 30 gives 200, and 30
    // against 230 gives -200.
    return static_cast<int>(tk::Green(plain)) - static_cast<int>(tk::Green(pixel));
}

TEST_F(KivRenderTest, StripesFillTheCanvasUnderHeaderAndRows) {
    const std::vector<KivColumn*> columns = addColumns({30, 30, 40});
    KivSetAttribute(handle_, KivAttributeBackColour, kStripe);
    add("row");
    draw();
    // The probe row lies near the canvas bottom, away from the only row's text, and each probe
    // sits two pixels inside its column so that rounding an edge cannot land it in a neighbour.
    const int below = height() - 5;
    for (KivColumn* c : columns) {
        SCOPED_TRACE(c->title);
        EXPECT_EQ(at(Px(c->x1) + 2, below), Opaque(kStripe));
        EXPECT_EQ(at(Px(c->x2) - 2, below), Opaque(kStripe));
    }
    // Under the header the stripe is covered: the header's top and bottom rows are the first and
    // last rows of the middle image, stretched to the header's height.
    const KivColumn* c = columns[1];
    // The probe is halfway across the column, clear of the header's end caps and of the boundaries
    // with the columns beside it.
    const int mid = Px((c->x1 + c->x2) / 2);
    const intptr_t middle = sheetSkin_.headerMiddle[0];
    EXPECT_EQ(at(mid, 0), Opaque(imagePixel(middle, 0, 0)));
    EXPECT_EQ(at(mid, Px(c->y2) - 1), Opaque(imagePixel(middle, 0, 20)));
}

TEST_F(KivRenderTest, HeaderCoversRowsScrolledUnderIt) {
    addColumns({50, 50});
    for (int i = 0; i < 40; ++i)
        add("row " + std::to_string(i));
    draw();
    // The copy is taken by value because surface() returns a reference to the canvas that the
    // second draw() paints over; a reference here would compare the new frame with itself.
    const tk::Surface unscrolled = surface();
    ScrollAreaSetAttribute(handle_, ScrollAreaY, 30, 1);
    draw();
    // The header looks the same whatever lies under it; below it the rows have moved.
    bool rowsMoved = false;
    // The top 24 pixel rows are the header, where every pixel must match and the first mismatch
    // ends the test. Below it one differing pixel is enough, since blank parts of the rows can
    // look alike in both frames.
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            if (y < 24) {
                ASSERT_EQ(at(x, y), unscrolled.at(x, y)) << x << ", " << y;
            } else {
                rowsMoved = rowsMoved || at(x, y) != unscrolled.at(x, y);
            }
        }
    }
    EXPECT_TRUE(rowsMoved);
}

// The next column's stripe is drawn after this column's cells: text running past the column's
// edge ends there, except in the last column.
TEST_F(KivRenderTest, NextStripeCoversTextOverflow) {
    const std::vector<KivColumn*> columns = addColumns({20, 40, 40});
    const std::string wide(40, 'W');
    // The two tabs leave the middle cell empty, so any ink found in the second column can only
    // have run over from the first.
    KivItem* row = add(wide + "\t\t" + wide);
    draw();
    const int y0 = Px(row->top);
    const int y1 = Px(row->bottom);
    const int edge = Px(columns[0]->x2);
    // This guards the next check: if the text were too short to reach the edge, an empty second
    // column would prove nothing.
    EXPECT_FALSE(inkBox(edge - 6, y0, edge, y1, back()).empty()) << "the text reaches the edge";
    EXPECT_TRUE(inkBox(edge, y0, Px(columns[1]->x2), y1, back()).empty());
    // The right bound passed to inkBox is exclusive while the box it returns is inclusive, so ink
    // up to the canvas edge gives width() - 1.
    const Box last = inkBox(Px(columns[2]->x1), y0, width(), y1, back());
    EXPECT_EQ(last.right, width() - 1) << "the last column's text runs to the canvas edge";
}

// The flags go to the column unchanged, and centred selects which of the two placement formulas
// the test expects from them. The tree flag alone must leave the title padded.
struct TitleCase {
    const char* name;
    int32_t flags;
    bool centred;
};

class KivTitlePlacement : public KivRenderTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(KivTitlePlacement, TitleIsCentredOrPadded) {
    const TitleCase& tc = GetParam();
    KivColumn* column = KivAddColumn(handle_, "Title", 40, tc.flags, 20);
    addColumns({60});
    draw();
    const tk::Font font = control_->skin.headerFont;
    const float tw = static_cast<float>(tk::TextWidth(font, "Title"));
    const float th = static_cast<float>(tk::TextHeight(font, "Title"));
    // The edges are read only after draw(), because that pass does the layout that sets them.
    const float x1 = column->x1, x2 = column->x2, y1 = column->y1, y2 = column->y2;
    // The sum is rounded once, at the end; rounding its parts separately could shift the result by
    // a pixel. In a cell from 0 to 160, a centred title 30 wide starts at 80 - 15 = 65. A padded
    // title starts padLeft after the left edge and at the very top of the cell.
    const int x = tc.centred ? Px(x1 + (x2 - x1) / 2 - tw / 2) : Px(x1 + column->padLeft);
    const int y = tc.centred ? Px(y1 + (y2 - y1) / 2 - th / 2) : Px(y1);
    // The header without the title: the plain header colour under each pixel of it.
    const Box ink = inkBoxAgainstColumn(Px(x1) + 2, Px(y1), Px(x2) - 2, Px(y2) - 2, Px(x2) - 4);
    // An empty box has left 0 and right and bottom -1, which would satisfy the upper limits below
    // with no title drawn at all.
    ASSERT_FALSE(ink.empty());
    // Ink need not begin exactly where the text is placed, as a glyph may have blank space at its
    // left, hence the two pixels of tolerance here and the one pixel at the right end.
    EXPECT_GE(ink.left, x);
    EXPECT_LE(ink.left, x + 2);
    EXPECT_GE(ink.top, y);
    EXPECT_LT(ink.bottom, y + static_cast<int>(th));
    EXPECT_LE(ink.right, x + static_cast<int>(tw) + 1);
}

INSTANTIATE_TEST_SUITE_P(Titles, KivTitlePlacement,
                         ::testing::Values(TitleCase{"Padded", 0, false},
                                           TitleCase{"Centred", KivColumnCentred, true},
                                           TitleCase{"TreePadded", KivColumnTree, false}),
                         kivtest::CaseName());

TEST_F(KivRenderTest, TitleWiderThanItsColumnFadesAtBothEnds) {
    KivColumn* column = KivAddColumn(handle_, std::string(60, 'H'), 30, 0, 20);
    addColumns({70});
    draw();
    const int x1 = Px(column->x1), x2 = Px(column->x2);
    const int w = x2 - x1;
    // Darkest pixel of each pixel column of the header, against the plain header below the
    // title's reach.
    const auto darkest = [&](int from, int to) {
        // Starting from 0 means pixels lighter than the plain header are ignored, and an empty
        // range yields 0.
        int best = 0;
        for (int x = from; x < to; ++x) {
            const tk::Colour plain = at(x, Px(column->y2) - 3);
            for (int y = 1; y < 16; ++y)
                best = std::max(best, Darkness(at(x, y), plain));
        }
        return best;
    };
    // The middle is the span from three to seven tenths of the width; in a column 120 wide that is
    // pixels 36 to 83.
    const int middle = darkest(x1 + w * 3 / 10, x1 + w * 7 / 10);
    ASSERT_GT(middle, 150) << "the title is black in the middle";
    // Each end is the outer twentieth without its outermost pixel, and must stay below three
    // quarters of the middle's darkness: for a middle of 200, below 150. The column must be at
    // least 40 pixels wide, or w / 20 leaves no pixel to examine.
    EXPECT_LT(darkest(x1 + 1, x1 + w / 20), middle * 3 / 4);
    EXPECT_LT(darkest(x2 - w / 20, x2 - 1), middle * 3 / 4);
}

// The value serves twice: it is stored in the column's resizing field and it is the index of the
// image set expected on screen.
struct LookCase {
    const char* name;
    uint8_t resizing;
};

class KivHeaderLook : public KivRenderTest, public ::testing::WithParamInterface<LookCase> {};

// The sheet's two bands are alike, so each look gets images of its own colour here.
TEST_P(KivHeaderLook, ResizingChoosesTheSecondImages) {
    const tk::Colour colours[2][3] = {
        {tk::Rgba(10, 20, 30, 255), tk::Rgba(40, 50, 60, 255), tk::Rgba(70, 80, 90, 255)},
        {tk::Rgba(110, 120, 130, 255), tk::Rgba(140, 150, 160, 255), tk::Rgba(170, 180, 190, 255)},
    };
    KivSkin skin = sheetSkin_;
    // The caps have different widths so that exchanging left and right would move the boundaries
    // the test probes. The images are one pixel wide and so have to be stretched to fill their
    // parts.
    skin.headerCapLeft = 3;
    skin.headerCapRight = 4;
    for (int s = 0; s < 2; ++s) {
        skin.headerLeft[s] = solidImage(1, 21, colours[s][0]);
        skin.headerMiddle[s] = solidImage(1, 21, colours[s][1]);
        skin.headerRight[s] = solidImage(1, 21, colours[s][2]);
    }
    // The control is rebuilt with the new skin before any column is added, since the columns
    // belong to the control that make() sets up.
    make(0, skin);
    KivColumn* column = addColumns({40, 60})[0];
    // Without a title no text can cover the probed pixels, which all lie on one row of the header.
    column->title.clear();
    column->resizing = GetParam().resizing;
    draw();
    const int s = GetParam().resizing;
    const int x1 = Px(column->x1), x2 = Px(column->x2), y = 10;
    // Each part is probed at its first and last pixel. In a column from 0 to 160 the left cap
    // covers 0 to 2, the middle 3 to 155 and the right cap 156 to 159.
    expectPixels({{"left cap", x1, y, colours[s][0]},
                  {"left cap end", x1 + 2, y, colours[s][0]},
                  {"middle", x1 + 3, y, colours[s][1]},
                  {"middle end", x2 - 5, y, colours[s][1]},
                  {"right cap", x2 - 4, y, colours[s][2]},
                  {"right cap end", x2 - 1, y, colours[s][2]}});
}

INSTANTIATE_TEST_SUITE_P(Looks, KivHeaderLook,
                         ::testing::Values(LookCase{"Normal", 0}, LookCase{"Resizing", 1}),
                         kivtest::CaseName());

struct LinesCase {
    const char* name;
    bool flag;
    bool headerShown;
};

class KivColumnLines : public KivRenderTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(KivColumnLines, LineAtEveryRightEdge) {
    const LinesCase& lc = GetParam();
    KivSkin skin = sheetSkin_;
    skin.headerShown = lc.headerShown ? 1 : 0;
    make(lc.flag ? KivFlagColumnLines : 0, skin);
    const std::vector<KivColumn*> columns = addColumns({30, 30, 40});
    KivSetAttribute(handle_, KivAttributeLineColour, kLine);
    add("row");
    draw();
    // The last column is left out: its right edge is where the canvas ends, so there is no next
    // column to separate it from.
    for (size_t i = 0; i + 1 < columns.size(); ++i) {
        SCOPED_TRACE(i);
        // The line occupies the pixel at x2, the first one of the next column, so the pixel before
        // it must still show the stripe.
        const int x = Px(columns[i]->x2);
        const tk::Colour expected = lc.flag ? Opaque(kLine) : back();
        EXPECT_EQ(at(x, 30), expected) << "over the row";
        EXPECT_EQ(at(x, height() - 1), expected) << "at the bottom";
        // The top pixel is checked only when the header is hidden, because a shown header occupies
        // that place.
        if (!lc.headerShown) {
            EXPECT_EQ(at(x, 0), expected) << "from the top";
        }
        EXPECT_EQ(at(x - 1, height() - 1), back()) << "one pixel wide";
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, KivColumnLines,
                         ::testing::Values(LinesCase{"WithHeader", true, true},
                                           LinesCase{"WithoutHeader", true, false},
                                           LinesCase{"FlagOff", false, true}),
                         kivtest::CaseName());

TEST_F(KivRenderTest, CreditLineIsFaintAndThirtyPixelsAboveTheBottom) {
    addColumns({100});
    draw();
    const int y = Px(static_cast<float>(height()) - 30);
    const int th = tk::TextHeight(control_->skin.headerFont, "Kiv");
    // The search starts below the 24 pixels of header, and no row was added, so whatever ink it
    // finds belongs to the credit line.
    const Box ink = inkBox(0, 24, width(), height(), back());
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.left, 22);
    EXPECT_GE(ink.top, y);
    EXPECT_LT(ink.bottom, y + th);
    // Black at alpha 44 hex over white is as dark as the ink can get.
    const tk::Colour darkest = Over(back(), 0x44000000);
    // Alpha 0x44 is 68 of 255, so over white the green value can fall to 187 and no lower.
    // Background pixels inside the box pass as well, being lighter.
    for (int yy = ink.top; yy <= ink.bottom; ++yy) {
        for (int x = ink.left; x <= ink.right; ++x)
            ASSERT_GE(tk::Green(at(x, yy)), tk::Green(darkest)) << x << ", " << yy;
    }
}

struct WaitCase {
    const char* name;
    uint8_t mode;
    int64_t waited;
};

class KivFrameWait : public KivRenderTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(KivFrameWait, TwentyMillisecondsExceptWhileResizing) {
    addColumns({100});
    control_->mode = GetParam().mode;
    // The comparison below is exact, which works only because the tests' clock moves by the waits
    // themselves and not by the time the drawing takes.
    const int64_t before = tk::ElapsedMilliseconds();
    const intptr_t drawnBefore = control_->passCounts.drawn;
    draw();
    // Exactly one drawn pass must have happened: a skipped pass would not have waited, and a
    // second one could add its own wait to the total.
    ASSERT_EQ(control_->passCounts.drawn, drawnBefore + 1);
    EXPECT_EQ(tk::ElapsedMilliseconds() - before, GetParam().waited);
}

INSTANTIATE_TEST_SUITE_P(Modes, KivFrameWait,
                         ::testing::Values(WaitCase{"Idle", KivModeIdle, 20},
                                           WaitCase{"RowDrag", KivModeRowDrag, 20},
                                           WaitCase{"ColumnResize", KivModeColumnResize, 0}),
                         kivtest::CaseName());

}  // namespace
