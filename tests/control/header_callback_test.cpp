// The header callback: a press and a release of the left button on one header cell is a click;
// resizing, reordering and presses elsewhere are not.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "tests/control/control_fixture.h"
#include "toolkit/testing.h"

namespace {

using kivtest::CaseName;
using kivtest::KivInteractionTest;

// Plays pointer gestures against a control with three columns and compares the column indexes its
// header callback reports with the expected ones. The callback is a plain function, so it reaches
// the running fixture through a file-wide pointer that is set in SetUp and cleared in TearDown. A
// test first makes the control, lays it out with a pass and registers the callback, then presses,
// moves and releases; the recorded clicks are read after the release has been pumped. The
// table-driven tests replay lists of steps, while the others change the callback, the columns or
// the control itself around or inside a click.
class KivHeaderCallbackTest;
KivHeaderCallbackTest* current = nullptr;

// Three columns of 30, 30 and 40 percent over a 400 pixel canvas: 0-120, 120-240, 240-400, the
// header from 0 to 24; rows under them. The callback records the clicked columns' indexes.
class KivHeaderCallbackTest : public KivInteractionTest {
  public:
    // The index is copied before onClick_ runs, because that hook may delete the column or free
    // the control; the records then stay readable without touching either.
    static void RecordClick(intptr_t handle, KivColumn* column) {
        current->clickHandles_.push_back(handle);
        current->clicks_.push_back(column->index);
        if (current->onClick_) current->onClick_(column);
    }

    void SetUp() override {
        KivInteractionTest::SetUp();
        current = this;
    }
    // RecordClick dereferences current without a check, so no click may arrive after this point.
    void TearDown() override {
        current = nullptr;
        KivInteractionTest::TearDown();
    }

    // The rows go in as b, c, a, which is neither the order of column 0 (a, b, c) nor that of
    // column 1 (1, 2, 3, giving c, b, a), so a sort by either column is visible.
    void build(intptr_t flags, bool withCallback = true) {
        make(flags);
        sizeCanvas(400, 300);
        columns_ = addColumns({30, 30, 40});
        add("b\t2\tx");
        add("c\t1\ty");
        add("a\t3\tz");
        if (withCallback) KivSetHeaderCallback(handle_, &RecordClick);
        // The gestures use fixed coordinates, so the columns must have been laid out before the
        // first press.
        pass();
        driver_.pump();
    }
    // Leaves the button down; a test can move the pointer or delete a column before it calls
    // release.
    void press(float x, float y) {
        moveTo(x, y);
        driver_.press();
        driver_.pump();
    }
    // Takes no position: the button goes up wherever the last move left the pointer.
    void release() {
        driver_.release();
        driver_.pump();
    }
    // Lists the indexes in the order of the column list. An index stays with its column, so
    // deleting the middle one of three gives 0, 2 and not 0, 1.
    std::vector<intptr_t> order() const {
        std::vector<intptr_t> indexes;
        for (const KivColumn& column : control_->columns)
            indexes.push_back(column.index);
        return indexes;
    }

