// The accessors of rows, the control, columns, cells and cell widgets.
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
    c.name;
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// types. The constraint limits it to types with a name member; AttributeCase and WidthCase have
// none and keep the default printing.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

TEST_F(KivModelTest, RowFieldsReadBackWhatWasSet) {
    addColumns({100});
    KivItem* parent = add("p");
    KivItem* child = add("c", parent);
    KivSetItemData(parent, -5);
    KivSetItemHeight(child, 33);
    KivSetDragTags(child, "&leaf");
    KivSetDropFilter(parent, "leaf");
    EXPECT_EQ(KivGetItemData(parent), -5);
    EXPECT_EQ(child->height, 33);
    EXPECT_EQ(child->dragTags, "&leaf");
    EXPECT_EQ(parent->dropFilter, "leaf");
    EXPECT_EQ(KivGetItemControl(child), handle_);
    EXPECT_EQ(KivCountChildren(parent), 1);
    EXPECT_EQ(KivCountChildren(child), 0);
    // With one child, index 0 is the whole valid range; one past it and a negative index both give
    // null.
    EXPECT_EQ(KivGetChild(parent, 0), child);
    EXPECT_EQ(KivGetChild(parent, 1), nullptr);
    EXPECT_EQ(KivGetChild(parent, -1), nullptr);
    // The level and visibility of the child are read before and after a pass, because they come
    // from the layout and not from the call that added the row.
    EXPECT_EQ(KivGetItemLevel(child), 0) << "never laid out";
    EXPECT_EQ(KivIsExpanded(parent), 0);
    EXPECT_EQ(KivIsVisible(child), 0);
    // The call names the child, yet it is the parent that must read as expanded afterwards, which
    // is what brings the child into view.
    KivExpandItem(child, 0);
    pass();
    EXPECT_EQ(KivGetItemLevel(child), 1);
    EXPECT_EQ(KivIsExpanded(parent), 1);
    EXPECT_EQ(KivIsVisible(child), 1);
    // The child was set to 33 above, so a laid-out height of 20 shows that the override is gone.
    KivSetItemHeight(child, 0);
    pass();
    EXPECT_EQ(child->bottom - child->top, 20.0f) << "0 returns to the skin's row height";
}

TEST_F(KivModelTest, ControlFieldsAndTheDraggedRow) {
    addColumns({100});
    KivItem* a = add("a");
    add("b", a);
    // Row b is nested under a, so a count of 2 includes rows at every depth here, not just the top
    // level.
    EXPECT_EQ(KivCountItems(handle_), 2);
    EXPECT_EQ(KivGetRoot(handle_), &control_->root);
    EXPECT_EQ(KivGetDraggedItem(handle_), nullptr);
    KivSetDraggedItem(handle_, a);
    EXPECT_EQ(KivGetDraggedItem(handle_), a);
    KivSetDraggedItem(handle_, nullptr);
    EXPECT_EQ(control_->draggedItem, nullptr);
    // Two ties are needed to pin the rounding: truncation would give -12 and -13, and rounding
    // away from zero would give -13 and -14.
    control_->canvasX = -12.5f;
    control_->canvasY = -13.5f;
    EXPECT_EQ(KivGetOffsetX(handle_), -12) << "halves round to even";
    EXPECT_EQ(KivGetOffsetY(handle_), -14);
}

// Pairs an attribute number with the skin field it should change, held as a pointer to member so
// that one test body serves all the cases.
struct AttributeCase {
    intptr_t which;
    intptr_t KivSkin::*field;  // null: no field changes
};

