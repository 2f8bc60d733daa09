// Keyboard navigation: sequences of keys over one small tree and the selection, expansion and
// check boxes they leave; paging and scrolling over a long list; type-ahead; the editor under
// F2; the focus frame; what reaches the item callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "control/kiv.h"
#include "scrolling/scroll_area.h"
#include "tests/control/keyboard_fixture.h"
#include "toolkit/gadgets.h"

namespace {

using kivtest::CaseName;
using kivtest::KivKeyboardTest;

// Tests of the missing keyboard flag pass KivFlagRowSelect alone, so that flag is the only
// difference.
constexpr intptr_t kKeyboard = KivFlagKeyboard | KivFlagRowSelect;

struct KeyCase {
    const char* name;
    const char* start;  // the row selected first, "" for none
    const char* keys;
    // One row name or "", because the test also compares it with each row's own name.
    const char* selected;
    const char* expanded;  // rows with expanded set afterwards, in name order
};

class KeySequence : public KivKeyboardTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeySequence, LeavesTheSelectionAndTheTree) {
    const KeyCase& c = GetParam();
    buildTree(kKeyboard);
    // An empty start must not reach row(), which throws for a name that is not in the map.
    if (*c.start) KivSetSelected(row(c.start), 1);
    keys(c.keys);
    EXPECT_EQ(selected(), c.selected);
    EXPECT_EQ(expandedRows(), c.expanded);
    // Asks every row, hidden ones included, so a selected flag left behind on an earlier row is
    // caught even if the collected list looks right.
    for (const auto& [name, r] : rows_)
        EXPECT_EQ(KivIsSelected(r), name == c.selected ? 1 : 0) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeySequence,
    ::testing::Values(
        KeyCase{"DownFromNoSelectionTakesTheFirstRow", "", "Down", "a", "a"},
        KeyCase{"DownSkipsRowsOfCollapsedSubtrees", "a", "Down Down Down Down", "c", "a"},
        KeyCase{"UpComesBackThroughTheExpandedSubtree", "c", "Up Up Up", "a1", "a"},
        KeyCase{"DownStopsAtTheLastRow", "d", "Down Down", "d", "a"},
        KeyCase{"UpStopsAtTheFirstRow", "a", "Up", "a", "a"},
        KeyCase{"EndAndHome", "b", "End", "d", "a"},
        KeyCase{"HomeAfterEnd", "b", "End Home", "a", "a"},
        KeyCase{"RightExpandsACollapsedRow", "c", "Right", "c", "a c"},
        KeyCase{"RightOnAnExpandedRowGoesToItsFirstChild", "c", "Right Right", "c1", "a c"},
        KeyCase{"RightOnALeafDoesNothing", "d", "Right", "d", "a"},
        KeyCase{"LeftCollapsesAnExpandedRow", "a", "Left", "a", ""},
        KeyCase{"LeftOnAChildGoesToItsParent", "a1", "Left", "a", "a"},
        KeyCase{"LeftOnACollapsedTopLevelRowDoesNothing", "c", "Left", "c", "a"},
        KeyCase{"ALockedRowCanBeSelected", "a2", "Down", "b", "a"},
        KeyCase{"ALockedRowDoesNotExpand", "b", "Right", "b", "a"},
        KeyCase{"ChildrenOfACollapsedRowAreSkippedAfterItIsCollapsed", "a2", "Left Left Down", "b",
                ""},
        KeyCase{"ARowHiddenByACollapseMovesFromItsShownAncestor", "a1", "Home Left Down", "b", ""},
        KeyCase{"ExpandingThenWalkingIntoTheNewChildren", "a2", "Right Right Down", "b", "a a2"},
        KeyCase{"KeypadPlusExpands", "c", "Add", "c", "a c"},
        KeyCase{"KeypadPlusOnAnExpandedRowDoesNothing", "a", "Add Add", "a", "a"},
        KeyCase{"KeypadMinusCollapses", "a", "Subtract", "a", ""},
        KeyCase{"KeypadMinusOnAChildStaysThere", "a1", "Subtract", "a1", "a"},
        KeyCase{"KeypadStarExpandsTheWholeSubtree", "a", "Subtract Multiply", "a", "a a2"},
        KeyCase{"KeypadStarShowsRowsTheArrowsThenReach", "a", "Subtract Multiply Down Down Down",
                "a21", "a a2"},
        KeyCase{"KeypadKeysLeaveALockedRowShut", "b", "Add Multiply", "b", "a"},
        KeyCase{"CtrlWithOneSelectedRowMovesTheSelection", "a", "Ctrl+Down Ctrl+End", "d", "a"}),
    CaseName());

