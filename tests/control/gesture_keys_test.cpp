// Keys while the left button holds a gesture: under KivFlagKeyboard Escape calls a row drag, a
// header drag or a column resize off and every other key waits for the release; without the
// flag keys are stored kinds and the gesture goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "tests/control/keyboard_fixture.h"
#include "toolkit/gadgets.h"

namespace {

using kivtest::CaseName;
using kivtest::KivKeyboardTest;

constexpr intptr_t kGestures =
    KivFlagRowSelect | KivFlagRowDragDrop | KivFlagColumnReorder | KivFlagKeyboard;

class GestureKeys : public KivKeyboardTest {
  public:
    // The tree of KivKeyboardTest with c selected by a click, so that a press on c changes
    // nothing by itself.
    void build(intptr_t flags) {
        buildTree(flags);
        clickRow("c");
        driver_.advance(1000);
    }
    std::vector<tk::Colour> screen() { return driver_.capture(window_).pixels; }
    float headerMiddle() const { return static_cast<float>(control_->skin.headerHeight) / 2; }
    void pressAt(float x, float y) {
        moveTo(x, y);
        driver_.press();
        driver_.pump();
    }
    void release() {
        driver_.release();
        driver_.pump();
    }
    // The tree, then each column in display order as index:width.
    std::string outcome() {
        std::string out = kivtest::Shape(root()) + " |";
        for (const KivColumn& column : control_->columns)
            out += " " + std::to_string(column.index) + ":" +
                   std::to_string(std::lround(column.width));
        return out;
    }
};

struct GestureCase {
    const char* name;
    void (*begin)(GestureKeys&);  // presses and moves, the button still held
    uint8_t mode;
    const char* completed;  // the outcome once the gesture ends with the release
};

constexpr const char* kUntouched = "a(a1 a2(a21)) b(b1) c(c1) d | 0:40 1:30 2:30";

class HeldGesture : public GestureKeys, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(HeldGesture, EscapeCallsItOffAndTheReleaseChangesNothing) {
    const GestureCase& c = GetParam();
    build(kGestures);
    const std::vector<tk::Colour> before = screen();
    c.begin(*this);
    ASSERT_EQ(control_->mode, c.mode);
    ASSERT_NE(screen(), before);
    keys("Escape");
    EXPECT_EQ(control_->mode, KivModeIdle);
    EXPECT_EQ(control_->draggedItem, nullptr);
    EXPECT_EQ(control_->draggedColumn, nullptr);
    EXPECT_EQ(screen(), before) << "no tint, mark, outline or moved edge is left";
    // The button is still held: moving starts nothing, and keys wait for the release.
    moveTo(cellMiddleX(row("a1"), 2), cellMiddleY(row("a1")));
    keys("Down");
    EXPECT_EQ(control_->mode, KivModeIdle);
    EXPECT_EQ(cursor(), tk::CursorArrow);
    EXPECT_EQ(selected(), "c");
    release();
    EXPECT_EQ(outcome(), kUntouched);
    EXPECT_EQ(screen(), before);
    keys("Down");
    EXPECT_EQ(selected(), "d") << "after the release the keys act again";
}

TEST_P(HeldGesture, OtherKeysDoNothingUntilTheRelease) {
    const GestureCase& c = GetParam();
    build(kGestures | KivFlagEditable);
    c.begin(*this);
    keys("Down Home F2 Right Space Add Ctrl+A");
    typeText("a");
    EXPECT_EQ(control_->mode, c.mode);
    EXPECT_EQ(selected(), "c");
    EXPECT_EQ(expandedRows(), "a");
    EXPECT_EQ(control_->editGadget, -1);
    release();
    EXPECT_EQ(outcome(), c.completed);
}

TEST_P(HeldGesture, WithoutTheFlagKeysAreStoredAndTheGestureGoesOn) {
    const GestureCase& c = GetParam();
    build(kGestures & ~KivFlagKeyboard);
    c.begin(*this);
    keys("Escape");
    EXPECT_EQ(control_->mode, c.mode);
    EXPECT_EQ(control_->eventKind, KivEventKeyUp);
    release();
    EXPECT_EQ(outcome(), c.completed);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, HeldGesture,
    ::testing::Values(GestureCase{"RowDrag",
                                  [](GestureKeys& f) {
                                      const float x = f.cellMiddleX(f.row("c"), 2);
                                      f.pressAt(x, f.cellMiddleY(f.row("c")));
                                      // Without multiple selection the first move's row is the one
                                      // dragged.
                                      f.moveTo(x, f.cellMiddleY(f.row("c")) - 1);
                                      f.moveTo(x, f.row("a")->top + 2);
                                  },
                                  KivModeRowDrag, "c(c1) a(a1 a2(a21)) b(b1) d | 0:40 1:30 2:30"},
                      GestureCase{"HeaderDrag",
                                  [](GestureKeys& f) {
                                      KivColumn* first = f.columns_[0];
                                      KivColumn* last = f.columns_[2];
                                      f.pressAt((first->x1 + first->x2) / 2, f.headerMiddle());
                                      f.moveTo((last->x1 + last->x2) / 2, f.headerMiddle());
                                  },
                                  KivModeColumnDrag,
                                  "a(a1 a2(a21)) b(b1) c(c1) d | 2:30 1:30 0:40"},
                      GestureCase{"ColumnResize",
                                  [](GestureKeys& f) {
                                      const float edge = f.columns_[0]->x2;
                                      f.pressAt(edge, f.headerMiddle());
                                      f.moveTo(edge + f.canvasWidth() / 10, f.headerMiddle());
                                  },
                                  KivModeColumnResize,
                                  "a(a1 a2(a21)) b(b1) c(c1) d | 0:50 1:30 2:20"}),
    CaseName());

}  // namespace
