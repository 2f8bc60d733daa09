// The host backend, driven through a recording host as an application would drive it: windows
// presented at their place, pointer, wheel, key and text input routed as on the other backends,
// cursors and text input requested from the host, waking from other threads, real-time delays,
// and the host's resize and close requests.
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "host_support.h"
#include "toolkit/app.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"
#include "toolkit/host.h"
#include "toolkit/painter.h"
#include "toolkit/thread.h"

namespace host_test {
namespace {

using core_test::CodesOf;
using core_test::MessagesOf;
using core_test::Watch;
using kivsupport::RecordingHost;
using tk::host::Button;

// Input is handed to the recording host, Step lets the toolkit take it, and the test then reads
// what reached the canvas's window procedure or what the host was asked for. HostInput puts
// Recorder in front of the canvas's own procedure, and Waking does the same with ReportUser, which
// turns a posted message into an event that WaitWindowEvent can return. Both forward to the
// procedure they replaced, kept in a global because a window procedure has no fixture to reach.
// SetUp installs them after HostTest::SetUp, which has to make the canvas first. The HostInit
// tests start and shut down the toolkit themselves.
constexpr tk::Colour Red = tk::Rgba(255, 0, 0, 255);

TEST(HostInit, NeedsAHostAndSaysSoInOneLine) {
    std::string error;
    // This overload passes no host, so it has to fail without leaving anything running, or the
    // second Init below could not start afresh.
    EXPECT_FALSE(tk::Init(tk::BackendKind::Host, &error));
    EXPECT_FALSE(tk::IsRunning());
    EXPECT_NE(error.find("host"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;

    RecordingHost host;
    ASSERT_TRUE(tk::Init(tk::BackendKind::Host, host, &error)) << error;
    EXPECT_EQ(tk::CurrentBackend(), tk::BackendKind::Host);
    host.later(5000);
    EXPECT_GE(tk::ElapsedMilliseconds(), 5000) << "the toolkit clock is the host's";
    tk::Shutdown();
}

TEST(HostInit, FeedAndStepDoNothingOnAnotherBackend) {
    ASSERT_TRUE(tk::Init(tk::BackendKind::Headless));
    tk::host::Feed(tk::host::Event{});
    int called = 0;
    // The callback counts events, so a Step that delivered even one on the headless backend would
    // make called 1.
    tk::host::Step([&called](intptr_t) { ++called; });
    EXPECT_EQ(called, 0);
    tk::Shutdown();
}

using HostWindow = HostTest;

TEST_F(HostWindow, IsPresentedAtItsPlaceAndSizeAndFollowsResizes) {
    // A copy taken before the resize. Comparing counts with it proves that a new frame came, so
    // back() below is not an old one.
    const auto first = host.framesOf(top);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0].x, WindowLeft);
    EXPECT_EQ(first[0].y, WindowTop);
    EXPECT_EQ(first[0].width, WindowWidth);
    EXPECT_EQ(first[0].height, WindowHeight);

    tk::ResizeWindow(window, 150, 120, 360, 200);
    Step();
    const auto after = host.framesOf(top);
    ASSERT_GT(after.size(), first.size());
    EXPECT_EQ(after.back().x, 150);
    EXPECT_EQ(after.back().y, 120);
    EXPECT_EQ(after.back().width, 360);
    EXPECT_EQ(after.back().height, 200);
    EXPECT_EQ(host.picture(top).width, 360);
}

TEST_F(HostWindow, ShowsWhatTheCanvasDrewAtItsPlace) {
    {
        // The block ends the painter's life before Step, so the drawing is finished when the
        // window is composed.
        tk::Painter p(tk::CanvasOutput(canvas));
        p.box(0, 0, p.outputWidth(), p.outputHeight(), Red);
    }
    Step();
    // The probes sit on both sides of the canvas's edges: CanvasLeft and CanvasLeft + CanvasWidth
    // - 1 are its first and last columns, while CanvasLeft - 1 and CanvasLeft + CanvasWidth
    // already belong to the window.
    EXPECT_EQ(host.pixel(top, CanvasLeft, CanvasTop), Red);
    EXPECT_EQ(host.pixel(top, CanvasLeft + CanvasWidth - 1, CanvasTop + CanvasHeight - 1), Red);
    // GetSysColor leaves the top byte zero, so the alpha has to be set before the value can equal
    // an opaque pixel.
    const tk::Colour face = tk::WithAlpha(GetSysColor(COLOR_BTNFACE), 0xFF);
    EXPECT_EQ(host.pixel(top, CanvasLeft - 1, CanvasTop), face) << "the window around it";
    EXPECT_EQ(host.pixel(top, CanvasLeft + CanvasWidth, CanvasTop), face);
}

// Records the pointer and the buttons and keys held, as the toolkit tells them while a message
// is handled.
struct Observed {
    UINT msg;
    // Unpacked from lParam, so it is a position only for mouse messages. WM_MOUSEWHEEL carries
    // screen coordinates there, and key messages carry repeat count and flags.
    POINT client;
    POINT screen;
    // Asked for while the message is handled, not taken from its parameters, so a test can compare
    // the polled state with wParam.
    bool left, shift;
    WPARAM wParam;
};
// Outlives each test, so HostInput::SetUp clears it; otherwise the counts would include an earlier
// test's messages.
std::vector<Observed> seen;
WNDPROC recorderPrevious = nullptr;
LRESULT Recorder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT screen{};
    GetCursorPos(&screen);
    // The state is read before the message is forwarded, so nothing the canvas does in response
    // can alter the record. GetAsyncKeyState sets the high bit of a signed short for a held key,
    // which makes the value negative.
    seen.push_back({msg,
                    {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                    screen,
                    GetAsyncKeyState(VK_LBUTTON) < 0,
                    GetAsyncKeyState(VK_SHIFT) < 0,
                    wParam});
    return CallWindowProcW(recorderPrevious, hwnd, msg, wParam, lParam);
}

class HostInput : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        seen.clear();
        // SetWindowLongPtrW returns the procedure it replaces. Recorder needs it to pass messages
        // on, or the canvas would stop behaving as a gadget.
        recorderPrevious = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(canvasWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Recorder)));
    }
    // Returns copies in order of arrival, so index 0 is the first such message and the result
    // stays valid when more are recorded.
    std::vector<Observed> Only(UINT msg) const {
        std::vector<Observed> out;
        for (const Observed& s : seen)
            if (s.msg == msg) out.push_back(s);
        return out;
    }
    size_t Count(UINT msg) const { return Only(msg).size(); }
    // The click that gives the focus is recorded too, so tests that start here look at key
    // messages or at the host's records and do not count presses.
    void FocusCanvas() {
        host.click(CanvasX(20), CanvasY(20));
        Step();
        ASSERT_EQ(GetFocus(), canvasWindow);
    }
};

