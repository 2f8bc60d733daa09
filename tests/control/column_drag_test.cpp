// Dragging a column's right edge to resize it, and a header onto another to exchange them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/kiv.h"
#include "tests/control/control_fixture.h"
#include "toolkit/draw/blend.h"
#include "toolkit/gadgets.h"

namespace {

using kivtest::KivInteractionTest;

// Three columns of 30, 30 and 40 percent over a 400 pixel canvas: 0-120, 120-240, 240-400,
// each at least 20 pixels wide; one row under them.
class KivColumnDragTest : public KivInteractionTest {
  public:
    void build(intptr_t flags) {
        make(flags);
        sizeCanvas(400, 300);
        ASSERT_EQ(canvasWidth(), 400.0f);
        columns_ = addColumns({30, 30, 40});
        row_ = add("zero\tone\ttwo");
        pass();
        driver_.pump();
    }
    void press(float x, float y) {
        moveTo(x, y);
        driver_.press();
        driver_.pump();
    }
    void release() {
        driver_.release();
        driver_.pump();
    }
    // The columns' indexes in display order.
    std::vector<intptr_t> order() const {
        std::vector<intptr_t> indexes;
        for (const KivColumn& column : control_->columns)
            indexes.push_back(column.index);
        return indexes;
    }
    intptr_t followUps() const { return control_->passCounts.byRedrawMode[KivUpdateFollowUp]; }

