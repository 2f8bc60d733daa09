// The SDL backend on a real X display: windows of the asked size, what they show on the screen,
// real pointer, wheel, key and text input, waking from other threads, real-time delays, and the
// window manager's resize and close.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "sdl_support.h"
#include "tests/support/x_window_manager.h"
#include "toolkit/app.h"
#include "toolkit/backends/sdl/backend_sdl.h"
#include "toolkit/core/clipboard.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"
#include "toolkit/painter.h"
#include "toolkit/scale.h"
#include "toolkit/thread.h"

namespace sdl_test {
namespace {

using core_test::CodesOf;
using core_test::Logged;
using core_test::MessagesOf;
using core_test::Watch;

// Drives the SDL backend from outside, mostly with xdotool commands, and checks what the X server,
// the screen and the toolkit's windows report. Input from another process arrives some time later,
// so a test sends it and then pumps until a condition holds, before it reads details. The input
// tests replace the canvas's window procedure with a recorder that fills one shared list, and the
// waking tests replace it with one that turns a posted message into an application event. Both
// pass messages on to the earlier procedure, so the canvas keeps behaving as usual.
constexpr tk::Colour Red = tk::Rgba(255, 0, 0, 255);

// Gives the window id in decimal, ready to be put into an xdotool command line.
std::string Id(unsigned long xWindow) {
    return std::to_string(xWindow);
}

// Restores an environment variable when it goes.
class SavedVariable {
  public:
    explicit SavedVariable(const char* name) : name_(name) {
        const char* value = std::getenv(name);
        // A variable that is set but empty must come back as empty, not as unset, so its presence
        // is kept apart from its value.
        had_ = value != nullptr;
        // The text is copied because the pointer from getenv may no longer hold the old value once
        // setenv has run.
        if (had_) value_ = value;
    }
    ~SavedVariable() {
        if (had_) {
            setenv(name_, value_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, perhaps after someone else had changed it.
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

  private:
    // The name is not copied, so the caller's string must outlive this object; the uses here pass
    // literals.
    const char* name_;
    bool had_ = false;
    std::string value_;
};

struct NoDisplayCase {
    const char* name;
    const char* display;  // null: unset
    const char* named;    // what the reason names
};

// Has no set-up of its own, because the test calls Init and Shutdown itself.
class WithoutDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(WithoutDisplay, InitFailsWithOneClearLineAndWorksOnceThereIsOne) {
    const NoDisplayCase& c = GetParam();
    std::string error;
    {
        // Both variables are saved before either is changed and come back at the end of this
        // block, so that the second Init below finds the real display again.
        SavedVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY");
        if (c.display) {
            setenv("DISPLAY", c.display, 1);
        } else {
            unsetenv("DISPLAY");
        }
        // With this variable left in place, SDL could find a Wayland display although DISPLAY is
        // of no use.
        unsetenv("WAYLAND_DISPLAY");
        EXPECT_FALSE(tk::Init(tk::BackendKind::Sdl, &error));
        EXPECT_FALSE(tk::IsRunning());
        // Searching backwards from position 0 can match at the very start alone, so this is a test
        // for the prefix.
        EXPECT_EQ(error.rfind("no display: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // The failed attempt must leave nothing behind that keeps a later Init in the same process
    // from succeeding.
    ASSERT_TRUE(tk::Init(tk::BackendKind::Sdl, &error)) << error;
    EXPECT_EQ(tk::CurrentBackend(), tk::BackendKind::Sdl);
    tk::Shutdown();
}

// With DISPLAY unset the reason has to name the variable; with a display that does not answer it
// has to name that display, ":987".
INSTANTIATE_TEST_SUITE_P(Cases, WithoutDisplay,
                         ::testing::Values(NoDisplayCase{"unset", nullptr, "DISPLAY"},
                                           NoDisplayCase{"no_server", ":987", ":987"}),
                         [](const auto& param) { return std::string(param.param.name); });

using SdlWindow = SdlTest;

TEST_F(SdlWindow, HasTheClientSizeAndPlaceAskedForAndFollowsResizes) {
    // The size is read from two sides: SDL's own record here, and the X server's through
    // WindowInfo below.
    SDL_Window* shown = SDL_GetWindowFromID(tk::detail::SdlWindowId(tk::WindowID(window)));
    ASSERT_NE(shown, nullptr);
    int width = 0, height = 0;
    SDL_GetWindowSize(shown, &width, &height);
    EXPECT_EQ(width, WindowWidth);
    EXPECT_EQ(height, WindowHeight);
    EXPECT_EQ(WindowInfo(xWindow, "Width"), WindowWidth);
    EXPECT_EQ(WindowInfo(xWindow, "Height"), WindowHeight);
    EXPECT_EQ(WindowInfo(xWindow, "Absolute upper-left X"), WindowLeft);
    EXPECT_EQ(WindowInfo(xWindow, "Absolute upper-left Y"), WindowTop);

    tk::ResizeWindow(window, 150, 120, 360, 200);
    // The X server applies the request in its own time, so the new width is waited for before the
    // other values are read.
    EXPECT_TRUE(PumpUntil([this] { return WindowInfo(xWindow, "Width") == 360; }));
    EXPECT_EQ(WindowInfo(xWindow, "Height"), 200);
    EXPECT_EQ(WindowInfo(xWindow, "Absolute upper-left X"), 150);
    EXPECT_EQ(WindowInfo(xWindow, "Absolute upper-left Y"), 120);
}

TEST_F(SdlWindow, ShowsWhatTheCanvasDrewAtItsPlaceOnTheScreen) {
    {
        tk::Painter p(tk::CanvasOutput(canvas));
        p.box(0, 0, p.outputWidth(), p.outputHeight(), Red);
    }
    const int left = WindowLeft + CanvasLeft;
    const int top = WindowTop + CanvasTop;
    tk::Surface screen;
    // The last screenshot stays in screen, so the checks below look at the same picture that met
    // the condition. The bounds are tested before the pixel is read.
    EXPECT_TRUE(PumpUntil([&] {
        screen = Screenshot();
        return screen.contains(left, top) && screen.at(left, top) == Red;
    }));
    ASSERT_TRUE(screen.contains(left + 199, top + 149));
    // The canvas is 200 by 150, so offsets 199 and 149 are its last column and row, and offset 200
    // already belongs to the window.
    EXPECT_EQ(screen.at(left + 199, top + 149), Red) << "the canvas's far corner";
    const tk::Colour face = tk::WithAlpha(GetSysColor(COLOR_BTNFACE), 0xFF);
    EXPECT_EQ(screen.at(left - 1, top), face) << "the window around the canvas";
    EXPECT_EQ(screen.at(left + 200, top + 149), face);
    EXPECT_NE(screen.at(WindowLeft - 1, WindowTop), face) << "the desktop beside the window";
}

// KIV_SCALE=2: the window opens at twice its logical size, shows the canvas on twice the pixels,
// and a real pointer on a device pixel reaches the logical pixel whose block holds it.
class SdlAtScaleTwo : public SdlTest {
  protected:
    // KIV_SCALE is set just while the base fixture starts up and is restored when this method
    // returns. The scale must have been taken over by then, as the test sees it still at 2.
    void SetUp() override {
        SavedVariable saved("KIV_SCALE");
        setenv("KIV_SCALE", "2", 1);
        SdlTest::SetUp();
    }
};

TEST_F(SdlAtScaleTwo, OpensAtTwiceTheSizeAndMapsThePointerToLogicalPixels) {
    EXPECT_EQ(tk::DefaultScale(), 2.0);
    EXPECT_EQ(tk::GetScale(window), 2.0);
    EXPECT_EQ(tk::WindowWidth(window), WindowWidth);
    EXPECT_EQ(WindowInfo(xWindow, "Width"), 2 * WindowWidth);
    EXPECT_EQ(WindowInfo(xWindow, "Height"), 2 * WindowHeight);
    {
        tk::Painter p(tk::CanvasOutput(canvas));
        p.box(0, 0, p.outputWidth(), p.outputHeight(), Red);
    }
    // Only the canvas's offset inside the window is doubled; the window's place on the screen is
    // not scaled.
    const int left = WindowLeft + 2 * CanvasLeft, top = WindowTop + 2 * CanvasTop;
    tk::Surface screen;
    EXPECT_TRUE(PumpUntil([&] {
        screen = Screenshot();
        return screen.contains(left, top) && screen.at(left, top) == Red;
    }));
    // Testing offset 400 covers 399 as well, so both reads below stay within the screenshot.
    ASSERT_TRUE(screen.contains(left + 400, top + 299));
    // 200 * 2 = 400 columns and 150 * 2 = 300 rows, so the last device pixel is at offsets 399 and
    // 299.
    EXPECT_EQ(screen.at(left + 399, top + 299), Red) << "the canvas's far corner";
    const tk::Colour face = tk::WithAlpha(GetSysColor(COLOR_BTNFACE), 0xFF);
    EXPECT_EQ(screen.at(left + 400, top + 299), face);
    EXPECT_EQ(screen.at(left - 1, top), face);

    Watch(canvasWindow);
    // Device columns 50 and 51 are the two halves of logical column 25, and device row 21 is the
    // lower half of logical row 10.
    for (const int device : {50, 51}) {
        core_test::Log().clear();
        ASSERT_TRUE(Shell("xdotool mousemove --window " + Id(xWindow) + " " +
                          std::to_string(2 * CanvasLeft + device) + " " +
                          std::to_string(2 * CanvasTop + 21)));
        ASSERT_TRUE(PumpUntil([] { return !core_test::Log().empty(); }));
        const std::vector<Logged> moves = MessagesOf(canvasWindow, {WM_MOUSEMOVE});
        ASSERT_FALSE(moves.empty()) << device;
        // The last move is the one to check, since the pointer may report places on its way.
        EXPECT_EQ(GET_X_LPARAM(moves.back().lParam), 25) << device;
        EXPECT_EQ(GET_Y_LPARAM(moves.back().lParam), 10) << device;
    }
}

// Records the pointer and the buttons and keys held, as the toolkit tells them while a message
// is handled.
struct Observed {
    UINT msg;
    // Filled from lParam whatever the message is, so it is a position for mouse button and move
    // messages but has no such meaning for key messages.
    POINT client;
    POINT screen;
    // The state as it was while this message was being handled, not as it is when the test reads
    // the record.
    bool left, shift;
    WPARAM wParam;
};
// A window procedure has no room for a test's own data, so the records are kept here and SetUp
// empties them for each input test.
std::vector<Observed> seen;
// The single procedure Recorder passes messages on to, whichever window they came for.
WNDPROC recorderPrevious = nullptr;
LRESULT Recorder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT screen{};
    GetCursorPos(&screen);
    // GetAsyncKeyState sets the top bit of a signed 16-bit value while a key is down, which makes
    // the value negative. The state is read before the message is passed on, so handling it cannot
    // change the record.
    seen.push_back({msg,
                    {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                    screen,
                    GetAsyncKeyState(VK_LBUTTON) < 0,
                    GetAsyncKeyState(VK_SHIFT) < 0,
                    wParam});
    // Without this the canvas would no longer react to its messages, for example by taking the
    // focus on a press, which the key tests need.
    return CallWindowProcW(recorderPrevious, hwnd, msg, wParam, lParam);
}

class SdlInput : public SdlTest {
  protected:
    // The base comes first because it makes canvasWindow. Old records are then dropped before the
    // recorder goes in, so a test starts from an empty list.
    void SetUp() override {
        SdlTest::SetUp();
        seen.clear();
        // SetWindowLongPtrW returns the procedure it replaces, which Recorder needs for every
        // message from now on.
        recorderPrevious = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(canvasWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Recorder)));
    }
    // Returns copies in order of arrival, so a result stays valid while further pumping makes the
    // shared list grow.
    std::vector<Observed> Only(UINT msg) const {
        std::vector<Observed> out;
        for (const Observed& s : seen)
            if (s.msg == msg) out.push_back(s);
        return out;
    }
    size_t Count(UINT msg) const { return Only(msg).size(); }
};

struct ButtonCase {
    const char* name;
    // The X number of the button: 1 is left and 3 is right.
    int xButton;
    UINT down;
    UINT up;
};

class Buttons : public SdlInput, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(Buttons, AClickReachesTheCanvasWhereItHappened) {
    const ButtonCase& c = GetParam();
    MoveToCanvas(50, 60);
    ASSERT_TRUE(Shell("xdotool click " + std::to_string(c.xButton)));
    // The release comes after the press, so once it is there the press has been recorded too.
    ASSERT_TRUE(PumpUntil([&] { return Count(c.up) == 1; }));
    const auto downs = Only(c.down);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].client.x, 50);
    EXPECT_EQ(downs[0].client.y, 60);
    EXPECT_EQ(downs[0].screen.x, WindowLeft + CanvasLeft + 50);
    EXPECT_EQ(downs[0].screen.y, WindowTop + CanvasTop + 60);
    // The whole click may be over before its press is handled, so the button state has to follow
    // the messages and not the mouse itself. For the right button, the left one must read as up in
    // both messages.
    EXPECT_EQ(downs[0].left, c.down == WM_LBUTTONDOWN) << "held as of the press";
    EXPECT_FALSE(Only(c.up)[0].left) << "released as of the release";
}

INSTANTIATE_TEST_SUITE_P(Cases, Buttons,
                         ::testing::Values(ButtonCase{"left", 1, WM_LBUTTONDOWN, WM_LBUTTONUP},
                                           ButtonCase{"right", 3, WM_RBUTTONDOWN, WM_RBUTTONUP}),
                         [](const auto& param) { return core_test::CaseName(param.param.name); });

TEST_F(SdlInput, ADragIsReportedToThePressedWindowWithTheButtonHeld) {
    MoveToCanvas(10, 10);
    ASSERT_TRUE(
        Shell("xdotool mousedown 1 mousemove_relative 30 0 mousemove_relative 200 0 "
              "mouseup 1"));
    // The pointer goes from 10 to 40 and then to 240, past the canvas's 200 columns, yet the
    // release must still arrive here.
    ASSERT_TRUE(PumpUntil([&] { return Count(WM_LBUTTONUP) == 1; }));
    const auto moves = Only(WM_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    // How many moves arrive is left open, and the list also holds the one to the starting point,
    // so the last one is checked.
    EXPECT_TRUE(moves.back().left);
    EXPECT_NE(moves.back().wParam & MK_LBUTTON, 0u);
    EXPECT_EQ(Only(WM_LBUTTONUP)[0].client.x, 10 + 230) << "outside the canvas, still its";
}

// Out of the window a drag is still the pressed window's, whether or not the window has the
// keyboard focus (it has none after a message box when no window manager gives it back): the
// moves out there and the release reach it, and the button is up afterwards.
class DragOutside : public SdlInput, public ::testing::WithParamInterface<bool> {};

TEST_P(DragOutside, MovesAndTheReleaseReachThePressedWindow) {
    const bool focused = GetParam();
    if (!focused) {
        // Gives the focus to the root window, whose id is the fourth word of the matching xwininfo
        // line, and so takes it from the test window.
        ASSERT_TRUE(Shell("xdotool windowfocus $(xwininfo -root | awk '/Window id:/ {print $4}')"));
    }
    MoveToCanvas(10, 10);
    ASSERT_TRUE(Shell("xdotool mousedown 1"));
    // Waiting here makes sure that the press has been handled before the pointer leaves the
    // window.
    ASSERT_TRUE(PumpUntil([&] { return Count(WM_LBUTTONDOWN) == 1; }));
    ASSERT_TRUE(Shell("xdotool mousemove_relative 30 0 mousemove_relative 400 0"));
    const int outside = 10 + 430;  // beyond the window's right edge
    // An expectation and not an assertion: the test must go on to the mouseup, or the X server
    // would be left with the button held.
    EXPECT_TRUE(PumpUntil([&] {
        const auto moves = Only(WM_MOUSEMOVE);
        return !moves.empty() && moves.back().client.x == outside && moves.back().left;
    })) << "the move out there";
    ASSERT_TRUE(Shell("xdotool mouseup 1"));
    ASSERT_TRUE(PumpUntil([&] { return Count(WM_LBUTTONUP) == 1; }));
    const auto ups = Only(WM_LBUTTONUP);
    EXPECT_EQ(ups[0].client.x, outside);
    EXPECT_FALSE(ups[0].left);
    // The top bit says whether the key is down now; the other bits are of no interest here.
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0) << "the button is up afterwards";
}

INSTANTIATE_TEST_SUITE_P(Focus, DragOutside, ::testing::Values(true, false),
                         [](const auto& param) { return param.param ? "focused" : "unfocused"; });

// The second press arrives as WM_LBUTTONDBLCLK in place of a WM_LBUTTONDOWN, while both releases
// stay ordinary. Two clicks therefore give one down, one double click and two ups.
TEST_F(SdlInput, ASecondQuickClickIsADoubleClick) {
    MoveToCanvas(40, 40);
    ASSERT_TRUE(Shell("xdotool click --repeat 2 --delay 40 1"));
    ASSERT_TRUE(PumpUntil([&] { return Count(WM_LBUTTONUP) == 2; }));
    EXPECT_EQ(Count(WM_LBUTTONDOWN), 1u);
    EXPECT_EQ(Count(WM_LBUTTONDBLCLK), 1u);
}

struct WheelCase {
    const char* name;
    // X reports the wheel as buttons: 4 for a notch away from the user, 5 for one towards the
    // user.
    int xButton;
    int delta;
};

class WheelNotches : public SdlInput, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelNotches, AWheelNotchIsOneWheelDelta) {
    MoveToCanvas(30, 30);
    ASSERT_TRUE(Shell("xdotool click " + std::to_string(GetParam().xButton)));
    ASSERT_TRUE(PumpUntil([&] { return Count(WM_MOUSEWHEEL) == 1; }));
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Only(WM_MOUSEWHEEL)[0].wParam), GetParam().delta);
}

INSTANTIATE_TEST_SUITE_P(Cases, WheelNotches,
                         ::testing::Values(WheelCase{"away", 4, WHEEL_DELTA},
                                           WheelCase{"towards", 5, -WHEEL_DELTA}),
                         [](const auto& param) { return core_test::CaseName(param.param.name); });

struct PreciseWheelCase {
    const char* name;
    float notches;
    // When set, SDL says that the sign has been turned round, so the expected delta is the
    // opposite of the notches.
    bool flipped;
    int delta;
};

class PreciseWheel : public SdlInput, public ::testing::WithParamInterface<PreciseWheelCase> {};

// Touchpads and smooth wheels report fractions of a notch; SDL hands them over as such.
TEST_P(PreciseWheel, FractionsOfANotchGiveSmallerDeltas) {
    const PreciseWheelCase& c = GetParam();
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = tk::detail::SdlWindowId(tk::WindowID(window));
    // The cast drops the fraction: 0.5 and -0.25 both become 0 here, and the movement is then
    // found in preciseY alone.
    event.wheel.y = static_cast<Sint32>(c.notches);
    event.wheel.preciseY = c.notches;
    event.wheel.direction = c.flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    // SDL gives the pointer relative to the window, so the canvas's offset is added to reach a
    // point inside it.
    event.wheel.mouseX = CanvasLeft + 30;
    event.wheel.mouseY = CanvasTop + 30;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on failure.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    ASSERT_TRUE(PumpUntil([&] { return Count(WM_MOUSEWHEEL) == 1; }));
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Only(WM_MOUSEWHEEL)[0].wParam), c.delta);
}

