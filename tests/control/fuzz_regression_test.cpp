// Faults the fuzzer found in the control, each reproduced as a user or a caller met it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "scrolling/scroll_area.h"
#include "tests/control/control_fixture.h"
#include "toolkit/gadgets.h"

namespace {

using kivtest::KivInteractionTest;
using kivtest::VisibleSkin;

// A control whose rows do not fit, so that its vertical bar shows.
class KivFuzzRegressionTest : public KivInteractionTest {
  public:
    void fillPastTheBottom() {
        addColumns({50, 50}, {KivColumnTree, 0});
        for (int i = 0; i < 40; ++i)
            add("row " + std::to_string(i));
        pass();
        driver_.pump();
    }
    tk::Gadget verticalBar() const { return ScrollAreaFromHandle(handle_)->verticalBar; }

    // Edit callback: keeps the typed text and counts the calls.
    static std::string Keep(intptr_t handle, KivItem*, intptr_t, const std::string&,
                            const std::string& newText, intptr_t) {
        auto* test = static_cast<KivFuzzRegressionTest*>(
            reinterpret_cast<KivInteractionTest*>(KivGetItemData(KivGetRoot(handle))));
        ++test->edits_;
        return newText;
    }
    int edits_ = 0;
};

// The layout reports the content height to the scroll area with an update; that pass of the
// bar took the pointer's last move over the bar for input and told the area, whose scroll
// notification ran the layout again: a redraw after the pointer had been over the bar never
// ended.
TEST_F(KivFuzzRegressionTest, ARedrawAfterThePointerWasOverTheBarRunsOnePass) {
    fillPastTheBottom();
    ASSERT_TRUE(tk::IsGadget(verticalBar()));
    for (int y : {60, 61}) {
        driver_.moveTo(verticalBar(), 5, y);
        driver_.pump();
    }
    const intptr_t before = passes();
    KivSetCellText(KivGetChild(root(), 0), 1, "changed");
    EXPECT_EQ(passes() - before, 1);
}

// A row added after a column was deleted got one cell per remaining column; a later column's
// index could lie past them, and what was set in that column's cell was lost.
TEST_F(KivFuzzRegressionTest, ARowAddedAfterAColumnWentHasACellForEveryColumn) {
    const std::vector<KivColumn*> columns = addColumns({30, 30, 40});
    KivDeleteColumn(columns[0]);
    KivDeleteColumn(columns[1]);
    KivItem* row = add("first");
    KivSetCellText(row, columns[2]->index, "kept");
    EXPECT_EQ(KivGetCellText(row, columns[2]->index), "kept");
    const KivCell& cell = row->cells.at(static_cast<size_t>(columns[2]->index));
    EXPECT_EQ(cell.x1, columns[2]->x1 + columns[2]->padLeft);
    EXPECT_EQ(cell.y1, row->top);
}

// A control larger than any canvas can hold pixels for: its canvas asked for them all and the
// process died. It now draws what fits.
TEST_F(KivFuzzRegressionTest, AControlLargerThanAnyCanvasDrawsWhatFits) {
    tk::ResizeGadget(handle_, tk::Ignore, tk::Ignore, 100000, 100000);
    addColumns({100});
    KivItem* row = KivAddItem(handle_, -1, "text", nullptr, 1);
    const tk::Output out = tk::CanvasOutput(control_->canvas);
    ASSERT_TRUE(out.surface);
    EXPECT_GT(out.surface->width, 400);
    EXPECT_EQ(row->top, 24.0f);
    // The column stripe of the row's cell is drawn in the skin's back colour.
    EXPECT_EQ(out.surface->at(2, 30),
              tk::WithAlpha(static_cast<tk::Colour>(VisibleSkin().backColour), 0xFF));
}

// An open edit field follows its cell; a cell made wider than the int range took the field with
// it, and the sums that place windows overflowed.
TEST_F(KivFuzzRegressionTest, AnEditFieldOverACellWiderThanTheRangeStillCloses) {
    make(KivFlagEditable);
    const std::vector<KivColumn*> columns = addColumns({50, 50}, {KivColumnEditable, 0});
    KivSetEditCallback(handle_, &Keep);
    KivItem* row = add("edit me");
    pass();
    moveTo(cellMiddleX(row, 0), cellMiddleY(row));
    driver_.doubleClick();
    driver_.pump();
    ASSERT_NE(control_->editGadget, -1);
    const tk::Gadget field = control_->editGadget;
    KivSetColumnWidth(columns[0], INTPTR_MAX / 2);
    EXPECT_GT(tk::GadgetWidth(field), 1000000);
    // The window as it would be shown: the field asked for pixels for all of its width.
    EXPECT_FALSE(driver_.capture(window_).pixels.empty());
    driver_.key(VK_RETURN);
    driver_.pump();
    EXPECT_EQ(edits_, 1);
    EXPECT_FALSE(tk::IsGadget(field));
    EXPECT_EQ(control_->editGadget, -1);
}

}  // namespace
