// Under KivFlagLargeTree a key that only moves the selection or the current row redraws just the
// rows whose look changed, and a fade tick just the highlighted rows. After every step of a key
// sequence the canvas must hold exactly the pixels of a whole frame of the same state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "skins/sheets.h"
#include "tests/control/keyboard_fixture.h"
#include "toolkit/gadgets.h"
#include "toolkit/surface.h"

namespace kivtest {
namespace {

constexpr int kRowsInView = 12;

// The control's own sheet, so that arrows, check boxes, the header and the credit line are drawn
// over and beside the rows as in a program; the fade as chosen.
KivSkin SheetSkin(bool fade) {
    const EmbeddedSheet sheet = ControlSheet();
    KivSkin skin = KivSkinCreate(sheet.data, sheet.size);
    skin.fade = fade ? 1 : 0;
    return skin;
}

class PartialFrameTest : public KivKeyboardTest {
  public:
    // Forty rows, every fifth with two children and expanded, the rest with a check box in the
    // second column; a locked row; grid lines; room for twelve rows, so that a page scrolls.
    void buildRows(bool fade) {
        make(KivFlagLargeTree | KivFlagKeyboard | KivFlagMultiSelect | KivFlagRowSelect |
                 KivFlagGridLines | KivFlagColumnLines,
             SheetSkin(fade));
        // A callback may change anything: a selection it hears of is drawn whole.
        control_->itemCallback = nullptr;
        columns_ = addColumns({45, 30, 25}, {KivColumnTree, 0, 0});
        for (int i = 0; i < 40; ++i) {
            const std::string name = "r" + std::to_string(i);
            KivItem* r = add(name + "\tsecond " + std::to_string(i) + "\tthird");
            rows_[name] = r;
            if (i % 5 == 0) {
                rows_[name + "a"] = KivAddItem(handle_, -1, name + "a\tchild", r, 0);
                rows_[name + "b"] = KivAddItem(handle_, -1, name + "b\tchild", r, 0);
                KivExpandItem(r, 0);
            } else {
                KivAddCellWidget(r, i, 1, KivWidgetCheckBox, 0, 0, 0);
            }
        }
        KivSetLocked(row("r7"), 1, 1, -1);
        sizeCanvas(360, static_cast<int>(control_->skin.headerHeight) +
                            kRowsInView * static_cast<int>(control_->skin.rowHeight) + 7);
        pass();
        focus();
        KivSetSelected(row("r2"), 1);
        driver_.pump();
    }

    std::vector<tk::Colour> canvasPixels() const {
        return tk::CanvasOutput(canvas()).surface->pixels;
    }

    intptr_t patchedFrames() const { return control_->largeTree->patchedFrames; }

    // The canvas now, then after a whole frame of the same state: they must be the same bytes.
    void expectWholeFrame(const std::string& step) {
        const std::vector<tk::Colour> shown = canvasPixels();
        KivUpdate(handle_, KivUpdateRedraw, WM_NULL, 0);
        driver_.pump();
        const std::vector<tk::Colour> whole = canvasPixels();
        ASSERT_EQ(shown.size(), whole.size());
        size_t differing = 0;
        size_t first = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == whole[i]) continue;
            if (differing++ == 0) first = i;
        }
        const auto width = static_cast<size_t>(tk::GadgetWidth(canvas()));
        EXPECT_EQ(differing, 0u) << "after " << step << ": first at " << first % width << ","
                                 << first / width;
    }
};

// Each step: keys, or "blur" (the focus leaves the canvas) and "focus" (it comes back).
const char* const kSteps[] = {
    "Down",      "Down",       "Up",      "Shift+Down", "Shift+Down", "Down", "Ctrl+Down",
    "Ctrl+Down", "Ctrl+Space", "Space",   "PageDown",   "Down",       "Up",   "blur",
    "Down",      "focus",      "Down",    "Home",       "Down",       "End",  "Up",
    "Shift+Up",  "Shift+Up",   "Ctrl+Up", "Ctrl+Space", "PageUp",     "Down", "Up",
};

void RunSteps(PartialFrameTest& test, bool ticks) {
    for (const char* step : kSteps) {
        const std::string name = step;
        if (name == "blur") {
            tk::SetActiveGadget(tk::Any);
            test.driver_.pump();
        } else if (name == "focus") {
            test.focus();
        } else {
            test.keys(name);
        }
        test.expectWholeFrame(name);
        if (!ticks) continue;
        for (int tick = 0; tick < 3; ++tick) {
            test.driver_.advance(20);
            test.driver_.pump();
            test.expectWholeFrame(name + ", then a fade tick");
        }
    }
}

TEST_F(PartialFrameTest, KeysThatMoveTheSelectionLeaveTheFrameOfAWholeRepaint) {
    buildRows(false);
    const intptr_t before = patchedFrames();
    RunSteps(*this, false);
    // Most steps took the partial path, or the comparison would prove nothing.
    EXPECT_GE(patchedFrames() - before, 12);
}

TEST_F(PartialFrameTest, FadeTicksLeaveTheFrameOfAWholeRepaint) {
    buildRows(true);
    const intptr_t before = patchedFrames();
    RunSteps(*this, true);
    EXPECT_GE(patchedFrames() - before, 30);
}

}  // namespace
}  // namespace kivtest