TEST_F(KivKeyboardTest, AHiddenSelectedRowStepsFromItsShownAncestor) {
    buildTree(kKeyboard);
    KivSetSelected(row("a1"), 1);
    // Called on the leaf a1, this closes a around it. The selection stays on the hidden a1, so
    // Down counts from a, and the next shown row is b.
    KivCollapseItem(row("a1"), 0);
    pass();
    keys("Down");
    EXPECT_EQ(selected(), "b");
}

// A key that expands or collapses a row moves the rows below it as an expander click does.
TEST_F(KivKeyboardTest, ExpandingAndCollapsingByKeyMovesTheRowsBelow) {
    buildTree(kKeyboard);
    KivSetSelected(row("c"), 1);
    pass();
    // Runs a pass before each reading, so that the rectangle reflects the last expand or collapse.
    const auto topOf = [&](const char* name) {
        pass();
        KivRect rect;
        KivGetCellRect(row(name), 0, &rect, KivRectCanvas);
        return rect.top;
    };
    const float cTop = topOf("c");
    const float dTop = topOf("d");
    // c is still collapsed, so d lies directly below it and the difference of their tops is one
    // row.
    const float rowHeight = dTop - cTop;
    keys("Right");
    EXPECT_EQ(expandedRows(), "a c");
    // c1 takes the place d had, and d moves down by the one row that was added.
    EXPECT_EQ(topOf("c1"), cTop + rowHeight);
    EXPECT_EQ(topOf("d"), dTop + rowHeight);
    keys("Left");
    EXPECT_EQ(expandedRows(), "a");
    EXPECT_EQ(topOf("d"), dTop);
}

// d has a box in the locked cell 1 and another in cell 2. Space passes over the first and toggles
// the second, and a second Space sets it back to 0.
TEST_F(KivKeyboardTest, SpaceTogglesTheFirstCheckBoxWhoseCellIsNotLocked) {
    buildTree(kKeyboard);
    KivSetSelected(row("d"), 1);
    keys("Space");
    EXPECT_EQ(box("d", 1)->state, 0);  // its cell is locked
    EXPECT_EQ(box("d", 2)->state, 1);
    keys("Space");
    EXPECT_EQ(box("d", 2)->state, 0);
    // Home goes to a and Down to a1, whose box is in a cell that is not locked.
    keys("Home Down Space");
    EXPECT_EQ(selected(), "a1");
    EXPECT_EQ(box("a1", 1)->state, 1);
    EXPECT_EQ(box("a1", 1)->look, 1);
    // The space typed with the key starts no search: a1 stays selected.
}

// The lock on b is set on the row, not on the cell with the box, and it must stop Space all the
// same.
TEST_F(KivKeyboardTest, SpaceDoesNotToggleTheBoxOfALockedRow) {
    buildTree(kKeyboard);
    KivSetSelected(row("b"), 1);
    keys("Space");
    EXPECT_EQ(box("b", 1)->state, 0);
}

TEST_F(KivKeyboardTest, KeysActOnlyWhileTheCanvasHasTheFocus) {
    buildTree(kKeyboard);
    KivSetSelected(row("a"), 1);
    // Takes the focus off the canvas; the pump lets the control handle the loss before the key
    // arrives.
    tk::SetActiveGadget(tk::Any);
    driver_.pump();
    keys("Down");
    EXPECT_EQ(selected(), "a");
}

