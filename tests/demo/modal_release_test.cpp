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

INSTANTIATE_TEST_SUITE_P(Passes, DemoModalReleaseTest,
                         ::testing::Values(After::WindowResize, After::KeyPress),
                         [](const auto& param) {
                             return param.param == After::WindowResize ? "WindowResize"
                                                                       : "KeyPress";
                         });

}  // namespace
