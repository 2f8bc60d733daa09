// Multiple selection: clicks with Ctrl and Shift, Shift with the movement keys and Ctrl+A over
// the small tree; dragging several rows; deletes, collapses and the selection functions.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control/kiv.h"
#include "tests/control/keyboard_fixture.h"
#include "toolkit/basics.h"
#include "toolkit/gadgets.h"

namespace {

using kivtest::CaseName;
using kivtest::ChildNames;
using kivtest::KivKeyboardTest;

// The flags most tests here run with. Tests that leave out KivFlagKeyboard or KivFlagMultiSelect
// do so to show which behaviour depends on that flag.
constexpr intptr_t kMulti = KivFlagKeyboard | KivFlagMultiSelect | KivFlagRowSelect;

class KivMultiSelectTest : public KivKeyboardTest {
  public:
    // Space-separated actions: click:row, ctrl:row, shift:row, expander:row, or keys.
    void act(std::string_view actions) {
        // Cuts the string at single spaces and runs each token before reading the next, so later
        // actions see the layout left by earlier ones. After the last token start is one past the
        // size, which ends the loop.
        size_t start = 0;
        while (start < actions.size()) {
            size_t end = actions.find(' ', start);
            if (end == std::string_view::npos) end = actions.size();
            const std::string token(actions.substr(start, end - start));
            start = end + 1;
            const size_t colon = token.find(':');
            // A token without a colon is a key or key combination, such as Down or Shift+End, and
            // needs no row name.
            if (colon == std::string::npos) {
                keys(token);
                continue;
            }
            const std::string what = token.substr(0, colon);
            const std::string name = token.substr(colon + 1);
            driver_.advance(600);  // never a double click
            if (what == "expander") {
                // The expander lies just left of the first cell, so the click goes half an arrow's
                // width before the cell's left edge, at the height of the row's middle.
                clickAt(row(name)->cells[0].x1 - control_->skin.arrowSize / 2,
                        cellMiddleY(row(name)));
            } else {
                // Words other than ctrl and shift, click among them, come here as a click with no
                // modifier.
                clickRow(name, what == "ctrl" ? "Ctrl" : what == "shift" ? "Shift" : "");
            }
        }
    }
    // Finds the anchor by comparing the control's stored slot with the ref of each named row's
    // entry. The answer is "none" when the slot is empty or belongs to no row in rows_. The loop
    // reads through the row pointers, so a test that deletes rows erases their names first.
    std::string anchor() {
        for (const auto& [name, r] : rows_) {
            if (control_->selectedRowSlot && r->parentEntry->ref() == control_->selectedRowSlot) {
                return name;
            }
        }
        return "none";
    }
    // The row the keys move from. It can differ from the anchor and need not be selected, as after
    // Ctrl with an arrow key.
    std::string current() const { return nameOf(control_->currentRow); }
};

// One sequence of actions and the state it must leave. The selected names are compared as one
// string, so their order counts: shown rows come first from top to bottom, then selected rows
// hidden in collapsed parents.
struct MultiCase {
    const char* name;
    const char* actions;
    const char* selected;
    const char* anchor;
    const char* current;
};

class MultiSequence : public KivMultiSelectTest, public ::testing::WithParamInterface<MultiCase> {};

TEST_P(MultiSequence, LeavesTheSelectionTheAnchorAndTheCurrentRow) {
    const MultiCase& c = GetParam();
    // Each case gets its own tree, so no selection, anchor or collapsed row carries over from
    // another case.
    buildTree(kMulti);
    act(c.actions);
    EXPECT_EQ(selected(), c.selected);
    EXPECT_EQ(anchor(), c.anchor);
    EXPECT_EQ(current(), c.current);
}

// The tree shows a, a1, a2, b, c and d at the start; a2, b and c are collapsed and b is locked. A
// Shift action selects from the anchor to the row it reaches and drops the rest: "click:a ctrl:c
// shift:d" moves the anchor to c, so the range is c to d and a falls out. Plain Ctrl moves change
// the current row alone. The locked b refuses clicks, yet ranges include it and keys can reach and
// select it.
INSTANTIATE_TEST_SUITE_P(
    MultiSelect, MultiSequence,
    ::testing::Values(
        MultiCase{"AClickSelectsOneRow", "click:c", "c", "c", "c"},
        MultiCase{"ASecondClickReplacesIt", "click:c click:a1", "a1", "a1", "a1"},
        MultiCase{"CtrlClickAddsARow", "click:a1 ctrl:c", "a1 c", "c", "c"},
        MultiCase{"CtrlClickRemovesARowAndLeavesNoAnchor", "click:a1 ctrl:c ctrl:a1", "c", "none",
                  "a1"},
        MultiCase{"ShiftClickSelectsFromTheAnchorLockedRowsIncluded", "click:a1 shift:c",
                  "a1 a2 b c", "a1", "c"},
        MultiCase{"ShiftClickUpwards", "click:c shift:a1", "a1 a2 b c", "c", "a1"},
        MultiCase{"ShiftClickReplacesTheRange", "click:a1 shift:d shift:a2", "a1 a2", "a1", "a2"},
        MultiCase{"ShiftClickSkipsRowsOfCollapsedSubtrees", "click:a shift:d", "a a1 a2 b c d", "a",
                  "d"},
        MultiCase{"CtrlClickMovesTheAnchorForTheNextShiftClick", "click:a ctrl:c shift:d", "c d",
                  "c", "d"},
        MultiCase{"ShiftDownExtends", "click:a1 Shift+Down Shift+Down", "a1 a2 b", "a1", "b"},
        MultiCase{"ShiftUpShrinks", "click:a1 Shift+Down Shift+Down Shift+Up", "a1 a2", "a1", "a2"},
        MultiCase{"ShiftUpBackToTheAnchorSelectsItAlone", "click:a1 Shift+Down Shift+Up", "a1",
                  "a1", "a1"},
        MultiCase{"ShiftClickOnTheAnchorSelectsItAlone", "click:a1 shift:c shift:a1", "a1", "a1",
                  "a1"},
        MultiCase{"ShiftUpPastTheAnchorTurnsTheRange", "click:a1 Shift+Down Shift+Up Shift+Up",
                  "a a1", "a1", "a"},
        MultiCase{"APlainKeyMovesFromTheCurrentRowAndSelectsOne", "click:a1 Shift+Down Down", "b",
                  "b", "b"},
        MultiCase{"ShiftEnd", "click:a2 Shift+End", "a2 b c d", "a2", "d"},
        MultiCase{"ShiftHome", "click:c Shift+Home", "a a1 a2 b c", "c", "a"},
        MultiCase{"ALockedRowTakesNoClick", "click:a ctrl:b shift:b", "a", "a", "a"},
        MultiCase{"ShiftPageDown", "click:a1 Shift+PageDown", "a1 a2 b c d", "a1", "d"},
        MultiCase{"CtrlASelectsEveryLaidOutRow", "click:a1 Ctrl+A", "a a1 a2 b c d", "a1", "a1"},
        MultiCase{"APressOnASelectedRowSelectsItAloneOnTheRelease", "click:a1 shift:c click:a2",
                  "a2", "a2", "a2"},
        MultiCase{"AnExpanderClickKeepsTheSelection", "click:a1 shift:a2 expander:c", "a1 a2", "a1",
                  "a2"},
        MultiCase{"CollapsedSelectedRowsStaySelectedAfterTheShownOnes",
                  "click:a1 shift:c expander:a", "b c a1 a2", "a1", "c"},
        MultiCase{"CtrlDownMovesOnlyTheCurrentRow", "click:a1 Ctrl+Down Ctrl+Down", "a1", "a1",
                  "b"},
        MultiCase{"CtrlSpaceAddsTheCurrentRow", "click:a1 Ctrl+Down Ctrl+Down Ctrl+Space", "a1 b",
                  "b", "b"},
        MultiCase{"CtrlSpaceTakesTheCurrentRowOut", "click:a1 shift:c Ctrl+Up Ctrl+Space",
                  "a1 a2 c", "none", "b"},
        MultiCase{"CtrlHomeAndEndPickRowsApart", "click:c Ctrl+End Ctrl+Space Ctrl+Home Ctrl+Space",
                  "a c d", "a", "a"},
        MultiCase{"CtrlPageDownAndUp", "click:a1 Ctrl+PageDown Ctrl+Space Ctrl+PageUp", "a1 d", "d",
                  "a"},
        MultiCase{"ShiftAfterCtrlMovesRangesFromTheAnchor", "click:a1 Ctrl+Down Shift+Down",
                  "a1 a2 b", "a1", "b"},
        MultiCase{"APlainKeyAfterCtrlMovesSelectsOnFromTheCurrentRow", "click:a1 Ctrl+Down Down",
                  "b", "b", "b"},
        MultiCase{"CtrlShiftDownExtendsAsShiftDoes", "click:a1 Shift+Ctrl+Down", "a1 a2", "a1",
                  "a2"}),
    CaseName());

TEST_F(KivMultiSelectTest, ClicksWithoutTheKeyboardFlagSelectTooButReportNoSelection) {
    // KivFlagKeyboard is left out on purpose: the mouse still builds the selection, but no
    // KivEventSelect may reach the callback.
    buildTree(KivFlagMultiSelect | KivFlagRowSelect);
    act("click:a1 ctrl:c shift:d");
    // The Ctrl click moved the anchor to c, so the Shift click selects c to d and drops a1.
    EXPECT_EQ(selected(), "c d");
    for (const kivtest::ItemCall& call : calls_)
        EXPECT_NE(call.kind, KivEventSelect);
}

// Ctrl+A belongs to multiple selection, with or without keyboard navigation.
TEST_F(KivMultiSelectTest, CtrlASelectsEveryLaidOutRowWithoutTheKeyboardFlag) {
    buildTree(KivFlagMultiSelect | KivFlagRowSelect);
    act("click:a1 Ctrl+A");
    EXPECT_EQ(selected(), "a a1 a2 b c d");
    // Three pixels inside the right edge of the third column, where an unselected row shows its
    // white background. A pixel of another colour on d means the highlight has been painted.
    const int right = static_cast<int>(columns_[2]->x2) - 3;
    EXPECT_NE(pixel(right, static_cast<int>(cellMiddleY(row("d")))) & 0xFFFFFFu, 0xFFFFFFu)
        << "drawn at once";
    for (const kivtest::ItemCall& call : calls_)
        EXPECT_NE(call.kind, KivEventSelect);
    act("Down");  // the other keys stay stored kinds
    EXPECT_EQ(selected(), "a a1 a2 b c d");
    // The last event stored is the release of Down, which shows that the key was recorded instead
    // of moving the selection.
    EXPECT_EQ(control_->eventKind, KivEventKeyUp);
}

TEST_F(KivMultiSelectTest, CtrlADoesNothingForOneSelectedRow) {
    // With KivFlagMultiSelect missing, Ctrl+A must leave the single selection as it was, even
    // though keyboard navigation is on.
    buildTree(KivFlagKeyboard | KivFlagRowSelect);
    act("click:a1 Ctrl+A");
    EXPECT_EQ(selected(), "a1");
}

// The frame follows the current row as Ctrl moves it, away from the selection.
TEST_F(KivMultiSelectTest, CtrlWithTheArrowsMovesTheFocusFrameAndScrollsToIt) {
    // Thirty rows, r00 to r29, with room for five at a time, so that moving to the end has to
    // scroll.
    buildList(kMulti, 30, 5);
    // The first Down selects r00 and the second r01. Ctrl+Down then takes only the current row on
    // to r02.
    act("Down Down Ctrl+Down");
    const auto framed = [this](const std::string& name) {
        // The frame is drawn in the text colour. The alpha bits are set because the comparison
        // covers the whole pixel, alpha included.
        const tk::Colour text = kivtest::VisibleSkin().textColour | 0xFF000000u;
        // Samples the top left corner of the row's first column, which lies on the frame.
        return pixel(static_cast<int>(columns_[0]->x1), static_cast<int>(row(name)->top)) == text;
    };
    EXPECT_TRUE(framed("r02"));
    EXPECT_FALSE(framed("r01"));
    act("Ctrl+End");
    EXPECT_EQ(selected(), "r01");
    EXPECT_EQ(current(), "r29");
    // With r29 as the lowest visible row, 30 - 5 = 25 rows are scrolled off the top. The offset is
    // negative when scrolled down, hence the sign change.
    EXPECT_EQ(-KivGetOffsetY(handle_), 25 * control_->skin.rowHeight);
    EXPECT_TRUE(framed("r29"));
}

TEST_F(KivMultiSelectTest, EveryUserSelectionIsReportedOnce) {
    buildTree(kMulti);
    // Eight actions give six reports. Ctrl+Up and Ctrl+Down only move the current row and report
    // nothing, while Ctrl+A reports the current row, d, a second time. Shift+Up then reports c,
    // and Ctrl+Space reports b, which Ctrl+Up had reached.
    act("click:a1 ctrl:c shift:d Ctrl+A Shift+Up Ctrl+Up Ctrl+Space Ctrl+Down");
    std::vector<std::string> selections;
    for (const kivtest::ItemCall& call : calls_) {
        if (call.kind == KivEventSelect) selections.push_back(nameOf(call.row));
    }
    EXPECT_EQ(selections, (std::vector<std::string>{"a1", "c", "d", "d", "c", "b"}));
}

TEST_F(KivMultiSelectTest, EverySelectedShownRowIsHighlighted) {
    buildTree(kMulti);
    // The chosen rows are not adjacent, so the unselected a1 and c lie between highlighted ones
    // and would show a highlight painted over a whole range.
    act("click:a ctrl:a2 ctrl:d");
    const tk::Colour white = tk::Rgb(255, 255, 255) & 0xFFFFFFu;
    // Reads the background near the right end of the row, with alpha masked off so that only the
    // colour is compared with white.
    const auto at = [this](const std::string& name) {
        const int y = static_cast<int>(cellMiddleY(row(name)));
        return pixel(static_cast<int>(columns_[2]->x2) - 3, y) & 0xFFFFFFu;
    };
    EXPECT_NE(at("a"), white);
    EXPECT_EQ(at("a1"), white);
    EXPECT_NE(at("a2"), white);
    EXPECT_NE(at("d"), white);
    EXPECT_EQ(at("c"), white);
}

// ---------------------------------------------------------------------------------------------
// The selection functions

TEST_F(KivMultiSelectTest, SetSelectedMovesNeitherAnchorNorCurrentRow) {
    buildTree(kMulti);
    act("click:a");
    KivSetSelected(row("c1"), 1);  // hidden in the collapsed c
    KivSetSelected(row("d"), 1);
    // c1 stands before d in the tree but is listed last, because hidden rows follow the shown
    // ones.
    EXPECT_EQ(selected(), "a d c1");
    EXPECT_EQ(anchor(), "a");
    EXPECT_EQ(current(), "a");
    // Both anchor and current row are still a, so the range is a to a1. It replaces the whole
    // selection, including the d and c1 added by function.
    act("Shift+Down");
    EXPECT_EQ(selected(), "a a1");
    KivSetSelected(row("a"), 0);
    EXPECT_EQ(anchor(), "none");  // a deselected anchor is none
    EXPECT_EQ(KivIsSelected(row("a")), 0);
    // Deselecting the anchor takes out that row alone; the rest of its range stays selected.
    EXPECT_EQ(KivIsSelected(row("a1")), 1);
}

TEST_F(KivMultiSelectTest, ClearSelectionRedrawsAndLeavesNothingSelected) {
    buildTree(kMulti);
    act("click:a shift:c");
    // Counted before the call, so the later comparison sees only passes that the clearing caused.
    const intptr_t drawn = drawnPasses();
    KivClearSelection(handle_);
    driver_.pump();  // the large-tree layout redraws in a posted pass
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(anchor(), "none");
    EXPECT_GT(drawnPasses(), drawn);
}

TEST_F(KivMultiSelectTest, WithoutTheFlagTheFunctionsActOnTheOneSelectedRow) {
    // Without KivFlagMultiSelect there is one selected row at most, so selecting d takes the
    // selection away from a.
    buildTree(KivFlagRowSelect);
    KivSetSelected(row("a"), 1);
    KivSetSelected(row("d"), 1);
    EXPECT_EQ(selected(), "d");
    EXPECT_EQ(KivIsSelected(row("a")), 0);
    KivSetSelected(row("a"), 0);  // not the selected row: nothing changes
    EXPECT_EQ(selected(), "d");
    KivSetSelected(row("d"), 0);
    EXPECT_EQ(selected(), "");
    // c1 is hidden in the collapsed c, and a hidden row can be the single selection too.
    KivSetSelected(row("c1"), 1);
    EXPECT_EQ(selected(), "c1");
    KivClearSelection(handle_);
    EXPECT_EQ(selected(), "");
}

TEST_F(KivMultiSelectTest, DeletedRowsLeaveTheSelection) {
    buildTree(kMulti);
    act("click:a1 shift:c");
    // Deleting a takes its whole subtree along, so the selected a1 and a2 go with it, and a1 was
    // the anchor.
    KivDeleteItem(row("a"));
    // The helpers read through the pointers in rows_, so the names of the deleted rows must go
    // before selected() or anchor() is called.
    for (const char* gone : {"a", "a1", "a2", "a21"})
        rows_.erase(gone);
    EXPECT_EQ(selected(), "b c");
    EXPECT_EQ(anchor(), "none");
    act("Shift+Down");  // from the current row, which now also anchors the range
    EXPECT_EQ(selected(), "c d");
}

TEST_F(KivMultiSelectTest, DeletingTheCurrentRowMovesTheKeysToTheAnchor) {
    buildTree(kMulti);
    // Leaves a1 as the anchor and a2 as the current row, so deleting a2 removes the row the keys
    // would start from.
    act("click:a1 shift:a2");
    KivDeleteItem(row("a2"));
    rows_.erase("a2");
    rows_.erase("a21");
    act("Down");
    // From a1 the next shown row is b, now that a2 is gone. Starting again at the top would have
    // selected a instead.
    EXPECT_EQ(selected(), "b");
}

TEST_F(KivMultiSelectTest, LockedRowsStaySelected) {
    buildTree(kMulti);
    act("click:a shift:d");
    // c is locked after it was selected. b, locked from the start, came in through the range, so
    // neither way of being locked takes a row out.
    KivSetLocked(row("c"), 1, 1, -1);
    EXPECT_EQ(selected(), "a a1 a2 b c d");
}

// ---------------------------------------------------------------------------------------------
// Dragging several rows

class MultiDrag : public KivMultiSelectTest {
  public:
    void SetUp() override {
        KivMultiSelectTest::SetUp();
        // Builds the tree again with row dragging switched on, after the base class has prepared
        // the fixture.
        buildTree(kMulti | KivFlagRowDragDrop);
    }
    // Presses on a row, drags to the given part of the target (0 above, 1 onto, 2 below) and
    // releases.
    void dragTo(const std::string& from, const std::string& target, int zone) {
        // Enough time since the last click that this press cannot count as the second half of a
        // double click.
        driver_.advance(600);
        KivItem* t = row(target);
        const float h = t->bottom - t->top;
        // For a row 20 pixels high the three zones are hit at 2, 10 and 18 pixels below its top.
        const float y = zone == 0 ? t->top + 2 : zone == 1 ? t->top + h / 2 : t->bottom - 2;
        // A move of one pixel starts the drag.
        dragRow(row(from), cellMiddleX(row(from), 2), cellMiddleY(row(from)) + 1);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
        // checks still run afterwards.
        ASSERT_EQ(control_->mode, KivModeRowDrag);
        moveTo(cellMiddleX(t, 2), y);
        driver_.release();
        driver_.pump();
    }
    // Where a part of a row (0 above, 1 onto, 2 below) shows its drop mark.
    std::pair<int, int> markPixel(const std::string& target, int zone) {
        KivItem* t = row(target);
        const int right = static_cast<int>(columns_[2]->x2) - 5;
        if (zone == 1) return {5, static_cast<int>(cellMiddleY(t))};
        return {right, zone == 0 ? static_cast<int>(t->top) : static_cast<int>(t->bottom) - 1};
    }
    // Uses the same three heights as dragTo, for tests that steer the pointer themselves.
    float zoneY(const std::string& target, int zone) {
        KivItem* t = row(target);
        const float h = t->bottom - t->top;
        return zone == 0 ? t->top + 2 : zone == 1 ? t->top + h / 2 : t->bottom - 2;
    }
    // Looks at the background of a1, which is white at rest. This tells of a tint only while a1
    // itself is not selected, since its own highlight would colour the pixel as well.
    bool tinted() {
        const int y = static_cast<int>(cellMiddleY(row("a1")));
        return pixel(static_cast<int>(columns_[2]->x2) - 3, y) != tk::Rgba(255, 255, 255, 255);
    }
};

// The drag takes the pressed row, with every selected row when it is one of them, whatever row
// the first move after the press lies on: a quick hand often puts it on another row, or on
// the target itself, at once.
struct FastDragCase {
    const char* name;
    const char* actions;  // the selection first
    const char* pressed;
    const char* firstMoveOn;  // "" when the first move goes straight to the target
    const char* target;
    int zone;  // 0 above, 1 onto, 2 below
    const char* shape;
    const char* selected;
};

class FastDrag : public MultiDrag, public ::testing::WithParamInterface<FastDragCase> {};

TEST_P(FastDrag, MovesExactlyTheSelectedRowsInTheirOrder) {
    const FastDragCase& c = GetParam();
    act(c.actions);
    driver_.advance(600);
    // The pointer is put on the row before the press, so that the first move after the press is
    // the one the case describes.
    moveTo(cellMiddleX(row(c.pressed), 2), cellMiddleY(row(c.pressed)));
    driver_.press();
    driver_.pump();
    if (*c.firstMoveOn) moveTo(cellMiddleX(row(c.firstMoveOn), 2), cellMiddleY(row(c.firstMoveOn)));
    moveTo(cellMiddleX(row(c.target), 2), zoneY(c.target, c.zone));
    // Checked before the release, while the drag is still running: the dragged row must be the
    // pressed one, not the one under the first move.
    EXPECT_EQ(control_->draggedItem, row(c.pressed));
    driver_.release();
    driver_.pump();
    EXPECT_EQ(kivtest::Shape(root()), c.shape);
    EXPECT_EQ(selected(), c.selected);
}

// Dragged rows land in tree order, whichever was pressed: in the second case c is pressed, yet a1
// comes before it below d. Children travel with their row, as a21 does with a2. In the last case c
// is not selected, so it moves alone with c1 and becomes the selection, leaving a1 and d in place.
INSTANTIATE_TEST_SUITE_P(
    MultiSelect, FastDrag,
    ::testing::Values(FastDragCase{"FirstMoveOnAnUnselectedRow", "click:a1 ctrl:d", "d", "c", "a",
                                   0, "a1 d a(a2(a21)) b(b1) c(c1)", "a1 d"},
                      FastDragCase{"FirstMoveOnTheTargetItself", "click:a1 ctrl:c", "c", "", "d", 2,
                                   "a(a2(a21)) b(b1) d a1 c(c1)", "a1 c"},
                      FastDragCase{"FirstMoveOnALockedRow", "click:a1 ctrl:d", "d", "b", "a", 0,
                                   "a1 d a(a2(a21)) b(b1) c(c1)", "a1 d"},
                      FastDragCase{"FirstMoveOnAnotherSelectedRow", "click:a2 ctrl:d", "a2", "d",
                                   "a", 0, "a2(a21) d a(a1) b(b1) c(c1)", "a2 d"},
                      FastDragCase{"FromAnUnselectedRowThatRowAlone", "click:a1 ctrl:d", "c", "d",
                                   "a", 0, "c(c1) a(a1 a2(a21)) b(b1) d", "c"}),
    CaseName());

// Dropped or not, the frame of the release shows the drag over: no tinted subtree waits for
// the pointer to move.
TEST_F(MultiDrag, EveryReleaseRedrawsWithoutTheTint) {
    // Positions are worked out once, before the loop. That holds because none of these releases
    // moves a row, so the layout stays the same from round to round.
    const float x = cellMiddleX(row("c"), 2);
    const std::vector<std::pair<const char*, float>> releases = {
        {"onto a locked row", cellMiddleY(row("b"))},
        {"onto the dragged row", cellMiddleY(row("d"))},
        {"below every row", row("d")->bottom + 20},
        {"on the header", 10},
    };
    act("click:a ctrl:d");
    for (const auto& [where, y] : releases) {
        SCOPED_TRACE(where);
        driver_.advance(600);
        dragRow(row("d"), x, cellMiddleY(row("d")) - 1);
        moveTo(x, y);
        ASSERT_EQ(control_->mode, KivModeRowDrag);
        // Without this check the one after the release would also pass if no tint had ever been
        // drawn.
        ASSERT_TRUE(tinted());  // a's children, though the drag began on d
        driver_.release();
        driver_.pump();
        EXPECT_FALSE(tinted());
        EXPECT_EQ(kivtest::Shape(root()), "a(a1 a2(a21)) b(b1) c(c1) d");
    }
}

// The mark under the pointer, the cursor, and what the release does come from one check: a
// place that shows a mark and the move cursor takes the rows, any other takes nothing.
TEST_F(MultiDrag, TheMarkTheCursorAndTheDropAgreeEverywhere) {
    // The shown rows in order, each tried in three zones, which makes 18 drops. They cover the
    // dragged a2 and c themselves, the locked b and the ordinary rows.
    const char* const shown[] = {"a", "a1", "a2", "b", "c", "d"};
    for (const char* target : shown) {
        for (int zone = 0; zone < 3; ++zone) {
            SCOPED_TRACE(std::string(target) + " zone " + std::to_string(zone));
            // A drop that succeeds changes the tree, so each combination starts from a new one.
            buildTree(kMulti | KivFlagRowDragDrop);
            // Collapsed rows both, so no tint changes a pixel of the rows.
            act("click:a2 ctrl:c");
            const std::string before = kivtest::Shape(root());
            const auto [mx, my] = markPixel(target, zone);
            // Read after the selection is made, so that a selected target's highlight is part of
            // the unmarked colour and does not pass for a mark.
            const tk::Colour unmarked = pixel(mx, my);
            driver_.advance(600);
            dragRow(row("c"), cellMiddleX(row("c"), 2), cellMiddleY(row("c")) + 1);
            moveTo(cellMiddleX(row(target), 2), zoneY(target, zone));
            const bool marked = pixel(mx, my) != unmarked;
            // Mark and cursor are both read while the button is down, as the release ends the
            // drag.
            const intptr_t shownCursor = cursor();
            driver_.release();
            driver_.pump();
            // A move is seen as a change of shape, so a drop that left every row where it was
            // would count as none.
            const bool moved = kivtest::Shape(root()) != before;
            EXPECT_EQ(marked, moved);
            EXPECT_EQ(shownCursor, moved ? tk::CursorSizeAll : tk::CursorDenied);
        }
    }
}

TEST_F(MultiDrag, TheSubtreesOfAllDraggedRowsAreTinted) {
    act("click:a ctrl:d");
    // Selecting a does not colour its children, so any colour on a1 later comes from the drag.
    ASSERT_FALSE(tinted());
    dragRow(row("d"), cellMiddleX(row("d"), 2), cellMiddleY(row("d")) + 1);
    ASSERT_EQ(control_->mode, KivModeRowDrag);
    EXPECT_TRUE(tinted());  // a's children, though the drag began on d
    driver_.release();
    driver_.pump();
    moveTo(5, 5);  // the next frame after the drag
    EXPECT_FALSE(tinted());
}

TEST_F(MultiDrag, SelectedRowsDropTogetherInTheirOrder) {
    act("click:a1 ctrl:d");
    dragTo("d", "c", 0);
    // a1 leaves its parent and becomes a sibling of d. It comes first although d was pressed,
    // because tree order decides.
    EXPECT_EQ(ChildNames(root()), (std::vector<std::string>{"a", "b", "a1", "d", "c"}));
    EXPECT_EQ(ChildNames(row("a")), (std::vector<std::string>{"a2"}));
    EXPECT_EQ(selected(), "a1 d");
}

TEST_F(MultiDrag, BelowATargetTheyFollowItInOrder) {
    act("click:a1 ctrl:d");
    dragTo("a1", "c", 2);
    // Putting each row directly below c in turn would give c, d, a1; the expected order shows that
    // each follows the one before.
    EXPECT_EQ(ChildNames(root()), (std::vector<std::string>{"a", "b", "c", "a1", "d"}));
}

TEST_F(MultiDrag, OntoARowTheyBecomeItsLastChildren) {
    act("click:a2 ctrl:d");
    dragTo("d", "c", 1);
    // The rows are added after the existing child c1, and a2 keeps its own child a21.
    EXPECT_EQ(ChildNames(row("c")), (std::vector<std::string>{"c1", "a2", "d"}));
    EXPECT_EQ(ChildNames(row("a2")), (std::vector<std::string>{"a21"}));
    EXPECT_EQ(selected(), "a2 d");  // hidden in the collapsed c, still selected
}

TEST_F(MultiDrag, OneRefusedRowRefusesTheWholeDrop) {
    // This filter and tag make c refuse d as a child. a1 has no such tag, yet it must stay where
    // it is too.
    KivSetDropFilter(row("c"), "fruit");
    KivSetDragTags(row("d"), "&fruit");
    act("click:a1 ctrl:d");
    dragTo("d", "c", 1);
    EXPECT_EQ(ChildNames(root()), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(ChildNames(row("c")), (std::vector<std::string>{"c1"}));
}

TEST_F(MultiDrag, AnAncestorTakesItsSelectedDescendantAlong) {
    // a1 is selected and also lies inside the selected a. It has to move once, as a's child, and
    // not be pulled out beside a.
    act("click:a ctrl:a1");
    dragTo("a", "d", 2);
    EXPECT_EQ(ChildNames(root()), (std::vector<std::string>{"b", "c", "d", "a"}));
    EXPECT_EQ(ChildNames(row("a")), (std::vector<std::string>{"a1", "a2"}));
}

TEST_F(MultiDrag, ALockedRowTakesNoDrop) {
    act("click:a1 ctrl:d");
    // The zone is above b, not onto it, so a locked row refuses drops beside it as well.
    dragTo("d", "b", 0);
    EXPECT_EQ(ChildNames(root()), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(MultiDrag, ADropBesideOneOfTheDraggedRowsMovesNothing) {
    act("click:a1 ctrl:d");
    // The target d is one of the dragged rows, so there is no fixed place to insert at, and a1
    // stays put as well.
    dragTo("a1", "d", 0);
    EXPECT_EQ(ChildNames(root()), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(ChildNames(row("a")), (std::vector<std::string>{"a1", "a2"}));
}

TEST_F(MultiDrag, ADragFromAnUnselectedRowMovesThatRowOnly) {
    act("click:a1 ctrl:d");
    dragTo("c", "a", 0);
    EXPECT_EQ(ChildNames(root()), (std::vector<std::string>{"c", "a", "b", "d"}));
    // Starting a drag on an unselected row replaces the old selection, so a1 and d are neither
    // moved nor still selected.
    EXPECT_EQ(selected(), "c");
}

}  // namespace