TEST_F(KivKeyboardTest, WithoutTheFlagKeysAreOnlyStored) {
    buildTree(KivFlagRowSelect);
    KivSetSelected(row("a"), 1);
    driver_.pump();  // the large-tree layout draws the selection in a posted pass
    // Counted after the pump, so the pass that draws the selection is not blamed on the keys.
    const intptr_t drawnBefore = drawnPasses();
    keys("Down Right Space");
    EXPECT_EQ(selected(), "a");
    EXPECT_EQ(expandedRows(), "a");
    EXPECT_EQ(box("a1", 1)->state, 0);
    // The control still records the events: the last one it holds is the release of Space, though
    // nothing was moved, toggled, drawn or reported.
    EXPECT_EQ(control_->eventKind, KivEventKeyUp);
    EXPECT_EQ(drawnPasses(), drawnBefore);
    EXPECT_TRUE(calls_.empty());
}

struct CallCase {
    const char* name;
    const char* start;
    const char* keys;
    const char* calls;  // kind:row of each item callback call
};

class KeyCallbacks : public KivKeyboardTest, public ::testing::WithParamInterface<CallCase> {};

// Kind 7 is a selection and kind 4 an expand or collapse. The log is empty after buildTree, so
// callKinds() shows what followed it, in order.
TEST_P(KeyCallbacks, ReachTheItemCallbackOncePerAction) {
    const CallCase& c = GetParam();
    buildTree(kKeyboard);
    // Selecting from code adds no call, as the case that expects an empty log after starting on d
    // shows.
    if (*c.start) KivSetSelected(row(c.start), 1);
    keys(c.keys);
    EXPECT_EQ(callKinds(), c.calls);
    for (const kivtest::ItemCall& call : calls_) {
        // Selections name the first visible column, toggles the tree column: both index 0.
        EXPECT_EQ(call.columnIndex, 0);
    }
}

// From c, the first Right expands it and gives "4:c", and the second moves to the child and gives
// "7:c1". On d, the last row, neither Down nor End changes the selection, so nothing is reported.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCallbacks,
    ::testing::Values(CallCase{"EachMoveReportsASelection", "a", "Down Down", "7:a1 7:a2"},
                      CallCase{"AKeyThatMovesNothingReportsNothing", "d", "Down End", ""},
                      CallCase{"ExpandingReportsTheToggle", "c", "Right Right", "4:c 7:c1"},
                      CallCase{"CollapsingReportsTheToggle", "a", "Left", "4:a"},
                      CallCase{"SpaceReportsNothing", "a1", "Space", ""}),
    CaseName());

TEST_F(KivKeyboardTest, ASelectionReportsTheFirstVisibleColumnInDisplayOrder) {
    buildTree(kKeyboard);
    // With column 0 hidden and the other two swapped, the column made third is shown first. The
    // call must carry its index 2, not its place on the screen.
    KivSetColumnVisible(columns_[0], 0);
    KivSwapColumns(columns_[1], columns_[2]);
    keys("Down");
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].kind, KivEventSelect);
    EXPECT_EQ(calls_[0].columnIndex, 2);
}

// The first click changes the selection, so a 7 comes ahead of the two calls that the click itself
// brings. The second click lands on the selected row and brings only those two.
TEST_F(KivKeyboardTest, AClickThatSelectsReportsItUnderTheFlag) {
    buildTree(kKeyboard);
    clickRow("c");
    EXPECT_EQ(callKinds(), "7:c 65540:c 65541:c");
    calls_.clear();
    driver_.advance(600);  // not a double click
    clickRow("c");         // already selected: nothing new to report
    EXPECT_EQ(callKinds(), "65540:c 65541:c");
}

// The selection a press makes is reported only to a callback that is there.
TEST_F(KivKeyboardTest, AClickThatSelectsWithoutAnItemCallbackSelects) {
    buildTree(kKeyboard);
    KivSetItemCallback(handle_, nullptr);
    clickRow("c");
    EXPECT_EQ(selected(), "c");
    EXPECT_TRUE(calls_.empty());
}