struct ButtonCase {
    const char* name;
    Button button;
    UINT down;
    UINT up;
};

class Buttons : public HostInput, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(Buttons, AClickReachesTheCanvasWhereItHappened) {
    const ButtonCase& c = GetParam();
    host.click(CanvasX(50), CanvasY(60), c.button);
    Step();
    const auto downs = Only(c.down);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].client.x, 50);
    EXPECT_EQ(downs[0].client.y, 60);
    EXPECT_EQ(downs[0].screen.x, CanvasX(50));
    EXPECT_EQ(downs[0].screen.y, CanvasY(60));
    // Press and release are both given before the one Step, so the polled state must follow the
    // message being handled, not the newest input. In the right button's case the flag has to be
    // false even at the press.
    EXPECT_EQ(downs[0].left, c.down == WM_LBUTTONDOWN) << "held as of the press";
    ASSERT_EQ(Count(c.up), 1u);
    EXPECT_FALSE(Only(c.up)[0].left) << "released as of the release";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Buttons,
    ::testing::Values(ButtonCase{"left", Button::Left, WM_LBUTTONDOWN, WM_LBUTTONUP},
                      ButtonCase{"right", Button::Right, WM_RBUTTONDOWN, WM_RBUTTONUP}),
    [](const auto& param) { return core_test::CaseName(param.param.name); });