// With a WHEEL_DELTA of 120 the expected deltas are 60, -30, 240 and -120.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreciseWheel,
    ::testing::Values(PreciseWheelCase{"half a notch", 0.5f, false, WHEEL_DELTA / 2},
                      PreciseWheelCase{"a quarter towards", -0.25f, false, -WHEEL_DELTA / 4},
                      PreciseWheelCase{"two notches", 2.0f, false, 2 * WHEEL_DELTA},
                      PreciseWheelCase{"flipped", 1.0f, true, -WHEEL_DELTA}),
    [](const auto& param) { return core_test::CaseName(param.param.name); });

TEST_F(SdlInput, KeysReachTheFocusWindowWithTheirCodes) {
    // The X key name for xdotool stands on the left, the expected code on the right. Left Shift,
    // Control and Alt must give the general codes, and the keypad's Enter the same code as Return.
    // Alt is also expected as an ordinary WM_KEYDOWN, since no other kind of key-down message is
    // collected.
    const std::vector<std::pair<const char*, int>> keys = {
        {"Return", VK_RETURN},
        {"Escape", VK_ESCAPE},
        {"BackSpace", VK_BACK},
        {"Tab", VK_TAB},
        {"Delete", VK_DELETE},
        {"Home", VK_HOME},
        {"End", VK_END},
        {"Left", VK_LEFT},
        {"Up", VK_UP},
        {"Right", VK_RIGHT},
        {"Down", VK_DOWN},
        {"Prior", VK_PRIOR},
        {"Next", VK_NEXT},
        {"space", VK_SPACE},
        {"a", 'A'},
        {"z", 'Z'},
        {"0", '0'},
        {"9", '9'},
        {"Shift_L", VK_SHIFT},
        {"Control_L", VK_CONTROL},
        {"KP_Enter", VK_RETURN},
        {"Alt_L", VK_MENU},
        {"F1", VK_F1},
        {"F2", VK_F2},
        {"F12", VK_F12},
        {"Insert", VK_INSERT},
        {"KP_Divide", VK_DIVIDE},
        {"KP_Add", VK_ADD},
    };
    MoveToCanvas(20, 20);
    ASSERT_TRUE(Shell("xdotool click 1"));  // a keyboard canvas takes the focus when pressed
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == canvasWindow; }));
    // All keys go into one command, which fixes their order for the comparison at the end.
    std::string command = "xdotool key --delay 5";
    std::vector<WPARAM> expected;
    for (const auto& [name, vk] : keys) {
        command += std::string(" ") + name;
        expected.push_back(static_cast<WPARAM>(vk));
    }
    ASSERT_TRUE(Shell(command));
    ASSERT_TRUE(PumpUntil([&] { return Count(WM_KEYUP) == keys.size(); }));
    std::vector<WPARAM> downs, ups;
    for (const Observed& s : Only(WM_KEYDOWN))
        downs.push_back(s.wParam);
    for (const Observed& s : Only(WM_KEYUP))
        ups.push_back(s.wParam);
    // Comparing whole lists catches a wrong order, a missing key and a repeated one, not just a
    // wrong code.
    EXPECT_EQ(downs, expected);
    EXPECT_EQ(ups, expected);
}

