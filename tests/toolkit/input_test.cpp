// Input routing: capture, double clicks, mouse-leave, coalescing, wheel, focus, keys, and what
// window procedures see of the current input and the current event.
#include <vector>

#include "core_support.h"

namespace core_test {
namespace {

using Input = CoreTest;

// Unpacks the client coordinates of each logged message of one kind, in the order MessagesOf
// returns them. GET_X_LPARAM and GET_Y_LPARAM keep the sign, which the capture tests need: a drag
// to x = -5 would read as 65531 through a plain LOWORD.
std::vector<POINT> PointsOf(HWND window, UINT msg) {
    std::vector<POINT> points;
    for (const Logged& m : MessagesOf(window, {msg})) {
        points.push_back({GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
    }
    return points;
}

// Coordinates stay relative to the canvas that holds the capture, wherever the pointer really is.
// The canvas starts at x = 10 and the other at x = 150, so (160, 20) on the canvas is window point
// (170, 30), which is (20, 20) inside the other one.
TEST_F(Input, CaptureKeepsADragThatLeavesTheWindow) {
    const tk::Gadget canvas = Canvas(10, 10, 100, 100);
    const tk::Gadget other = Canvas(150, 10, 100, 100);
    HWND top = tk::WindowID(window);
    for (HWND h : {tk::GadgetID(canvas), tk::GadgetID(other), top})
        Watch(h);
    HWND c = tk::GadgetID(canvas);

    driver.moveTo(canvas, 50, 50);
    driver.press();
    // Pumping after each step keeps the moves apart. Queued back to back they would coalesce into
    // one message, and the count of three below would fail.
    driver.pump();
    driver.moveTo(canvas, 160, 20);  // over the other canvas
    driver.pump();
    driver.moveTo(canvas, -5, 200);  // over the window's own area
    driver.pump();
    driver.release();
    driver.pump();

    const auto moves = PointsOf(c, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[1].x, 160);
    EXPECT_EQ(moves[1].y, 20);
    EXPECT_EQ(moves[2].x, -5);
    EXPECT_EQ(moves[2].y, 200);
    const auto ups = PointsOf(c, WM_LBUTTONUP);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].x, -5);
    EXPECT_EQ(ups[0].y, 200);
    // The button flags in a release describe the state after it, so the button just let go must be
    // missing from wParam.
    EXPECT_EQ(MessagesOf(c, {WM_LBUTTONUP})[0].wParam & MK_LBUTTON, 0u);
    EXPECT_TRUE(MessagesOf(tk::GadgetID(other), {WM_MOUSEMOVE, WM_LBUTTONUP}).empty());
    EXPECT_TRUE(MessagesOf(top, {WM_MOUSEMOVE, WM_LBUTTONUP}).empty());
    // The pointer left while captured: the leave comes once, after the release.
    EXPECT_EQ(CodesOf(c, {WM_MOUSEMOVE, WM_LBUTTONUP, WM_MOUSELEAVE}).back(),
              static_cast<UINT>(WM_MOUSELEAVE));
    EXPECT_EQ(CountOf(c, WM_MOUSELEAVE), 1u);

    // After the release, input goes by position again.
    driver.moveTo(other, 5, 5);
    driver.pump();
    EXPECT_EQ(CountOf(tk::GadgetID(other), WM_MOUSEMOVE), 1u);
}

// Two buttons held: letting go of one keeps the capture while the other is held; the last
// release ends it.
TEST_F(Input, CaptureLastsUntilTheLastButtonGoesUp) {
    const tk::Gadget canvas = Canvas(10, 10, 100, 100);
    const tk::Gadget other = Canvas(150, 10, 100, 100);
    HWND c = tk::GadgetID(canvas);
    HWND o = tk::GadgetID(other);
    Watch(c);
    Watch(o);
    using tk::testing::Button;
    // Runs both release orders, because the capture must not depend on which button started it or
    // which one goes up first.
    for (const Button first : {Button::Left, Button::Right}) {
        SCOPED_TRACE(first == Button::Left ? "left first" : "right first");
        const Button second = first == Button::Left ? Button::Right : Button::Left;
        // The checks below count messages per round, so the log has to start empty for the second
        // order as well.
        Log().clear();
        driver.moveTo(canvas, 50, 50);
        driver.press(first);
        driver.press(second);
        driver.pump();
        driver.release(first);
        driver.pump();
        driver.moveTo(other, 20, 20);  // still captured: the move goes to the canvas
        driver.pump();
        EXPECT_EQ(CountOf(o, WM_MOUSEMOVE), 0u);
        // The move was aimed at x = 20 in the other canvas, window x = 170. Seen from the
        // capturing canvas, whose left edge is at 10, that is 160.
        EXPECT_EQ(PointsOf(c, WM_MOUSEMOVE).back().x, 160);
        driver.release(second);  // over the other canvas, to the captured one
        driver.pump();
        EXPECT_EQ(CountOf(c, WM_LBUTTONUP), 1u);
        EXPECT_EQ(CountOf(c, WM_RBUTTONUP), 1u);
        EXPECT_EQ(CountOf(o, WM_LBUTTONUP) + CountOf(o, WM_RBUTTONUP), 0u);
        driver.moveTo(other, 30, 30);  // the capture is over
        driver.pump();
        EXPECT_EQ(CountOf(o, WM_MOUSEMOVE), 1u);
    }
}

// A container and its child count as separate windows for leaving. The log is not cleared along
// the way, so each later count includes the leaves already seen.
TEST_F(Input, MouseLeaveComesOnceWhenThePointerLeaves) {
    const tk::Gadget box = Container(10, 10, 200, 200);
    tk::OpenGadgetList(box);
    const tk::Gadget child = Canvas(100, 100, 50, 50);
    tk::CloseGadgetList();
    Watch(box);
    Watch(child);
    HWND b = tk::GadgetID(box);
    HWND c = tk::GadgetID(child);

    // Each move is delivered on its own, to show that moving about inside the container does not
    // produce a leave between moves.
    for (int x : {10, 20, 30}) {
        driver.moveTo(box, x, 10);
        driver.pump();
    }
    EXPECT_EQ(CountOf(b, WM_MOUSELEAVE), 0u);
    // The child sits at (100, 100) inside the container, so this point is (10, 10) on the child.
    driver.moveTo(box, 110, 110);  // onto the child: that counts as leaving the container
    driver.pump();
    EXPECT_EQ(CountOf(b, WM_MOUSELEAVE), 1u);
    EXPECT_EQ(CountOf(c, WM_MOUSEMOVE), 1u);
    for (int x : {300, 310}) {  // out of both
        driver.moveTo(box, x, 110);
        driver.pump();
    }
    // Still one: the container's leave was reported when the pointer went onto the child, and
    // going from the child to the outside must not report it again. The second move outside adds
    // nothing either.
    EXPECT_EQ(CountOf(b, WM_MOUSELEAVE), 1u);
    EXPECT_EQ(CountOf(c, WM_MOUSELEAVE), 1u);

    // A drag that starts and ends inside: no leave at all.
    driver.moveTo(child, 10, 10);
    driver.press();
    driver.moveTo(child, 20, 20);
    driver.release();
    driver.pump();
    // The one leave counted here is the earlier one, from when the pointer went out of both
    // windows. The drag must not add to it.
    EXPECT_EQ(CountOf(c, WM_MOUSELEAVE), 1u);
}

// ---- double clicks ----

struct ClickCase {
    const char* name;
    tk::testing::Button first;
    tk::testing::Button second;
    // Time the driver's clock is advanced between the two clicks. The cases put the limit at 500
    // ms inclusive.
    int gapMs;
    // Offset of the second press from the first, which is at (50, 50). Up to 4 pixels on either
    // axis still pairs.
    int dx;
    int dy;
    // The message the second press must arrive as; the first press is not compared with anything.
    UINT secondMessage;
};

class DoubleClicks : public CoreTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DoubleClicks, SecondPressOnACanvas) {
    const ClickCase& c = GetParam();
    const tk::Gadget canvas = Canvas(10, 10, 100, 100);
    Watch(canvas);
    driver.moveTo(canvas, 50, 50);
    driver.click(c.first);
    driver.advance(c.gapMs);
    driver.moveTo(canvas, 50 + c.dx, 50 + c.dy);
    driver.click(c.second);
    driver.pump();
    // Collects the plain and double forms for both buttons. Exactly two entries means that a
    // double-click message replaces the second button-down message instead of following it.
    const auto presses = CodesOf(
        tk::GadgetID(canvas), {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK});
    ASSERT_EQ(presses.size(), 2u) << c.name;
    EXPECT_EQ(presses[1], c.secondMessage) << c.name;
}

using B = tk::testing::Button;
// The cases sit on both sides of each limit: 500 ms pairs and 501 does not, 4 pixels pairs and 5
// does not, checked on x and y separately. The 4 pixel case moves to (54, 46), so both axes are at
// the limit at once, one of them negative. Presses of different buttons do not pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClicks,
    ::testing::Values(ClickCase{"quick", B::Left, B::Left, 0, 0, 0, WM_LBUTTONDBLCLK},
                      ClickCase{"at the time limit", B::Left, B::Left, 500, 0, 0, WM_LBUTTONDBLCLK},
                      ClickCase{"too slow", B::Left, B::Left, 501, 0, 0, WM_LBUTTONDOWN},
                      ClickCase{"4 pixels away", B::Left, B::Left, 100, 4, -4, WM_LBUTTONDBLCLK},
                      ClickCase{"5 pixels away", B::Left, B::Left, 0, 5, 0, WM_LBUTTONDOWN},
                      ClickCase{"5 pixels down", B::Left, B::Left, 0, 0, 5, WM_LBUTTONDOWN},
                      ClickCase{"right twice", B::Right, B::Right, 200, 1, 1, WM_RBUTTONDBLCLK},
                      ClickCase{"left then right", B::Left, B::Right, 0, 0, 0, WM_RBUTTONDOWN}),
    [](const auto& param) { return CaseName(param.param.name); });