TEST_F(HostInput, ADragIsReportedToThePressedWindowWithTheButtonHeld) {
    host.moveTo(CanvasX(10), CanvasY(10));
    host.press(CanvasX(10), CanvasY(10));
    host.moveTo(CanvasX(40), CanvasY(10));
    // This position is past the canvas's edge, so the move and the release reach the canvas only
    // because the press was made there.
    host.moveTo(CanvasX(240), CanvasY(10));
    host.release(CanvasX(240), CanvasY(10));
    Step();
    const auto moves = Only(WM_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    // Only the last move is examined, so the test does not depend on how many WM_MOUSEMOVE
    // messages the moves become. The polled state and the flag in wParam have to agree.
    EXPECT_TRUE(moves.back().left);
    EXPECT_NE(moves.back().wParam & MK_LBUTTON, 0u);
    ASSERT_EQ(Count(WM_LBUTTONUP), 1u);
    EXPECT_EQ(Only(WM_LBUTTONUP)[0].client.x, 240) << "outside the canvas, still its";
}

TEST_F(HostInput, AReleaseWithoutAPressIsNotPassedOn) {
    // The pointer is over the canvas, so only the missing press can keep the message from it.
    host.release(CanvasX(10), CanvasY(10));
    Step();
    EXPECT_EQ(Count(WM_LBUTTONUP), 0u);
}

struct ClickPairCase {
    const char* name;
    int pauseMs;  // between the clicks, on the host's clock
    int moved;    // pixels the second click is away from the first
    size_t doubleClicks;
};

class ClickPairs : public HostInput, public ::testing::WithParamInterface<ClickPairCase> {};

TEST_P(ClickPairs, ASecondQuickClickInPlaceIsADoubleClick) {
    const ClickPairCase& c = GetParam();
    host.click(CanvasX(40), CanvasY(40));
    Step();
    host.later(c.pauseMs);
    host.click(CanvasX(40 + c.moved), CanvasY(40));
    Step();
    EXPECT_EQ(Count(WM_LBUTTONDBLCLK), c.doubleClicks);
    // The second press arrives either as a double click or as a plain press, never as both: the
    // quick pair gives one of each, the slow and moved pairs give two plain presses.
    EXPECT_EQ(Count(WM_LBUTTONDOWN), 2u - c.doubleClicks);
}

// Each failing case breaks one condition only: 600 ms apart but in place, or 40 ms apart but 10
// pixels away.
INSTANTIATE_TEST_SUITE_P(Cases, ClickPairs,
                         ::testing::Values(ClickPairCase{"quick", 40, 0, 1},
                                           ClickPairCase{"slow", 600, 0, 0},
                                           ClickPairCase{"moved", 40, 10, 0}),
                         [](const auto& param) { return core_test::CaseName(param.param.name); });

struct WheelCase {
    const char* name;
    int delta;
};

class WheelDeltas : public HostInput, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelDeltas, TheHostsDeltaReachesTheWindowUnderThePointer) {
    host.wheel(CanvasX(30), CanvasY(30), GetParam().delta);
    Step();
    ASSERT_EQ(Count(WM_MOUSEWHEEL), 1u);
    // The macro reads the high word as a signed short, so -120 keeps its sign. Half a notch has to
    // arrive as 60, neither rounded nor held back until a full notch is reached.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Only(WM_MOUSEWHEEL)[0].wParam), GetParam().delta);
    // Recorder's GetCursorPos value is used here, which shows that the wheel event also set the
    // pointer's position.
    EXPECT_EQ(Only(WM_MOUSEWHEEL)[0].screen.x, CanvasX(30));
}

