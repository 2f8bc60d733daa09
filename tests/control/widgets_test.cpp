// Cell widgets: the images, check boxes and buttons of a cell's strip, where they are drawn in
// which look, and what a press and a release on them do, driven as a user would.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "tests/control/render_fixture.h"

namespace {

using rendertest::KivRenderTest;
using rendertest::Over;
using rendertest::Px;

// Half-transparent white that a locked box is expected to wear. It is handed to expectImageAt as
// the last argument, where 0 stands for no veil.
constexpr tk::Colour kVeil = tk::Rgba(255, 255, 255, 128);
// Fully opaque, so a pixel of the icon is expected to equal this colour exactly, with no blending
// against the background to work out.
constexpr tk::Colour kIcon = tk::Rgba(20, 160, 60, 255);
constexpr int kButtonWidth = 40;

// One call of the widget callback, with the state the control was in during it.
struct WidgetCall {
    // The handle, row and widget are kept as raw values. A callback that deletes the row leaves
    // them dangling, so the tests that delete things look no further than the number of calls.
    intptr_t handle;
    KivItem* row;
    intptr_t columnIndex;
    KivCellWidget* widget;
    intptr_t id;
    // Copied during the call because the control's own value changes afterwards: the fire test
    // finds 1 here and 0 on the control once the click is over.
    uint8_t redrawLock;
    uint8_t buttonDown;
};

// Drives widgets with real pointer moves, presses and releases and records what the control
// reports back. A test builds its rows, calls draw() so that the cells have positions, then takes
// its coordinates from stripX(). After listen(), each click that fires a button passes through
// Record(), which logs the call, runs the test's own onWidget_ and returns result_ to the control.
// A test that skips listen() leaves the control without a widget callback.
class KivWidgetTest : public KivRenderTest {
  public:
    void SetUp() override {
        KivRenderTest::SetUp();
        // Must be set before a click can fire, since Record() follows this pointer without
        // checking it.
        current_ = this;
    }
    void TearDown() override {
        current_ = nullptr;
        KivRenderTest::TearDown();
    }

    // Called after make(), because it writes to the control that make() set up.
    void listen() { control_->widgetCallback = &Record; }

    // The strip starts at the cell's left edge; the press point lies inside the widget there.
    int stripX(KivItem* row, intptr_t columnIndex = 0) const {
        // Reads the position stored in the cell, which is why the tests call draw() before asking
        // for it.
        return Px(row->cells[static_cast<size_t>(columnIndex)].x1);
    }
    void pressAt(float x, float y) {
        // The pointer moves first so that the press lands on the point. The button stays held on
        // return; releaseAt() or a direct driver_.release() has to end it.
        moveTo(x, y);
        driver_.press();
        driver_.pump();
    }
    void releaseAt(float x, float y) {
        // Moving while the button is still held makes this a drag when the point differs from the
        // press, and the control sees the move before the release.
        moveTo(x, y);
        driver_.release();
        driver_.pump();
    }
    // A running total since the counters began, so tests note it before an action and compare the
    // difference rather than the value itself.
    intptr_t followUps() const { return control_->passCounts.byRedrawMode[KivUpdateFollowUp]; }

    std::vector<WidgetCall> calls_;
    // What the control receives as the callback's return value; the fire cases run with both 0 and
    // 1.
    intptr_t result_ = 0;
    std::function<void(const WidgetCall&)> onWidget_;