class KivAttributes : public KivModelTest, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(KivAttributes, SetOneSkinFieldOfTheControlsCopy) {
    // The fields compared after the call. A field left out of this list could change without the
    // test noticing.
    intptr_t KivSkin::*const fields[] = {
        &KivSkin::backColour,      &KivSkin::lineColour,   &KivSkin::textColour,
        &KivSkin::highlightColour, &KivSkin::headerHeight, &KivSkin::rowHeight,
        &KivSkin::widgetGap,       &KivSkin::headerFont,   &KivSkin::itemFont};
    // A full copy, taken before the call, supplies the expected value of the fields that must stay
    // as they were.
    const KivSkin before = control_->skin;
    const intptr_t passesBefore = passes();
    KivSetAttribute(handle_, GetParam().which, 31);
    for (intptr_t KivSkin::*field : fields) {
        // A null field matches no entry in the list, so the cases 9 and -1 expect the whole list
        // unchanged.
        const intptr_t expected = field == GetParam().field ? 31 : before.*field;
        EXPECT_EQ(control_->skin.*field, expected);
    }
    EXPECT_EQ(passes() - passesBefore, 1) << "redraws, also when nothing changed";
}

INSTANTIATE_TEST_SUITE_P(KivSetAttribute, KivAttributes,
                         ::testing::Values(AttributeCase{0, &KivSkin::backColour},
                                           AttributeCase{1, &KivSkin::lineColour},
                                           AttributeCase{2, &KivSkin::textColour},
                                           AttributeCase{3, &KivSkin::highlightColour},
                                           AttributeCase{4, &KivSkin::headerHeight},
                                           AttributeCase{5, &KivSkin::rowHeight},
                                           AttributeCase{6, &KivSkin::widgetGap},
                                           AttributeCase{7, &KivSkin::headerFont},
                                           AttributeCase{8, &KivSkin::itemFont},
                                           AttributeCase{9, nullptr}, AttributeCase{-1, nullptr}));

TEST_F(KivModelTest, ColumnPositionsAndIndices) {
    const std::vector<KivColumn*> columns = addColumns({40, 10, 20, 30});
    // Four columns have positions 0 to 3, so 4 is the first position past the end.
    EXPECT_EQ(KivGetColumn(handle_, 4), nullptr);
    EXPECT_EQ(KivGetColumnIndex(columns[0]), 0);
    EXPECT_EQ(KivGetColumnIndex(columns[2]), 2);

    // A column that is not in the list reads as 0, like the first column.
    KivColumn detached;
    // The column names its control but was never added to that control's list.
    detached.control = handle_;
    EXPECT_EQ(KivGetColumnIndex(&detached), 0);

    // After KivGetColumn(1) the new column goes to position 2 and takes index 2 as well.
    KivItem* row = add("a\tb\tc\td");
    // This lookup also sets where the next column goes, so moving it or adding another lookup
    // before KivAddColumn would change the result.
    ASSERT_EQ(KivGetColumn(handle_, 1), columns[1]);
    KivColumn* added = KivAddColumn(handle_, "new", 5, 0, 20);
    EXPECT_EQ(KivGetColumn(handle_, 2), added);
    EXPECT_EQ(added->index, 2);
    // The position of the old third column shifts from 2 to 3, but the cells of the row do not
    // move: cell 2 still holds "c".
    EXPECT_EQ(KivGetColumnIndex(columns[2]), 3);
    EXPECT_EQ(KivGetCellText(row, added->index), "c") << "both address the same cell";
}

TEST_F(KivModelTest, SwappedColumnsKeepTheirCells) {
    const std::vector<KivColumn*> columns = addColumns({25, 25, 50});
    KivItem* row = add("a\tb\tc");
    // The list stands on the middle column, which is neither of the two being swapped, when the
    // swap runs.
    control_->columns.select(1);
    KivSwapColumns(columns[0], columns[2]);
    EXPECT_EQ(KivGetColumn(handle_, 0), columns[2]);
    EXPECT_EQ(KivGetColumn(handle_, 2), columns[0]);
    // A column carries its cell index along when it moves. The column now at position 0 still has
    // index 2, so looking up text through its index finds "c".
    EXPECT_EQ(columns[0]->index, 0);
    EXPECT_EQ(KivGetCellText(row, KivGetColumn(handle_, 0)->index), "c");
    pass();
    // Cells are stored by index and not by position, so cells[2] follows the column that is now
    // first. That column starts at 0, and the cell begins 4 pixels further in.
    EXPECT_EQ(row->cells[2].x1, columns[2]->x1 + 4) << "the swapped column places its own cell";
    EXPECT_EQ(columns[2]->x1, 0.0f);
}

