// Misuse, against the control built with assertions on: every public operation given a control
// handle that is not live, or a row, column or widget that is null or gone, does nothing,
// returns its empty value and says on stderr which call it was and why.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "tests/control/model_test_support.h"
#include "toolkit/gadgets.h"

namespace {

using kivtest::KivModelTest;

// A number handed to no control by this file. Together with 0 and a freed handle it covers the
// kinds of handle that must be refused, and it must stay different from the handles KivCreate
// gives out during the tests.
constexpr intptr_t kNeverMade = 987654;

// One operation, called with a bad record; true when it returned its empty value.
template <typename Record>
struct Operation {
    // Searched for in the stderr report, so it must be spelled exactly as the operation names
    // itself there. The two KivSortChildren overloads share one name.
    const char* name;
    // Operations without a result use the comma operator to yield true, as in KivFree(h), true.
    // For those the stderr report is the only thing that can fail the check, besides a crash.
    std::function<bool(Record)> call;
};

using ControlOperation = Operation<intptr_t>;
using RowOperation = Operation<KivItem*>;
using ColumnOperation = Operation<KivColumn*>;
using WidgetOperation = Operation<KivCellWidget*>;

// Fits the KivSortChildren overload that takes a comparison function. Answering false for each
// pair is a valid ordering in which the rows are all equal; with a bad parent row there is nothing
// to sort, so the answer does not matter.
bool Less(const KivItem*, const KivItem*, intptr_t, void*) {
    return false;
}

// The handle is the bad argument under test. Some entries also pass a null row, as KivScrollToItem
// does, which does not weaken them: the report has to carry the operation's name either way. A new
// public operation that takes a control handle belongs in this table, or it goes untested here.
std::vector<ControlOperation> ControlOperations() {
    return {
        {"KivFree", [](intptr_t h) { return KivFree(h), true; }},
        {"KivAddColumn", [](intptr_t h) { return KivAddColumn(h, "c", 50, 0, 20) == nullptr; }},
        {"KivAddItem", [](intptr_t h) { return KivAddItem(h, -1, "a", nullptr, 1) == nullptr; }},
        {"KivSetEditCallback", [](intptr_t h) { return KivSetEditCallback(h, nullptr), true; }},
        {"KivSetHeaderCallback",
         [](intptr_t h) { return KivSetHeaderCallback(h, KivHeaderCallback{}), true; }},
        {"KivSetItemCallback",
         [](intptr_t h) { return KivSetItemCallback(h, KivItemCallback{}), true; }},
        {"KivSetWidgetCallback",
         [](intptr_t h) { return KivSetWidgetCallback(h, KivWidgetCallback{}), true; }},
        {"KivScrollToItem", [](intptr_t h) { return KivScrollToItem(h, nullptr), true; }},
        {"KivClearSelection", [](intptr_t h) { return KivClearSelection(h), true; }},
        {"KivCollectSelected",
         [](intptr_t h) {
             // Starts empty, so finding it empty after the call shows that nothing was collected
             // into it.
             tk::CursorList<KivItem*> list;
             KivCollectSelected(h, list);
             return list.empty();
         }},
        {"KivCountItems", [](intptr_t h) { return KivCountItems(h) == 0; }},
        {"KivGetRoot", [](intptr_t h) { return KivGetRoot(h) == nullptr; }},
        {"KivGetDraggedItem", [](intptr_t h) { return KivGetDraggedItem(h) == nullptr; }},
        {"KivSetDraggedItem", [](intptr_t h) { return KivSetDraggedItem(h, nullptr), true; }},
        {"KivGetOffsetX", [](intptr_t h) { return KivGetOffsetX(h) == 0; }},
        {"KivGetOffsetY", [](intptr_t h) { return KivGetOffsetY(h) == 0; }},
        {"KivSetAttribute", [](intptr_t h) { return KivSetAttribute(h, 0, 0), true; }},
        {"KivGetColumn", [](intptr_t h) { return KivGetColumn(h, 0) == nullptr; }},
        {"KivUpdate", [](intptr_t h) { return KivUpdate(h, KivUpdateRedraw, 0, 0), true; }},
        {"KivBeginUpdate", [](intptr_t h) { return KivBeginUpdate(h), true; }},
        {"KivEndUpdate", [](intptr_t h) { return KivEndUpdate(h), true; }},
        {"KivGetEventKey", [](intptr_t h) { return KivGetEventKey(h).code == 0; }},
        {"KivRows", [](intptr_t h) { return KivRows(h).begin() == KivRows(h).end(); }},
    };
}

// Where an operation takes two rows, as KivMoveItem and KivIsInSubtree do, the same bad row fills
// both places, so these entries do not show which of the two was checked. KivSortChildren is
// listed twice, once with flags and once with a comparison function, because each overload has to
// refuse by itself.
std::vector<RowOperation> RowOperations() {
    return {
        {"KivAddCellWidget",
         [](KivItem* r) {
             return KivAddCellWidget(r, 0, 0, KivWidgetCheckBox, 0, 0, 0) == nullptr;
         }},
        {"KivDeleteItem", [](KivItem* r) { return KivDeleteItem(r), true; }},
        {"KivExpandItem", [](KivItem* r) { return KivExpandItem(r, 1), true; }},
        {"KivCollapseItem", [](KivItem* r) { return KivCollapseItem(r, 1), true; }},
        {"KivCollectItems",
         [](KivItem* r) {
             tk::CursorList<KivItem*> list;
             KivCollectItems(r, list, 1, 1);
             return list.empty();
         }},
        {"KivSetLocked", [](KivItem* r) { return KivSetLocked(r, 1, 1, -1), true; }},
        {"KivMoveItem", [](KivItem* r) { return KivMoveItem(r, r, KivMoveInto), true; }},
        {"KivSortChildren", [](KivItem* r) { return KivSortChildren(r, 0, 0, 1), true; }},
        {"KivSortChildren",
         [](KivItem* r) { return KivSortChildren(r, 0, &Less, nullptr, 0, 1), true; }},
        {"KivIsInSubtree", [](KivItem* r) { return !KivIsInSubtree(r, r); }},
        {"KivSetSubtreeVisible", [](KivItem* r) { return KivSetSubtreeVisible(r, 1), true; }},
        {"KivGetItemData", [](KivItem* r) { return KivGetItemData(r) == 0; }},
        {"KivSetItemData", [](KivItem* r) { return KivSetItemData(r, 1), true; }},
        {"KivSetItemHeight", [](KivItem* r) { return KivSetItemHeight(r, 30), true; }},
        {"KivGetItemLevel", [](KivItem* r) { return KivGetItemLevel(r) == 0; }},
        {"KivGetItemControl", [](KivItem* r) { return KivGetItemControl(r) == 0; }},
        {"KivIsExpanded", [](KivItem* r) { return KivIsExpanded(r) == 0; }},
        {"KivIsVisible", [](KivItem* r) { return KivIsVisible(r) == 0; }},
        {"KivCountChildren", [](KivItem* r) { return KivCountChildren(r) == 0; }},
        {"KivGetChild", [](KivItem* r) { return KivGetChild(r, 0) == nullptr; }},
        {"KivChildren", [](KivItem* r) { return KivChildren(r).begin() == KivChildren(r).end(); }},
        {"KivSetDragTags", [](KivItem* r) { return KivSetDragTags(r, "t"), true; }},
        {"KivSetDropFilter", [](KivItem* r) { return KivSetDropFilter(r, "t"), true; }},
        {"KivIsSelected", [](KivItem* r) { return KivIsSelected(r) == 0; }},
        {"KivSetSelected", [](KivItem* r) { return KivSetSelected(r, 1), true; }},
        {"KivGetCellText", [](KivItem* r) { return KivGetCellText(r, 0).empty(); }},
        {"KivSetCellText", [](KivItem* r) { return KivSetCellText(r, 0, "x"), true; }},
        {"KivGetCellData", [](KivItem* r) { return KivGetCellData(r, 0) == 0; }},
        {"KivSetCellData", [](KivItem* r) { return KivSetCellData(r, 0, 1), true; }},
        {"KivSetCellLocked", [](KivItem* r) { return KivSetCellLocked(r, 0, 1), true; }},
        {"KivGetCellRect",
         [](KivItem* r) {
             // The four distinct values act as a marker: a refused call has to leave the caller's
             // rectangle as it was. Had it been cleared or filled in, left would no longer be 1 or
             // bottom no longer 4.
             KivRect rect{1, 2, 3, 4};
             KivGetCellRect(r, 0, &rect, 0);
             return rect.left == 1 && rect.bottom == 4;
         }},
        {"KivRemoveCellWidget", [](KivItem* r) { return KivRemoveCellWidget(r, nullptr) == 0; }},
    };
}

// As with the rows, KivSwapColumns gets the same bad column on both sides, and KivGetColumnRect
// must leave its output rectangle untouched instead of returning an empty value.
std::vector<ColumnOperation> ColumnOperations() {
    return {
        {"KivDeleteColumn", [](KivColumn* c) { return KivDeleteColumn(c), true; }},
        {"KivGetColumnIndex", [](KivColumn* c) { return KivGetColumnIndex(c) == 0; }},
        {"KivSwapColumns", [](KivColumn* c) { return KivSwapColumns(c, c), true; }},
        {"KivSetColumnWidth", [](KivColumn* c) { return KivSetColumnWidth(c, 10), true; }},
        {"KivGetColumnWidth", [](KivColumn* c) { return KivGetColumnWidth(c, 1) == 0; }},
        {"KivSetColumnVisible", [](KivColumn* c) { return KivSetColumnVisible(c, 0), true; }},
        {"KivGetColumnVisible", [](KivColumn* c) { return KivGetColumnVisible(c) == 0; }},
        {"KivGetColumnRect",
         [](KivColumn* c) {
             KivRect rect{1, 2, 3, 4};
             KivGetColumnRect(c, &rect, 0);
             return rect.left == 1 && rect.bottom == 4;
         }},
        {"KivSetColumnTitle", [](KivColumn* c) { return KivSetColumnTitle(c, "t"), true; }},
        {"KivSetSortIndicator", [](KivColumn* c) { return KivSetSortIndicator(c, 1), true; }},
        {"KivGetSortIndicator", [](KivColumn* c) { return KivGetSortIndicator(c) == 0; }},
    };
}

// KivGetWidgetState is the one entry here with a value to compare; the setters are judged by their
// report alone.
std::vector<WidgetOperation> WidgetOperations() {
    return {
        {"KivSetWidgetState", [](KivCellWidget* w) { return KivSetWidgetState(w, 1), true; }},
        {"KivGetWidgetState", [](KivCellWidget* w) { return KivGetWidgetState(w) == 0; }},
        {"KivSetWidgetImage", [](KivCellWidget* w) { return KivSetWidgetImage(w, 0), true; }},
        {"KivSetWidgetSize", [](KivCellWidget* w) { return KivSetWidgetSize(w, 9), true; }},
        {"KivSetWidgetName", [](KivCellWidget* w) { return KivSetWidgetName(w, "n"), true; }},
    };
}

// Each test below follows one pattern: make the records, release some, run a whole table of
// operations on the released ones through expectRefused, then look at the live records to see that
// none of it reached them.
class KivMisuseTest : public KivModelTest {
  public:
    // Runs the operation on the bad record: it must return its empty value and report itself.
    template <typename Record>
    void expectRefused(const Operation<Record>& op, Record bad, const std::string& what) {
        ::testing::internal::CaptureStderr();
        // Runs while stderr is captured; the result is kept and judged after the capture has
        // ended, so that the failure message can quote what was said.
        const bool empty = op.call(bad);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(empty) << op.name << " on " << what;
        // For KivGetColumn the text sought is "kiv: KivGetColumn: ". The closing colon and space
        // keep a report from KivGetColumnIndex from matching. A search, not a full comparison,
        // leaves the reason free and also accepts repeated reports, as from the KivRows entry,
        // which calls the operation twice.
        EXPECT_NE(said.find(std::string("kiv: ") + op.name + ": "), std::string::npos)
            << op.name << " on " << what << " said: " << said;
    }
    // A second control, to be freed: its handle, and a row, column and widget of it.
    //
    // A record released while a new one is made may lend the new one its address, and the
    // registry then takes the stale pointer for the new record; so each test makes every record
    // before it releases any.
    struct Other {
        // After KivFree the handle and the three pointers below are stale on purpose. The tests
        // pass them on as plain values and must not read through them.
        intptr_t handle;
        KivItem* row;
        KivColumn* column;
        KivCellWidget* widget;
    };
    // The new control shares the fixture's window and scroll bar skin. The caller owns it and has
    // to free it with KivFree, which is what turns the returned records stale.
    Other makeOther() {
        const intptr_t other = KivCreate(-1, 0, 0, 100, 100, 0, kivtest::PlainSkin(), &barSkin_, 0,
                                         nullptr, nullptr, tk::WindowID(window_));
        // The column comes first because the row's text and the widget both go into its cell, and
        // text given before any column exists is dropped.
        KivColumn* column = KivAddColumn(other, "c", 100, 0, 20);
        KivItem* row = KivAddItem(other, -1, "r", nullptr, 0);
        KivCellWidget* widget = KivAddCellWidget(row, 0, 0, KivWidgetCheckBox, 0, 0, 0);
        // Fills the struct by position, so the order must follow the order of its fields.
        return {other, row, column, widget};
    }
};

TEST_F(KivMisuseTest, ControlHandlesThatAreNotLive) {
    // No control is created after this one is freed, so its handle cannot come back to life under
    // a new control while the loop runs.
    const Other freed = makeOther();
    KivFree(freed.handle);
    for (const ControlOperation& op : ControlOperations()) {
        expectRefused(op, intptr_t{0}, "handle 0");
        expectRefused(op, freed.handle, "a freed handle");
        expectRefused(op, kNeverMade, "a handle never made");
    }
    // The live control was left alone by all of it.
    ASSERT_NE(KivFromHandle(handle_), nullptr);
    // No row was added in this test, so a KivAddItem that had reached the live control would show
    // up here as a count above 0.
    EXPECT_EQ(KivCountItems(handle_), 0);
}

TEST_F(KivMisuseTest, RowsThatAreNullOrGone) {
    addColumns({100});
    // One row to delete and one to keep: the second is the witness that shows whether an operation
    // on a stale pointer hit a live record.
    KivItem* deleted = add("deleted");
    KivItem* live = add("live");
    const Other freed = makeOther();
    KivDeleteItem(deleted);
    KivFree(freed.handle);
    for (const RowOperation& op : RowOperations()) {
        expectRefused(op, static_cast<KivItem*>(nullptr), "a null row");
        expectRefused(op, deleted, "a deleted row");
        expectRefused(op, freed.row, "a row of a freed control");
    }
    // Two rows were added and one deleted. A second deletion landing on the live row would give 0.
    EXPECT_EQ(KivCountItems(handle_), 1);
    // The table holds a KivSetCellText that writes "x" into cell 0, so the old text shows that the
    // write did not land here.
    EXPECT_EQ(KivGetCellText(live, 0), "live");
}

TEST_F(KivMisuseTest, ColumnsThatAreNullOrGone) {
    std::vector<KivColumn*> columns = addColumns({50, 50});
    const Other freed = makeOther();
    // Deleting the first of the two columns leaves the second one at index 0, which the last check
    // relies on.
    KivDeleteColumn(columns[0]);
    KivFree(freed.handle);
    for (const ColumnOperation& op : ColumnOperations()) {
        expectRefused(op, static_cast<KivColumn*>(nullptr), "a null column");
        expectRefused(op, columns[0], "a deleted column");
        expectRefused(op, freed.column, "a column of a freed control");
    }
    // Would fail if KivDeleteColumn or KivSwapColumns, run with stale columns, had changed the
    // live control's column list.
    EXPECT_EQ(KivGetColumn(handle_, 0), columns[1]);
}

TEST_F(KivMisuseTest, WidgetsThatAreNullOrGone) {
    addColumns({100});
    KivItem* row = add("row");
    // The three stale widgets of this test go in three ways: this one is removed by itself, the
    // next disappears with its row, and the last with its whole control.
    KivCellWidget* removed = KivAddCellWidget(row, 0, 0, KivWidgetButton, 20, 0, 0);
    KivItem* doomed = add("doomed");
    KivCellWidget* ofDeletedRow = KivAddCellWidget(doomed, 0, 0, KivWidgetButton, 20, 0, 0);
    const Other freed = makeOther();
    // The row stays live, so here the refusals have to come from the widget's own state, not from
    // that of its row.
    KivRemoveCellWidget(row, removed);
    KivDeleteItem(doomed);
    KivFree(freed.handle);
    for (const WidgetOperation& op : WidgetOperations()) {
        expectRefused(op, static_cast<KivCellWidget*>(nullptr), "a null widget");
        expectRefused(op, removed, "a removed widget");
        expectRefused(op, ofDeletedRow, "a widget of a deleted row");
        expectRefused(op, freed.widget, "a widget of a freed control");
    }
}

// Live records pass the checks without a word.
TEST_F(KivMisuseTest, LiveRecordsAreNotReported) {
    // Made before the capture starts, so that the check covers the calls that follow and not the
    // making of the column.
    std::vector<KivColumn*> columns = addColumns({100});
    ::testing::internal::CaptureStderr();
    KivItem* row = add("row");
    KivCellWidget* box = KivAddCellWidget(row, 0, 0, KivWidgetCheckBox, 0, 0, 0);
    KivSetWidgetState(box, 1);
    KivSetColumnTitle(columns[0], "t");
    KivSetCellText(row, 0, "x");
    // The root counts as a live row too and must be accepted without a report.
    KivExpandItem(root(), 1);
    KivDeleteItem(row);
    // Compared with the empty string, not searched: any output at all during these calls is a
    // failure.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Text given before any column exists has no cell to go to: the row is added, the loss is said.
TEST_F(KivMisuseTest, RowsAddedBeforeAnyColumnSayTheirTextIsDropped) {
    ::testing::internal::CaptureStderr();
    // The tab separates the texts of two cells, "Ada" and "36", neither of which has a column yet.
    KivItem* row = add("Ada\t36");
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(row, nullptr);
    EXPECT_NE(said.find("kiv: KivAddItem: the control has no columns yet"), std::string::npos);
    addColumns({50, 50});
    // The text is gone for good, not held back: columns added later find an empty cell, not "Ada".
    EXPECT_EQ(KivGetCellText(row, 0), "");
    ::testing::internal::CaptureStderr();
    add("");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "an empty text loses nothing";
}

// Both controls and the parent row are live here, so the refusal rests on ownership alone, unlike
// in the tests above.
TEST_F(KivMisuseTest, AParentOfAnotherControlIsRefused) {
    addColumns({100});
    const intptr_t other = KivCreate(-1, 0, 0, 100, 100, 0, kivtest::PlainSkin(), &barSkin_, 0,
                                     nullptr, nullptr, tk::WindowID(window_));
    KivAddColumn(other, "c", 100, 0, 20);
    KivItem* foreign = KivAddItem(other, -1, "foreign", nullptr, 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(KivAddItem(handle_, -1, "child", foreign, 0), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("belongs to another control"),
              std::string::npos);
    // Neither side may keep a half-added row: the target control still counts none, and the
    // foreign parent has gained no child.
    EXPECT_EQ(KivCountItems(handle_), 0);
    EXPECT_EQ(KivCountChildren(foreign), 0);
    // Comes last because the checks above still read the foreign row, which belongs to this
    // control.
    KivFree(other);
}

}  // namespace