TEST_F(SdlInput, HeldKeysAreThoseAsOfTheKeyBeingHandled) {
    MoveToCanvas(20, 20);
    ASSERT_TRUE(Shell("xdotool click 1"));
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == canvasWindow; }));
    // This makes three keys: Shift, A while it is held, and B after its release. All of them may
    // be over before the first is handled, so A must still see Shift down and B must see it up.
    ASSERT_TRUE(Shell("xdotool key --delay 5 shift+a b"));
    ASSERT_TRUE(PumpUntil([&] { return Count(WM_KEYUP) == 3; }));
    std::vector<std::pair<WPARAM, bool>> downs;
    for (const Observed& s : Only(WM_KEYDOWN))
        downs.emplace_back(s.wParam, s.shift);
    EXPECT_EQ(downs,
              (std::vector<std::pair<WPARAM, bool>>{{VK_SHIFT, true}, {'A', true}, {'B', false}}));
}

TEST_F(SdlInput, TypingGoesIntoAFocusedTextFieldOnly) {
    const tk::Gadget field = tk::StringGadget(tk::Any, CanvasLeft, 200, 200, 24, "");
    ASSERT_TRUE(PumpUntil([] { return true; }));
    // Window row 210 lies within the field's rows 200 to 223, so the click lands in the field.
    ASSERT_TRUE(Shell("xdotool mousemove --window " + Id(xWindow) + " " +
                      std::to_string(CanvasLeft + 10) + " 210 click 1"));
    ASSERT_TRUE(PumpUntil([&] { return tk::GetActiveGadget() == field; }));
    // SDL's text input has to be on while the field has the focus, and off again once the canvas
    // below takes it.
    EXPECT_TRUE(SDL_IsTextInputActive());
    ASSERT_TRUE(Shell("xdotool type --delay 5 'Kiv 1'"));
    EXPECT_TRUE(PumpUntil([&] { return tk::GetGadgetText(field) == "Kiv 1"; }))
        << tk::GetGadgetText(field);

    MoveToCanvas(20, 20);
    ASSERT_TRUE(Shell("xdotool click 1"));
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == canvasWindow; }));
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlInput, ACanvasThatAsksForTextGetsTypedCharacters) {
    const tk::Gadget textCanvas =
        tk::CanvasGadget(tk::Any, CanvasLeft, 200, 100, 40, tk::CanvasKeyboard | tk::CanvasText);
    const HWND textWindow = tk::GadgetID(textCanvas);
    // The replaced procedure is not kept: Recorder passes this window's messages on to the one
    // that SetUp took from the first canvas. Both canvases also record into the same list.
    SetWindowLongPtrW(textWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Recorder));
    ASSERT_TRUE(PumpUntil([] { return true; }));
    ASSERT_TRUE(Shell("xdotool mousemove --window " + Id(xWindow) + " " +
                      std::to_string(CanvasLeft + 10) + " 210 click 1"));
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == textWindow; }));
    EXPECT_TRUE(SDL_IsTextInputActive());
    ASSERT_TRUE(Shell("xdotool type --delay 5 'Ki'"));
    ASSERT_TRUE(PumpUntil([&] { return Count(WM_CHAR) == 2; }));
    std::vector<WPARAM> typed;
    for (const Observed& s : Only(WM_CHAR))
        typed.push_back(s.wParam);
    // A character message carries what was typed, so the second value is a small 'i', where a key
    // message would carry the code 'I'.
    EXPECT_EQ(typed, (std::vector<WPARAM>{'K', 'i'}));
}