// A selector for KivGetColumnWidth and the whole number it should return.
struct WidthCase {
    intptr_t which;
    intptr_t expected;
};

class KivColumnWidths : public KivModelTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(KivColumnWidths, ReadInPixelsPercentOrMinimum) {
    // The size gives round numbers: 33 percent of 1000 pixels is 330. The two columns add up to 83
    // percent, so 330 also shows that widths are not stretched to fill the control.
    recreate(0, 1000);
    KivColumn* first = KivAddColumn(handle_, "a", 33, 0, 20);
    KivAddColumn(handle_, "b", 50, 0, 20);
    // Written straight to the field to get a fraction, which the getter must return as the whole
    // number 20.
    first->minWidth = 20.5f;
    pass();
    EXPECT_EQ(KivGetColumnWidth(first, GetParam().which), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(KivGetColumnWidth, KivColumnWidths,
                         ::testing::Values(WidthCase{0, 330}, WidthCase{1, 33}, WidthCase{2, 20},
                                           WidthCase{3, 0}, WidthCase{-1, 0}));

TEST_F(KivModelTest, ColumnVisibility) {
    KivColumn* column = addColumns({100})[0];
    EXPECT_EQ(KivGetColumnVisible(column), 1);
    KivSetColumnVisible(column, 0);
    EXPECT_EQ(KivGetColumnVisible(column), 0);
}

TEST_F(KivModelTest, CellFieldsAndColumnIndicesWithoutACell) {
    addColumns({50, 50});
    KivItem* row = add("a\tb");
    KivSetCellText(row, 1, "B");
    KivSetCellData(row, 1, 9);
    KivSetCellLocked(row, 1, 1);
    EXPECT_EQ(KivGetCellText(row, 1), "B");
    EXPECT_EQ(KivGetCellData(row, 1), 9);
    EXPECT_EQ(row->cells[1].locked, 1);
    EXPECT_EQ(row->cells[0].locked, 0);
    // Index 2 is not in this list because the row has three cells, one more than its two columns.
    // The values cover a negative index, the first one past the end and one far beyond it.
    for (const intptr_t missing : {intptr_t(-1), intptr_t(3), intptr_t(1000)}) {
        SCOPED_TRACE(missing);
        KivSetCellText(row, missing, "x");
        KivSetCellData(row, missing, 1);
        KivSetCellLocked(row, missing, 1);
        EXPECT_EQ(KivGetCellText(row, missing), "");
        EXPECT_EQ(KivGetCellData(row, missing), 0);
        // Starts with nonzero values, so a rectangle left untouched would sum to 10 and fail.
        KivRect rect{1, 2, 3, 4};
        KivGetCellRect(row, missing, &rect, 0);
        EXPECT_EQ(rect.left + rect.top + rect.right + rect.bottom, 0.0f);
    }
    // Writing to a missing index must neither add cells nor spill into an existing one.
    EXPECT_EQ(row->cells.size(), 3u);
    EXPECT_EQ(KivGetCellText(row, 0), "a");
}

TEST_F(KivModelTest, OnlyToggleButtonsKeepAState) {
    addColumns({100});
    KivItem* row = add("a");
    KivCellWidget* box = KivAddCellWidget(row, 1, 0, KivWidgetCheckBox, 0, 0, 0);
    KivCellWidget* push = KivAddCellWidget(row, 2, 0, KivWidgetButton, 20, 0, 0);
    KivCellWidget* toggle =
        KivAddCellWidget(row, 3, 0, KivWidgetButton, 20, 0, KivWidgetToggle | KivWidgetFlat);
    // The same call goes to all three widgets; the check box and the plain button must ignore it.
    for (KivCellWidget* w : {box, push, toggle})
        KivSetWidgetState(w, 1);
    EXPECT_EQ(box->state, 0);
    EXPECT_EQ(push->state, 0);
    EXPECT_EQ(toggle->state, 1);
    box->state = 1;  // as a click on the box leaves it
    // The getter filters by widget type too: it returns 0 for a check box although the field
    // itself holds 1.
    EXPECT_EQ(KivGetWidgetState(box), 0);
    EXPECT_EQ(KivGetWidgetState(toggle), 1);
    // Image and size are not tied to the toggle flag, so the plain button accepts both.
    KivSetWidgetImage(push, 44);
    KivSetWidgetSize(push, 31);
    EXPECT_EQ(push->image, 44);
    EXPECT_EQ(push->size, 31);
}

TEST_F(KivModelTest, ScrollToItemBringsTheRowUnderTheHeader) {
    addColumns({100});
    std::vector<KivItem*> rows;
    // A hundred rows of 20 pixels make 2000 pixels of content, which leaves plenty below row 29.
    for (int i = 0; i < 100; ++i)
        rows.push_back(add("row " + std::to_string(i)));
    pass();
    KivScrollToItem(handle_, rows[0]);
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaY), 0);