// A double click uses up both of its presses, so four quick clicks read as down, double, down,
// double. The container gets plain presses however fast they come.
TEST_F(Input, ThirdPressIsOrdinaryAndOnlyCanvasesGetDoubleClicks) {
    const tk::Gadget canvas = Canvas(10, 10, 50, 50);
    const tk::Gadget box = Container(100, 10, 50, 50);
    const tk::Gadget neighbour = Canvas(60, 10, 30, 50);
    for (tk::Gadget g : {canvas, box, neighbour})
        Watch(g);
    driver.moveTo(canvas, 20, 20);
    for (int i = 0; i < 4; ++i)
        driver.click();
    driver.moveTo(box, 20, 20);
    driver.click();
    driver.click();
    // The canvas ends at x = 60 and the neighbour starts there, so the two presses land at window
    // x = 59 and 61. That is close enough to pair by distance, and only the change of window keeps
    // them apart. The press at 49 is itself a plain one, 29 pixels from the earlier clicks.
    driver.moveTo(canvas, 49, 20);  // two presses 2 pixels apart, on two windows
    driver.click();
    driver.moveTo(neighbour, 1, 20);
    driver.click();
    driver.pump();
    const std::vector<UINT> down = {WM_LBUTTONDOWN};
    EXPECT_EQ(CodesOf(tk::GadgetID(canvas), {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK,
                                 WM_LBUTTONDOWN}));
    EXPECT_EQ(CodesOf(tk::GadgetID(box), {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
    EXPECT_EQ(CodesOf(tk::GadgetID(neighbour), {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), down);
    // The canvas reports the double click as its own event kind.
    int doubles = 0;
    // Counts over all gadgets: the two doubles are those of the first canvas's four clicks, so
    // neither the container nor the neighbour may add one.
    for (const auto& e : driver.events())
        doubles += e.type == tk::EventTypeLeftDoubleClick;
    EXPECT_EQ(doubles, 2);
}

// ---- hit testing ----

TEST_F(Input, HiddenAndDisabledWindowsArePassedOver) {
    struct Case {
        const char* name;
        bool hideTop;
        bool disableTop;
        bool disableHolder;
    };
    for (Case c : {Case{"visible", false, false, false}, Case{"hidden", true, false, false},
                   Case{"disabled", false, true, false},
                   Case{"inside a disabled container", false, false, true}}) {
        Log().clear();
        // Both the lower canvas and the container cover the same square, and the top canvas fills
        // the container. One click at (30, 30) therefore has three candidates, and only visibility
        // and enabling decide between them.
        const tk::Gadget below = Canvas(10, 10, 100, 100);
        const tk::Gadget holder = Container(10, 10, 100, 100);
        tk::OpenGadgetList(holder);
        const tk::Gadget top = Canvas(0, 0, 100, 100);
        tk::CloseGadgetList();
        for (tk::Gadget g : {below, holder, top})
            Watch(g);
        tk::HideGadget(top, c.hideTop);
        tk::DisableGadget(top, c.disableTop);
        tk::DisableGadget(holder, c.disableHolder);
        // Goes well past the 500 ms double-click limit, so this round's click cannot pair with the
        // last one and arrives as the WM_LBUTTONDOWN counted below.
        driver.advance(1000);
        driver.moveTo(below, 30, 30);
        driver.click();
        driver.pump();
        // A hidden or disabled top canvas lets the press through to its container. A disabled
        // container takes its whole content out of the search, so the press reaches the canvas
        // below even though the top canvas itself is enabled; in that case neither condition holds
        // and the initial value stands.
        tk::Gadget expected = below;
        if (!c.hideTop && !c.disableTop && !c.disableHolder) expected = top;
        if ((c.hideTop || c.disableTop) && !c.disableHolder) expected = holder;
        for (tk::Gadget g : {below, holder, top}) {
            EXPECT_EQ(CountOf(tk::GadgetID(g), WM_LBUTTONDOWN), g == expected ? 1u : 0u) << c.name;
        }
        // The next round builds its gadgets on the same spot, so these must be gone before its
        // click is routed.
        for (tk::Gadget g : {below, holder, top})
            tk::FreeGadget(g);
    }
}

// ---- coalescing and wheel ----

TEST_F(Input, BackToBackMovesToOneWindowCoalesce) {
    const tk::Gadget a = Canvas(10, 10, 100, 100);
    const tk::Gadget b = Canvas(120, 10, 100, 100);
    Watch(a);
    Watch(b);
    // Four queued moves arrive as one message with the last position, x = 8. On the second canvas
    // 1 and 2 fold into 2, and the press keeps 3 separate. Nothing is pumped until all of it is
    // queued.
    for (int x : {5, 6, 7, 8})
        driver.moveTo(a, x, 9);
    driver.moveTo(b, 1, 1);
    driver.moveTo(b, 2, 2);
    driver.press();  // not a move: ends the run
    driver.moveTo(b, 3, 3);
    driver.release();
    driver.pump();
    const auto movesA = PointsOf(tk::GadgetID(a), WM_MOUSEMOVE);
    ASSERT_EQ(movesA.size(), 1u);
    EXPECT_EQ(movesA[0].x, 8);
    EXPECT_EQ(movesA[0].y, 9);
    const auto movesB = PointsOf(tk::GadgetID(b), WM_MOUSEMOVE);
    ASSERT_EQ(movesB.size(), 2u);
    EXPECT_EQ(movesB[0].x, 2);
    EXPECT_EQ(movesB[1].x, 3);
    EXPECT_EQ(CountOf(tk::GadgetID(a), WM_MOUSELEAVE), 1u);
}

// Written by RecordNotches during dispatch and read by the test after the pump.
int notchesSeen = 0;
// The procedure RecordNotches replaced. It has to be stored before the canvas gets its next
// message, as every message is forwarded to it.
WNDPROC wheelPrevious = nullptr;
// Reads the notch count while the wheel message is being handled, which is when a program's own
// procedure would ask for it, and then passes the message on unchanged.
LRESULT RecordNotches(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MOUSEWHEEL) {
        notchesSeen = static_cast<int>(
            tk::GetGadgetAttribute(tk::GadgetFromWindow(hwnd), tk::Attribute::WheelDelta));
    }
    return CallWindowProcW(wheelPrevious, hwnd, msg, wParam, lParam);
}

TEST_F(Input, WheelDeltasAndNotches) {
    const tk::Gadget canvas = Canvas(10, 10, 100, 100);
    const tk::Gadget under = Canvas(200, 10, 100, 100);
    Watch(canvas);
    wheelPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        tk::GadgetID(canvas), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordNotches)));
    struct Case {
        int delta;
        int notches;
    };
    // Notches are the delta divided by 120 and cut toward zero: 250 gives 2, -250 gives -2, and
    // both 30 and -30 give 0. Rounding down would turn -30 into -1 and -250 into -3.
    for (Case c : {Case{120, 1}, Case{-120, -1}, Case{360, 3}, Case{30, 0}, Case{-30, 0},
                   Case{250, 2}, Case{-250, -2}}) {
        Log().clear();
        driver.clearEvents();
        // A value that no case expects, so a wheel message that never reached RecordNotches cannot
        // pass on the previous round's result.
        notchesSeen = 99;
        driver.moveTo(canvas, 20, 30);
        driver.wheelDelta(c.delta);
        driver.pump();
        const auto wheels = MessagesOf(tk::GadgetID(canvas), {WM_MOUSEWHEEL});
        ASSERT_EQ(wheels.size(), 1u) << c.delta;
        EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), c.delta);
        // The position is relative to the canvas; measured from the window it would be 30.
        EXPECT_EQ(GET_X_LPARAM(wheels[0].lParam), 20);
        EXPECT_EQ(notchesSeen, c.notches) << c.delta;
        ASSERT_FALSE(driver.events().empty());
        EXPECT_EQ(driver.events().back().type, tk::EventTypeMouseWheel);
    }
    driver.wheel(-2);  // notches through the driver
    driver.pump();
    EXPECT_EQ(notchesSeen, -2);
    // The wheel goes to the window under the pointer, not to the focus window.
    tk::SetActiveGadget(canvas);
    Watch(under);
    driver.moveTo(under, 5, 5);
    driver.wheel(1);
    driver.pump();
    EXPECT_EQ(CountOf(tk::GadgetID(under), WM_MOUSEWHEEL), 1u);
}