INSTANTIATE_TEST_SUITE_P(Cases, WheelDeltas,
                         ::testing::Values(WheelCase{"away", WHEEL_DELTA},
                                           WheelCase{"towards", -WHEEL_DELTA},
                                           WheelCase{"half a notch", WHEEL_DELTA / 2},
                                           WheelCase{"two notches", 2 * WHEEL_DELTA}),
                         [](const auto& param) { return core_test::CaseName(param.param.name); });

TEST_F(HostInput, AWheelOutsideEveryWindowGoesNowhere) {
    host.wheel(5, 5, WHEEL_DELTA);
    Step();
    EXPECT_EQ(Count(WM_MOUSEWHEEL), 0u);
}

TEST_F(HostInput, KeysReachTheFocusWindowWithTheirCodes) {
    FocusCanvas();
    const std::vector<int> keys = {VK_RETURN, VK_ESCAPE, VK_BACK, VK_LEFT, VK_DOWN,
                                   VK_NEXT,   'A',       '9',     VK_SHIFT};
    std::vector<WPARAM> expected;
    for (int vk : keys) {
        host.key(vk);
        expected.push_back(static_cast<WPARAM>(vk));
    }
    // Nothing is added to expected for it, so the comparisons below fail if it produces any key
    // message.
    host.key(0);  // a key the host has no code for
    Step();
    std::vector<WPARAM> downs, ups;
    // Whole lists are compared, which checks order and number as well as the codes.
    for (const Observed& s : Only(WM_KEYDOWN))
        downs.push_back(s.wParam);
    for (const Observed& s : Only(WM_KEYUP))
        ups.push_back(s.wParam);
    EXPECT_EQ(downs, expected);
    EXPECT_EQ(ups, expected);
}

TEST_F(HostInput, HeldKeysAreThoseAsOfTheKeyBeingHandled) {
    FocusCanvas();
    host.keyDown(VK_SHIFT);
    host.key('A');
    host.keyUp(VK_SHIFT);
    host.key('B');
    // All the keys are given before this one Step, so Shift is already up at the host when 'A' is
    // handled. 'A' must still see it held, and 'B' must not.
    Step();
    std::vector<std::pair<WPARAM, bool>> downs;
    for (const Observed& s : Only(WM_KEYDOWN))
        downs.emplace_back(s.wParam, s.shift);
    EXPECT_EQ(downs,
              (std::vector<std::pair<WPARAM, bool>>{{VK_SHIFT, true}, {'A', true}, {'B', false}}));
    EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) < 0) << "released since";
}

TEST_F(HostInput, TypingGoesIntoAFocusedTextFieldOnlyAndTheHostIsToldWhenToSendText) {
    const tk::Gadget field = tk::StringGadget(tk::Any, CanvasLeft, 200, 200, 24, "");
    Step();
    // The field's top is 200 and its height 24, so a client y of 210 falls inside it.
    host.click(WindowLeft + CanvasLeft + 10, WindowTop + 210);
    Step();
    ASSERT_EQ(tk::GetActiveGadget(), field);
    ASSERT_FALSE(host.textInput.empty());
    EXPECT_TRUE(host.textInput.back());
    host.type("Kiv 1");
    Step();
    EXPECT_EQ(tk::GetGadgetText(field), "Kiv 1");

    FocusCanvas();
    EXPECT_FALSE(host.textInput.back());
    // The host sends text here although it was told to stop, so the toolkit itself has to keep it
    // out of the field.
    host.type("more");
    Step();
    EXPECT_EQ(tk::GetGadgetText(field), "Kiv 1") << "the canvas has the keys now";
}

