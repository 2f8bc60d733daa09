// The host's own loop: Step dispatches what was fed without ever waiting for the host, hands
// the application events to the host while they are current, and presents after each round; the
// toolkit's non-blocking loop takes the host's input through a wait of no time.
#include "host_support.h"
#include "tests/support/counting_loop_source.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"
#include "toolkit/host.h"
#include "toolkit/painter.h"

namespace host_test {
namespace {

using HostStep = HostTest;

TEST_F(HostStep, DispatchesWhatWasFedWithoutWaitingAndHandsOverEachEventWhileCurrent) {
    host.clearRecords();
    host.click(CanvasX(10), CanvasY(10));
    host.feedNow();
    std::vector<std::pair<intptr_t, tk::Gadget>> seen;
    tk::host::Step([&seen](intptr_t event) {
        if (event == tk::EventFromGadget) seen.emplace_back(tk::EventType(), tk::EventGadget());
    });
    EXPECT_EQ(host.waits, 0) << "Step never waits for the host";
    EXPECT_EQ(seen,
              (std::vector<std::pair<intptr_t, tk::Gadget>>{{tk::EventTypeMouseMove, canvas},
                                                            {tk::EventTypeLeftButtonDown, canvas},
                                                            {tk::EventTypeLeftButtonUp, canvas}}));
}

TEST_F(HostStep, WithNothingFedItReturnsAtOnce) {
    host.clearRecords();
    int handed = 0;
    tk::host::Step([&handed](intptr_t) { ++handed; });
    EXPECT_EQ(handed, 0);
    EXPECT_EQ(host.waits, 0);
}

#ifndef _WIN32
// The host owns the waits, so Step serves the accessibility bridge's main context itself.
TEST_F(HostStep, ServesAnotherSourceOfEventsWithoutWaiting) {
    a11y_test::CountingLoopSource source;
    const a11y_test::LoopSourceScope scope(source);
    tk::host::Step();
    EXPECT_GE(source.iterations, 1);
    EXPECT_EQ(host.waits, 0);
}
#endif  // _WIN32

TEST_F(HostStep, PresentsOnceWhatAllOfItChanged) {
    host.clearRecords();
    {
        tk::Painter p(tk::CanvasOutput(canvas));
        p.box(0, 0, 10, 10, tk::Rgba(0, 0, 0, 255));
    }
    host.click(CanvasX(10), CanvasY(10));
    host.type("x");
    Step();
    EXPECT_EQ(host.framesOf(top).size(), 1u);
    EXPECT_EQ(host.pixel(top, CanvasLeft, CanvasTop), tk::Rgba(0, 0, 0, 255));
}

TEST_F(HostStep, TheToolkitsOwnLoopTakesTheHostsInputWithoutWaiting) {
    host.clearRecords();
    host.click(CanvasX(10), CanvasY(10));
    std::vector<intptr_t> types;
    for (int i = 0; i < 10; ++i) {
        if (tk::WindowEvent() == tk::EventFromGadget) types.push_back(tk::EventType());
    }
    EXPECT_GT(host.waits, 0);
    EXPECT_EQ(host.wakeups, 0);
    EXPECT_EQ(types, (std::vector<intptr_t>{tk::EventTypeMouseMove, tk::EventTypeLeftButtonDown,
                                            tk::EventTypeLeftButtonUp}));
}

TEST_F(HostStep, TheToolkitsWaitingLoopWaitsThroughTheHostForItsInput) {
    host.clearRecords();
    host.thenAct([this] { host.click(CanvasX(10), CanvasY(10)); });
    std::vector<intptr_t> types;
    while (types.size() < 3) {
        if (tk::WaitWindowEvent(kivsupport::RecordingHost::PatienceMs) != tk::EventFromGadget)
            break;
        types.push_back(tk::EventType());
    }
    EXPECT_EQ(types, (std::vector<intptr_t>{tk::EventTypeMouseMove, tk::EventTypeLeftButtonDown,
                                            tk::EventTypeLeftButtonUp}));
    EXPECT_EQ(host.stuck, 0);
}

// What the host showed of the canvas when the release reached it.
kivsupport::RecordingHost* shownHost = nullptr;
HWND shownTop = nullptr;
int shownX = 0;
int shownY = 0;
tk::Colour shownAtRelease = 0;
WNDPROC paintPrevious = nullptr;
// Paints the canvas black at the press and white at the release.
LRESULT PaintOnButtons(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) {
        if (msg == WM_LBUTTONUP) {
            shownAtRelease = shownHost->pixel(shownTop, shownX, shownY);
        }
        tk::Painter p(tk::CanvasOutput(static_cast<tk::Gadget>(GetDlgCtrlID(hwnd))));
        const uint8_t level = msg == WM_LBUTTONDOWN ? 0 : 255;
        p.box(0, 0, 10, 10, tk::Rgba(level, level, level, 255));
    }
    return CallWindowProcW(paintPrevious, hwnd, msg, wParam, lParam);
}

// A click fed at once: the press's picture reaches the host before the release is handled, as
// a window of the toolkit's own shows it, so the host can draw it without waiting for the rest.
TEST_F(HostStep, PresentsEachRoundsChangesBeforeTheNextRound) {
    shownHost = &host;
    shownTop = top;
    shownX = CanvasLeft;
    shownY = CanvasTop;
    shownAtRelease = 0;
    paintPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(canvasWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PaintOnButtons)));
    host.click(CanvasX(10), CanvasY(10));
    Step();
    EXPECT_EQ(shownAtRelease, tk::Rgba(0, 0, 0, 255)) << "the press was shown first";
    EXPECT_EQ(host.pixel(top, CanvasLeft, CanvasTop), tk::Rgba(255, 255, 255, 255));
    shownHost = nullptr;
}

// An application may end the toolkit when it learns of an event, such as the close request.
TEST(HostStepShutdown, ACallbackThatEndsTheToolkitEndsStep) {
    kivsupport::RecordingHost host;
    ASSERT_TRUE(tk::Init(tk::BackendKind::Host, host));
    const tk::WindowNumber window = tk::OpenWindow(tk::Any, 0, 0, 200, 100, "Closing", 0);
    tk::host::Event close;
    close.kind = tk::host::Event::Kind::CloseRequest;
    close.window = tk::WindowID(window);
    tk::host::Feed(close);
    tk::host::Feed(close);  // a second request, still queued when the toolkit ends
    int handed = 0;
    tk::host::Step([&handed](intptr_t event) {
        ++handed;
        if (event == tk::EventCloseWindow) tk::Shutdown();
    });
    EXPECT_EQ(handed, 1);
    EXPECT_FALSE(tk::IsRunning());
    tk::host::Step();  // nothing runs: does nothing
}

}  // namespace
}  // namespace host_test