TEST_F(KivKeyboardTest, ACallbackThatDeletesTheSelectedRowLeavesASoundControl) {
    buildTree(kKeyboard);
    KivSetSelected(row("a"), 1);
    // Deletes the row from inside the call that reports its selection, so the control has to
    // finish handling the key without that row.
    onItem_ = [this](const kivtest::ItemCall& call) {
        if (call.kind == KivEventSelect) KivDeleteItem(call.row);
    };
    keys("Down");
    // The pointer stored for a1 no longer refers to a row, so its name goes before any reading
    // walks rows_.
    rows_.erase("a1");
    EXPECT_EQ(selected(), "");
    // a2 is the one direct child left; a21 is not counted.
    EXPECT_EQ(KivCountChildren(row("a")), 1);
    // Without this, the next Down would delete a as soon as it was selected.
    onItem_ = nullptr;
    keys("Down");
    EXPECT_EQ(selected(), "a");  // from the top again: nothing was current
}

// Thirty rows with room for five bring up the scroll bars, which Tab and Shift+Tab must pass over
// in both directions. The final Down shows that the canvas really takes keys again; nothing was
// selected before, so it picks r00.
TEST_F(KivKeyboardTest, TabGoesToTheNextTextFieldPastTheScrollBars) {
    buildList(kKeyboard, 30, 5);  // both bars shown
    const tk::Gadget field = tk::StringGadget(tk::Any, 10, 330, 100, 20, "beside");
    keys("Tab");
    EXPECT_EQ(tk::GetActiveGadget(), field);
    keys("Shift+Tab");
    EXPECT_EQ(tk::GetActiveGadget(), canvas());
    keys("Down");
    EXPECT_EQ(selected(), "r00");
}

// ---------------------------------------------------------------------------------------------
// Paging and scrolling over a flat list with five rows in view.

struct PageCase {
    const char* name;
    const char* start;
    const char* keys;
    const char* selected;
    int scrolled;  // rows scrolled out above the view
};

class Paging : public KivKeyboardTest, public ::testing::WithParamInterface<PageCase> {};

// The position is read before the view is pushed to its end, because that push overwrites it.
// Offsets are negative when scrolled down, hence the minus signs.
TEST_P(Paging, MovesAPageAndScrollsJustEnough) {
    const PageCase& c = GetParam();
    buildList(kKeyboard, 30, 5);
    if (*c.start) {
        KivSetSelected(row(c.start), 1);
    }
    keys(c.keys);
    EXPECT_EQ(selected(), c.selected);
    const intptr_t scrolled = -KivGetOffsetY(handle_);
    // The scroll bar's own end is a pixel short of the last row's bottom.
    ScrollAreaSetAttribute(handle_, ScrollAreaY, 1 << 20, 1);
    // The value asked for above is far past the content, so what is read back is the furthest
    // position the view can reach.
    const intptr_t end = -KivGetOffsetY(handle_);
    // At the bottom, 25 rows times the row height is slightly more than the reachable end, so the
    // smaller of the two is expected. Elsewhere the row count decides.
    EXPECT_EQ(scrolled, std::min<intptr_t>(c.scrolled * control_->skin.rowHeight, end));
}