// What a run of queued wheel turns is delivered as: each WM_MOUSEWHEEL's delta, per canvas.
struct WheelStep {
    // Only Turn uses delta. The other kinds are things that may come between two turns and end a
    // run.
    enum Kind { Turn, OverFirst, OverSecond, Shift } kind;
    int delta = 0;
};
struct WheelFoldCase {
    const char* name;
    std::vector<WheelStep> steps;
    std::vector<int> firstDeltas;  // as the first canvas receives them
    std::vector<int> secondDeltas;
};

class WheelFolding : public CoreTest, public ::testing::WithParamInterface<WheelFoldCase> {};

TEST_P(WheelFolding, BackToBackTurnsBecomeOneMessage) {
    const WheelFoldCase& c = GetParam();
    const tk::Gadget first = Canvas(10, 10, 100, 100);
    const tk::Gadget second = Canvas(200, 10, 100, 100);
    Watch(first);
    Watch(second);
    // Delivers the first move on its own and then clears the log and the events, so the run under
    // test starts with the pointer already in place.
    driver.moveTo(first, 20, 30);
    driver.pump();
    Log().clear();
    driver.clearEvents();
    // Nothing is pumped inside the loop: turns can only fold while they wait in the queue
    // together.
    for (const WheelStep& step : c.steps) {
        switch (step.kind) {
            case WheelStep::Turn:
                driver.wheelDelta(step.delta);
                break;
            case WheelStep::OverFirst:
                // The pointer is already here in the case that uses this step, so it shows that
                // even a move to the same point separates two turns.
                driver.moveTo(first, 20, 30);
                break;
            case WheelStep::OverSecond:
                driver.moveTo(second, 20, 30);
                break;
            case WheelStep::Shift:
                driver.key(VK_SHIFT);
                break;
        }
    }
    driver.pump();
    const auto deltasOf = [](tk::Gadget g) {
        std::vector<int> deltas;
        for (const Logged& m : MessagesOf(tk::GadgetID(g), {WM_MOUSEWHEEL}))
            deltas.push_back(GET_WHEEL_DELTA_WPARAM(m.wParam));
        return deltas;
    };
    EXPECT_EQ(deltasOf(first), c.firstDeltas);
    EXPECT_EQ(deltasOf(second), c.secondDeltas);
    size_t wheelEvents = 0;
    for (const auto& e : driver.events())
        wheelEvents += e.type == tk::EventTypeMouseWheel;
    // Each delivered message must give one event, so folded turns also reach the program as a
    // single event.
    EXPECT_EQ(wheelEvents, c.firstDeltas.size() + c.secondDeltas.size());
}

