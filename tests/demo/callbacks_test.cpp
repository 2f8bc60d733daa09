// The three callbacks, reached through the pointer and the keyboard as a user reaches them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/callbacks.h"
#include "tests/demo/demo_fixture.h"
#include "toolkit/dialog.h"
#include "toolkit/gadgets.h"
#include "toolkit/surface.h"

namespace {

using demotest::DemoTest;
using tk::testing::Button;
using tk::testing::MessageBoxRequest;

constexpr int kSearchButton = 1;  // positions in the group row's widget strip
constexpr int kLockButton = 2;

// Answers message boxes from code and reads back what they asked. A test sets its answer first,
// acts through the pointer or keyboard, then checks boxes(), which holds the requests in the order
// they came.
class DemoCallbackTest : public DemoTest {
  protected:
    // Answers every message box with the given answer.
    void answerWith(int answer) {
        // The answer is captured by value because the handler is kept and runs long after this
        // call has returned.
        driver().onMessageBox([answer](const MessageBoxRequest&) { return answer; });
    }
    const std::vector<MessageBoxRequest>& boxes() { return driver().messageBoxes(); }

    // Two other top-level rows come first, so Test0 is child 2 and Test42 is child 44.
    KivItem* testRow(int n) { return KivGetChild(KivGetRoot(state().control), 2 + n); }
    // Looks the button up in the group row's name cell at each call and returns it by reference,
    // so a check sees its present image and state.
    KivCellWidget& lockButton() {
        auto& strip = rows().group->cells[static_cast<size_t>(columns().name)].widgets;
        auto it = strip.begin();
        std::advance(it, kLockButton);
        return *it;
    }
};

class DemoRightDoubleClickTest : public DemoCallbackTest,
                                 public ::testing::WithParamInterface<int> {};

TEST_P(DemoRightDoubleClickTest, OnATestRowsAgeShowsItsNumber) {
    const int n = GetParam();
    KivItem* row = testRow(n);
    // Stops the test if the row found is not the one meant, since the offset in testRow() depends
    // on how the demo fills its list.
    ASSERT_EQ(KivGetCellText(row, 0), "Test" + std::to_string(n));
    answerWith(tk::AnswerOk);
    // Test rows further down can lie outside the view, where a double click could not reach them.
    scrollTo(row);
    doubleClickCell(row, columns().age, Button::Right);
    ASSERT_EQ(boxes().size(), 1u) << "one box per double click";
    EXPECT_EQ(boxes()[0].text, std::to_string(n));
    EXPECT_EQ(boxes()[0].title, "");
    EXPECT_EQ(boxes()[0].flags, tk::MessageBoxOk);
}

INSTANTIATE_TEST_SUITE_P(Rows, DemoRightDoubleClickTest, ::testing::Values(0, 7, 42, 100));

TEST_F(DemoCallbackTest, OtherClicksOnACellShowNothing) {
    // No box is expected, but an answer is set so that an unwanted one is recorded and answered
    // and the test can fail on the count.
    answerWith(tk::AnswerOk);
    pointAtCell(rows().firstPerson, columns().age);
    // A right click and a left click in a row must not pass for a right double click; the left
    // double click that follows is the right action with the wrong button.
    driver().click(Button::Right);
    driver().click(Button::Left);
    settle();
    driver().doubleClick(Button::Left);
    settle();
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DemoCallbackTest, TheSearchButtonListsTheGroupsSevenRowsDepthFirst) {
    answerWith(tk::AnswerOk);
    clickWidget(rows().group, columns().name, kSearchButton);
    ASSERT_EQ(boxes().size(), 1u);
    std::string lines;
    // Each name ends with a line break, the last one included, so the box's text must end with one
    // too.
    for (KivItem* row : rows().groupRows)
        lines += KivGetCellText(row, columns().name) + "\n";
    EXPECT_EQ(boxes()[0].title, "List of " + KivGetCellText(rows().group, columns().name));
    EXPECT_EQ(boxes()[0].text, lines);
    EXPECT_EQ(boxes()[0].flags, tk::MessageBoxOk);
}

// The search box opens from inside the pass that draws the release; behind it the list shows
// its last complete frame, not the new one half drawn.
TEST_F(DemoCallbackTest, BehindTheSearchBoxTheListShowsItsLastCompleteFrame) {
    driver().advance(600);
    pointAtWidget(rows().group, columns().name, kSearchButton);
    driver().press();
    settle();
    // The reference picture: the button is held and its frame is complete.
    const tk::Surface pressed = driver().capture(state().window);
    tk::Surface behindBox;
    // Runs while the box is open, which is the moment to look at the window behind it; Return then
    // closes the box.
    driver().showMessageBoxWindows([&](HWND) {
        // Keeps the first picture if the handler runs again, as a later one could show a newer
        // frame.
        if (behindBox.pixels.empty()) behindBox = driver().capture(state().window);
        driver().key(VK_RETURN);
    });
    driver().release();
    settle();
    ASSERT_EQ(boxes().size(), 1u);
    // Both sizes must match before the loop below, which uses one index for both pixel arrays.
    ASSERT_EQ(behindBox.width, pressed.width);
    ASSERT_EQ(behindBox.height, pressed.height);
    // Differences are counted rather than stopping at the first, so a failure tells how much of
    // the frame had been redrawn.
    size_t changed = 0;
    for (size_t i = 0; i < pressed.pixels.size(); ++i)
        changed += behindBox.pixels[i] != pressed.pixels[i];
    EXPECT_EQ(changed, 0u) << "pixels that are not those of the frame before the release";
}

TEST_F(DemoCallbackTest, TheLockButtonLocksAndUnlocksTheWholeGroup) {
    const auto& g = rows().groupRows;
    struct Step {
        uint8_t locked;
        tk::Image image;
    };
    // Three clicks: lock, unlock, lock again. The image shows what the next click will do, so a
    // locked group carries the unlock picture. The third step proves that the cycle starts over.
    const Step steps[] = {
        {1, state().images.unlock}, {0, state().images.lock}, {1, state().images.unlock}};
    for (const Step& step : steps) {
        clickWidget(rows().group, columns().name, kLockButton);
        EXPECT_EQ(state().lockState, step.locked);
        for (KivItem* row : g)
            EXPECT_EQ(row->locked, step.locked) << KivGetCellText(row, 0);
        EXPECT_EQ(rows().group->locked, 0) << "the group row itself stays unlocked";
        EXPECT_EQ(lockButton().image, step.image);
        // The button's own toggle state and the demo's lockState are kept separately, so both are
        // compared with the same expected value.
        EXPECT_EQ(lockButton().state, step.locked) << "the toggle stays in step with the locks";
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DemoCallbackTest, ThePlainButtonDoesNothingVisible) {
    answerWith(tk::AnswerOk);
    // Read beforehand so the click can be shown to leave the cell's text as it was.
    const std::string before = KivGetCellText(rows().secondPerson, columns().city);
    clickWidget(rows().secondPerson, columns().city, 0);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(state().lockState, 0);
    EXPECT_EQ(KivGetCellText(rows().secondPerson, columns().city), before);
}

TEST_F(DemoCallbackTest, EnterKeepsTheTypedTextWithoutAsking) {
    // If Enter did ask, this No would throw the typed text away, so the kept text and the empty
    // list of boxes confirm each other.
    answerWith(tk::AnswerNo);
    editCell(rows().firstPerson, columns().name, "Ingrid Dahl");
    driver().key(VK_RETURN);
    settle();
    EXPECT_FALSE(editFieldOpen());
    EXPECT_EQ(KivGetCellText(rows().firstPerson, columns().name), "Ingrid Dahl");
    EXPECT_TRUE(boxes().empty());
}

struct LeaveCase {
    const char* name;
    int answer;
    // True for a Yes; otherwise the cell must show its old text again.
    bool keepsTypedText;
};

class DemoEditLeaveTest : public DemoCallbackTest,
                          public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(DemoEditLeaveTest, ClickingElsewhereAsksWhetherToSave) {
    const LeaveCase c = GetParam();
    answerWith(c.answer);
    KivItem* row = rows().firstPerson;
    // Taken before the edit, because the question quotes the old text and a refusal has to restore
    // it.
    const std::string old = KivGetCellText(row, columns().name);
    editCell(row, columns().name, "Ingrid Dahl");
    // A click on another row's cell is what ends the edit here, with no key pressed.
    pointAtCell(rows().secondPerson, columns().country);
    driver().click();
    settle();

    EXPECT_FALSE(editFieldOpen());
    ASSERT_EQ(boxes().size(), 1u) << "asked once";
    EXPECT_EQ(boxes()[0].text, "Save Changes in " + old + "?");
    EXPECT_EQ(boxes()[0].title, "");
    EXPECT_EQ(boxes()[0].flags, tk::MessageBoxYesNo | tk::MessageBoxIconQuestion);
    EXPECT_EQ(KivGetCellText(row, columns().name), c.keepsTypedText ? "Ingrid Dahl" : old);
}

INSTANTIATE_TEST_SUITE_P(Answers, DemoEditLeaveTest,
                         ::testing::Values(LeaveCase{"Yes", tk::AnswerYes, true},
                                           LeaveCase{"No", tk::AnswerNo, false},
                                           // Closing the box is no permission to empty the cell.
                                           LeaveCase{"Dismissed", tk::AnswerNone, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Called directly, without a window or a fixture. The row is null, so this path has to manage
// without reading it, and a left release is no way of ending an edit.
TEST(DemoEditCallback, AnUnknownReasonKeepsTheOldText) {
    EXPECT_EQ(DemoEditCallback(0, nullptr, 0, "old", "new", KivEventLeftUp), "old");
}

}  // namespace