  private:
    // Static because the control holds a plain function pointer with no room for an object;
    // current_ leads back to the running test.
    static intptr_t Record(intptr_t handle, KivItem* row, intptr_t columnIndex,
                           KivCellWidget* widget, intptr_t id) {
        // The control's state is read before onWidget_ runs, since that function may free the
        // control.
        KivControl* control = KivFromHandle(handle);
        const WidgetCall call{
            handle, row, columnIndex, widget, id, control->redrawLock, control->buttonDown};
        // Logged before onWidget_ so the call is counted even if the action tears everything down.
        // After the action nothing of the control, row or widget is touched, just the fixture.
        current_->calls_.push_back(call);
        if (current_->onWidget_) current_->onWidget_(call);
        return current_->result_;
    }
    static KivWidgetTest* current_;
};

KivWidgetTest* KivWidgetTest::current_ = nullptr;

struct CheckBoxLookCase {
    const char* name;
    // Used for both look and state: 0 is clear, 1 is ticked.
    uint8_t look;
    bool rowLocked;
    bool cellLocked;
    // Index into the skin's checkBoxes. In the cases below a tick adds 4 and a lock adds 3, so a
    // ticked box in a locked row is 4 + 3 = 7.
    int entry;
};

class KivCheckBoxLook : public KivWidgetTest,
                        public ::testing::WithParamInterface<CheckBoxLookCase> {};

TEST_P(KivCheckBoxLook, CheckBoxShowsItsStateAndLock) {
    const CheckBoxLookCase& lc = GetParam();
    make(0, sheetSkin_);
    addColumns({100});
    KivItem* row = add("");
    KivCellWidget* box = KivAddCellWidget(row, 0, 0, KivWidgetCheckBox, 0, 0, 0);
    // Both fields are set by hand, so the picture is tested without depending on the click
    // handling.
    box->look = box->state = lc.look;
    row->locked = lc.rowLocked;
    row->cells[0].locked = lc.cellLocked;
    draw();
    // Either lock is enough: the row's lock and the cell's own lock give the same entry and the
    // same veil.
    const bool locked = lc.rowLocked || lc.cellLocked;
    // The box is centred in the row, 6.5 being half its height. The strip test, with a row 24
    // high, uses 12 where this uses 10.
    const int y = Px(row->top + 10 - 6.5f);
    expectImageAt(control_->skin.checkBoxes[lc.entry], stripX(row), y, back(), locked ? kVeil : 0);
}

INSTANTIATE_TEST_SUITE_P(Looks, KivCheckBoxLook,
                         ::testing::Values(CheckBoxLookCase{"Clear", 0, false, false, 0},
                                           CheckBoxLookCase{"Ticked", 1, false, false, 4},
                                           CheckBoxLookCase{"ClearLockedRow", 0, true, false, 3},
                                           CheckBoxLookCase{"TickedLockedRow", 1, true, false, 7},
                                           CheckBoxLookCase{"TickedLockedCell", 1, false, true, 7}),
                         kivtest::CaseName());

// Each widget takes its width and the gap; kinds that are not known take nothing.
TEST_F(KivWidgetTest, StripLaysWidgetsOutLeftToRight) {
    make(0, sheetSkin_);
    addColumns({100});
    KivItem* row = add("");
    // Fixes the height that the numbers below are worked out from, as images and icons are scaled
    // to the row.
    KivSetItemHeight(row, 24);
    const intptr_t icon = solidImage(5, 5, kIcon);
    // The width of 99 has no effect: an image takes a square as wide as the row is high, here 24.
    KivAddCellWidget(row, 0, 0, KivWidgetImage, 99, icon, 0);
    // A kind the control does not know. Its width of 50 and its image must leave no trace, so the
    // button is expected right after the first image and one gap.
    KivAddCellWidget(row, 0, 0, 2, 50, icon, 0);
    KivAddCellWidget(row, 0, 0, KivWidgetButton, kButtonWidth, icon, 0);
    KivAddCellWidget(row, 0, 0, KivWidgetCheckBox, 0, 0, 0);
    draw();
    // b is how far the icon is inset from the button's edge on each side.
    const int x = stripX(row), y1 = Px(row->top), h = 24, b = 3;
    // With the gap of 4, the button starts at x + 24 + 4 = x + 28 and the check box at x + 28 + 40
    // + 4 = x + 72. Counting the unknown widget would shift both.
    const int buttonX = x + h + 4;
    const int boxX = buttonX + kButtonWidth + 4;
    // The frame's centre may be translucent, so the expected colour is blended over the row's
    // background.
    const tk::Colour centre = Over(back(), imagePixel(control_->skin.buttonCentre[0], 0, 0));
    // The image fills 24 columns but 23 rows, so its last line shows the background. The icon runs
    // from offset 3 to 24 - 3 - 1 = 20 both ways, which makes offset 21 the first column of bare
    // frame.
    expectPixels({{"image top left", x, y1, kIcon},
                  {"image bottom right", x + h - 1, y1 + h - 2, kIcon},
                  {"image is one pixel short", x + 5, y1 + h - 1, back()},
                  {"gap after the image", x + h, y1 + 5, back()},
                  {"icon top left", buttonX + b, y1 + b, kIcon},
                  {"icon bottom right", buttonX + h - b - 1, y1 + h - b - 1, kIcon},
                  {"frame centre beside the icon", buttonX + h - b, y1 + b + 2, centre}});
    expectImageAt(control_->skin.buttonTopLeft[0], buttonX, y1, back());
    expectImageAt(control_->skin.checkBoxes[0], boxX, Px(row->top + 12 - 6.5f), back());
}

struct ButtonLookCase {
    const char* name;
    intptr_t widgetFlags;
    bool pressed;
    // Index into the skin's button pieces: 0 is the resting frame and 2 the pressed one.
    int look;  // -1: not drawn
};

class KivButtonLook : public KivWidgetTest, public ::testing::WithParamInterface<ButtonLookCase> {};

// The frame's corners are drawn at their own size: they show which look was drawn and where.
TEST_P(KivButtonLook, ButtonFrameShowsThePress) {
    const ButtonLookCase& bc = GetParam();
    make(0, sheetSkin_);
    addColumns({100});
    KivItem* row = add("");
    KivCellWidget* button =
        KivAddCellWidget(row, 0, 0, KivWidgetButton, kButtonWidth, 0, bc.widgetFlags);
    draw();
    const int x = stripX(row), y1 = Px(row->top), y2 = Px(row->bottom);
    // The picture has to be checked while the button is held, so the release comes after the
    // comparison.
    if (bc.pressed) pressAt(static_cast<float>(x + 10), static_cast<float>(y1 + 10));
    const KivSkin& skin = control_->skin;
    if (bc.look < 0) {
        // A flat button at rest without an icon must leave the whole area as background.
        EXPECT_TRUE(inkBox(x, y1, x + kButtonWidth, y2, back()).empty());
    } else {
        expectImageAt(skin.buttonTopLeft[bc.look], x, y1, back());
        // The corner piece ends flush with the button, so it starts 3 pixels before the right and
        // bottom edges: at x + 37 for a width of 40.
        expectImageAt(skin.buttonBottomRight[bc.look], x + kButtonWidth - 3, y2 - 3, back());
    }
    if (bc.pressed) {
        driver_.release();
        driver_.pump();
        // No callback: the button is not fired and falls back to its look.
        EXPECT_EQ(button->look, 0);
        EXPECT_EQ(button->state, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, KivButtonLook,
    ::testing::Values(ButtonLookCase{"Normal", 0, false, 0}, ButtonLookCase{"Pressed", 0, true, 2},
                      ButtonLookCase{"FlatNormal", KivWidgetFlat, false, -1},
                      ButtonLookCase{"FlatPressed", KivWidgetFlat, true, 2},
                      ButtonLookCase{"ToggleNormal", KivWidgetToggle, false, 0}),
    kivtest::CaseName());

// A flat toggle is framed while it is on; each click fires it and flips its state.
TEST_F(KivWidgetTest, FlatToggleStaysFramedWhileOn) {
    make(0, sheetSkin_);
    addColumns({100});
    listen();
    KivItem* row = add("");
    KivCellWidget* toggle = KivAddCellWidget(row, 7, 0, KivWidgetButton, kButtonWidth, 0,
                                             KivWidgetFlat | KivWidgetToggle);
    draw();
    const int x = stripX(row), y1 = Px(row->top), y2 = Px(row->bottom);
    // The toggle begins off, so the first click must give 1 and the second 0.
    for (const uint8_t state : {1, 0}) {
        SCOPED_TRACE(int(state));
        // Far enough apart not to make a double click.
        driver_.advance(1000);
        clickAt(static_cast<float>(x + 10), static_cast<float>(y1 + 10));
        // With the pointer off the button, a frame that is still there comes from the toggle's
        // state and not from the press.
        moveTo(200, 200);
        EXPECT_EQ(toggle->state, state);
        EXPECT_EQ(KivGetWidgetState(toggle), state);
        if (state) {
            expectImageAt(control_->skin.buttonTopLeft[2], x, y1, back());
        } else {
            EXPECT_TRUE(inkBox(x, y1, x + kButtonWidth, y2, back()).empty());
        }
    }
    // Switching off calls back too, not just switching on.
    EXPECT_EQ(calls_.size(), 2u);
}

struct CheckBoxClickCase {
    const char* name;
    bool pressOnBox;
    bool releaseAway;
    bool locked;
    // State and look expected after the release; a box that was not toggled stays at 0.
    uint8_t afterRelease;
};

class KivCheckBoxClick : public KivWidgetTest,
                         public ::testing::WithParamInterface<CheckBoxClickCase> {};

// The press decides: the release may land anywhere. A later pass without a new message draws
// with the stored release but toggles nothing again.
TEST_P(KivCheckBoxClick, ReleaseAfterAPressOnTheBoxToggles) {
    const CheckBoxClickCase& cc = GetParam();
    make(0, sheetSkin_);
    addColumns({50, 50});
    KivItem* row = add("");
    add("below");
    KivCellWidget* box = KivAddCellWidget(row, 0, 0, KivWidgetCheckBox, 0, 0, 0);
    row->locked = cc.locked;
    draw();
    const float boxX = static_cast<float>(stripX(row) + 6);
    const float y = (row->top + row->bottom) / 2;
    // The point beside the box is 36 pixels into the strip, past the box but still in the same 50
    // pixel column.
    pressAt(cc.pressOnBox ? boxX : boxX + 30, y);
    EXPECT_EQ(box->state, 0) << "a press alone changes nothing";
    if (cc.releaseAway) {
        releaseAt(250, y + 25);
    } else {
        releaseAt(boxX, y);
    }
    EXPECT_EQ(box->state, cc.afterRelease);
    EXPECT_EQ(box->look, cc.afterRelease);
    // Guards the check that follows: the release must still be the stored event, or the extra
    // passes would prove nothing.
    ASSERT_EQ(control_->eventKind, KivEventLeftUp);
    pass();
    // Changing another cell of the same row brings a further redraw while the release is still
    // stored. One more toggle would flip the state back.
    KivSetCellText(row, 1, "redrawn");
    EXPECT_EQ(box->state, cc.afterRelease);
}

INSTANTIATE_TEST_SUITE_P(Clicks, KivCheckBoxClick,
                         ::testing::Values(CheckBoxClickCase{"OnTheBox", true, false, false, 1},
                                           CheckBoxClickCase{"MovedAway", true, true, false, 1},
                                           CheckBoxClickCase{"PressBeside", false, false, false, 0},
                                           CheckBoxClickCase{"LockedRow", true, false, true, 0}),
                         kivtest::CaseName());

struct FireCase {
    const char* name;
    intptr_t result;
    // How far the pointer moves between press and release: a move that stays on the button
    // keeps it pressed, one that leaves it cancels the click.
    float moveBy;
    // False when the pointer has left the button by the time of the release.
    bool fires;
    intptr_t id;  // handed back sign-extended
};

class KivButtonFire : public KivWidgetTest, public ::testing::WithParamInterface<FireCase> {};

// The callback runs once per click, with redrawLock set and the button no longer held; one
// follow-up pass shows what it changed.
TEST_P(KivButtonFire, ReleaseOnAPressedButtonFiresOnce) {
    make(0, sheetSkin_);
    addColumns({50, 50});
    listen();
    result_ = GetParam().result;
    KivItem* row = add("");
    KivCellWidget* button =
        KivAddCellWidget(row, GetParam().id, 1, KivWidgetButton, kButtonWidth, 0, 0);
    draw();
    const float x = static_cast<float>(stripX(row, 1) + 10);
    const float y = (row->top + row->bottom) / 2;
    pressAt(x, y);
    ASSERT_EQ(button->look, 2);
    ASSERT_TRUE(calls_.empty());
    // Taken after the press, so that passes caused by pressing are not counted.
    const intptr_t followUpsBefore = followUps();
    if (GetParam().moveBy != 0) {
        moveTo(x + GetParam().moveBy, y);
        // Leaving the button drops the pressed look at once, before the release.
        EXPECT_EQ(button->look, GetParam().fires ? 2 : 0);
    }
    driver_.release();
    driver_.pump();
    if (!GetParam().fires) {
        EXPECT_TRUE(calls_.empty());
        EXPECT_EQ(button->state, 0);
        return;
    }
    ASSERT_EQ(calls_.size(), 1u);
    const WidgetCall& call = calls_[0];
    EXPECT_EQ(call.handle, handle_);
    EXPECT_EQ(call.row, row);
    EXPECT_EQ(call.columnIndex, 1);
    EXPECT_EQ(call.widget, button);
    EXPECT_EQ(call.id, GetParam().id);
    // During the callback the lock is held, and the checks below find it back at 0. A lock left
    // behind would hold up later redraws.
    EXPECT_EQ(call.redrawLock, 1);
    EXPECT_EQ(call.buttonDown, 0);
    EXPECT_EQ(followUps(), followUpsBefore + 1);
    EXPECT_EQ(control_->redrawLock, 0);
    // The result is used up within the click, so a returned 1 must not linger into the next pass.
    EXPECT_EQ(control_->widgetCallbackResult, 0);
    // The release is cleared after firing, unlike after a check box click, where it stays stored.
    EXPECT_EQ(control_->eventKind, KivEventNone);
    EXPECT_EQ(button->look, 0);
    // A fired button keeps state 1 even without the toggle flag; a cancelled click leaves it at 0.
    EXPECT_EQ(button->state, 1);
    // Later passes find the button released: it does not fire again.
    pass();
    moveTo(x + 1, y);
    EXPECT_EQ(calls_.size(), 1u);
}

// The press is 10 pixels into a button 40 wide. Moving by 1 gives 11, still inside; moving by 40
// gives 50, outside, so that case must not fire. The id of -3 checks that the sign survives.
INSTANTIATE_TEST_SUITE_P(Results, KivButtonFire,
                         ::testing::Values(FireCase{"ResultZero", 0, 0, true, 9},
                                           FireCase{"ResultOne", 1, 0, true, -3},
                                           FireCase{"WobbleOnTheButton", 1, 1, true, 9},
                                           FireCase{"MovedOffTheButton", 1, 40, false, 9}),
                         kivtest::CaseName());

}  // namespace

namespace {

// Rows below a dragged row are painted more than once in a frame; the release must still
// toggle a check box there once.
TEST_F(KivWidgetTest, CheckBoxBelowADraggedRowTogglesOncePerRelease) {
    make(0, sheetSkin_);
    addColumns({100});
    std::map<std::string, KivItem*> rows = build("d(c)");
    KivExpandItem(rows["c"], 0);
    KivCellWidget* box = KivAddCellWidget(rows["c"], 0, 0, KivWidgetCheckBox, 0, 0, 0);
    draw();
    const auto boxX = static_cast<float>(stripX(rows["c"]) + 6);
    pressAt(boxX, cellMiddleY(rows["c"]));
    // Set by hand between press and release, so that the pass handling the release is one that
    // paints the dragged row's children repeatedly.
    control_->draggedItem = rows["d"];
    releaseAt(boxX, cellMiddleY(rows["c"]));
    // Toggling in two of the paintings would bring the box back to 0.
    EXPECT_EQ(box->state, 1);
}

struct StructureCase {
    const char* name;
    // Done from inside the widget callback, given the clicked row.
    void (*act)(KivWidgetTest&, KivItem* row);
    // False when the action frees the control, after which the test may do no more than look up
    // its handle.
    bool controlStays;
};

class KivWidgetCallbackActions : public KivWidgetTest,
                                 public ::testing::WithParamInterface<StructureCase> {};

// The callback may change the structure under the drawing walk, free the control included; the
// walk must touch nothing that went, and the follow-up pass shows the new state.
TEST_P(KivWidgetCallbackActions, CallbackMayChangeTheStructureUnderTheWalk) {
    const StructureCase& sc = GetParam();
    make(KivFlagRowSelect | KivFlagGridLines, sheetSkin_);
    addColumns({30, 30, 40});
    listen();
    std::map<std::string, KivItem*> rows = build("p(c(c1 c2) d) e(e1)");
    for (auto& [name, row] : rows)
        KivExpandItem(row, 0);
    // This row has a parent, children, a following sibling and a further top-level row after it,
    // so the walk still has work in several directions when the callback changes the tree.
    KivItem* clicked = rows["c"];
    KivAddCellWidget(clicked, 0, 1, KivWidgetButton, kButtonWidth, 0, 0);
    onWidget_ = [&](const WidgetCall& call) { sc.act(*this, call.row); };
    draw();
    const intptr_t followUpsBefore = followUps();
    moveTo(static_cast<float>(stripX(clicked, 1) + 10), cellMiddleY(clicked));
    driver_.press();
    driver_.pump();
    driver_.release();
    driver_.pump();
    ASSERT_EQ(calls_.size(), 1u);
    if (!sc.controlStays) {
        // The handle must no longer resolve. The return keeps the checks below away from control_,
        // which is gone.
        EXPECT_EQ(KivFromHandle(handle_), nullptr);
        return;
    }
    EXPECT_EQ(followUps(), followUpsBefore + 1);
    EXPECT_EQ(control_->redrawLock, 0);
    // The frame drawn last matches a fresh one of the same state.
    const tk::Surface shown = surface();
    draw();
    EXPECT_TRUE(shown.pixels == surface().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, KivWidgetCallbackActions,
    ::testing::Values(
        StructureCase{"DeleteTheRow", [](KivWidgetTest&, KivItem* row) { KivDeleteItem(row); },
                      true},
        StructureCase{"DeleteTheParent",
                      [](KivWidgetTest&, KivItem* row) { KivDeleteItem(row->parent); }, true},
        StructureCase{"DeleteEverything",
                      [](KivWidgetTest& test, KivItem*) {
                          // The first entry is fetched anew each round because the one before has
                          // just been deleted.
                          while (!test.root()->children.empty())
                              KivDeleteItem(test.root()->children.firstEntry()->value);
                      },
                      true},
        StructureCase{
            "DeleteThePaintedColumn",
            [](KivWidgetTest& test, KivItem*) { KivDeleteColumn(KivGetColumn(test.handle_, 1)); },
            true},
        StructureCase{
            "DeleteTheNextColumn",
            [](KivWidgetTest& test, KivItem*) { KivDeleteColumn(KivGetColumn(test.handle_, 2)); },
            true},
        StructureCase{
            "AddAColumn",
            [](KivWidgetTest& test, KivItem*) { KivAddColumn(test.handle_, "new", 10, 0, 20); },
            true},
        StructureCase{"AddRows",
                      [](KivWidgetTest& test, KivItem* row) {
                          for (int i = 0; i < 50; ++i)
                              KivAddItem(test.handle_, -1, "new", row->parent, 1);
                      },
                      true},
        StructureCase{"MoveTheRow",
                      [](KivWidgetTest& test, KivItem* row) {
                          // Moves the clicked row, with its children, under the last top-level
                          // row, here e.
                          KivMoveItem(row, test.root()->children.lastEntry()->value, KivMoveInto);
                      },
                      true},
        StructureCase{"RemoveTheWidget",
                      [](KivWidgetTest&, KivItem* row) {
                          // Removes the very widget whose callback is running.
                          KivRemoveCellWidget(row, &row->cells[1].widgets.firstEntry()->value);
                      },
                      true},
        StructureCase{"RunAPass",
                      [](KivWidgetTest& test, KivItem*) {
                          // Asks for a pass from inside a pass, while redrawLock is set.
                          KivUpdate(test.handle_, KivUpdateRedraw, WM_NULL, 0);
                      },
                      true},
        StructureCase{"FreeTheControl", [](KivWidgetTest& test, KivItem*) { test.freeControl(); },
                      false}),
    kivtest::CaseName());

}  // namespace