std::vector<WheelStep> Turns(int count, int each) {
    return std::vector<WheelStep>(static_cast<size_t>(count), WheelStep{WheelStep::Turn, each});
}

constexpr WheelStep Turn(int delta) {
    return {WheelStep::Turn, delta};
}

// Turns fold only when they are adjacent, over the same canvas and in the same direction. The sum
// must also fit the signed 16-bit delta in wParam: 273 notches make 32760, a 274th would make
// 32880 and pass the limit of 32767, so 300 notches arrive as 273 and 27.
INSTANTIATE_TEST_SUITE_P(
    Cases, WheelFolding,
    ::testing::Values(
        WheelFoldCase{"a flick of forty notches", Turns(40, -WHEEL_DELTA), {-40 * WHEEL_DELTA}, {}},
        WheelFoldCase{"fine deltas add up", Turns(5, 30), {150}, {}},
        WheelFoldCase{
            "a turn the other way stays apart", {Turn(-40), Turn(-40), Turn(120)}, {-80, 120}, {}},
        WheelFoldCase{"another window stays apart",
                      {Turn(120), {WheelStep::OverSecond}, Turn(120), Turn(120)},
                      {120},
                      {240}},
        WheelFoldCase{"a move between stays apart",
                      {Turn(120), {WheelStep::OverFirst}, Turn(120)},
                      {120, 120},
                      {}},
        WheelFoldCase{"a key between stays apart",
                      {Turn(120), {WheelStep::Shift}, Turn(120)},
                      {120, 120},
                      {}},
        WheelFoldCase{"the sum stays inside a word",
                      Turns(300, WHEEL_DELTA),
                      {273 * WHEEL_DELTA, 27 * WHEEL_DELTA},
                      {}}),
    [](const auto& param) { return CaseName(param.param.name); });

