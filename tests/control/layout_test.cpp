// The layout pass: columns, rows, cells, and what the scroll area learns.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "scrolling/scroll_area.h"
#include "tests/control/model_test_support.h"
#include "toolkit/gadgets.h"

namespace {

using kivtest::KivModelTest;

// Failure messages name a case by its name rather than by its bytes.
template <typename Case>
requires requires(const Case& c) {
    // Restricts the template to types with a name member, so that other parameter types keep their
    // usual printing.
    c.name;
}
// GoogleTest finds this through the namespace of the argument, so it has to stand in the same
// namespace as the case structs.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Planted in the columns before a pass; a column the layout skips still holds it afterwards. It
// matches none of the real positions expected in the cases.
constexpr float kStale = -7.0f;

// The lists percents, hidden and extents run in parallel, with one entry per column; the test
// indexes them together.
struct ColumnLayoutCase {
    const char* name;
    std::vector<int> percents;
    std::vector<bool> hidden;
    intptr_t scrollX;
    std::vector<std::pair<float, float>> extents;  // x1, x2 of every column; hidden: stale
    // The percentage the last column holds after the pass, which can differ from the one it was
    // added with.
    float lastWidth;
};

class KivColumnLayout : public KivModelTest,
                        public ::testing::WithParamInterface<ColumnLayoutCase> {};

// Laid out over a minimum content width of 1000, wider than the canvas.
TEST_P(KivColumnLayout, ColumnsLieSideBySideAndTheLastEndsAtTheLayoutWidth) {
    const ColumnLayoutCase& c = GetParam();
    recreate(0, 1000);
    const std::vector<KivColumn*> columns = addColumns(c.percents);
    for (size_t i = 0; i < columns.size(); ++i) {
        // Planted after the columns exist and before the pass, so a hidden column can be told from
        // one laid out at 0.
        columns[i]->x1 = columns[i]->x2 = kStale;
        if (c.hidden[i]) KivSetColumnVisible(columns[i], 0);
    }
    if (c.scrollX != 0) ScrollAreaSetAttribute(handle_, ScrollAreaX, c.scrollX, 1);
    pass();
    // The canvas origin moves against the scroll position: scrolled by 150, it lies at -150.
    EXPECT_EQ(control_->canvasX, -float(c.scrollX));
    EXPECT_EQ(control_->layoutWidth, 1000.0f);
    for (size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(columns[i]->x1, c.extents[i].first);
        EXPECT_FLOAT_EQ(columns[i]->x2, c.extents[i].second);
        // Shown columns reach down to the bottom of the header at 24. A hidden one keeps the 0 it
        // was created with, since y2 was not marked as stale.
        EXPECT_EQ(columns[i]->y2, c.hidden[i] ? 0.0f : 24.0f);
    }
    // The last column's percentage follows from the space left to it. Added with 5 percent but
    // given 700 to 1000, it ends up with 300 / 1000 = 30; squeezed between 1100 and 1000 it gets
    // -10. A hidden last column keeps its 30.
    EXPECT_FLOAT_EQ(columns.back()->width, c.lastWidth);
}

// In the scrolled case the first column starts at -150 and ends at -150 + 400 = 250, and the last
// one ends at 1000 - 150 = 850. With the 10 percent column hidden, the next starts at 400 and the
// last grows from 30 to 40 percent.
INSTANTIATE_TEST_SUITE_P(
    KivLayout, KivColumnLayout,
    ::testing::Values(ColumnLayoutCase{"PercentagesOfTheLayoutWidth",
                                       {40, 10, 20, 30},
                                       {false, false, false, false},
                                       0,
                                       {{0, 400}, {400, 500}, {500, 700}, {700, 1000}},
                                       30},
                      ColumnLayoutCase{"LastColumnTakesTheRest",
                                       {40, 10, 20, 5},
                                       {false, false, false, false},
                                       0,
                                       {{0, 400}, {400, 500}, {500, 700}, {700, 1000}},
                                       30},
                      ColumnLayoutCase{"OverAHundredTurnsTheLastColumnBackwards",
                                       {60, 50, 30},
                                       {false, false, false},
                                       0,
                                       {{0, 600}, {600, 1100}, {1100, 1000}},
                                       -10},
                      ColumnLayoutCase{"HiddenLastColumnStretchesNothing",
                                       {40, 10, 20, 30},
                                       {false, false, false, true},
                                       0,
                                       {{0, 400}, {400, 500}, {500, 700}, {kStale, kStale}},
                                       30},
                      ColumnLayoutCase{"HiddenMiddleColumnTakesNoSpace",
                                       {40, 10, 20, 30},
                                       {false, true, false, false},
                                       0,
                                       {{0, 400}, {kStale, kStale}, {400, 600}, {600, 1000}},
                                       40},
                      // Scrolled, the last column ends with the content, 150 left of the
                      // layout width.
                      ColumnLayoutCase{"ScrolledColumnsShiftAndTheLastEndsWithTheContent",
                                       {40, 10, 20, 30},
                                       {false, false, false, false},
                                       150,
                                       {{-150, 250}, {250, 350}, {350, 550}, {550, 850}},
                                       30}),
    kivtest::CaseName{});

TEST_F(KivModelTest, LayoutWidthIsTheCanvasWidthUnlessTheMinimumIsLarger) {
    const std::vector<KivColumn*> columns = addColumns({50, 50});
    pass();
    EXPECT_EQ(control_->layoutWidth, canvasWidth());
    EXPECT_FLOAT_EQ(columns[1]->x2, canvasWidth());
    // Without a minimum the reported content width is 0 and not the canvas width.
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaContentWidth), 0);

    // This replaces the control, so the column pointers from the first half are not used again and
    // a new list is taken.
    recreate(0, 1000);
    const std::vector<KivColumn*> wide = addColumns({50, 50});
    pass();
    // Makes sure the minimum really is the larger value; on a wider canvas the second half would
    // repeat the first.
    EXPECT_LT(canvasWidth(), 1000.0f);
    EXPECT_FLOAT_EQ(wide[1]->x2, 1000.0f);
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaContentWidth), 1000);
}