// Copy and paste in a text field go through the system clipboard, which SDL holds on a display.
TEST_F(SdlInput, CopyAndPasteUseTheSystemClipboard) {
    const tk::Gadget field = tk::StringGadget(tk::Any, CanvasLeft, 200, 200, 24, "copied");
    ASSERT_TRUE(PumpUntil([] { return true; }));
    tk::SetActiveGadget(field);  // selects the whole text
    ASSERT_TRUE(Shell("xdotool mousemove --window " + Id(xWindow) + " " +
                      std::to_string(CanvasLeft + 10) + " 150 key ctrl+c"));
    EXPECT_TRUE(PumpUntil([] {
        // SDL hands over memory that the caller must release with SDL_free, so the comparison is
        // finished before that.
        char* text = SDL_GetClipboardText();
        const bool copied = text && std::string(text) == "copied";
        SDL_free(text);
        return copied;
    }));
    // The text is set through SDL directly, so the toolkit returns it only if it asks the system
    // clipboard and not a copy of its own.
    ASSERT_EQ(SDL_SetClipboardText("pasted"), 0);
    EXPECT_EQ(tk::GetClipboardText(), "pasted");
    // Selecting everything first makes the paste replace "copied" instead of adding to it.
    ASSERT_TRUE(Shell("xdotool key ctrl+a ctrl+v"));
    EXPECT_TRUE(PumpUntil([&] { return tk::GetGadgetText(field) == "pasted"; }))
        << tk::GetGadgetText(field);
}