TEST_F(HostInput, TheCursorIsTheOneOfTheWindowUnderThePointer) {
    tk::SetGadgetAttribute(canvas, tk::Attribute::Cursor, tk::CursorHand);
    // Starting over the window but outside the canvas, then clearing the records, leaves the hand
    // as the only cursor requested by the next move.
    host.moveTo(WindowLeft + 5, WindowTop + 5);
    Step();
    host.clearRecords();
    host.moveTo(CanvasX(30), CanvasY(30));
    Step();
    EXPECT_EQ(host.cursors, std::vector<intptr_t>{tk::CursorHand});
    // There is no Step between these changes and the check, so a new cursor has to be requested as
    // soon as the attribute is set under the pointer.
    for (intptr_t cursor : {tk::CursorDenied, tk::CursorSizeAll, tk::CursorLeftRight})
        tk::SetGadgetAttribute(canvas, tk::Attribute::Cursor, cursor);
    EXPECT_EQ(host.cursors, (std::vector<intptr_t>{tk::CursorHand, tk::CursorDenied,
                                                   tk::CursorSizeAll, tk::CursorLeftRight}));
    host.moveTo(WindowLeft + 5, WindowTop + 5);
    Step();
    EXPECT_EQ(host.cursors.back(), tk::CursorArrow) << "back to the arrow outside the canvas";
}

// A canvas that tells the application loop when it gets WM_USER.
constexpr intptr_t WokenEvent = 4242;
WNDPROC wokenPrevious = nullptr;
LRESULT ReportUser(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The posted message is turned into an application event so that WaitWindowEvent has a value
    // to return for it.
    if (msg == WM_USER) tk::PostApplicationEvent(WokenEvent, tk::Any, tk::Any, 0);
    return CallWindowProcW(wokenPrevious, hwnd, msg, wParam, lParam);
}

void PostFromToolkitThread(void* canvas) {
    // The pause gives the main thread time to enter its wait, so the post has to end a wait
    // already begun.
    tk::Delay(50);
    PostMessageW(static_cast<HWND>(canvas), WM_USER, 0, 0);
}

class Waking : public HostTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        wokenPrevious = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(canvasWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ReportUser)));
        // A leftover event would be returned by the first WaitWindowEvent in place of WokenEvent.
        ASSERT_TRUE(PumpUntil([] { return !tk::WindowEvent(); }));  // nothing left over
    }
};

TEST_P(Waking, APostFromAnotherThreadEndsTheHostsWait) {
    std::thread plain;
    if (GetParam()) {
        tk::CreateThread(PostFromToolkitThread, canvasWindow);
    } else {
        plain = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            PostMessageW(canvasWindow, WM_USER, 0, 0);
        });
    }
    host.clearRecords();
    // Nothing else will happen: only the post can end this wait before its timeout.
    EXPECT_EQ(tk::WaitWindowEvent(RecordingHost::PatienceMs), WokenEvent);
    EXPECT_GE(host.wakeups, 1);
    // Joinable only in the plain thread case. Destroying a std::thread that is still joinable ends
    // the program.
    if (plain.joinable()) plain.join();
}

INSTANTIATE_TEST_SUITE_P(Threads, Waking, ::testing::Values(false, true), [](const auto& param) {
    return std::string(param.param ? "toolkit_thread" : "plain_thread");
});

// Posts land at every moment of the loop's way into the host's wait; every one must end it.
TEST_P(Waking, EachOfManyQuickPostsEndsTheWait) {
    constexpr int kPosts = 300;
    // Number of posts the main loop has received. The poster holds post i until this reaches i, so
    // at most one is outstanding and each wait must be ended by its own post: post 0 goes at once,
    // post 1 only after answered is 1.
    std::atomic<int> answered{0};
    std::atomic<bool> stop{false};
    std::thread poster([&] {
        // The parameter only picks the seed here; both cases post from a plain thread. Fixed seeds
        // repeat the same pauses.
        std::mt19937 random(GetParam() ? 7 : 11);
        for (int i = 0; i < kPosts && !stop; ++i) {
            while (answered.load() < i && !stop)
                std::this_thread::yield();
            // Pauses of 0 to 299 microseconds spread the posts over the moments before and after
            // the loop starts to wait.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 300));
            PostMessageW(canvasWindow, WM_USER, 0, 0);
        }
    });
    for (int i = 0; i < kPosts; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const intptr_t event = tk::WaitWindowEvent(RecordingHost::PatienceMs);
        const auto waited = std::chrono::steady_clock::now() - start;
        // The time is checked as well as the event, because a post noticed only when the timeout
        // ran out would still return WokenEvent.
        if (event != WokenEvent ||
            waited >= std::chrono::milliseconds(RecordingHost::PatienceMs / 2)) {
            // A failure that does not return from the test, so the code below still stops and
            // joins the poster.
            ADD_FAILURE() << "post " << i << " did not end the wait";
            break;
        }
        answered = i + 1;
    }
    // Frees the poster if the loop broke off early, since it may be spinning for an answer that
    // will not come.
    stop = true;
    poster.join();
}