// A page is four rows, one less than the five in view, so one row of the old view stays visible.
// From r00 the first PageDown stops at r04 without scrolling, the next gives r08 with 4 rows
// scrolled out, and the third r12 with 8. PageUp then goes to r08, already the top row, and only
// the one after it scrolls. After End the view holds r25 to r29, so the first four Ups leave it
// alone and the fifth, to r24, scrolls one row.
INSTANTIATE_TEST_SUITE_P(
    Keys, Paging,
    ::testing::Values(
        PageCase{"PageDownGoesFirstToTheLastRowInView", "r00", "PageDown", "r04", 0},
        PageCase{"PageDownFromTheLastRowInViewGoesAPageFurther", "r00", "PageDown PageDown", "r08",
                 4},
        PageCase{"ThreePagesDown", "r00", "PageDown PageDown PageDown", "r12", 8},
        PageCase{"PageUpGoesFirstToTheFirstRowInView", "r00", "PageDown PageDown PageDown PageUp",
                 "r08", 8},
        PageCase{"PageUpFromTheFirstRowInViewGoesAPageFurther", "r00",
                 "PageDown PageDown PageDown PageUp PageUp", "r04", 4},
        PageCase{"PageDownStopsAtTheLastRow", "r27", "PageDown PageDown", "r29", 25},
        PageCase{"PageUpStopsAtTheFirstRow", "r02", "PageUp PageUp", "r00", 0},
        PageCase{"DownScrollsOneRowWhenItLeavesTheView", "r03", "Down Down", "r05", 1},
        PageCase{"UpScrollsOnlyWhenTheRowIsAboveTheView", "r00", "End Up Up Up Up Up", "r24", 24},
        PageCase{"EndScrollsTheLastRowToTheBottom", "r00", "End", "r29", 25},
        PageCase{"HomeScrollsBackToTheTop", "r00", "End Home", "r00", 0}),
    CaseName());

TEST_F(KivKeyboardTest, ARowScrolledAwayByTheWheelComesBackIntoViewOnTheNextKey) {
    buildList(kKeyboard, 30, 5);
    KivSetSelected(row("r01"), 1);
    // Puts the pointer over the canvas, so the wheel turns there.
    moveTo(20, 40);
    driver_.wheel(-6);  // 10 pixels down per notch
    driver_.pump();
    // Six notches of 10 pixels make 60. This makes sure that the view has really moved before the
    // key is tried.
    ASSERT_GT(-KivGetOffsetY(handle_), 40);
    keys("Down");
    EXPECT_EQ(selected(), "r02");
    // The view moves back only until r02 is its top row, with r00 and r01 scrolled out above it.
    EXPECT_EQ(-KivGetOffsetY(handle_), 2 * control_->skin.rowHeight);
}

// ---------------------------------------------------------------------------------------------
// Type-ahead over a flat list.

struct TypeCase {
    const char* name;
    std::vector<const char*> typed;  // pieces, with a pause of more than a second between them
    const char* selected;
};

class TypeAhead : public KivKeyboardTest, public ::testing::WithParamInterface<TypeCase> {
  public:
    void build() {
        make(kKeyboard);
        columns_ = addColumns({50, 50});
        // The expected answers depend on this order, which is not alphabetical: avocado comes
        // after cherry, and bean is last, so a search going on from bean has to wrap. rows_ sorts
        // by name and does not keep this order.
        for (const char* name : {"apple", "Banana", "blueberry", "cherry", "avocado", "bean"})
            rows_[name] = add(name);
        pass();
        focus();
    }
};

TEST_P(TypeAhead, FindsRowsByTheStartOfTheirText) {
    const TypeCase& c = GetParam();
    build();
    for (size_t i = 0; i < c.typed.size(); ++i) {
        // A pause of 1100 ms ends the current prefix, so each further piece starts a new search.
        if (i > 0) driver_.advance(1100);
        typeText(c.typed[i]);
    }
    EXPECT_EQ(selected(), c.selected);
}