TEST_F(KivModelTest, RowsStackWithoutColumnsAndTheContentHeightIsReported) {
    KivItem* a = add("a");
    KivItem* b = add("b");
    KivItem* c = add("c");
    KivSetItemHeight(b, 35);
    pass();
    // The rows start below the header at 24. The middle one is 35 high, so it ends at 44 + 35 = 79
    // and the last at 79 + 20 = 99.
    const std::vector<std::pair<float, float>> extents = {{24, 44}, {44, 79}, {79, 99}};
    const std::vector<KivItem*> rows = {a, b, c};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->top, extents[i].first);
        EXPECT_EQ(rows[i]->bottom, extents[i].second);
        EXPECT_EQ(rows[i]->level, 0);
    }
    // The content height counts the header too, so it equals the bottom of the last row.
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaContentHeight), 99);
}

TEST_F(KivModelTest, WithoutAHeaderRowsStartAtTheTop) {
    KivSkin skin = kivtest::PlainSkin();
    // PlainSkin returns a copy, so switching the header off here affects this control alone.
    skin.headerShown = 0;
    recreate(0, 0, skin);
    KivColumn* column = addColumns({100})[0];
    KivItem* row = add("a");
    pass();
    EXPECT_EQ(row->top, 0.0f);
    EXPECT_EQ(column->y2, 0.0f);
    // One row of 20; the header's 24 drops out of the content height as well as out of the row
    // positions.
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaContentHeight), 20);
}

// Rows in pre-order; cells span their column, indented in the tree column.
TEST_F(KivModelTest, CellsFollowTheirRowAndColumn) {
    const std::vector<KivColumn*> columns = addColumns({30, 70}, {KivColumnTree, 0});
    const auto rows = build("a(a1(a11)) b");
    // Naming the deepest row with 0 opens its ancestors a and a1, so the four rows are shown.
    KivExpandItem(rows.at("a11"), 0);
    KivSetItemHeight(rows.at("a1"), 31);
    pass();
    // The expected rows follow from the heights: a1 starts at 44 and is 31 high, so a11 starts at
    // 75, and b at 95.
    struct Expected {
        const char* name;
        intptr_t level;
        float top;
        float bottom;
    };
    for (const Expected& e : {Expected{"a", 0, 24, 44}, Expected{"a1", 1, 44, 75},
                              Expected{"a11", 2, 75, 95}, Expected{"b", 0, 95, 115}}) {
        SCOPED_TRACE(e.name);
        const KivItem* row = rows.at(e.name);
        EXPECT_EQ(row->level, e.level);
        EXPECT_EQ(row->top, e.top);
        EXPECT_EQ(row->bottom, e.bottom);
        const KivCell& tree = row->cells[0];
        const KivCell& plain = row->cells[1];
        // The tree column sets text in by 20 for the arrow and 20 more per level, so a11 at level
        // 2 starts 60 to the right of its column. The right edge does not move.
        EXPECT_EQ(tree.x1, columns[0]->x1 + 20 + 20.0f * float(e.level));
        EXPECT_EQ(tree.x2, columns[0]->x2);
        // Other columns leave just the gap of 4 before the text.
        EXPECT_EQ(plain.x1, columns[1]->x1 + 4);
        EXPECT_EQ(plain.x2, columns[1]->x2);
        for (const KivCell* cell : {&tree, &plain}) {
            EXPECT_EQ(cell->y1, e.top);
            EXPECT_EQ(cell->y2, e.bottom);
        }
    }
}