struct DelayRecord {
    // The -1 here and in longDelayResult means not yet written, which differs from every value the
    // thread stores. The fields are atomic because the test reads them while the thread runs.
    std::atomic<int64_t> slept{-1};
    std::atomic<bool> longDelayStarted{false};
    std::atomic<int> longDelayResult{-1};
};

void DelayTwice(void* argument) {
    auto* record = static_cast<DelayRecord*>(argument);
    const auto before = std::chrono::steady_clock::now();
    tk::Delay(40);
    record->slept = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - before)
                        .count();
    // Set after slept is stored, so a test that sees this flag can read the measured time.
    record->longDelayStarted = true;
    // Longer than any test may run: only the stop request can end it.
    record->longDelayResult = tk::Delay(10 * 60 * 1000) ? 1 : 0;
}

TEST_F(HostWindow, AThreadsDelaySleepsRealTimeAndAStopRequestWakesIt) {
    DelayRecord record;
    const tk::Thread thread = tk::CreateThread(DelayTwice, &record);
    ASSERT_TRUE(PumpUntil([&] { return record.longDelayStarted.load(); }));
    EXPECT_GE(record.slept.load(), 40);
    tk::StopThread(thread);
    // Reading 0 and not -1 directly after StopThread shows that the thread had left its delay and
    // stored the result by then.
    EXPECT_EQ(record.longDelayResult.load(), 0);
    EXPECT_FALSE(tk::IsThread(thread));
}

TEST_F(HostWindow, AResizeByTheHostSendsTheSizeAndItsEnd) {
    Watch(top);
    Watch(canvasWindow);
    tk::host::Event resize;
    resize.kind = tk::host::Event::Kind::Resized;
    resize.window = top;
    resize.width = 400;
    resize.height = 300;
    host.give(resize);
    Step();
    EXPECT_TRUE(Seen(tk::EventSizeWindow));
    EXPECT_EQ(tk::WindowWidth(window), 400);
    EXPECT_EQ(tk::WindowHeight(window), 300);
    const auto sizes = MessagesOf(top, {WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    // The low word holds the width and the high word the height.
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(400, 300));
    EXPECT_EQ(CodesOf(top, {WM_SIZE, WM_EXITSIZEMOVE}),
              (std::vector<UINT>{WM_SIZE, WM_EXITSIZEMOVE}));
    // The end of the resize has to reach the canvas as well, although the host named only the
    // top-level window.
    EXPECT_EQ(CodesOf(canvasWindow, {WM_EXITSIZEMOVE}), std::vector<UINT>{WM_EXITSIZEMOVE});
    EXPECT_EQ(host.framesOf(top).back().width, 400) << "presented at the new size";
}

TEST_F(HostWindow, ACloseRequestAsksTheApplication) {
    tk::host::Event close;
    close.kind = tk::host::Event::Kind::CloseRequest;
    close.window = top;
    host.give(close);
    Step();
    EXPECT_TRUE(Seen(tk::EventCloseWindow));
    EXPECT_TRUE(tk::IsWindowNumber(window)) << "the application decides to close it";
}

}  // namespace
}  // namespace host_test
