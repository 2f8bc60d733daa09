// The drawn message box on the host backend: presented to the host over the window, answered by
// the host's input that its own loop pulls through the host's wait, when opened from the
// toolkit's loop and from a callback inside the host's Step.
#include <chrono>

#include "host_support.h"
#include "toolkit/dialog.h"
#include "toolkit/dialogs/message_box.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"
#include "toolkit/host.h"

namespace host_test {
namespace {

constexpr uint32_t Question = tk::MessageBoxYesNo | tk::MessageBoxIconQuestion;

enum class Act { Enter, Escape, ClickYes, ClickNo, CloseRequest };
enum class Loop { Toolkit, HostStep };

struct BoxCase {
    const char* name;
    Loop loop;
    Act act;
    int expected;
};

// What the user saw while the box was open.
struct DuringBox {
    bool acted = false;
    bool windowEnabled = true;
    int centreOffsetX = 0;  // box centre minus window centre
    int centreOffsetY = 0;
    bool boxPainted = false;
};

class HostMessageBox : public HostTest, public ::testing::WithParamInterface<BoxCase> {
  protected:
    // The box's frame, the last one presented of a window other than the test's.
    const kivsupport::RecordingHost::Presented* BoxFrame() const {
        for (auto it = host.frames.rbegin(); it != host.frames.rend(); ++it)
            if (it->window != top) return &*it;
        return nullptr;
    }

    // Acts as the user once the toolkit waits with the box shown.
    void ActOnTheBox(Act act) {
        host.thenAct([this, act] {
            const auto* frame = BoxFrame();
            const tk::detail::MessageBoxLayout* layout =
                frame ? tk::detail::OpenMessageBoxLayout(frame->window) : nullptr;
            if (!layout) return;
            during.acted = true;
            during.windowEnabled = IsWindowEnabled(top);
            during.centreOffsetX = frame->x + frame->width / 2 - (WindowLeft + WindowWidth / 2);
            during.centreOffsetY = frame->y + frame->height / 2 - (WindowTop + WindowHeight / 2);
            const tk::Surface& shown = host.picture(frame->window);
            during.boxPainted =
                shown.width == layout->width &&
                shown.at(shown.width / 2, shown.height - 1) != shown.at(shown.width / 2, 1);
            const auto centre = [frame, layout](size_t button) {
                const tk::detail::BoxRect& r = layout->buttons.at(button).rect;
                return POINT{frame->x + r.x + r.width / 2, frame->y + r.y + r.height / 2};
            };
            switch (act) {
                case Act::Enter:
                    host.key(VK_RETURN);
                    break;
                case Act::Escape:
                    host.key(VK_ESCAPE);
                    break;
                case Act::ClickYes:
                    host.click(centre(0).x, centre(0).y);
                    break;
                case Act::ClickNo:
                    host.click(centre(1).x, centre(1).y);
                    break;
                case Act::CloseRequest: {
                    tk::host::Event close;
                    close.kind = tk::host::Event::Kind::CloseRequest;
                    close.window = frame->window;
                    host.give(close);
                    break;
                }
            }
        });
    }

    DuringBox during;
    int answer = -1;
};

TEST_P(HostMessageBox, IsPresentedOverTheWindowAndAnsweredThroughTheHostsWait) {
    const BoxCase& c = GetParam();
    ActOnTheBox(c.act);
    host.click(CanvasX(30), CanvasY(30));
    const auto askOnPress = [this](intptr_t event) {
        if (event == tk::EventFromGadget && tk::EventType() == tk::EventTypeLeftButtonDown) {
            answer = tk::MessageRequester("Kiv question", "Save Changes in Test 12?", Question);
        }
    };
    if (c.loop == Loop::HostStep) {
        host.feedNow();
        tk::host::Step(askOnPress);
    } else {
        // The application's own loop, as kivdemo's: the press comes out of WaitWindowEvent.
        for (int round = 0; answer < 0 && round < 100; ++round)
            askOnPress(tk::WaitWindowEvent(20));
    }
    EXPECT_TRUE(during.acted);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(host.stuck, 0);
    EXPECT_FALSE(during.windowEnabled) << "the window behind is disabled";
    EXPECT_NEAR(during.centreOffsetX, 0, 1) << "centred over the window";
    EXPECT_NEAR(during.centreOffsetY, 0, 1) << "centred over the window";
    EXPECT_TRUE(during.boxPainted);
    EXPECT_TRUE(IsWindowEnabled(top));
    const auto* frame = BoxFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(host.shows(frame->window)) << "the box is withdrawn";
    EXPECT_EQ(host.withdrawn, std::vector<HWND>{frame->window});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostMessageBox,
    ::testing::Values(
        BoxCase{"step_enter", Loop::HostStep, Act::Enter, tk::AnswerYes},
        BoxCase{"step_escape", Loop::HostStep, Act::Escape, tk::AnswerNo},
        BoxCase{"step_click_yes", Loop::HostStep, Act::ClickYes, tk::AnswerYes},
        BoxCase{"step_click_no", Loop::HostStep, Act::ClickNo, tk::AnswerNo},
        BoxCase{"step_close_request", Loop::HostStep, Act::CloseRequest, tk::AnswerNone},
        BoxCase{"loop_enter", Loop::Toolkit, Act::Enter, tk::AnswerYes},
        BoxCase{"loop_click_no", Loop::Toolkit, Act::ClickNo, tk::AnswerNo},
        BoxCase{"loop_close_request", Loop::Toolkit, Act::CloseRequest, tk::AnswerNone}),
    [](const auto& param) { return std::string(param.param.name); });

// A window that keeps posting to itself (an animation) keeps the box's loop dispatching, so
// that it never gets to wait; the box must take the host's input all the same.
constexpr auto BusyFor = std::chrono::seconds(5);
std::chrono::steady_clock::time_point busyUntil;
bool gaveUp = false;
WNDPROC busyPrevious = nullptr;
LRESULT KeepPosting(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER) {
        if (std::chrono::steady_clock::now() < busyUntil) {
            PostMessageW(hwnd, WM_USER, 0, 0);
        } else {
            gaveUp = true;
        }
    }
    return CallWindowProcW(busyPrevious, hwnd, msg, wParam, lParam);
}

TEST_F(HostTest, ABoxOpenedInsideStepTakesTheHostsInputWhileItsLoopIsKeptBusy) {
    busyPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(canvasWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KeepPosting)));
    busyUntil = std::chrono::steady_clock::now() + BusyFor;
    gaveUp = false;
    PostMessageW(canvasWindow, WM_USER, 0, 0);
    int answer = -1;
    bool busyThroughout = false;
    host.click(CanvasX(30), CanvasY(30));
    host.feedNow();
    tk::host::Step([&](intptr_t event) {
        if (event != tk::EventFromGadget || tk::EventType() != tk::EventTypeLeftButtonDown) return;
        host.key(VK_RETURN);  // the user's answer, ready before the box's loop looks for input
        answer = tk::MessageRequester("Kiv question", "Busy?", tk::MessageBoxYesNo);
        busyThroughout = !gaveUp;
        busyUntil = std::chrono::steady_clock::now();  // the animation ends
    });
    EXPECT_EQ(answer, tk::AnswerYes);
    EXPECT_TRUE(busyThroughout) << "answered only once the window stopped posting";
}

}  // namespace
}  // namespace host_test
