// Tab and Shift+Tab: the focus goes round the window's tab stops in tree order, skipping what
// cannot take the focus; a window that is the only tab stop gets the key itself.
#include <string>
#include <vector>

#include "core_support.h"

namespace core_test {
namespace {

// Tab stops a (keyboard canvas), b (text field), c and d (a text field and a keyboard canvas
// inside a container); beside them a canvas without the keyboard, a hidden field and a disabled
// keyboard canvas, none of which is a tab stop.
class TabOrder : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        a = Canvas(10, 10, 50, 50, tk::CanvasKeyboard);
        b = tk::StringGadget(tk::Any, 70, 10, 80, 20, "b");
        plain = Canvas(160, 10, 50, 50);
        const tk::Gadget hidden = tk::StringGadget(tk::Any, 220, 10, 50, 20, "hidden");
        tk::HideGadget(hidden, true);
        const tk::Gadget disabled = Canvas(280, 10, 50, 50, tk::CanvasKeyboard);
        tk::DisableGadget(disabled, true);
        const tk::Gadget box = Container(10, 100, 300, 100);
        tk::OpenGadgetList(box);
        c = tk::StringGadget(tk::Any, 5, 5, 80, 20, "c");
        d = tk::CanvasGadget(tk::Any, 100, 5, 50, 50, tk::CanvasKeyboard);
        tk::CloseGadgetList();
    }
    std::string focused() const {
        const tk::Gadget now = tk::GetActiveGadget();
        if (now == a) return "a";
        if (now == b) return "b";
        if (now == c) return "c";
        if (now == d) return "d";
        return now == tk::Any ? "none" : "other";
    }
    // Presses Tab (Shift+Tab when `back`) and tells where the focus went.
    std::string tab(bool back = false) {
        if (back) driver.keyDown(VK_SHIFT);
        driver.key(VK_TAB);
        if (back) driver.keyUp(VK_SHIFT);
        driver.pump();
        return focused();
    }

    tk::Gadget a = 0, b = 0, c = 0, d = 0;
    tk::Gadget plain = 0;  // between b and c in the window's order, not a tab stop
};

TEST_F(TabOrder, TabGoesForwardAndShiftTabBackRoundTheTabStops) {
    tk::SetActiveGadget(a);
    std::vector<std::string> forward;
    for (int i = 0; i < 5; ++i)
        forward.push_back(tab());
    EXPECT_EQ(forward, (std::vector<std::string>{"b", "c", "d", "a", "b"}));
    std::vector<std::string> backward;
    for (int i = 0; i < 5; ++i)
        backward.push_back(tab(true));
    EXPECT_EQ(backward, (std::vector<std::string>{"a", "d", "c", "b", "a"}));
}

// The focus on a window that is no tab stop (given by the program): Tab goes to the first stop
// after it in the window's order, Shift+Tab to the last one before it.
TEST_F(TabOrder, FromAWindowThatIsNoTabStopTabGoesOnFromItsPlace) {
    for (const bool back : {false, true}) {
        tk::SetActiveGadget(plain);
        ASSERT_EQ(tk::GetActiveGadget(), plain);
        EXPECT_EQ(tab(back), back ? "b" : "c") << (back ? "Shift+Tab" : "Tab");
    }
}

TEST_F(TabOrder, TheFocusWindowDoesNotSeeTheTabThatMovedTheFocus) {
    tk::SetActiveGadget(a);
    Watch(a);
    Watch(b);
    EXPECT_EQ(tab(), "b");
    EXPECT_EQ(CountOf(tk::GadgetID(a), WM_KEYDOWN), 0u);
    EXPECT_EQ(CountOf(tk::GadgetID(b), WM_KEYDOWN), 0u);
    EXPECT_EQ(CountOf(tk::GadgetID(a), WM_KILLFOCUS), 1u);
    EXPECT_EQ(CountOf(tk::GadgetID(b), WM_SETFOCUS), 1u);
}

TEST_F(TabOrder, CtrlTabAndAltTabReachTheFocusWindow) {
    tk::SetActiveGadget(a);
    Watch(a);
    for (int modifier : {VK_CONTROL, VK_MENU}) {
        driver.keyDown(modifier);
        driver.key(VK_TAB);
        driver.keyUp(modifier);
        driver.pump();
        EXPECT_EQ(focused(), "a");
    }
    EXPECT_EQ(MessagesOf(tk::GadgetID(a), {WM_KEYDOWN}).size(), 4u);  // two modifiers, two tabs
}

TEST_F(TabOrder, AStopThatBecomesHiddenIsPassedOver) {
    tk::SetActiveGadget(a);
    tk::HideGadget(b, true);
    EXPECT_EQ(tab(), "c");
}

using LoneTabStop = CoreTest;

TEST_F(LoneTabStop, GetsTheTabKeyItself) {
    const tk::Gadget only = Canvas(10, 10, 50, 50, tk::CanvasKeyboard);
    Canvas(100, 10, 50, 50);
    tk::SetActiveGadget(only);
    Watch(only);
    driver.key(VK_TAB);
    driver.pump();
    EXPECT_EQ(tk::GetActiveGadget(), only);
    const auto downs = MessagesOf(tk::GadgetID(only), {WM_KEYDOWN});
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(VK_TAB));
}

}  // namespace
}  // namespace core_test
