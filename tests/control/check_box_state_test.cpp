// Check boxes under KivFlagCheckBoxState: the tick is read and set through KivGetWidgetState and
// KivSetWidgetState and drawn at once, and the item callback hears each change as
// KivEventCheck, after it. Without the flag everything stays as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "control/kiv.h"
#include "tests/control/render_fixture.h"
#include "toolkit/gadgets.h"
#include "toolkit/winapi.h"

namespace {

using kivtest::ItemCall;
using rendertest::KivRenderTest;
using rendertest::Px;

constexpr int kTicked = 4;
constexpr int kClear = 0;

class KivCheckBoxStateTest : public KivRenderTest {
  public:
    // One row with a text cell and a second cell holding a check box.
    void makeRow(intptr_t flags) {
        make(flags, sheetSkin_);
        addColumns({50, 50});
        row_ = add("row\tbox");
        box_ = KivAddCellWidget(row_, 7, 1, KivWidgetCheckBox, 0, 0, 0);
        draw();
    }
    void expectDrawnTick(int entry) const {
        const int y = Px(row_->top + 10 - 6.5f);
        expectImageAt(control_->skin.checkBoxes[entry], Px(row_->cells[1].x1), y, back());
    }
    void clickBox() { clickAt(static_cast<float>(Px(row_->cells[1].x1) + 6), cellMiddleY(row_)); }
    std::vector<ItemCall> checks() const {
        std::vector<ItemCall> found;
        for (const ItemCall& call : calls_)
            if (call.kind == KivEventCheck) found.push_back(call);
        return found;
    }

    KivItem* row_ = nullptr;
    KivCellWidget* box_ = nullptr;
};

TEST_F(KivCheckBoxStateTest, SettingTheTickDrawsItAndReadsBack) {
    makeRow(KivFlagCheckBoxState);
    const intptr_t passesBefore = passes();
    KivSetWidgetState(box_, 1);
    EXPECT_EQ(passes(), passesBefore + 1);
    EXPECT_EQ(KivGetWidgetState(box_), 1);
    expectDrawnTick(kTicked);
    KivSetWidgetState(box_, 0);
    EXPECT_EQ(KivGetWidgetState(box_), 0);
    expectDrawnTick(kClear);
    // Any nonzero state is a tick.
    KivSetWidgetState(box_, 5);
    EXPECT_EQ(KivGetWidgetState(box_), 1);
    expectDrawnTick(kTicked);
}

TEST_F(KivCheckBoxStateTest, AClickIsReadAndHeardAfterTheTickChanged) {
    makeRow(KivFlagCheckBoxState);
    std::vector<uint8_t> stateInCallback;
    onItem_ = [&](const ItemCall& call) {
        if (call.kind == KivEventCheck) stateInCallback.push_back(KivGetWidgetState(box_));
    };
    clickBox();
    EXPECT_EQ(KivGetWidgetState(box_), 1);
    expectDrawnTick(kTicked);
    ASSERT_EQ(checks().size(), 1u);
    EXPECT_EQ(checks()[0], (ItemCall{KivEventCheck, row_, 1, ""}));
    clickBox();
    EXPECT_EQ(KivGetWidgetState(box_), 0);
    EXPECT_EQ(checks().size(), 2u);
    EXPECT_EQ(stateInCallback, (std::vector<uint8_t>{1, 0}));
}

// A callback that deletes the box's row or frees the control inside the report.
TEST_F(KivCheckBoxStateTest, TheCallbackMayDeleteTheRowOrFreeTheControl) {
    makeRow(KivFlagCheckBoxState);
    onItem_ = [&](const ItemCall& call) {
        if (call.kind == KivEventCheck) KivDeleteItem(call.row);
    };
    clickBox();
    EXPECT_EQ(KivCountItems(handle_), 0);
    makeRow(KivFlagCheckBoxState);
    onItem_ = [&](const ItemCall& call) {
        if (call.kind == KivEventCheck) freeControl();
    };
    clickBox();
    EXPECT_EQ(control_, nullptr);
}

TEST_F(KivCheckBoxStateTest, SpaceUnderKeyboardNavigationIsHeardToo) {
    makeRow(KivFlagCheckBoxState | KivFlagKeyboard | KivFlagRowSelect);
    clickAt(cellMiddleX(row_, 0), cellMiddleY(row_));
    tk::SetActiveGadget(canvas());
    calls_.clear();
    driver_.key(VK_SPACE);
    driver_.pump();
    EXPECT_EQ(KivGetWidgetState(box_), 1);
    ASSERT_EQ(checks().size(), 1u);
    EXPECT_EQ(checks()[0], (ItemCall{KivEventCheck, row_, 1, ""}));
}

// Without the flag: the state is the toggle buttons' alone, and no new kind reaches callbacks
// written for the kinds they always received.
TEST_F(KivCheckBoxStateTest, WithoutTheFlagNothingChanges) {
    makeRow(0);
    KivSetWidgetState(box_, 1);
    EXPECT_EQ(box_->state, 0);
    EXPECT_EQ(KivGetWidgetState(box_), 0);
    expectDrawnTick(kClear);
    clickBox();
    EXPECT_EQ(box_->state, 1) << "the click still ticks the box";
    EXPECT_EQ(KivGetWidgetState(box_), 0);
    EXPECT_TRUE(checks().empty());
}

}  // namespace
