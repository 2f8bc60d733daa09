// A question asked in the middle of a click: the box takes the click's release, and the control
// must not go on believing that the button is held.
#include <gtest/gtest.h>

#include "tests/demo/demo_fixture.h"
#include "toolkit/winapi.h"

namespace {

using demotest::DemoTest;

enum class After { WindowResize, KeyPress };

class DemoModalReleaseTest : public DemoTest, public ::testing::WithParamInterface<After> {
  protected:
    // The edit field is open; a click on another row asks whether to save, and the release of
    // that click lands in the box, which is then answered with Enter.
    void clickAwayFromTheEditIntoTheQuestion() {
        int idleCalls = 0;
        driver().showMessageBoxWindows([&](HWND) {
            if (idleCalls++ == 0) {
                driver().release();
            } else {
                driver().key(VK_RETURN);
            }
        });
        editCell(rows().firstPerson, columns().name, "Ingrid Dahl");
        pointAtCell(rows().secondPerson, columns().country);
        driver().press();
        settle();
        ASSERT_EQ(driver().messageBoxes().size(), 1u);
        ASSERT_FALSE(editFieldOpen());
    }
};

// Neither a resize (which moves the canvas under the still pointer) nor a key starts a drag.
TEST_P(DemoModalReleaseTest, NoDragStartsAfterTheBoxTookTheRelease) {
    clickAwayFromTheEditIntoTheQuestion();
    switch (GetParam()) {
        case After::WindowResize:
            driver().resizeWindow(state().window, 520, 420);
            break;
        case After::KeyPress:
            driver().key(VK_DOWN);
            break;
    }
    settle();
    EXPECT_EQ(control()->buttonDown, 0);
    EXPECT_EQ(control()->mode, KivModeIdle);
    EXPECT_EQ(control()->draggedItem, nullptr);
}

// The answer came from the keyboard, so the pointer never moved and no input after the box
// told the control that the button is up: each later click on the spot is a click of its own,
// not the rest of the one the box took. Here the box was asked by a press on an expander.
TEST_F(DemoModalReleaseTest, ClicksInPlaceAfterTheAnswerEachToggleTheExpander) {
    int idleCalls = 0;
    driver().showMessageBoxWindows([&](HWND) {
        if (idleCalls++ == 0) {
            driver().release();
        } else {
            driver().keyDown(VK_RETURN);
        }
    });
    editCell(rows().firstPerson, columns().name, "Ingrid Dahl");
    KivItem* group = rows().group;
    const KivRect cell = cellRect(group, columns().name);
    driver().advance(1000);
    driver().moveTo(canvas(), static_cast<int>(cell.left - control()->skin.arrowSize / 2),
                    static_cast<int>((cell.top + cell.bottom) / 2));
    driver().press();
    settle();
    ASSERT_EQ(driver().messageBoxes().size(), 1u);
    ASSERT_EQ(control()->buttonDown, 1) << "the box took the release";
    driver().showMessageBoxWindows({});
    const uint8_t expanded = KivIsExpanded(group);
    for (int click = 1; click <= 2; ++click) {
        driver().advance(1000);  // no double clicks
        driver().click();
        settle();
        EXPECT_EQ(KivIsExpanded(group), click % 2 ? !expanded : expanded) << "click " << click;
        EXPECT_EQ(control()->buttonDown, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Passes, DemoModalReleaseTest,
                         ::testing::Values(After::WindowResize, After::KeyPress),
                         [](const auto& param) {
                             return param.param == After::WindowResize ? "WindowResize"
                                                                       : "KeyPress";
                         });

}  // namespace