    std::vector<KivColumn*> columns_;
    KivItem* row_ = nullptr;
};

struct ResizeCase {
    const char* name;
    float pointerX;
    float edge;       // the first column's right edge while dragged
    float width;      // its percentage after the release
    float lastWidth;  // the last column's percentage after the release
};

class KivColumnResize : public KivColumnDragTest,
                        public ::testing::WithParamInterface<ResizeCase> {};

// The grip works over the rows too; the columns to the right keep their percentages and move
// with the edge, the last one absorbs the difference.
TEST_P(KivColumnResize, TheEdgeFollowsThePointerAndTheReleaseWritesTheWidth) {
    const ResizeCase& c = GetParam();
    build(KivFlagRowSelect);
    press(120, 100);
    EXPECT_EQ(control_->mode, KivModeColumnResize);
    EXPECT_EQ(columns_[0]->resizing, 1);
    EXPECT_EQ(cursor(), tk::CursorLeftRight);
    moveTo(c.pointerX, 100);
    EXPECT_EQ(columns_[0]->x2, c.edge);
    EXPECT_EQ(columns_[1]->x1, c.edge);
    EXPECT_EQ(columns_[1]->x2, c.edge + 120);
    EXPECT_EQ(columns_[2]->x2, 400.0f);
    EXPECT_FLOAT_EQ(columns_[0]->width, 30.0f);
    release();
    EXPECT_EQ(control_->mode, KivModeIdle);
    EXPECT_EQ(columns_[0]->resizing, 0);
    EXPECT_EQ(cursor(), tk::CursorArrow);
    EXPECT_FLOAT_EQ(columns_[0]->width, c.width);
    EXPECT_FLOAT_EQ(columns_[1]->width, 30.0f);
    EXPECT_FLOAT_EQ(columns_[2]->width, c.lastWidth);
    // The next pass lays the columns out from the new percentages.
    pass();
    EXPECT_FLOAT_EQ(columns_[0]->x2, c.edge);
    EXPECT_FLOAT_EQ(row_->cells[1].x1, c.edge + 4);
}

INSTANTIATE_TEST_SUITE_P(KivColumns, KivColumnResize,
                         ::testing::Values(ResizeCase{"Wider", 150, 150, 37.5f, 32.5f},
                                           ResizeCase{"Narrower", 100, 100, 25, 45},
                                           ResizeCase{"NoNarrowerThanItsMinimum", 5, 20, 5, 65},
                                           ResizeCase{"ExactlyItsMinimum", 20, 20, 5, 65},
                                           // The middle column keeps its 120 pixels and the
                                           // last its minimum of 20.
                                           ResizeCase{"PastTheCanvasStopsWhereTheOthersStillFit",
                                                      500, 260, 65, 5}),
                         kivtest::CaseName{});

struct GripCase {
    const char* name;
    float x;
    float y;
    uint8_t mode;
    intptr_t cursor;
    int draggedColumn;  // position, -1 for none
};

class KivColumnGrip : public KivColumnDragTest, public ::testing::WithParamInterface<GripCase> {};

// The grip is tested first and the first column to claim the pointer ends the tests.
TEST_P(KivColumnGrip, APressStartsWhatLiesUnderThePointer) {
    const GripCase& c = GetParam();
    build(KivFlagRowSelect | KivFlagColumnReorder);
    press(c.x, c.y);
    EXPECT_EQ(control_->mode, c.mode);
    EXPECT_EQ(cursor(), c.cursor);
    EXPECT_EQ(control_->draggedColumn, c.draggedColumn < 0 ? nullptr : columns_[c.draggedColumn]);
    release();
}

INSTANTIATE_TEST_SUITE_P(
    KivColumns, KivColumnGrip,
    ::testing::Values(
        GripCase{"GripOverTheEndOfAHeader", 119, 12, KivModeColumnResize, tk::CursorLeftRight, -1},
        GripCase{"GripOverTheStartOfTheNextHeader", 121, 12, KivModeColumnResize,
                 tk::CursorLeftRight, -1},
        GripCase{"GripIsTwoPixelsEachSideAndStrict", 122, 12, KivModeColumnDrag, tk::CursorHand, 1},
        GripCase{"HeaderCell", 60, 12, KivModeColumnDrag, tk::CursorHand, 0},
        GripCase{"TheLastColumnHasNoGrip", 399, 100, KivModeIdle, tk::CursorArrow, -1},
        GripCase{"BetweenGripsOverARow", 60, 30, KivModeIdle, tk::CursorArrow, -1}),
    kivtest::CaseName{});

TEST_F(KivColumnDragTest, WithoutReorderingAHeaderPressStartsNothing) {
    build(KivFlagRowSelect);
    press(60, 12);
    EXPECT_EQ(control_->mode, KivModeIdle);
    EXPECT_EQ(control_->draggedColumn, nullptr);
    EXPECT_EQ(cursor(), tk::CursorArrow);
    release();
}

// The hand stays while the header is dragged, except that crossing an edge shows the resize
// cursor, which stays until the release: only a pass with the button up resets it.
TEST_F(KivColumnDragTest, TheCursorDuringAHeaderDrag) {
    build(KivFlagRowSelect | KivFlagColumnReorder);
    std::vector<intptr_t> seen;
    press(60, 12);
    seen.push_back(cursor());
    for (float x : {100.0f, 120.0f, 180.0f}) {
        moveTo(x, 12);
        seen.push_back(cursor());
    }
    // Released over a header, which the pointer now hovers.
    release();
    seen.push_back(cursor());
    moveTo(180, 100);
    seen.push_back(cursor());
    EXPECT_EQ(seen, (std::vector<intptr_t>{tk::CursorHand, tk::CursorHand, tk::CursorLeftRight,
                                           tk::CursorLeftRight, tk::CursorHand, tk::CursorArrow}));
}

struct HeaderDropCase {
    const char* name;
    float x;
    float y;
    std::vector<intptr_t> order;
};

class KivHeaderDrop : public KivColumnDragTest,
                      public ::testing::WithParamInterface<HeaderDropCase> {};

TEST_P(KivHeaderDrop, TheReleaseExchangesOrEndsTheDrag) {
    const HeaderDropCase& c = GetParam();
    build(KivFlagRowSelect | KivFlagColumnReorder);
    press(60, 12);
    moveTo(c.x, c.y);
    const intptr_t followUps = this->followUps();
    release();
    EXPECT_EQ(order(), c.order);
    EXPECT_EQ(control_->mode, KivModeIdle);
    EXPECT_EQ(control_->draggedColumn, nullptr);
    EXPECT_EQ(this->followUps(), followUps + 1);
    // Each column keeps its index and so its cells; the follow-up placed them in the new order.
    const KivColumn& first = control_->columns.firstEntry()->value;
    const std::vector<std::string> texts{"zero", "one", "two"};
    EXPECT_EQ(first.x1, 0.0f);
    EXPECT_EQ(row_->cells[static_cast<size_t>(first.index)].x1, 4.0f);
    EXPECT_EQ(KivGetCellText(row_, first.index), texts[static_cast<size_t>(first.index)]);
}

INSTANTIATE_TEST_SUITE_P(
    KivColumns, KivHeaderDrop,
    ::testing::Values(HeaderDropCase{"OntoAnotherHeaderExchanges", 180, 12, {1, 0, 2}},
                      HeaderDropCase{"OntoTheLastHeader", 300, 12, {2, 1, 0}},
                      HeaderDropCase{"OntoItselfChangesNothing", 90, 12, {0, 1, 2}},
                      HeaderDropCase{"BelowTheHeaderChangesNothing", 180, 100, {0, 1, 2}},
                      HeaderDropCase{"OnTheHeaderEdgeChangesNothing", 240, 12, {0, 1, 2}}),
    kivtest::CaseName{});

// While dragged, the dragged header is darkened and the one under the pointer outlined.
TEST_F(KivColumnDragTest, TheDragShowsOnTheHeaders) {
    build(KivFlagRowSelect | KivFlagColumnReorder);
    const tk::Colour dragged = pixel(100, 20);
    const tk::Colour outlineEdge = pixel(200, 23);
    const tk::Colour inside = pixel(200, 20);
    press(60, 12);
    moveTo(180, 12);
    EXPECT_EQ(pixel(100, 20), tk::detail::Over(dragged, tk::Rgba(0, 0, 0, 32), true));
    EXPECT_EQ(pixel(200, 23), tk::detail::Over(outlineEdge, tk::Rgba(0, 0, 0, 128), true));
    EXPECT_EQ(pixel(200, 20), inside);
    release();
    // The follow-up frame shows no trace of the drag.
    EXPECT_EQ(pixel(100, 20), dragged);
    EXPECT_EQ(pixel(200, 23), outlineEdge);
}

}  // namespace