    KivScrollToItem(handle_, rows[29]);
    // Scroll positions count from the first row without the header, so row 29 is at 580. The
    // canvas offset is the same distance negated, and the row lands at 24, just below the header.
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaY), 29 * 20);
    EXPECT_EQ(control_->canvasY, -29.0f * 20);
    EXPECT_EQ(rows[29]->top, 24.0f);

    // Locked: the position is stored, nothing is laid out or redrawn.
    control_->redrawLock = 1;
    const intptr_t before = passes();
    // A layout at this position would put row 29 at 24 + 580 - 1180 = -576, so a top of still 24
    // shows that none took place.
    KivScrollToItem(handle_, rows[59]);
    EXPECT_EQ(passes(), before);
    EXPECT_EQ(rows[29]->top, 24.0f);
}

// The name labels the case in failure messages, and which selects the origin the rectangle is
// measured from.
struct RectCase {
    const char* name;
    intptr_t which;
};

class KivRects : public KivModelTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(KivRects, AreTheLaidOutRectanglesFromTheChosenOrigin) {
    const std::vector<KivColumn*> columns = addColumns({30, 70});
    add("a\tb");
    KivItem* row = add("c\td");
    pass();
    float ox = 0, oy = 0;
    // The origins build on each other: parent adds the control's position, and screen adds the
    // window's position on top of that. Other values leave the offset at zero.
    if (GetParam().which == KivRectParent || GetParam().which == KivRectScreen) {
        ox = kControlX;
        oy = kControlY;
    }
    if (GetParam().which == KivRectScreen) {
        ox += static_cast<float>(tk::WindowX(window_));
        oy += static_cast<float>(tk::WindowY(window_));
    }
    KivRect rect;
    KivGetColumnRect(columns[1], &rect, GetParam().which);
    // A column's rectangle is its header part, from 0 to 24, and does not reach down over the
    // rows.
    EXPECT_EQ(rect.left, ox + columns[1]->x1);
    EXPECT_EQ(rect.top, oy + 0);
    EXPECT_EQ(rect.right, ox + columns[1]->x2);
    EXPECT_EQ(rect.bottom, oy + 24);
    // The second row starts after the header and one row, 24 + 20 = 44, and ends at 64. The cell
    // is inset by 4 on the left but runs to the column's right edge.
    KivGetCellRect(row, 1, &rect, GetParam().which);
    EXPECT_EQ(rect.left, ox + columns[1]->x1 + 4);
    EXPECT_EQ(rect.top, oy + 44);
    EXPECT_EQ(rect.right, ox + columns[1]->x2);
    EXPECT_EQ(rect.bottom, oy + 64);
}

// The value 7 stands for a selector outside the known ones and must give the same rectangle as 0.
INSTANTIATE_TEST_SUITE_P(KivGetRects, KivRects,
                         ::testing::Values(RectCase{"Canvas", 0}, RectCase{"Parent", 1},
                                           RectCase{"Screen", 2}, RectCase{"OtherIsCanvas", 7}),
                         kivtest::CaseName{});

}  // namespace