TEST_F(SdlInput, TheCursorIsTheOneOfTheWindowUnderThePointer) {
    ASSERT_TRUE(Shell("xdotool mousemove --window " + Id(xWindow) + " 5 5"));  // the window
    ASSERT_TRUE(PumpUntil([] {
        POINT p{};
        GetCursorPos(&p);
        return p.x == WindowLeft + 5 && p.y == WindowTop + 5;
    }));
    // With the pointer on the bare window this is the plain arrow, kept as the measure for the
    // rest of the test.
    SDL_Cursor* const arrow = SDL_GetCursor();
    MoveToCanvas(30, 30);
    // The canvas must have seen the pointer before its cursor is changed, since the cursor shown
    // depends on the window under the pointer.
    ASSERT_TRUE(PumpUntil([&] { return Count(WM_MOUSEMOVE) > 0; }));
    std::vector<SDL_Cursor*> shown;
    for (intptr_t cursor :
         {tk::CursorHand, tk::CursorDenied, tk::CursorSizeAll, tk::CursorLeftRight}) {
        tk::SetGadgetAttribute(canvas, tk::Attribute::Cursor, cursor);
        // Read without pumping or moving the mouse: a new cursor attribute must show at once under
        // a resting pointer.
        shown.push_back(SDL_GetCursor());
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NE(shown[i], arrow) << i;
        // Compares each cursor with those before it, so every pair is checked once and no two
        // attributes may share an SDL cursor.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(shown[i], shown[j]) << i << " " << j;
    }
    ASSERT_TRUE(Shell("xdotool mousemove --window " + Id(xWindow) + " 5 5"));
    ASSERT_TRUE(PumpUntil([&] { return Count(WM_MOUSELEAVE) > 0; }));
    EXPECT_EQ(SDL_GetCursor(), arrow) << "back to the arrow outside the canvas";
}

