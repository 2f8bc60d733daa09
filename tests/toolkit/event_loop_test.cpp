// The event loop: dispatch priority, posted messages, waking and waiting, the current event.
#include <atomic>
#include <chrono>
#include <thread>

#include "core_support.h"
#include "tests/support/counting_loop_source.h"
#include "toolkit/core/loop_source.h"
#include "toolkit/thread.h"

namespace core_test {
namespace {

constexpr intptr_t PostedType = 4242;  // the event kind WM_USER turns into below

// Turns WM_USER into an application event, so that waiting for it can be observed.
LRESULT ReportUserMessages(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_USER) {
        tk::PostApplicationEvent(tk::EventFromGadget, tk::Any, tk::GadgetFromWindow(hwnd),
                                 PostedType);
    }
    return 0;
}

int reposts = 0;
LRESULT RepostForever(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_USER) {
        ++reposts;
        PostMessageW(hwnd, WM_USER, 0, 0);
    }
    return 0;
}

class EventLoop : public CoreTest {
  protected:
    // A canvas whose WM_USER becomes an application event of kind PostedType.
    HWND Reporter() {
        const tk::Gadget canvas = Canvas(0, 0, 10, 10);
        SetWindowLongPtrW(tk::GadgetID(canvas), GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(ReportUserMessages));
        driver.pump();  // its first paint
        return tk::GadgetID(canvas);
    }
};

TEST_F(EventLoop, PostedMessagesFirstInOrderThenInputThenRepaints) {
    const tk::Gadget canvas = Canvas(10, 10, 50, 50);
    HWND hwnd = tk::GadgetID(canvas);
    Watch(canvas);
    driver.moveTo(canvas, 5, 5);
    driver.click();
    EXPECT_TRUE(PostMessageW(hwnd, WM_USER + 1, 1, 2));
    EXPECT_TRUE(PostMessageW(hwnd, WM_USER + 2, 3, 4));
    driver.pump();
    EXPECT_EQ(CodesOf(hwnd, {WM_USER + 1, WM_USER + 2, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP,
                             WM_ERASEBKGND}),
              (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_MOUSEMOVE, WM_LBUTTONDOWN,
                                 WM_LBUTTONUP, WM_ERASEBKGND}));
    const auto posted = MessagesOf(hwnd, {WM_USER + 2});
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 3u);
    EXPECT_EQ(posted[0].lParam, 4);
}

#ifndef _WIN32
// A source whose handling posts to a window, as a client's call through the bridge may.
class PostingSource final : public tk::detail::LoopSource {
  public:
    explicit PostingSource(HWND target) : target_(target) {}
    int iterations = 0;
    void prepare(std::vector<pollfd>&, int&) override {}
    bool dispatch(const std::vector<pollfd>&, size_t) override { return false; }
    void iterate() override {
        if (iterations++ == 0) PostMessageW(target_, WM_USER + 5, 0, 0);
    }

  private:
    HWND target_;
};

// With accessibility on in a test, the bridge's calls are served by the headless loop: what they
// do to windows is handled in the same run of the loop. Without a source nothing changes.
TEST_F(EventLoop, TheHeadlessLoopServesAnotherSourceOfEvents) {
    const tk::Gadget canvas = Canvas(10, 10, 50, 50);
    HWND hwnd = tk::GadgetID(canvas);
    Watch(canvas);
    driver.pump();
    PostingSource source(hwnd);
    {
        const a11y_test::LoopSourceScope scope(source);
        driver.pump();
        EXPECT_GE(source.iterations, 1);
        EXPECT_EQ(CodesOf(hwnd, {WM_USER + 5}).size(), 1u);
    }
    const int served = source.iterations;
    driver.pump();
    EXPECT_EQ(source.iterations, served);
}
#endif  // _WIN32

TEST_F(EventLoop, MessagesPostedToADestroyedWindowAreDropped) {
    const tk::Gadget doomed = Canvas(0, 0, 10, 10);
    const tk::Gadget kept = Canvas(0, 0, 10, 10);
    HWND gone = tk::GadgetID(doomed);
    Watch(doomed);
    Watch(kept);
    PostMessageW(gone, WM_USER, 0, 0);
    PostMessageW(tk::GadgetID(kept), WM_USER, 0, 0);
    tk::FreeGadget(doomed);
    EXPECT_FALSE(PostMessageW(gone, WM_USER, 0, 0));
    driver.pump();
    EXPECT_EQ(CountOf(gone, WM_USER), 0u);
    EXPECT_EQ(CountOf(tk::GadgetID(kept), WM_USER), 1u);
}