// A repeated letter steps through the matches: "bbbb" visits Banana, blueberry, bean and Banana
// again. A different letter extends the prefix: "be" first finds Banana, which does not start with
// "be", and goes on to bean. After "bl" and a pause, "b" searches below blueberry and finds bean.
// After "be" and a pause, "a" wraps from the last row to the top and finds apple before avocado.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypeAhead,
    ::testing::Values(TypeCase{"OneLetterFindsTheFirstMatch", {"b"}, "Banana"},
                      TypeCase{"WithoutCase", {"B"}, "Banana"},
                      TypeCase{"APrefixNarrowsTheSearch", {"bl"}, "blueberry"},
                      TypeCase{"ALongerPrefixKeepsAMatchingRow", {"ba"}, "Banana"},
                      TypeCase{"APrefixSearchesOnFromTheSelectedRow", {"be"}, "bean"},
                      TypeCase{"TheSameLetterAgainCycles", {"bb"}, "blueberry"},
                      TypeCase{"CyclingWrapsAround", {"bbbb"}, "Banana"},
                      TypeCase{"NoMatchLeavesTheSelection", {"bz"}, "Banana"},
                      TypeCase{"APauseStartsANewSearchAfterTheSelectedRow", {"bl", "b"}, "bean"},
                      TypeCase{"ANewSearchWrapsToTheTop", {"be", "a"}, "apple"},
                      TypeCase{"ASpaceStartsNoSearch", {" "}, ""},
                      TypeCase{"ASpaceInsideAPrefixIsPartOfIt", {"c", " "}, "cherry"}),
    CaseName());

// The character the keypad's + - * also type finds no row: letters typed right after them start
// a search of their own.
TEST_F(KivKeyboardTest, KeypadKeysTypeNothingForTheSearch) {
    buildTree(kKeyboard);
    KivSetSelected(row("a"), 1);
    keys("Subtract");
    typeText("c");
    EXPECT_EQ(selected(), "c");
    driver_.advance(1100);  // the search for "c" is over
    keys("Add Multiply");
    typeText("d");
    EXPECT_EQ(selected(), "d");
    EXPECT_EQ(expandedRows(), "c");
}

// A longer prefix looks from the current row on: it stays while it still fits, though rows
// below fit too.
TEST_F(KivKeyboardTest, ALongerPrefixKeepsTheCurrentRowWhileItFits) {
    make(kKeyboard);
    columns_ = addColumns({50, 50});
    for (const char* name : {"car", "cart", "carton", "cab"})
        rows_[name] = add(name);
    pass();
    focus();
    const std::vector<std::pair<const char*, const char*>> steps = {
        {"c", "car"}, {"a", "car"}, {"r", "car"}, {"t", "cart"}, {"o", "carton"}};
    for (const auto& [typed, found] : steps) {
        typeText(typed);
        EXPECT_EQ(selected(), found) << "after " << typed;
    }
}

TEST_F(KivKeyboardTest, TypeAheadSkipsRowsOfCollapsedSubtrees) {
    buildTree(kKeyboard);
    typeText("c");
    EXPECT_EQ(selected(), "c");
    typeText("c");  // c1 is hidden: the cycle comes back to c
    EXPECT_EQ(selected(), "c");
    // Without the pause, "a2" would be added to the letters already typed. After it, the search
    // ends on a2, while a21, which also starts with "a2", is hidden in a collapsed row.
    driver_.advance(1100);
    typeText("a2");
    EXPECT_EQ(selected(), "a2");
}

// ---------------------------------------------------------------------------------------------
// F2 and the editor.

class KeyEditing : public KivKeyboardTest {
  public:
    // Each test starts with d selected, its text "old" and its cell 1 still locked by buildTree.
    // Column 1 is the only editable one, so a test that wants the editor to open must unlock that
    // cell first.
    void SetUp() override {
        KivKeyboardTest::SetUp();
        buildTree(kKeyboard | KivFlagEditable);
        KivSetEditCallback(handle_, &Record);
        edits.clear();
        KivSetCellText(row("d"), 1, "old");
        KivSetSelected(row("d"), 1);
    }
    // Logs each edit as column:text:reason, for example "1:new:5", and hands the text back
    // unchanged.
    static std::string Record(intptr_t, KivItem*, intptr_t column, const std::string&,
                              const std::string& newText, intptr_t reason) {
        edits.push_back(std::to_string(column) + ":" + newText + ":" + std::to_string(reason));
        return newText;
    }
    // Static because Record is static and has no fixture to write to. It outlives each test, so
    // SetUp empties it.
    static inline std::vector<std::string> edits;
};

