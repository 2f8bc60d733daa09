// The message box on the headless backend: answers, records, focus and input around it.
#include "toolkit/dialog.h"
#include "core_support.h"

namespace core_test {
namespace {

// Runs message boxes against a scripted handler. A test installs the handler with onMessageBox and
// then calls MessageRequester, which runs the handler before it returns, so the handler can look
// at the focus, post messages or free controls while the box counts as open. The parameterised
// cases check which answers reach the caller; the later tests check the driver's record of boxes,
// the focus and the input. The handler has to be installed before the call it answers, and windows
// are watched before the messages that get counted.
struct AnswerCase {
    const char* name;
    uint32_t flags;
    // The handler may return an answer the box has no button for. AnswerYes to an ok box must then
    // reach the caller as AnswerNone, which is what expected holds.
    int handlerAnswer;
    int expected;
};

class Answers : public CoreTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Answers, OnlyAnswersTheBoxCanGive) {
    const AnswerCase& c = GetParam();
    driver.onMessageBox([&c](const tk::testing::MessageBoxRequest&) { return c.handlerAnswer; });
    EXPECT_EQ(tk::MessageRequester("Title", "Text", c.flags), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Answers,
    ::testing::Values(
        AnswerCase{"ok", tk::MessageBoxOk, tk::AnswerOk, tk::AnswerOk},
        AnswerCase{"yes to an ok box", tk::MessageBoxOk, tk::AnswerYes, tk::AnswerNone},
        AnswerCase{"yes", tk::MessageBoxYesNo | tk::MessageBoxIconQuestion, tk::AnswerYes,
                   tk::AnswerYes},
        AnswerCase{"no", tk::MessageBoxYesNo, tk::AnswerNo, tk::AnswerNo},
        AnswerCase{"ok to a yes no box", tk::MessageBoxYesNo, tk::AnswerOk, tk::AnswerNone},
        AnswerCase{"closed", tk::MessageBoxYesNo, tk::AnswerNone, tk::AnswerNone}),
    [](const auto& param) { return CaseName(param.param.name); });

using MessageBox = CoreTest;

TEST_F(MessageBox, EveryBoxIsRecordedAndUnansweredBoxesGiveNone) {
    // No handler is installed yet, so nobody answers. The call also leaves out the flags, and the
    // record checked below must show them as MessageBoxOk.
    EXPECT_EQ(tk::MessageRequester("", "no handler"), tk::AnswerNone);
    std::vector<std::string> seen;
    driver.onMessageBox([&seen](const tk::testing::MessageBoxRequest& box) {
        seen.push_back(box.title + "|" + box.text);
        return tk::AnswerYes;
    });
    const uint32_t question = tk::MessageBoxYesNo | tk::MessageBoxIconQuestion;
    EXPECT_EQ(tk::MessageRequester("List of Group", "a\nb\n", question), tk::AnswerYes);
    // One entry only: the first box was shown before this handler existed.
    EXPECT_EQ(seen, (std::vector<std::string>{"List of Group|a\nb\n"}));
    const auto& boxes = driver.messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "no handler");
    EXPECT_EQ(boxes[0].flags, tk::MessageBoxOk);
    EXPECT_EQ(boxes[1].title, "List of Group");
    EXPECT_EQ(boxes[1].flags, question);
}

TEST_F(MessageBox, TheFocusWindowLosesTheFocusWhileTheBoxIsOpen) {
    const tk::Gadget field = tk::StringGadget(tk::Any, 0, 0, 100, 20, "x");
    HWND f = tk::GadgetID(field);
    Watch(field);
    tk::SetActiveGadget(field);
    // Drops the WM_SETFOCUS caused by SetActiveGadget, which would otherwise come first in the
    // sequence compared below.
    Log().clear();
    // Starts as the field's own window, so the check for nullptr fails if the handler never runs.
    HWND focusDuringBox = f;
    size_t killsDuringBox = 0;
    driver.onMessageBox([&](const tk::testing::MessageBoxRequest&) {
        focusDuringBox = GetFocus();
        // Counted inside the handler, which shows that the focus goes before the box is answered
        // and not when it closes.
        killsDuringBox = CountOf(f, WM_KILLFOCUS);
        return tk::AnswerOk;
    });
    tk::MessageRequester("", "text");
    EXPECT_EQ(focusDuringBox, nullptr);
    EXPECT_EQ(killsDuringBox, 1u);
    EXPECT_EQ(CodesOf(f, {WM_KILLFOCUS, WM_SETFOCUS}),
              (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS}));
    EXPECT_EQ(GetFocus(), f);