// ---- focus and keys ----

TEST_F(Input, PressMovesTheFocusBeforeThePressArrives) {
    const tk::Gadget first = Canvas(10, 10, 50, 50, tk::CanvasKeyboard);
    const tk::Gadget second = Canvas(100, 10, 50, 50, tk::CanvasKeyboard);
    const tk::Gadget plain = Canvas(200, 10, 50, 50);
    for (tk::Gadget g : {first, second, plain})
        Watch(g);
    HWND a = tk::GadgetID(first);
    HWND b = tk::GadgetID(second);

    driver.moveTo(first, 5, 5);
    // The right button is used here to show that it takes the focus just as the left one does
    // below.
    driver.click(tk::testing::Button::Right);
    driver.pump();
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(tk::GetActiveGadget(), first);
    driver.moveTo(second, 5, 5);
    driver.click();
    driver.pump();
    EXPECT_EQ(GetFocus(), b);
    const auto killed = MessagesOf(a, {WM_KILLFOCUS});
    ASSERT_EQ(killed.size(), 1u);
    // WM_KILLFOCUS names the window that gains the focus and WM_SETFOCUS the one that loses it, so
    // the two messages must point at each other.
    EXPECT_EQ(reinterpret_cast<HWND>(killed[0].wParam), b);
    EXPECT_EQ(CodesOf(b, {WM_SETFOCUS, WM_LBUTTONDOWN}),
              (std::vector<UINT>{WM_SETFOCUS, WM_LBUTTONDOWN}));
    const auto set = MessagesOf(b, {WM_SETFOCUS});
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HWND>(set[0].wParam), a);
    // The kill comes before the set.
    size_t killAt = 0, setAt = 0;
    // Order across two windows shows only in the shared log, hence the scan by index. The size
    // checks above make sure that both messages exist, so neither index is left at its initial 0.
    for (size_t i = 0; i < Log().size(); ++i) {
        if (Log()[i].msg == WM_KILLFOCUS && Log()[i].window == a) killAt = i;
        if (Log()[i].msg == WM_SETFOCUS && Log()[i].window == b) setAt = i;
    }
    EXPECT_LT(killAt, setAt);

    driver.moveTo(plain, 5, 5);  // a canvas without the keyboard flag leaves the focus alone
    driver.click();
    driver.pump();
    EXPECT_EQ(GetFocus(), b);

    // The second press of a double click is not a press that takes the focus.
    driver.advance(1000);
    driver.moveTo(first, 5, 5);
    driver.click();
    driver.pump();
    EXPECT_EQ(GetFocus(), a);
    // Takes the focus away between the two clicks. If the second one counted as an ordinary press,
    // it would bring the focus back to the first canvas.
    tk::SetActiveGadget(second);
    driver.click();
    driver.pump();
    EXPECT_EQ(CountOf(a, WM_LBUTTONDBLCLK), 1u);
    EXPECT_EQ(GetFocus(), b);

    driver.key(VK_RETURN);
    driver.pump();
    // The pointer is still over the first canvas, so this also shows that keys follow the focus
    // and not the pointer.
    const auto keys = MessagesOf(b, {WM_KEYDOWN, WM_KEYUP});
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].msg, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_RETURN));
    EXPECT_EQ(keys[1].msg, static_cast<UINT>(WM_KEYUP));
    EXPECT_TRUE(MessagesOf(tk::GadgetID(plain), {WM_KEYDOWN}).empty());
}