TEST_F(KeyEditing, F2OpensTheEditorOnTheFirstEditableUnlockedCell) {
    KivSetCellLocked(row("d"), 1, 0);
    keys("F2");
    // An editGadget of -1 means that no editor is open. The test stops here in that case, as the
    // next lines read the gadget.
    ASSERT_NE(control_->editGadget, -1);
    EXPECT_EQ(tk::GetActiveGadget(), control_->editGadget);
    EXPECT_EQ(tk::GetGadgetText(control_->editGadget), "old");
}

TEST_F(KeyEditing, F2DoesNothingWhenTheOnlyEditableCellIsLocked) {
    keys("F2");
    EXPECT_EQ(control_->editGadget, -1);
    // Swaps the cell lock for a row lock, so the second F2 is stopped by the row alone.
    KivSetCellLocked(row("d"), 1, 0);
    KivSetLocked(row("d"), 1, 1, -1);
    keys("F2");
    EXPECT_EQ(control_->editGadget, -1);
}

TEST_F(KeyEditing, EnterKeepsTheTextAndGivesTheFocusBack) {
    KivSetCellLocked(row("d"), 1, 0);
    keys("F2");
    // F2 has moved the focus to the editor, so these characters go there and not to the type-ahead
    // search.
    typeText("new");
    keys("Return");
    EXPECT_EQ(control_->editGadget, -1);
    // The field opens with its text selected, so typing replaces it.
    EXPECT_EQ(KivGetCellText(row("d"), 1), "new");
    EXPECT_EQ(edits, (std::vector<std::string>{"1:new:5"}));
    EXPECT_EQ(tk::GetActiveGadget(), canvas());
}

TEST_F(KeyEditing, EscapeClosesWithoutTheCallbackAndGivesTheFocusBack) {
    KivSetCellLocked(row("d"), 1, 0);
    keys("F2");
    typeText("new");
    keys("Escape");
    EXPECT_EQ(control_->editGadget, -1);
    EXPECT_EQ(KivGetCellText(row("d"), 1), "old");
    // The callback runs for a kept edit only; Escape drops the typed text and the cell still reads
    // "old".
    EXPECT_TRUE(edits.empty());
    EXPECT_EQ(tk::GetActiveGadget(), canvas());
    keys("Up");  // the keys work on the canvas again
    EXPECT_EQ(selected(), "c");
}

TEST_F(KeyEditing, WithoutTheEditableFlagF2DoesNothing) {
    // Builds the tree again without the editable flag. The unlocking and the selection from before
    // do not carry over, so both are repeated, which leaves the missing flag as the only reason
    // for F2 to do nothing.
    buildTree(kKeyboard);
    KivSetCellLocked(row("d"), 1, 0);
    KivSetSelected(row("d"), 1);
    keys("F2");
    EXPECT_EQ(control_->editGadget, -1);
}

// ---------------------------------------------------------------------------------------------
// The focus frame.

// The largest difference of one colour channel.
int ChannelDistance(tk::Colour a, tk::Colour b) {
    int most = 0;
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        most = std::max(most, std::abs(d));
    }
    return most;
}

class FocusFrame : public KivKeyboardTest {
  public:
    // A dot on the frame's top edge, and one further in that lies on no dot.
    tk::Colour dot(const std::string& name) {
        return pixel(static_cast<int>(columns_[0]->x1), static_cast<int>(row(name)->top));
    }
    // The frame is drawn in the text's colour.
    tk::Colour line() const { return kivtest::VisibleSkin().textColour | 0xFF000000u; }
};