// Rows above and below the canvas get their cells as the rows in it do, hidden columns none,
// and the column list's cursor ends where a walk over it ends, on the last column.
TEST_F(KivModelTest, CellsOfRowsOffTheCanvasAreLaidOutLikeThoseOnIt) {
    const std::vector<KivColumn*> columns = addColumns({30, 20, 50}, {KivColumnTree, 0, 0});
    KivSetColumnVisible(columns[1], 0);
    std::vector<KivItem*> rows;
    KivItem* parent = nullptr;
    for (int i = 0; i < 120; ++i) {
        // Rows 0, 3, 6 and so on are top-level and the two after each are its children, which
        // makes 40 parents with 80 children.
        rows.push_back(add("r", i % 3 == 0 ? nullptr : parent));
        if (i % 3 == 0) parent = rows.back();
    }
    // Called on the root with 1, this opens the parents, so that the 120 rows take up 24 + 120 *
    // 20 = 2424 pixels. The pass that follows reports this height before the view is scrolled to
    // 900.
    KivExpandItem(KivGetRoot(handle_), 1);
    pass();
    ScrollAreaSetAttribute(handle_, ScrollAreaY, 900, 1);
    // Puts the cursor on the first column, so that its final place must come from the second pass.
    control_->columns.select(0);
    pass();
    // These two checks make sure the list has rows on both sides of the canvas; otherwise the loop
    // would not cover the case it is for.
    ASSERT_LT(rows.front()->bottom, 0.0f);
    ASSERT_GT(rows.back()->top, float(tk::GadgetHeight(control_->canvas)));
    for (const KivItem* row : rows) {
        const KivCell& tree = row->cells[0];
        EXPECT_EQ(tree.x1, columns[0]->x1 + 20 + 20.0f * float(row->level));
        EXPECT_EQ(tree.x2, columns[0]->x2);
        const KivCell& plain = row->cells[2];
        EXPECT_EQ(plain.x1, columns[2]->x1 + 4);
        EXPECT_EQ(plain.x2, columns[2]->x2);
        for (const KivCell* cell : {&tree, &plain}) {
            EXPECT_EQ(cell->y1, row->top);
            EXPECT_EQ(cell->y2, row->bottom);
        }
        EXPECT_EQ(row->cells[1].x2, 0.0f) << "a hidden column's cells are not laid out";
    }
    // The walk goes past the hidden column 1 and ends on index 2.
    EXPECT_EQ(control_->columns.index(), 2);
}

TEST_F(KivModelTest, RowsUnderACollapsedRowKeepTheirLastGeometry) {
    addColumns({100});
    const auto rows = build("a(a1) b");
    KivItem* a1 = rows.at("a1");
    KivExpandItem(a1, 0);
    pass();
    // Row a covers 24 to 44, so a1 starts at 44 and b at 64.
    EXPECT_EQ(a1->top, 44.0f);
    EXPECT_EQ(rows.at("b")->top, 64.0f);
    // Naming a1 with 0 closes its parent a, so a1 is no longer shown.
    KivCollapseItem(a1, 0);
    // The new height is what makes the test telling: a1, if it were still laid out, would now
    // start at 24 + 50 = 74, so a top of 44 shows that the pass left it alone.
    KivSetItemHeight(rows.at("a"), 50);
    pass();
    EXPECT_EQ(rows.at("b")->top, 74.0f);
    EXPECT_EQ(a1->top, 44.0f);
    EXPECT_EQ(a1->cells[0].y1, 44.0f);
    EXPECT_EQ(a1->level, 1);
}

