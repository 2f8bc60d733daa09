// The drawn message box on a real display: shown over the window, answered by real keys,
// clicks and the close button, while the window behind it is disabled but still served.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "sdl_support.h"
#include "tests/support/x_window_manager.h"
#include "toolkit/dialog.h"
#include "toolkit/dialogs/message_box.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"

namespace sdl_test {
namespace {

constexpr const char* BoxTitle = "Kiv question";
constexpr uint32_t Question = tk::MessageBoxYesNo | tk::MessageBoxIconQuestion;

enum class Act { Enter, Escape, ClickYes, ClickNo, CloseButton };

// What the canvas learns, on the user-interface thread, while the box is open.
struct DuringBox {
    tk::WindowNumber window = 0;
    // Set last by the canvas's procedure and polled by the user thread. Being a sequentially
    // consistent atomic, it publishes the plain members written before it, so that thread may read
    // them only once it has seen true.
    std::atomic<bool> ready{false};
    bool windowEnabled = true;
    bool focusInBox = false;
    int centreOffsetX = 0;  // box centre minus window centre
    int centreOffsetY = 0;
    POINT yes{}, no{};  // button centres on the screen
    unsigned long xBox = 0;
};

// Null outside a running case, which makes LookAtTheBox pass WM_USER straight on.
DuringBox* during = nullptr;
WNDPROC lookerPrevious = nullptr;

POINT ScreenCentre(HWND box, const tk::detail::BoxRect& r) {
    POINT p{r.x + r.width / 2, r.y + r.height / 2};
    ClientToScreen(box, &p);
    return p;
}

// On WM_USER (posted while the box is open) looks at the box and the window around it.
LRESULT LookAtTheBox(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER && during) {
        HWND top = GetParent(hwnd);
        // The box is found through the focus, which is expected on a child of the box. If no
        // layout comes back for that parent, focusInBox is false and the geometry keeps its zeros.
        HWND box = GetParent(GetFocus());
        const tk::detail::MessageBoxLayout* layout = tk::detail::OpenMessageBoxLayout(box);
        during->windowEnabled = IsWindowEnabled(top);
        during->focusInBox = layout != nullptr;
        if (layout) {
            POINT boxOrigin{0, 0}, topOrigin{0, 0};
            ClientToScreen(box, &boxOrigin);
            ClientToScreen(top, &topOrigin);
            // Both centres are in screen coordinates, so a centred box gives 0. Halving odd sizes
            // in integers can shift the result by one, hence the tolerance of 1 in the test.
            during->centreOffsetX = boxOrigin.x + layout->width / 2 -
                                    (topOrigin.x + tk::WindowWidth(during->window) / 2);
            during->centreOffsetY = boxOrigin.y + layout->height / 2 -
                                    (topOrigin.y + tk::WindowHeight(during->window) / 2);
            // Yes is expected as the first button and No as the second; at() throws if the layout
            // has fewer.
            during->yes = ScreenCentre(box, layout->buttons.at(0).rect);
            during->no = ScreenCentre(box, layout->buttons.at(1).rect);
            during->xBox = XWindowOf(box);
        }
        // Also set when no layout was found, so that the user thread stops waiting at once.
        during->ready = true;
    }
    return CallWindowProcW(lookerPrevious, hwnd, msg, wParam, lParam);
}

// Polls every 10 ms without dispatching messages, for it runs on the user thread while the box's
// loop serves the windows. Gives up after PatienceMs, 20 seconds.
bool WaitFor(const std::atomic<bool>& flag) {
    const auto start = std::chrono::steady_clock::now();
    while (!flag) {
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(PatienceMs)) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string At(POINT p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// The name ends up both in the test's name and in the picture's file name, so it has to be unique
// and made of letters, digits and underscores.
struct BoxCase {
    const char* name;
    Act act;
    int expected;
};

class SdlMessageBox : public SdlTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(SdlMessageBox, ShownOverTheWindowAndAnsweredByTheUser) {
    const BoxCase& c = GetParam();
    DuringBox seen;
    seen.window = window;
    during = &seen;
    // The canvas belongs to the window behind the box, so its answer to WM_USER shows that this
    // window is still served while the box is open.
    lookerPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(canvasWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LookAtTheBox)));
    // A picture to look at, beside the other tests' ones.
    const auto dir = std::filesystem::temp_directory_path() / "kiv_toolkit_pictures";
    std::filesystem::create_directories(dir);
    const std::string picture =
        (dir / (std::string("sdl_message_box_") + c.name + ".png")).string();
    std::atomic<bool> acted{false};
    // The user, on another thread: the user-interface thread is inside the box's loop.
    std::thread user([&] {
        // Blocks until a visible window with exactly this title exists; a message posted earlier
        // could make the canvas look before the box is there.
        Shell(std::string("xdotool search --sync --onlyvisible --name '^") + BoxTitle +
              "$' >/dev/null");
        // Posted, not called: the look has to happen on the user-interface thread, which takes the
        // message from its queue inside the box's loop.
        PostMessageW(canvasWindow, WM_USER, 0, 0);
        if (!WaitFor(seen.ready)) return;
        Shell("import -window root " + picture);
        Shell("xdotool mousemove " + At(seen.yes) + " mousemove_relative 0 -40");  // over the box
        switch (c.act) {
            case Act::Enter:
                Shell("xdotool key Return");
                break;
            case Act::Escape:
                Shell("xdotool key Escape");
                break;
            case Act::ClickYes:
                Shell("xdotool mousemove " + At(seen.yes) + " click 1");
                break;
            case Act::ClickNo:
                Shell("xdotool mousemove " + At(seen.no) + " click 1");
                break;
            case Act::CloseButton:
                kivsupport::RequestClose(seen.xBox);
                break;
        }
        acted = true;
    });
    const int answer = tk::MessageRequester(BoxTitle, "Save Changes in Test 12?", Question);
    // The thread holds references to seen, picture and acted, so it has to end before the results
    // are read and before those go out of scope.
    user.join();
    during = nullptr;
    EXPECT_TRUE(acted);
    EXPECT_EQ(answer, c.expected);
    EXPECT_FALSE(seen.windowEnabled) << "the window behind is disabled";
    EXPECT_TRUE(seen.focusInBox);
    EXPECT_NEAR(seen.centreOffsetX, 0, 1) << "centred over the window";
    EXPECT_NEAR(seen.centreOffsetY, 0, 1) << "centred over the window";
    EXPECT_TRUE(IsWindowEnabled(tk::WindowID(window)));
    EXPECT_EQ(GetFocus(), nullptr) << "no focus left behind in the closed box";
    // The X server may drop the window a little after the call returns, so the search is repeated,
    // with events dispatched in between, until it prints no window.
    EXPECT_TRUE(PumpUntil([] {
        return Output(std::string("xdotool search --onlyvisible --name '^") + BoxTitle + "$'")
            .empty();
    })) << "the box's window is gone";
}

// Escape counts as No, while the close button leaves the question unanswered.
INSTANTIATE_TEST_SUITE_P(Cases, SdlMessageBox,
                         ::testing::Values(BoxCase{"enter", Act::Enter, tk::AnswerYes},
                                           BoxCase{"escape", Act::Escape, tk::AnswerNo},
                                           BoxCase{"click_yes", Act::ClickYes, tk::AnswerYes},
                                           BoxCase{"click_no", Act::ClickNo, tk::AnswerNo},
                                           BoxCase{"close_button", Act::CloseButton,
                                                   tk::AnswerNone}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace sdl_test