    // A focus window that is gone when the box closes gets nothing back.
    driver.onMessageBox([field](const tk::testing::MessageBoxRequest&) {
        tk::FreeGadget(field);
        return tk::AnswerOk;
    });
    tk::MessageRequester("", "text");
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(MessageBox, WindowsTakeNoInputButKeepTheirPostedMessages) {
    const tk::Gadget canvas = Canvas(10, 10, 50, 50);
    HWND c = tk::GadgetID(canvas);
    Watch(canvas);
    driver.onMessageBox([&](const tk::testing::MessageBoxRequest&) {
        // The move and the click are made while the box is open, and the pump inside the handler
        // gives them every chance to arrive. Only the posted WM_USER may get through.
        driver.moveTo(canvas, 5, 5);
        driver.click();
        PostMessageW(c, WM_USER, 0, 0);
        driver.pump();
        return tk::AnswerOk;
    });
    tk::MessageRequester("", "modal");
    EXPECT_EQ(CountOf(c, WM_USER), 1u);
    EXPECT_EQ(CountOf(c, WM_LBUTTONDOWN), 0u);
    EXPECT_EQ(CountOf(c, WM_MOUSEMOVE), 0u);
    driver.moveTo(canvas, 6, 6);  // after the box: input again
    driver.pump();
    // One move, not two: the move to (5, 5) was dropped, not held back until the box closed.
    EXPECT_EQ(CountOf(c, WM_MOUSEMOVE), 1u);
}

// An edit field that asks before it closes when it loses the focus, and frees itself then, as
// the control's in-place editor does.
int questions = 0;
// The procedure that AskingEditor replaced. It has to be stored before further messages reach the
// editor, since everything but WM_KILLFOCUS is passed on to it.
WNDPROC editorPrevious = nullptr;
LRESULT AskingEditor(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KILLFOCUS) {
        ++questions;
        tk::MessageRequester("", "Save Changes?", tk::MessageBoxYesNo | tk::MessageBoxIconQuestion);
        // Destroys the window inside its own procedure. The message is therefore answered with 0
        // and not passed to the previous procedure, which would be working on a dead handle.
        tk::FreeGadget(tk::GadgetFromWindow(hwnd));
        return 0;
    }
    return CallWindowProcW(editorPrevious, hwnd, msg, wParam, lParam);
}

TEST_F(MessageBox, AnEditorThatAsksAndClosesOnFocusLossHandsTheFocusOn) {
    const tk::Gadget canvas = Canvas(10, 50, 100, 100, tk::CanvasKeyboard);
    const tk::Gadget editor = tk::StringGadget(tk::Any, 10, 10, 100, 20, "cell");
    HWND e = tk::GadgetID(editor);
    editorPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AskingEditor)));
    Watch(e);
    tk::SetActiveGadget(editor);
    questions = 0;
    driver.onMessageBox([](const tk::testing::MessageBoxRequest&) { return tk::AnswerNo; });
    driver.moveTo(canvas, 5, 5);
    // The press moves the focus to the canvas, so the editor gets WM_KILLFOCUS, asks and frees
    // itself, all in the middle of that focus change. The canvas must still end up with the focus.
    driver.click();
    driver.pump();
    // Opening the box takes the focus away too. A count of 1 shows that this does not send the
    // editor a second WM_KILLFOCUS and a second question.
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(IsWindow(e));
    EXPECT_EQ(CountOf(e, WM_DESTROY), 1u);
    EXPECT_EQ(tk::GetActiveGadget(), canvas);
    EXPECT_EQ(driver.messageBoxes().size(), 1u);
}

}  // namespace
}  // namespace core_test