// A canvas that tells the application loop when it gets WM_USER.
constexpr intptr_t WokenEvent = 4242;
// Each test that installs ReportUser sets this anew.
WNDPROC wokenPrevious = nullptr;
// The event loop's return value tells of events, not of raw messages, so WM_USER is turned into an
// event that the waiting test can recognise.
LRESULT ReportUser(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER) tk::PostApplicationEvent(WokenEvent, tk::Any, tk::Any, 0);
    return CallWindowProcW(wokenPrevious, hwnd, msg, wParam, lParam);
}

void PostFromToolkitThread(void* canvas) {
    // Gives the main thread time to get into its wait, so that the post has to wake it.
    tk::Delay(50);
    PostMessageW(static_cast<HWND>(canvas), WM_USER, 0, 0);
}

class Waking : public SdlTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Waking, APostFromAnotherThreadEndsTheWait) {
    wokenPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(canvasWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ReportUser)));
    // An event left in the queue would end the wait below early, whether or not the post could.
    ASSERT_TRUE(PumpUntil([] { return !tk::WindowEvent(); }));  // nothing left over
    std::thread plain;
    if (GetParam()) {
        tk::CreateThread(PostFromToolkitThread, canvasWindow);
    } else {
        plain = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            PostMessageW(canvasWindow, WM_USER, 0, 0);
        });
    }
    // Nothing else will happen: only the post can end this wait before its timeout.
    EXPECT_EQ(tk::WaitWindowEvent(PatienceMs), WokenEvent);
    // The thread object is joinable only in the plain case. Destroying it while joinable would end
    // the whole program.
    if (plain.joinable()) plain.join();
}