TEST_F(Input, FocusLeavesDestroyedHiddenAndDisabledWindows) {
    struct Case {
        const char* name;
        // Removes the canvas from use, either directly or through its container. The lambdas
        // capture nothing, so they convert to this plain function pointer.
        void (*takeAway)(tk::Gadget holder, tk::Gadget canvas);
    };
    const Case cases[] = {
        {"canvas freed", [](tk::Gadget, tk::Gadget c) { tk::FreeGadget(c); }},
        {"container freed", [](tk::Gadget h, tk::Gadget) { tk::FreeGadget(h); }},
        {"canvas hidden", [](tk::Gadget, tk::Gadget c) { tk::HideGadget(c, true); }},
        {"container hidden", [](tk::Gadget h, tk::Gadget) { tk::HideGadget(h, true); }},
        {"container disabled", [](tk::Gadget h, tk::Gadget) { tk::DisableGadget(h, true); }},
    };
    for (const Case& c : cases) {
        Log().clear();
        const tk::Gadget holder = Container(0, 0, 100, 100);
        tk::OpenGadgetList(holder);
        const tk::Gadget canvas = Canvas(0, 0, 50, 50, tk::CanvasKeyboard);
        tk::CloseGadgetList();
        Watch(canvas);
        // Taken before the canvas may be freed, because the log is searched by handle afterwards.
        HWND h = tk::GadgetID(canvas);
        tk::SetActiveGadget(canvas);
        ASSERT_EQ(GetFocus(), h);
        c.takeAway(holder, canvas);
        // The focus goes to no window at all; it is not handed to the container or to the main
        // window.
        EXPECT_EQ(GetFocus(), nullptr) << c.name;
        const auto codes = CodesOf(h, {WM_KILLFOCUS, WM_DESTROY});
        ASSERT_FALSE(codes.empty()) << c.name;
        EXPECT_EQ(codes[0], static_cast<UINT>(WM_KILLFOCUS)) << c.name;  // before WM_DESTROY
        ASSERT_EQ(CountOf(h, WM_KILLFOCUS), 1u) << c.name;
        // A zero wParam tells the canvas that no window receives the focus in its place.
        EXPECT_EQ(MessagesOf(h, {WM_KILLFOCUS})[0].wParam, 0u) << c.name;
        tk::FreeGadget(holder);
    }
    // Hidden and disabled windows cannot take the focus.
    const tk::Gadget hidden = Canvas(0, 0, 10, 10, tk::CanvasKeyboard);
    tk::HideGadget(hidden, true);
    tk::SetActiveGadget(hidden);
    EXPECT_EQ(GetFocus(), nullptr);
}