namespace {

// A resize or header drag ends when its column is deleted; the held button then moves no edge
// and drags no header.
TEST_F(KivColumnDragTest, DeletingTheResizedColumnEndsTheResize) {
    build(KivFlagRowSelect);
    press(120, 100);
    moveTo(150, 100);
    ASSERT_EQ(control_->mode, KivModeColumnResize);
    KivDeleteColumn(columns_[0]);
    EXPECT_EQ(control_->mode, KivModeIdle);
    moveTo(200, 100);
    EXPECT_EQ(control_->mode, KivModeIdle);
    EXPECT_EQ(columns_[1]->x2, 120.0f) << "the next column keeps its width";
    release();
}

TEST_F(KivColumnDragTest, DeletingTheDraggedHeaderEndsTheDrag) {
    build(KivFlagRowSelect | KivFlagColumnReorder);
    press(60, 12);
    ASSERT_EQ(control_->mode, KivModeColumnDrag);
    KivDeleteColumn(columns_[0]);
    EXPECT_EQ(control_->mode, KivModeIdle);
    EXPECT_EQ(control_->draggedColumn, nullptr);
    moveTo(200, 12);
    EXPECT_EQ(control_->mode, KivModeIdle);
    release();
    EXPECT_EQ(order(), (std::vector<intptr_t>{1, 2}));
}

}  // namespace