INSTANTIATE_TEST_SUITE_P(Threads, Waking, ::testing::Values(false, true), [](const auto& param) {
    return std::string(param.param ? "toolkit_thread" : "plain_thread");
});

// Posts in quick succession land at every moment of the loop's way into its wait, also between
// its last look at the posted messages and the wait itself; every one must end the wait. A wake
// taken on that way used to be forgotten, and the loop slept with the message queued.
TEST_F(SdlTest, EachOfManyQuickPostsEndsTheWait) {
    constexpr int kPosts = 500;
    wokenPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(canvasWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ReportUser)));
    ASSERT_TRUE(PumpUntil([] { return !tk::WindowEvent(); }));
    // The number of posts the main loop has received; the poster reads it to keep in step.
    std::atomic<int> answered{0};
    // Releases the poster from both its loops when the main loop gives up early; otherwise the
    // join below could wait for ever.
    std::atomic<bool> stop{false};
    std::thread poster([&] {
        // The fixed seed gives the same row of pauses in each run.
        std::mt19937 random(7);
        for (int i = 0; i < kPosts && !stop; ++i) {
            // Post i waits until i earlier ones are answered, so no more than one is outstanding
            // and a later post cannot cover up a lost wake.
            while (answered.load() < i && !stop)
                std::this_thread::yield();
            // Pauses of 0 to 299 microseconds move the post across the loop's way into its wait.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 300));
            PostMessageW(canvasWindow, WM_USER, 0, 0);
        }
    });
    // A lost wake shows as a wait that runs to its timeout although a message is queued.
    for (int i = 0; i < kPosts; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const intptr_t event = tk::WaitWindowEvent(PatienceMs);
        const auto waited = std::chrono::steady_clock::now() - start;
        // The right event alone proves too little: a wait that slept to its timeout might still
        // find the message then. Taking half the timeout or longer therefore counts as a failure
        // too.
        if (event != WokenEvent || waited >= std::chrono::milliseconds(PatienceMs / 2)) {
            ADD_FAILURE() << "post " << i << " did not end the wait";
            // Leaves the loop but not the test, as the poster must still be stopped and joined.
            break;
        }
        // Lets the poster go on: after round 0 the value is 1, which frees post 1.
        answered = i + 1;
    }
    stop = true;
    poster.join();
}

