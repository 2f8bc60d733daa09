/*
 * Gives each test a fresh control and turns canvas coordinates into pointer and button input.
 * make() builds the control, then installs the item callback and stores the fixture's address on
 * the root row, which is how the callback gets back to the running test to log the call and pass
 * it on. The input helpers pump after every driver step, so the control has handled one step
 * before the next begins.
 */
#include "tests/control/control_fixture.h"

#include "toolkit/gadgets.h"

namespace kivtest {
namespace {

// The control's callbacks are plain procedures; the fixture hangs on the root row's user data.
void RecordItem(intptr_t control, KivItem* row, intptr_t columnIndex, intptr_t kind) {
    auto* test = reinterpret_cast<KivInteractionTest*>(KivGetItemData(KivGetRoot(control)));
    const ItemCall call{kind, row, columnIndex, row ? KivGetCellText(row, 0) : ""};
    test->calls_.push_back(call);
    // The call is already in the log if onItem_ deletes the row, and onItem_ gets the local copy,
    // which stays put when a nested callback grows calls_.
    if (test->onItem_) test->onItem_(call);
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const ItemCall& call) {
    return os << "{kind " << call.kind << ", row " << call.name << ", column " << call.columnIndex
              << "}";
}

KivSkin VisibleSkin() {
    KivSkin skin = PlainSkin();
    skin.backColour = 0xFFFFFF;
    skin.textColour = 0x000000;
    skin.lineColour = 0xA0A0A0;
    skin.highlightColour = 0xD77800;
    skin.headerBackColour = 0xF0F0F0;
    return skin;
}

void KivInteractionTest::SetUp() {
    KivModelTest::SetUp();
    make(KivFlagRowSelect);
}

void KivInteractionTest::make(intptr_t flags, const KivSkin& skin, intptr_t minContentWidth) {
    recreate(flags, minContentWidth, skin);
    control_->itemCallback = &RecordItem;
    // A recreated control has a new root row, so this must be set again after every recreate.
    KivSetItemData(root(), reinterpret_cast<intptr_t>(this));
    calls_.clear();
    onItem_ = nullptr;
}

void KivInteractionTest::sizeCanvas(int width, int height) {
    // With a control 104 wide and a canvas of 100, the border is 4, so asking for 300 resizes the
    // control to 304.
    const int borderX = tk::GadgetWidth(handle_) - tk::GadgetWidth(canvas());
    const int borderY = tk::GadgetHeight(handle_) - tk::GadgetHeight(canvas());
    tk::ResizeGadget(handle_, tk::Ignore, tk::Ignore, width + borderX, height + borderY);
    driver_.pump();
}

void KivInteractionTest::moveTo(float x, float y) {
    driver_.moveTo(canvas(), tk::RoundToInt(x), tk::RoundToInt(y));
    driver_.pump();
}

void KivInteractionTest::clickAt(float x, float y) {
    moveTo(x, y);
    driver_.press();
    driver_.pump();
    driver_.release();
    driver_.pump();
}

float KivInteractionTest::cellMiddleX(KivItem* row, intptr_t columnIndex) const {
    const KivCell& cell = row->cells[static_cast<size_t>(columnIndex)];
    return (cell.x1 + cell.x2) / 2;
}

float KivInteractionTest::cellMiddleY(KivItem* row) const {
    return (row->top + row->bottom) / 2;
}

void KivInteractionTest::dragRow(KivItem* row, float x, float y) {
    moveTo(cellMiddleX(row, 0), cellMiddleY(row));
    driver_.press();
    driver_.pump();
    moveTo(x, y);
}

}  // namespace kivtest