TEST_F(KivModelTest, ARowUnderAnExpandedParentIsLaidOutButStaysInvisible) {
    addColumns({100});
    KivItem* parent = add("p");
    // The parent is opened through its first child, before the second is added. The late row
    // therefore finds an expanded parent but was not there when the opening marked rows as
    // visible.
    KivExpandItem(add("first", parent), 0);
    KivItem* late = add("late", parent);
    pass();
    // Two rows of 20 lie above it, below the header: 24 + 20 + 20 = 64.
    EXPECT_EQ(late->top, 64.0f);
    EXPECT_EQ(late->visible, 0);
}

// The content height reaches the scroll area whenever it changed, also after a pointer or key
// event, so rows added after a click can be scrolled to.
TEST_F(KivModelTest, ContentHeightIsReportedWhateverTheStoredKind) {
    addColumns({100});
    for (int i = 0; i < 5; ++i)
        add("row");
    pass();
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaContentHeight), 24 + 5 * 20);

    // Makes the control look as if a mouse release had been its last event, the state in which
    // rows are then added.
    control_->eventKind = KivEventLeftUp;
    KivItem* late = nullptr;
    // The last argument 1 makes the add run the layout itself, which is why the checks below need
    // no pass().
    for (int i = 0; i < 50; ++i)
        late = KivAddItem(handle_, -1, "more", nullptr, 1);
    // The view is still at the top, so the last of the 55 rows ends at 24 + 1100 = 1124, which is
    // also the content height.
    EXPECT_EQ(late->bottom, 24.0f + 55 * 20);
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaContentHeight), 24 + 55 * 20);
    KivScrollToItem(handle_, late);
    EXPECT_GT(ScrollAreaGetAttribute(handle_, ScrollAreaY), 0) << "the new rows can be reached";
    // Scrolling has laid the rows out again, so this top is the new position and must lie above
    // the lower edge of the canvas.
    EXPECT_LT(late->top, canvasHeight());
}

// Content that shrinks until it fits brings the view back to the top in the same pass: the
// offset, the range and the bar, and the first row is no longer hidden under the header.
TEST_F(KivModelTest, ContentThatFitsSendsTheViewBackToTheTop) {
    addColumns({100});
    std::vector<KivItem*> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back(add("row"));
    pass();
    // The pass before this has reported 24 + 100 * 20 = 2024 pixels, which leaves room to scroll
    // down by 300.
    ScrollAreaSetAttribute(handle_, ScrollAreaY, 300, 1);
    pass();
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaY), 300) << "taller content stays put";
    EXPECT_EQ(control_->canvasY, -300.0f);

    // As in the test above, the stored kind is an input event, here a key press, so the report
    // must not depend on it.
    control_->eventKind = KivEventKeyDown;
    // The lock holds back the passes while 94 rows go. It is released before the last deletion, so
    // the whole shrinking from 100 rows to 5 reaches the scroll area in one pass.
    control_->redrawLock = 1;
    for (size_t i = 6; i < rows.size(); ++i)
        KivDeleteItem(rows[i]);
    control_->redrawLock = 0;
    KivDeleteItem(rows[5]);
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaContentHeight), 24 + 5 * 20);
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaY), 0);
    // Offset and row positions are checked without a further pass(), so the pass that found the
    // content too short must also have laid out the rows again from the top.
    EXPECT_EQ(control_->canvasY, 0.0f);
    EXPECT_EQ(rows[0]->top, 24.0f);
    const ScrollArea* area = ScrollAreaFromHandle(handle_);
    EXPECT_FALSE(IsWindowVisible(tk::GadgetID(area->verticalBar))) << "nothing left to scroll";
}

}  // namespace

namespace {

TEST_F(KivModelTest, AnEmptyLayoutWidthLeavesTheLastColumnsWidthAlone) {
    const std::vector<KivColumn*> columns = addColumns({40, 60});
    // A control 2 pixels wide leaves no canvas inside. The ASSERT after the pass confirms that the
    // width really is 0, since a wider canvas would not reach this case.
    tk::ResizeGadget(handle_, kControlX, kControlY, 2, kControlHeight);
    pass();
    ASSERT_EQ(control_->layoutWidth, 0.0f);
    EXPECT_EQ(columns[1]->width, 60.0f) << "no division by an empty width";
    // Both edges fall on 0, because 40 percent of an empty width is 0 and the last column ends at
    // the layout width.
    EXPECT_EQ(columns[1]->x1, 0.0f);
    EXPECT_EQ(columns[1]->x2, 0.0f);
}

}  // namespace