TEST_F(EventLoop, PostFromAnotherThreadWakesABlockedWait) {
    HWND reporter = Reporter();
    std::thread poster([reporter] {
        // Real time on purpose: the loop must be asleep in its wait when the post arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PostMessageW(reporter, WM_USER, 0, 0);
    });
    const intptr_t event = tk::WaitWindowEvent();
    poster.join();
    EXPECT_EQ(event, tk::EventFromGadget);
    EXPECT_EQ(tk::EventType(), PostedType);
    EXPECT_EQ(tk::EventGadget(), tk::GadgetFromWindow(reporter));
}

HWND threadTarget = nullptr;
void PostAfterThirtyMs(void*) {
    if (tk::Delay(30)) PostMessageW(threadTarget, WM_USER, 0, 0);
}

TEST_F(EventLoop, WaitingLetsVirtualTimePass) {
    threadTarget = Reporter();
    const int64_t start = driver.now();
    EXPECT_EQ(tk::WaitWindowEvent(50), tk::EventNone);
    EXPECT_EQ(driver.now(), start + 50);
    EXPECT_EQ(tk::WaitWindowEvent(0), tk::EventNone);
    EXPECT_EQ(driver.now(), start + 50);

    const tk::Thread thread = tk::CreateThread(PostAfterThirtyMs, nullptr);
    EXPECT_EQ(tk::WaitWindowEvent(1000), tk::EventFromGadget);
    EXPECT_EQ(tk::EventType(), PostedType);
    EXPECT_EQ(driver.now(), start + 80);  // woken at the thread's deadline, not the timeout
    tk::StopThread(thread);
    EXPECT_EQ(tk::WindowEvent(), tk::EventNone);
}

TEST_F(EventLoop, CallsEndWhileAWindowKeepsPostingAndInputStillGetsThrough) {
    const tk::Gadget canvas = Canvas(0, 0, 10, 10);
    const tk::Gadget clicked = Canvas(20, 0, 10, 10);
    Watch(clicked);
    HWND hwnd = tk::GadgetID(canvas);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RepostForever));
    reposts = 0;
    PostMessageW(hwnd, WM_USER, 0, 0);
    EXPECT_EQ(tk::WindowEvent(), tk::EventNone);
    EXPECT_EQ(reposts, 1);  // only what was pending when the call began
    EXPECT_EQ(driver.pump(25), 0);
    EXPECT_GE(reposts, 20);
    EXPECT_LE(reposts, 26);

    driver.moveTo(clicked, 5, 5);
    driver.click();
    EXPECT_EQ(driver.pump(3), 3);  // move, press and release, despite the posting
    EXPECT_EQ(CountOf(tk::GadgetID(clicked), WM_LBUTTONUP), 1u);
}

TEST_F(EventLoop, CurrentEventDescribesWhatWasReturnedLast) {
    const tk::Gadget canvas = Canvas(0, 0, 10, 10);
    tk::PostApplicationEvent(tk::EventFromGadget, window, canvas, tk::EventTypeKeyDown);
    tk::PostApplicationEvent(tk::EventCloseWindow, window, tk::Any, 0);
    EXPECT_EQ(tk::WindowEvent(), tk::EventFromGadget);
    EXPECT_EQ(tk::EventType(), tk::EventTypeKeyDown);
    EXPECT_EQ(tk::EventGadget(), canvas);
    EXPECT_EQ(tk::EventWindow(), window);
    EXPECT_EQ(tk::WindowEvent(), tk::EventCloseWindow);
    EXPECT_EQ(tk::EventType(), 0);  // not a gadget event
    EXPECT_EQ(tk::EventGadget(), tk::Any);
    driver.pump();
    EXPECT_EQ(tk::WindowEvent(), tk::EventNone);
    EXPECT_EQ(tk::EventWindow(), window);  // nothing returned: unchanged
}

TEST_F(EventLoop, NothingRunsOffTheUserInterfaceThread) {
    const tk::Gadget canvas = Canvas(0, 0, 10, 10);
    HWND hwnd = tk::GadgetID(canvas);
    std::atomic<bool> refused{false};
    std::thread other([&] {
        // Everything but posting and the thread functions is for the user-interface thread.
        refused = tk::CanvasGadget(tk::Any, 0, 0, 5, 5) == 0 && !IsWindow(hwnd) &&
                  tk::WindowEvent() == tk::EventNone && PostMessageW(hwnd, WM_USER, 0, 0);
    });
    other.join();
    EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace core_test