// ---- the input and the event a procedure sees ----

struct Seen {
    UINT msg;
    // Cursor position, button and key state as queried from inside the procedure, not taken from
    // the message's parameters.
    POINT cursor;
    bool left;
    bool shift;
    intptr_t eventType;
    tk::Gadget eventGadget;
};
// Shared by both Observe instances and kept for the life of the process, so a test has to clear it
// before it starts counting.
std::vector<Seen>& SeenLog() {
    static std::vector<Seen> seen;
    return seen;
}
// One slot per watched canvas. A window procedure has no parameter for extra data, so the template
// index tells each Observe instance which procedure it replaced.
WNDPROC observedPrevious[2] = {nullptr, nullptr};
template <int Index>
LRESULT Observe(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The range holds moves and the left and right button messages. Wheel, leave and key messages
    // fall outside it, which is why the exact log sizes in the test do not count them.
    if (msg >= WM_MOUSEMOVE && msg <= WM_RBUTTONDBLCLK) {
        POINT p{};
        GetCursorPos(&p);
        // The left button counts as down if any bit of its state is set, while Shift is judged by
        // the high bit alone. The check that the release sees the button up thus needs the whole
        // value to be zero.
        SeenLog().push_back({msg, p, GetAsyncKeyState(VK_LBUTTON) != 0,
                             (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0, tk::EventType(),
                             tk::EventGadget()});
    }
    return CallWindowProcW(observedPrevious[Index], hwnd, msg, wParam, lParam);
}

TEST_F(Input, ProceduresSeeTheirInputAndTheEventReturnedLast) {
    const tk::Gadget a = Canvas(10, 10, 100, 100);
    const tk::Gadget b = Canvas(150, 10, 100, 100);
    SeenLog().clear();
    observedPrevious[0] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(tk::GadgetID(a), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Observe<0>)));
    observedPrevious[1] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(tk::GadgetID(b), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Observe<1>)));

    // Queued all at once, dispatched later: each message must see its own input.
    driver.moveTo(a, 5, 6);
    // The driver's pointer moves on as soon as input is queued, so each position is saved now to
    // compare with what the procedure sees at dispatch.
    const POINT first{driver.pointerX(), driver.pointerY()};
    // Pressed after the move and before the button, so the move must see Shift up and the press
    // must see it down, although all of it is queued before anything is dispatched.
    driver.keyDown(VK_SHIFT);
    driver.press();
    driver.moveTo(b, 7, 8);
    const POINT second{driver.pointerX(), driver.pointerY()};
    driver.release();
    driver.keyUp(VK_SHIFT);
    driver.pump();

    ASSERT_EQ(SeenLog().size(), 4u);  // move, press, move (captured), release; all on a
    const Seen& move = SeenLog()[0];
    const Seen& press = SeenLog()[1];
    const Seen& drag = SeenLog()[2];
    EXPECT_EQ(press.msg, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(move.cursor.x, first.x);
    EXPECT_FALSE(move.left);
    EXPECT_FALSE(move.shift);
    EXPECT_EQ(press.cursor.x, first.x);
    EXPECT_EQ(press.cursor.y, first.y);
    EXPECT_TRUE(press.left);
    EXPECT_TRUE(press.shift);
    EXPECT_EQ(drag.cursor.x, second.x);
    EXPECT_TRUE(drag.left);
    // The event the loop returned last: the press sees the move's event, the drag the press's.
    EXPECT_EQ(press.eventType, tk::EventTypeMouseMove);
    EXPECT_EQ(press.eventGadget, a);
    EXPECT_EQ(drag.eventType, tk::EventTypeLeftButtonDown);
    // The pattern holds to the end: the release sees the event of the captured move before it.
    EXPECT_EQ(SeenLog()[3].eventType, tk::EventTypeMouseMove);
    EXPECT_FALSE(SeenLog()[3].left);  // the release itself: the button is up

    // The release ended the capture outside a, so a reported that the pointer left; the next
    // move on b sees that as the current event.
    SeenLog().clear();
    driver.moveTo(b, 9, 9);
    driver.pump();
    ASSERT_EQ(SeenLog().size(), 1u);
    EXPECT_EQ(SeenLog()[0].eventType, tk::EventTypeMouseLeave);
    EXPECT_EQ(SeenLog()[0].eventGadget, a);
    // After the pump the move on b has itself become the last returned event, so the gadget has
    // changed from the a seen inside the procedure.
    EXPECT_EQ(tk::EventGadget(), b);
    EXPECT_EQ(tk::EventWindow(), window);

    // Outside input dispatch: the latest known state.
    POINT now{};
    ASSERT_TRUE(GetCursorPos(&now));
    EXPECT_EQ(now.x, driver.pointerX());
    // No pump follows: a query made outside dispatch must already see the key that is still in the
    // queue.
    driver.keyDown(VK_CONTROL);
    EXPECT_NE(GetAsyncKeyState(VK_CONTROL), 0);
}