// Written by the delaying thread and read by the test's thread, hence atomic. A value of -1 means
// that nothing has been stored yet.
struct DelayRecord {
    std::atomic<int64_t> slept{-1};
    std::atomic<bool> longDelayStarted{false};
    std::atomic<int> longDelayResult{-1};
};

void DelayTwice(void* argument) {
    auto* record = static_cast<DelayRecord*>(argument);
    const int64_t before = tk::ElapsedMilliseconds();
    tk::Delay(40);
    record->slept = tk::ElapsedMilliseconds() - before;
    // Set after slept has been stored, so whoever sees this flag also sees the measured time.
    record->longDelayStarted = true;
    // Longer than any test may run: only the stop request can end it.
    record->longDelayResult = tk::Delay(10 * 60 * 1000) ? 1 : 0;
}

TEST_F(SdlWindow, AThreadsDelaySleepsRealTimeAndAStopRequestWakesIt) {
    DelayRecord record;
    // The thread writes into a record on this function's stack, so it has to end before the
    // function returns.
    const tk::Thread thread = tk::CreateThread(DelayTwice, &record);
    ASSERT_TRUE(PumpUntil([&] { return record.longDelayStarted.load(); }));
    // Only the lower bound is checked, since a busy machine may wake the thread late.
    EXPECT_GE(record.slept.load(), 40);
    tk::StopThread(thread);
    // Read straight after StopThread, so that call must not return before the thread has finished.
    // Delay returns false when a stop request cuts it short, which is stored as 0.
    EXPECT_EQ(record.longDelayResult.load(), 0);
    EXPECT_FALSE(tk::IsThread(thread));
}

TEST_F(SdlWindow, AResizeByTheWindowManagerSendsTheSizeAndItsEnd) {
    HWND top = tk::WindowID(window);
    Watch(top);
    Watch(canvasWindow);
    ASSERT_TRUE(Shell("xdotool windowsize " + Id(xWindow) + " 400 300"));
    // WM_EXITSIZEMOVE is waited for on the canvas although it is the window that was resized: the
    // end of a resize has to reach the child too.
    ASSERT_TRUE(PumpUntil([&] { return !CodesOf(canvasWindow, {WM_EXITSIZEMOVE}).empty(); }));
    EXPECT_TRUE(Seen(tk::EventSizeWindow));
    EXPECT_EQ(tk::WindowWidth(window), 400);
    EXPECT_EQ(tk::WindowHeight(window), 300);
    const auto sizes = MessagesOf(top, {WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    // MAKELPARAM puts the width into the low half and the height into the high half. A single
    // WM_SIZE must carry the final size.
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(400, 300));
    // The end message must follow the size, so that a handler waiting for the end already finds
    // the new size in place.
    EXPECT_EQ(CodesOf(top, {WM_SIZE, WM_EXITSIZEMOVE}),
              (std::vector<UINT>{WM_SIZE, WM_EXITSIZEMOVE}));
}

TEST_F(SdlWindow, TheCloseButtonAsksTheApplication) {
    ASSERT_TRUE(kivsupport::RequestClose(xWindow));
    ASSERT_TRUE(PumpUntil([&] { return Seen(tk::EventCloseWindow); }));
    EXPECT_TRUE(tk::IsWindowNumber(window)) << "the application decides to close it";
    // The X window must still be there at its old width, since a close request merely raises an
    // event.
    EXPECT_EQ(WindowInfo(xWindow, "Width"), WindowWidth);
}

}  // namespace
}  // namespace sdl_test