    std::vector<KivColumn*> columns_;
    std::vector<intptr_t> clicks_;
    std::vector<intptr_t> clickHandles_;
    // Runs inside the callback, after the click is recorded; empty unless a test sets it.
    std::function<void(KivColumn*)> onClick_;
};

// One pointer action of a gesture.
struct Step {
    // Release ignores x and y. DoubleClick and RightClick are whole gestures that need no Release
    // step after them.
    enum Kind { Move, Press, Release, DoubleClick, RightClick } kind;
    float x = 0;
    float y = 0;
};

struct GestureCase {
    const char* name;
    intptr_t flags;
    std::vector<Step> steps;
    std::vector<intptr_t> clicks;  // the column indexes the callback receives, in order
};

class KivHeaderGesture : public KivHeaderCallbackTest,
                         public ::testing::WithParamInterface<GestureCase> {
  public:
    void perform(const Step& step) {
        switch (step.kind) {
            case Step::Move:
                moveTo(step.x, step.y);
                break;
            case Step::Press:
                press(step.x, step.y);
                break;
            case Step::Release:
                release();
                break;
            case Step::DoubleClick:
                moveTo(step.x, step.y);
                driver_.doubleClick();
                driver_.pump();
                break;
            case Step::RightClick:
                moveTo(step.x, step.y);
                driver_.click(tk::testing::Button::Right);
                driver_.pump();
                break;
        }
    }
};

constexpr intptr_t kSelect = KivFlagRowSelect;
// Differs from kSelect by the reorder flag alone, so paired cases show what column dragging
// changes.
constexpr intptr_t kReorder = KivFlagRowSelect | KivFlagColumnReorder;

// With the edges at 120 and 240, x = 60 is column 0, 180 is column 1 and 300 is column 2, while
// 120 itself is the resize grip between the first two. A y of 10 is in the header and 40 is below
// it. The two cases that leave the cell and come back release where they pressed and still expect
// nothing: once the pointer has left, the click is lost for good.
const GestureCase kGestures[] = {
    {"ClickOnTheSecondHeader", kSelect, {{Step::Press, 180, 10}, {Step::Release}}, {1}},
    {"ClickOnTheLastHeader", kSelect, {{Step::Press, 300, 10}, {Step::Release}}, {2}},
    {"ClickWithReordering", kReorder, {{Step::Press, 60, 10}, {Step::Release}}, {0}},
    {"MovingInsideTheCell",
     kSelect,
     {{Step::Press, 130, 8}, {Step::Move, 200, 16}, {Step::Release}},
     {1}},
    {"ReleasedOnAnotherHeader",
     kSelect,
     {{Step::Press, 60, 10}, {Step::Move, 180, 10}, {Step::Release}},
     {}},
    {"ReorderDragToAnotherHeader",
     kReorder,
     {{Step::Press, 60, 10}, {Step::Move, 180, 10}, {Step::Release}},
     {}},
    {"ReorderDragThereAndBack",
     kReorder,
     {{Step::Press, 60, 10}, {Step::Move, 180, 10}, {Step::Move, 60, 10}, {Step::Release}},
     {}},
    {"LeavingTheCellAndComingBack",
     kSelect,
     {{Step::Press, 60, 10}, {Step::Move, 60, 100}, {Step::Move, 60, 10}, {Step::Release}},
     {}},
    {"PressOnTheResizeGrip", kSelect, {{Step::Press, 120, 10}, {Step::Release}}, {}},
    {"ResizeEndingOverAHeader",
     kReorder,
     {{Step::Press, 120, 10}, {Step::Move, 150, 10}, {Step::Release}},
     {}},
    {"PressOnARowReleasedOnAHeader",
     kSelect,
     {{Step::Press, 60, 40}, {Step::Move, 60, 10}, {Step::Release}},
     {}},
    {"ClickOnARow", kSelect, {{Step::Press, 60, 40}, {Step::Release}}, {}},
    {"RightClickOnAHeader", kSelect, {{Step::RightClick, 60, 10}}, {}},
    {"DoubleClickIsTwoClicks", kSelect, {{Step::DoubleClick, 60, 10}}, {0, 0}},
};

TEST_P(KivHeaderGesture, CallsTheCallbackForClicksOnly) {
    const GestureCase& c = GetParam();
    build(c.flags);
    for (const Step& step : c.steps)
        perform(step);
    EXPECT_EQ(clicks_, c.clicks);
    for (intptr_t handle : clickHandles_)
        EXPECT_EQ(handle, handle_);
    // A gesture that yields no click must also end its mode, or the next press would start in the
    // middle of a drag or resize.
    EXPECT_EQ(control_->mode, KivModeIdle);
}

INSTANTIATE_TEST_SUITE_P(Gestures, KivHeaderGesture, ::testing::ValuesIn(kGestures), CaseName());

TEST_F(KivHeaderCallbackTest, AClickWithReorderingKeepsTheColumnOrder) {
    build(kReorder);
    press(180, 10);
    release();
    EXPECT_EQ(clicks_, std::vector<intptr_t>{1});
    EXPECT_EQ(order(), (std::vector<intptr_t>{0, 1, 2}));
}

// The same gestures with and without a callback: the same passes, order, selection and mode.
TEST_F(KivHeaderCallbackTest, WithoutACallbackNothingChanges) {
    struct Outcome {
        intptr_t drawn;
        std::vector<intptr_t> order;
        uint8_t mode;
        bool selected;
    };
    // Three gestures in a row: a click on column 0, a drag of column 0 onto column 1, and a press
    // on a row to select it.
    auto run = [&](bool withCallback) {
        build(kReorder, withCallback);
        press(60, 10);
        release();
        press(60, 10);
        moveTo(180, 10);
        release();
        press(60, 40);
        release();
        return Outcome{drawnPasses(), order(), control_->mode,
                       !(control_->selectedRowSlot == tk::EntryRef{})};
    };
    const Outcome with = run(true);
    const Outcome without = run(false);
    EXPECT_EQ(with.drawn, without.drawn);
    EXPECT_EQ(with.order, without.order);
    EXPECT_EQ(with.mode, without.mode);
    EXPECT_EQ(with.selected, without.selected);
    // The list is not cleared between the runs, so the single 0 shows two things: the drag and the
    // row press reported nothing, and the run without a callback added nothing.
    EXPECT_EQ(clicks_, std::vector<intptr_t>{0});
}

TEST_F(KivHeaderCallbackTest, ANullCallbackTurnsClicksOff) {
    build(kSelect);
    // Replaces the callback that build registered, so the release must cope with a null one.
    KivSetHeaderCallback(handle_, nullptr);
    press(60, 10);
    release();
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(KivHeaderCallbackTest, AHiddenHeaderHasNoCells) {
    // The skin has to be changed before the control is made, which is why this test does not use
    // build.
    KivSkin skin = kivtest::VisibleSkin();
    skin.headerShown = 0;
    make(kSelect, skin);
    sizeCanvas(400, 300);
    addColumns({30, 30, 40});
    add("a\tb\tc");
    KivSetHeaderCallback(handle_, &RecordClick);
    pass();
    // A y of 2 would fall in the header if it were shown.
    press(60, 2);
    release();
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(KivHeaderCallbackTest, AColumnDeletedDuringThePressIsNotReported) {
    build(kSelect);
    press(180, 10);
    // The column goes while the button is still down on it. Whatever lies under the pointer
    // afterwards did not receive the press, so the release is no click.
    KivDeleteColumn(columns_[1]);
    release();
    EXPECT_TRUE(clicks_.empty());
}

// What a file list does with a click: sort by the column, which redraws inside the callback.
TEST_F(KivHeaderCallbackTest, TheCallbackMaySortTheRows) {
    build(kSelect);
    onClick_ = [&](KivColumn* column) { KivSortChildren(root(), column->index, 0, 1); };
    press(180, 10);
    release();
    EXPECT_EQ(kivtest::ChildNames(root()), (std::vector<std::string>{"c", "b", "a"}));
    // A second click shows that the control still takes header presses after a callback that
    // redrew it.
    press(60, 10);
    release();
    EXPECT_EQ(kivtest::ChildNames(root()), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(KivHeaderCallbackTest, TheCallbackMayDeleteTheColumn) {
    build(kReorder);
    // The column is gone when the callback returns, so the control must not use it afterwards.
    onClick_ = [&](KivColumn* column) { KivDeleteColumn(column); };
    press(180, 10);
    release();
    EXPECT_EQ(clicks_, std::vector<intptr_t>{1});
    EXPECT_EQ(order(), (std::vector<intptr_t>{0, 2}));
}

TEST_F(KivHeaderCallbackTest, TheCallbackMayFreeTheControl) {
    build(kReorder);
    onClick_ = [&](KivColumn*) { freeControl(); };
    press(180, 10);
    release();
    EXPECT_EQ(clicks_, std::vector<intptr_t>{1});
    // The handle comes from the record made before the control was freed; it must no longer lead
    // to a control.
    EXPECT_EQ(KivFromHandle(clickHandles_[0]), nullptr);
}

}  // namespace