TEST_F(Input, CursorFollowsTheWindowUnderThePointer) {
    const tk::Gadget hand = Canvas(10, 10, 50, 50);
    const tk::Gadget plain = Canvas(100, 10, 50, 50);
    tk::SetGadgetAttribute(hand, tk::Attribute::Cursor, tk::CursorHand);
    EXPECT_EQ(driver.cursorOf(hand), tk::CursorHand);
    driver.moveTo(hand, 5, 5);
    driver.pump();
    EXPECT_EQ(driver.shownCursor(), tk::CursorHand);
    driver.moveTo(plain, 5, 5);
    driver.pump();
    EXPECT_EQ(driver.shownCursor(), tk::CursorArrow);
    tk::SetGadgetAttribute(plain, tk::Attribute::Cursor, tk::CursorLeftRight);
    // A new cursor for the window under the pointer shows at once, without another move or a pump.
    EXPECT_EQ(driver.shownCursor(), tk::CursorLeftRight);
}

// The busy cursor a program sets for a long piece of work shows over every window, whatever
// cursor each asks for meanwhile, until the program takes it back.
TEST_F(Input, AnOverrideCursorShowsOverEveryWindowUntilTakenBack) {
    const tk::Gadget hand = Canvas(10, 10, 50, 50);
    const tk::Gadget plain = Canvas(100, 10, 50, 50);
    tk::SetGadgetAttribute(hand, tk::Attribute::Cursor, tk::CursorHand);
    driver.moveTo(hand, 5, 5);
    driver.pump();
    tk::SetOverrideCursor(tk::CursorBusy);
    EXPECT_EQ(driver.shownCursor(), tk::CursorBusy);
    driver.moveTo(plain, 5, 5);
    driver.pump();
    // While the override is in force this is remembered but not shown.
    tk::SetGadgetAttribute(plain, tk::Attribute::Cursor, tk::CursorLeftRight);
    EXPECT_EQ(driver.shownCursor(), tk::CursorBusy);
    tk::SetOverrideCursor(-1);
    // Taking the override back reveals the cursor that the window under the pointer asked for in
    // the meantime, not the hand that was showing when the override began.
    EXPECT_EQ(driver.shownCursor(), tk::CursorLeftRight);
}

}  // namespace
}  // namespace core_test