TEST_F(FocusFrame, IsDrawnInsideTheCurrentRowWhileTheCanvasHasTheFocus) {
    buildTree(kKeyboard);
    // Nothing is selected at first, so the first Down takes a and the second a1. The frame must
    // have left a by then.
    keys("Down Down");
    EXPECT_EQ(dot("a1"), line());
    EXPECT_NE(dot("a"), line());
    const int y = static_cast<int>(row("a1")->top);
    // The dots lie on every second pixel: set at x1, clear at x1 + 1, set again at x1 + 2.
    EXPECT_NE(pixel(static_cast<int>(columns_[0]->x1) + 1, y), line());  // dotted
    EXPECT_EQ(pixel(static_cast<int>(columns_[0]->x1) + 2, y), line());
}

TEST_F(FocusFrame, GoesWithTheFocusAndComesBackWithIt) {
    buildTree(kKeyboard);
    keys("Down");
    ASSERT_EQ(dot("a"), line());
    tk::SetActiveGadget(tk::Any);
    driver_.pump();
    EXPECT_NE(dot("a"), line());
    // One click both gives the focus back and selects c, so the frame returns on the new row and
    // not on a.
    clickRow("c");
    EXPECT_EQ(dot("c"), line());
}

// Scrolled away by the wheel, the current row takes its frame with it.
TEST_F(FocusFrame, LeavesTheViewWithItsRow) {
    buildList(kKeyboard, 30, 5);
    keys("Home");
    // The position is taken before scrolling, so the same spot on the canvas is read both times.
    const int x = static_cast<int>(columns_[0]->x1);
    const int y = static_cast<int>(row("r00")->top);
    ASSERT_EQ(pixel(x, y), line());
    moveTo(20, 40);
    driver_.wheel(-12);  // 10 pixels down per notch: r00 goes out of view
    driver_.pump();
    // Twelve notches of 10 pixels make 120, enough to pass this bound.
    ASSERT_GT(-KivGetOffsetY(handle_), 100);
    EXPECT_NE(pixel(x, y), line());
}

// A locked row the keys select shows its highlight under the veil, and the frame on it; the
// frame stands out from the ground and the highlight even where the line colour barely does (the
// system's button face, as in the demo).
TEST_F(FocusFrame, ShowsOnASelectedLockedRowWhateverTheLineColour) {
    KivSkin skin = kivtest::VisibleSkin();
    skin.lineColour = 0xF0F0F0;
    buildTree(kKeyboard, skin);
    const int middle = static_cast<int>(cellMiddleY(row("b")));
    const int right = static_cast<int>(columns_[2]->x2) - 3;
    const tk::Colour unselected = pixel(right, middle);
    for (const char* keysToB : {"Down Down Down", "Up"}) {
        SCOPED_TRACE(keysToB);
        KivSetSelected(row(keysToB[0] == 'U' ? "c" : "a"), 1);
        keys(keysToB);
        ASSERT_EQ(selected(), "b");
        EXPECT_GT(ChannelDistance(pixel(right, middle), unselected), 24) << "the highlight";
        const int top = static_cast<int>(row("b")->top);
        const int x = static_cast<int>(columns_[0]->x1);
        EXPECT_GT(ChannelDistance(dot("b"), pixel(x + 1, top)), 96) << "the frame";
    }
}

// The click selects c just as in the test above, so the missing frame is down to the keyboard
// flag.
TEST_F(FocusFrame, IsNotDrawnWithoutTheFlag) {
    buildTree(KivFlagRowSelect);
    clickRow("c");
    EXPECT_NE(dot("c"), line());
}

TEST_F(FocusFrame, ARefocusDoesNotToggleTheLastClickedCheckBoxAgain) {
    buildTree(kKeyboard);
    const KivCellWidget* a1Box = box("a1", 1);
    // Three pixels in from the left edge of the cell lies on the check box, as the state of 1
    // after the click confirms.
    moveTo(row("a1")->cells[1].x1 + 3, cellMiddleY(row("a1")));
    driver_.click();
    driver_.pump();
    ASSERT_EQ(a1Box->state, 1);
    tk::SetActiveGadget(tk::Any);
    driver_.pump();
    // Getting the focus back is not a click, so the box last clicked must keep its state of 1.
    focus();
    EXPECT_EQ(a1Box->state, 1);
}

}  // namespace
