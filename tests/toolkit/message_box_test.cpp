// The drawn message box, driven headless as a user would: answers by keys, clicks and the close
// button; the other windows disabled while it is open yet still served; focus; placement; looks.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "core_support.h"
#include "toolkit/dialog.h"
#include "toolkit/dialogs/message_box.h"
#include "toolkit/dialogs/message_box_paint.h"
#include "toolkit/font.h"
#include "toolkit/painter.h"
#include "toolkit/scale.h"

namespace core_test {
namespace {

// Opens message boxes and plays the user from inside the boxes' own loop. MessageRequester returns
// only when the box is gone, so Show first hands the driver a callback, which runs at the loop's
// idle points with the box and a call number. A test acts in one call and sees the effect in a
// later one, keeping what it saw in locals that are mostly checked after the box has closed. Two
// parameterised suites cover answers and placement; the other tests cover disabled windows,
// waiting events, focus, drags, half-drawn canvases, scale 2 and the box's colours.
constexpr uint32_t Question = tk::MessageBoxYesNo | tk::MessageBoxIconQuestion;

// Throws instead of following a null pointer when no box is open. The result refers to the
// toolkit's own layout, so callers copy out the numbers they need after the box has closed.
const tk::detail::MessageBoxLayout& LayoutOf(HWND box) {
    const tk::detail::MessageBoxLayout* layout = tk::detail::OpenMessageBoxLayout(box);
    if (!layout) throw std::runtime_error("no message box is open");
    return *layout;
}

// ClientToScreen turns the client point 0,0 into the screen position of the box's top left corner.
POINT BoxOrigin(HWND box) {
    POINT p{0, 0};
    ClientToScreen(box, &p);
    return p;
}

// The centre of a button of the open box, in the box's client coordinates.
POINT ButtonCentre(HWND box, size_t index) {
    // at() throws for a button that does not exist, so a wrong index ends the test instead of
    // reading past the vector.
    const auto& r = LayoutOf(box).buttons.at(index).rect;
    return {r.x + r.width / 2, r.y + r.height / 2};
}

class BoxWindows : public CoreTest {
  protected:
    // Shows the box; `act` runs at every idle point of its loop with the number of the call.
    int Show(uint32_t flags, std::function<void(HWND, int)> act,
             std::string_view text = "Save Changes in Test 12?") {
        // Counts from 0 anew for each Show. The callback refers to this local and to act, which
        // stay alive while MessageRequester blocks below.
        int calls = 0;
        // Must be set before MessageRequester, which does not return until the box has closed and
        // so leaves no later chance to act.
        driver.showMessageBoxWindows([&](HWND box) { act(box, calls++); });
        return tk::MessageRequester("Question", text, flags);
    }

    void ClickButton(HWND box, size_t index) {
        // The click itself takes no position, so the pointer is moved to the button first.
        const POINT c = ButtonCentre(box, index);
        driver.moveTo(box, c.x, c.y);
        driver.click();
    }
};

enum class Act { Enter, Escape, OtherKey, ClickFirst, ClickSecond, CloseButton, DragOff, Nothing };

// expected is what MessageRequester returns after the action; AnswerNone stands for a box that
// closed without an answer.
struct AnswerCase {
    const char* name;
    uint32_t flags;
    Act act;
    int expected;
};

class Answers : public BoxWindows, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Answers, TheUsersActionGivesTheAnswer) {
    const AnswerCase& c = GetParam();
    const int answer = Show(c.flags, [&](HWND box, int call) {
        if (call > 0) return;  // one action; a box left unanswered then closes
        switch (c.act) {
            case Act::Enter:
                driver.key(VK_RETURN);
                break;
            case Act::Escape:
                driver.key(VK_ESCAPE);
                break;
            case Act::OtherKey:
                // Neither a button's first letter nor the space bar counts as an answer, so the
                // box stays open after both.
                driver.key('Y');
                driver.key(VK_SPACE);
                break;
            case Act::ClickFirst:
                ClickButton(box, 0);
                break;
            case Act::ClickSecond:
                ClickButton(box, 1);
                break;
            case Act::CloseButton:
                // Closing is not the same as Escape: even the box with a single OK button returns
                // AnswerNone here.
                SendMessageW(box, WM_CLOSE, 0, 0);
                break;
            // Presses on the first button and lets go near the box's corner, outside any button.
            // An answer needs the release on the button too, so this one gives none.
            case Act::DragOff: {
                const POINT c0 = ButtonCentre(box, 0);
                driver.moveTo(box, c0.x, c0.y);
                driver.press();
                driver.moveTo(box, 2, 2);
                driver.release();
                break;
            }
            case Act::Nothing:
                break;
        }
    });
    EXPECT_EQ(answer, c.expected);
    // No gadget had the focus before the box opened, so none may have it now. IsWindow is false
    // for a null handle as well as for a destroyed window.
    EXPECT_FALSE(IsWindow(GetFocus())) << "no focus left in a closed box";
}

// Each action is paired with the flags that make its result distinct: Enter and Escape give the
// same answer for OK but different ones for Question. The last four Question rows show that
// without a valid answer the box does not fall back on its default button.
INSTANTIATE_TEST_SUITE_P(
    Cases, Answers,
    ::testing::Values(
        AnswerCase{"ok by enter", tk::MessageBoxOk, Act::Enter, tk::AnswerOk},
        AnswerCase{"ok by escape", tk::MessageBoxOk, Act::Escape, tk::AnswerOk},
        AnswerCase{"ok by click", tk::MessageBoxOk, Act::ClickFirst, tk::AnswerOk},
        AnswerCase{"ok closed", tk::MessageBoxOk, Act::CloseButton, tk::AnswerNone},
        AnswerCase{"yes by enter", Question, Act::Enter, tk::AnswerYes},
        AnswerCase{"no by escape", Question, Act::Escape, tk::AnswerNo},
        AnswerCase{"yes by click", Question, Act::ClickFirst, tk::AnswerYes},
        AnswerCase{"no by click", Question, Act::ClickSecond, tk::AnswerNo},
        AnswerCase{"yes no closed", Question, Act::CloseButton, tk::AnswerNone},
        AnswerCase{"other keys do not answer", Question, Act::OtherKey, tk::AnswerNone},
        AnswerCase{"a press dragged off its button", Question, Act::DragOff, tk::AnswerNone},
        AnswerCase{"left alone", Question, Act::Nothing, tk::AnswerNone}),
    [](const auto& param) { return CaseName(param.param.name); });

TEST_F(BoxWindows, OtherWindowsAreDisabledButStillServedWhileItIsOpen) {
    const tk::Gadget canvas = Canvas(10, 10, 50, 50);
    HWND c = tk::GadgetID(canvas);
    HWND main = tk::WindowID(window);
    // A second top-level window, to show that not just the active one is disabled.
    const tk::WindowNumber other = tk::OpenWindow(tk::Any, 700, 600, 200, 100, "Other", 0);
    HWND second = tk::WindowID(other);
    // Logging has to start before the box opens, as CountOf and MessagesOf below read what was
    // logged.
    Watch(canvas);
    Watch(main);
    // Each value starts as the opposite of what is expected, so the checks also fail if the
    // callback did not run.
    bool enabledDuring[3] = {true, true, false};
    size_t userDuring = 0, pressesDuring = 0;
    const int answer = Show(tk::MessageBoxOk, [&](HWND box, int call) {
        // The first call records the state and queues the input; the loop then gets a turn to
        // deliver it before the second call counts what arrived and answers the box.
        if (call == 0) {
            enabledDuring[0] = IsWindowEnabled(main);
            enabledDuring[1] = IsWindowEnabled(second);
            enabledDuring[2] = IsWindowEnabled(box);
            // Posted, not sent: it reaches the canvas only if the box's loop dispatches messages
            // for other windows too.
            PostMessageW(c, WM_USER, 0, 0);
            driver.moveTo(canvas, 5, 5);  // outside the box
            driver.click();
        } else if (call == 1) {
            userDuring = CountOf(c, WM_USER);
            pressesDuring = CountOf(c, WM_LBUTTONDOWN);
            driver.key(VK_RETURN);
        }
    });
    EXPECT_EQ(answer, tk::AnswerOk);
    EXPECT_FALSE(enabledDuring[0]);
    EXPECT_FALSE(enabledDuring[1]);
    EXPECT_TRUE(enabledDuring[2]);
    EXPECT_EQ(userDuring, 1u) << "posted messages go on";
    EXPECT_EQ(pressesDuring, 0u) << "a disabled window takes no input";
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_TRUE(IsWindowEnabled(second));
    // The wParam of WM_ENABLE is 0 for disabling and 1 for enabling, so {0, 1} means that the
    // window was disabled once and enabled once, with no flicker between.
    std::vector<WPARAM> enables;
    for (const Logged& m : MessagesOf(main, {WM_ENABLE}))
        enables.push_back(m.wParam);
    EXPECT_EQ(enables, (std::vector<WPARAM>{0, 1}));

    driver.moveTo(canvas, 6, 6);  // input again after the box
    driver.click();
    driver.pump();
    // Counts over the whole test: the press made during the box was dropped, not kept and
    // delivered afterwards, or there would be two.
    EXPECT_EQ(CountOf(c, WM_LBUTTONDOWN), 1u);
}

TEST_F(BoxWindows, ApplicationEventsMadeMeanwhileWaitForTheApplicationsLoop) {
    int widthDuring = 0;
    Show(tk::MessageBoxOk, [&](HWND, int call) {
        // The resize is made at the first idle point and its effect read at the second, after the
        // box's loop has had a turn to handle it.
        if (call == 0) driver.resizeWindow(window, 333, 222);
        if (call == 1) {
            widthDuring = tk::WindowWidth(window);
            driver.key(VK_ESCAPE);
        }
    });
    EXPECT_EQ(widthDuring, 333) << "the window manager's input is still handled";
    // The window already has its new size, but the event for it reaches the application only
    // through its own loop, which this runs.
    driver.pump();
    const auto& events = driver.events();
    // Exactly one: the resize is neither lost while the box is open nor reported twice.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, tk::EventSizeWindow);
    EXPECT_EQ(events[0].window, window);
}

TEST_F(BoxWindows, TheFocusMovesToTheBoxAndBack) {
    const tk::Gadget field = tk::StringGadget(tk::Any, 0, 0, 100, 20, "x");
    HWND f = tk::GadgetID(field);
    tk::SetActiveGadget(field);
    // Watching starts after the field got the focus, so that the log holds just the moves caused
    // by the box.
    Watch(field);
    bool focusInBox = false;
    Show(tk::MessageBoxOk, [&](HWND box, int) {
        // The focus has to be in a child of the box, not in the box itself. The null test comes
        // first so that GetParent is not asked about no window.
        focusInBox = GetFocus() && GetParent(GetFocus()) == box;
        driver.key(VK_RETURN);
    });
    EXPECT_TRUE(focusInBox);
    const auto moves = MessagesOf(f, {WM_KILLFOCUS, WM_SETFOCUS});
    // One loss and one gain: the focus returns in a single step without passing through other
    // windows' hands and back.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].msg, WM_KILLFOCUS);
    // For both messages wParam names the other window of the move. It is expected to be 0, so the
    // field learns nothing about the box's window.
    EXPECT_EQ(moves[0].wParam, 0u);
    EXPECT_EQ(moves[1].msg, WM_SETFOCUS);
    EXPECT_EQ(moves[1].wParam, 0u);
    EXPECT_EQ(GetFocus(), f);
}

// A canvas that asks a question when it is pressed, as the control's callbacks do.
WNDPROC askerPrevious = nullptr;
// Opens the box before passing the press on, so the previous procedure sees the press only after
// the question has been answered.
LRESULT AskOnPress(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN) tk::MessageRequester("", "Sure?", Question);
    return CallWindowProcW(askerPrevious, hwnd, msg, wParam, lParam);
}

TEST_F(BoxWindows, ADragInADisabledWindowEndsWhenTheBoxOpens) {
    const tk::Gadget canvas = Canvas(10, 10, 80, 80);
    HWND c = tk::GadgetID(canvas);
    askerPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(c, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AskOnPress)));
    Watch(canvas);
    // releasesDuring doubles as a flag: 1 means that the first pass is still to come. That pass
    // sets it to 0, and later passes store the real count in it.
    size_t movesDuring = 1, releasesDuring = 1;
    driver.showMessageBoxWindows([&](HWND) {
        // The first pass needs the press to be in the log while AskOnPress is still waiting for
        // its answer.
        if (CountOf(c, WM_LBUTTONDOWN) == 1 && releasesDuring == 1) {
            // Keeps the number of moves logged so far; the second pass turns it into the number
            // that arrived since.
            movesDuring = CountOf(c, WM_MOUSEMOVE);
            driver.moveTo(canvas, 20, 20);  // still holding the button
            driver.release();
            releasesDuring = 0;
            return;
        }
        // The difference of the two counts: 1 move before and 1 now gives 0, so the drag over the
        // canvas did not reach it.
        movesDuring = CountOf(c, WM_MOUSEMOVE) - movesDuring;
        releasesDuring = CountOf(c, WM_LBUTTONUP);
        driver.key(VK_RETURN);
    });
    driver.moveTo(canvas, 10, 10);
    driver.press();
    // By the end of this call the box has been opened and answered inside the canvas's press, so
    // the results below are final.
    driver.pump();
    // One press asks one question; the moves and the release made meanwhile must not open a second
    // box.
    EXPECT_EQ(driver.messageBoxes().size(), 1u);
    EXPECT_EQ(movesDuring, 0u) << "no capture across the box";
    EXPECT_EQ(releasesDuring, 0u);
}

// A box opened by a callback in the middle of drawing a canvas finds the canvas half drawn; the
// screen must still show the canvas's last complete frame, and the new one once it is done.
TEST_F(BoxWindows, ABoxOpenedWhileACanvasDrawsShowsItsLastCompleteFrame) {
    const tk::Gadget canvas = Canvas(10, 10, 80, 80);
    const tk::Colour oldFrame = tk::Rgba(200, 30, 30, 255);
    const tk::Colour newFrame = tk::Rgba(30, 30, 200, 255);
    {
        // The frame is complete when the painter is destroyed, hence the block of its own; this is
        // the frame the box must show later.
        tk::Painter p(tk::CanvasOutput(canvas));
        p.box(0, 0, 80, 80, oldFrame);
    }
    tk::Colour drawnHalf = 0, otherHalf = 0;
    {
        tk::Painter p(tk::CanvasOutput(canvas));
        p.box(0, 0, 40, 80, newFrame);
        {
            // Nested painters end the hold only with the outermost one.
            tk::Painter inner(tk::CanvasOutput(canvas));
            // Covers columns 40 to 49, next to the outer painter's 0 to 39. Columns from 50 on
            // keep the old colour to the end, which is what the samples at 10, 45 and 60 tell
            // apart.
            inner.box(40, 0, 10, 80, newFrame);
        }
        Show(tk::MessageBoxOk, [&](HWND, int) {
            // Column 10 is already repainted on the canvas and column 60 is not, yet both must
            // show the old colour on the screen.
            drawnHalf = driver.pixel(canvas, 10, 40);
            otherHalf = driver.pixel(canvas, 60, 40);
            driver.key(VK_RETURN);
        });
        EXPECT_EQ(p.point(10, 40), newFrame) << "the painter still draws on the canvas itself";
    }
    EXPECT_EQ(drawnHalf, oldFrame);
    EXPECT_EQ(otherHalf, oldFrame);
    // The outer painter is gone by now, so the screen shows the canvas as it is: new in the
    // columns of both painters and old at 60, which neither touched.
    EXPECT_EQ(driver.pixel(canvas, 10, 40), newFrame);
    EXPECT_EQ(driver.pixel(canvas, 45, 40), newFrame);
    EXPECT_EQ(driver.pixel(canvas, 60, 40), oldFrame);
}

// The same for drawings that paint the whole canvas, which hold the last frame by exchanging
// buffers: after several such frames the box still shows the last complete one (not the older
// one in the other buffer), the next plain painter reads the new frame, and a frame that comes
// after a plain one holds that.
TEST_F(BoxWindows, ABoxOpenedWhileAWholeCanvasDrawsShowsItsLastCompleteFrame) {
    const tk::Gadget canvas = Canvas(10, 10, 80, 80);
    // Four different colours, so that a sampled colour tells which frame it comes from.
    const tk::Colour colours[] = {tk::Rgba(200, 30, 30, 255), tk::Rgba(30, 200, 30, 255),
                                  tk::Rgba(30, 30, 200, 255), tk::Rgba(90, 90, 90, 255)};
    const auto wholeFrame = [&](tk::Colour colour) {
        tk::Painter p(tk::WholeCanvasOutput(canvas));
        p.box(0, 0, 80, 80, colour);
    };
    // Draws the left half, opens a box, then the right half; returns what the box saw.
    const auto halfThenBox = [&](tk::Output output, tk::Colour colour) {
        // Starts as zeros, which match none of the colours, so a callback that did not run shows
        // as a failure.
        std::pair<tk::Colour, tk::Colour> seen;
        // Lives until the function returns. The box therefore opens in the middle of a frame, and
        // the caller finds the frame finished.
        tk::Painter p(std::move(output));
        p.box(0, 0, 40, 80, colour);
        Show(tk::MessageBoxOk, [&](HWND, int) {
            seen = {driver.pixel(canvas, 10, 40), driver.pixel(canvas, 60, 40)};
            driver.key(VK_RETURN);
        });
        p.box(40, 0, 40, 80, colour);
        return seen;
    };
    wholeFrame(colours[0]);
    // The second frame leaves colours[1] as the last complete one and colours[0] as the older.
    // Seeing colours[0] during the next box would mean that the wrong buffer was held.
    wholeFrame(colours[1]);
    using Seen = std::pair<tk::Colour, tk::Colour>;
    EXPECT_EQ(halfThenBox(tk::WholeCanvasOutput(canvas), colours[2]), Seen(colours[1], colours[1]));
    EXPECT_EQ(driver.pixel(canvas, 10, 40), colours[2]);
    EXPECT_EQ(driver.pixel(canvas, 60, 40), colours[2]);
    {
        tk::Painter reader(tk::CanvasOutput(canvas));
        // The point lies in the right half, which was drawn after the box closed, so the reader
        // has to see the frame as finished and not as it was held.
        EXPECT_EQ(reader.point(70, 70), colours[2]) << "a plain painter reads the last frame";
        // Paints everything through a plain output. The next whole-canvas frame must hold this
        // colour, although no exchange of buffers produced it.
        reader.box(0, 0, 80, 80, colours[3]);
    }
    EXPECT_EQ(halfThenBox(tk::WholeCanvasOutput(canvas), colours[0]), Seen(colours[3], colours[3]));
    // The other way round: a plain painter that follows a whole-canvas frame has to hold that
    // frame, colours[0].
    EXPECT_EQ(halfThenBox(tk::CanvasOutput(canvas), colours[1]), Seen(colours[0], colours[0]));
    EXPECT_EQ(driver.pixel(canvas, 60, 40), colours[1]);
}

// The window position asked for before the box opens; with closeWindow set there is no window to
// centre over and the position plays no part.
struct PlaceCase {
    const char* name;
    int windowX, windowY;
    bool closeWindow;
};

class Placement : public BoxWindows, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, CentredOverTheActiveWindowOrTheScreenAndOnTheScreen) {
    const PlaceCase& c = GetParam();
    // tk::Ignore leaves the size alone, so only the position changes.
    tk::ResizeWindow(window, c.windowX, c.windowY, tk::Ignore, tk::Ignore);
    if (c.closeWindow) tk::CloseWindow(window);
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    POINT origin{};
    int width = 0, height = 0;
    // The callback just reads. Nobody answers this box, and it closes by itself as in the "left
    // alone" case.
    Show(tk::MessageBoxOk, [&](HWND box, int) {
        origin = BoxOrigin(box);
        width = LayoutOf(box).width;
        height = LayoutOf(box).height;
    });
    // Shows that the callback ran; with the zeros it starts from, several checks below would pass
    // without a box.
    ASSERT_GT(width, 0);
    EXPECT_GE(origin.x, 0);
    EXPECT_GE(origin.y, 0);
    EXPECT_LE(origin.x + width, screenW);
    EXPECT_LE(origin.y + height, screenH);
    // Without a window the middle of the screen is expected.
    int centreX = screenW / 2, centreY = screenH / 2;
    if (!c.closeWindow) {
        // The box's centre follows the window's but stops half a box from either edge: a box 200
        // wide on a screen 1000 wide has its centre between 100 and 900, so a window centred at
        // 1150 gives 900.
        centreX =
            std::clamp(c.windowX + tk::WindowWidth(window) / 2, width / 2, screenW - width / 2);
        centreY =
            std::clamp(c.windowY + tk::WindowHeight(window) / 2, height / 2, screenH - height / 2);
    }
    // One pixel of tolerance for the halves lost in integer division, as with an odd width.
    EXPECT_NEAR(origin.x + width / 2, centreX, 1);
    EXPECT_NEAR(origin.y + height / 2, centreY, 1);
}

// At scale 2 the box and the window cover twice their logical size on the screen: the box's
// device area is centred over the window's.
TEST_F(BoxWindows, AtScaleTwoTheBoxIsCentredOverTheWindowsDevicePixels) {
    // Two separate settings: this one doubles the window, and the default scale on the next line
    // doubles the box, which is opened later.
    ASSERT_TRUE(tk::SetScale(window, 2.0));
    ASSERT_TRUE(tk::SetDefaultScale(2.0));
    tk::ResizeWindow(window, 20, 10, 300, 200);
    POINT origin{};
    int width = 0, height = 0;
    Show(tk::MessageBoxOk, [&](HWND box, int) {
        origin = BoxOrigin(box);
        // The layout is in logical pixels while the origin is in screen pixels, so the size is
        // doubled before the two are added.
        width = 2 * LayoutOf(box).width;
        height = 2 * LayoutOf(box).height;
    });
    ASSERT_GT(width, 0);
    // The window's position is not scaled but its size is: 300 x 200 at 20,10 covers 600 x 400
    // pixels, with its centre at 320,210.
    EXPECT_NEAR(origin.x + width / 2, 20 + 600 / 2, 1);
    EXPECT_NEAR(origin.y + height / 2, 10 + 400 / 2, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Placement,
                         ::testing::Values(PlaceCase{"over the window", 100, 50, false},
                                           PlaceCase{"window at the screen corner", 1100, 900,
                                                     false},
                                           PlaceCase{"no window", 100, 50, true}),
                         [](const auto& param) { return CaseName(param.param.name); });

// A box opened while the default scale is 2 is the same picture on twice the pixels: its device
// frame averaged over 2 x 2 blocks is the frame at 1 away from text. Text is left out because
// glyph advances round to whole device pixels at each size, so a line drifts by a pixel or two
// in a way that depends on the face the platform supplies.
TEST_F(BoxWindows, AtScaleTwoTheBoxIsItsPictureAtOneOnTwiceThePixels) {
    tk::Surface frames[2];
    std::vector<tk::detail::BoxRect> text;
    for (int i = 0; i < 2; ++i) {
        // Set before the box opens, as the box takes its scale from the default.
        ASSERT_TRUE(tk::SetDefaultScale(i == 0 ? 1.0 : 2.0));
        Show(tk::MessageBoxOk, [&](HWND box, int call) {
            if (call != 0) return;
            EXPECT_EQ(tk::GetScale(box), i == 0 ? 1.0 : 2.0);
            frames[i] = driver.captureTopLevelDevice(box);
            // The text areas are gathered in the first round only, because the frames are compared
            // in the coordinates of the one at scale 1.
            if (i != 0) return;
            const auto& layout = LayoutOf(box);
            const int lines = static_cast<int>(layout.lines.size());
            // Reaches from two pixels left of the text to the right edge of the message area, and
            // two pixels above and below the lines, so that glyphs that drift stay inside.
            text.push_back({layout.textX - 2, layout.textY - 2,
                            layout.messageArea.x + layout.messageArea.width - layout.textX + 2,
                            lines * layout.lineHeight + 4});
            for (const auto& button : layout.buttons) {
                const auto& r = button.rect;
                // Leaves out the label but keeps a border of three pixels, so the button's edges
                // are still compared.
                text.push_back({r.x + 3, r.y + 3, r.width - 6, r.height - 6});
            }
        });
    }
    const auto inText = [&text](int x, int y) {
        return std::any_of(text.begin(), text.end(),
                           [&](const tk::detail::BoxRect& r) { return r.contains(x, y); });
    };
    ASSERT_FALSE(text.empty());
    const tk::Surface& one = frames[0];
    const tk::Surface& two = frames[1];
    ASSERT_GT(one.width, 0);
    // Exact doubles are needed here, since the loop below reads pixels up to 2 * x + 1 and 2 * y +
    // 1.
    ASSERT_EQ(two.width, 2 * one.width);
    ASSERT_EQ(two.height, 2 * one.height);
    int differing = 0;
    for (int y = 0; y < one.height; ++y) {
        for (int x = 0; x < one.width; ++x) {
            if (inText(x, y)) continue;
            // Takes the function that picks out one channel and returns how far the mean of the
            // four pixels is from the single one. Adding 2 before the division rounds: 10, 10, 11
            // and 11 sum to 42 and give 11. The values become int before the subtraction, since an
            // unsigned difference could not go below zero.
            const auto channel = [&](unsigned (*of)(tk::Colour)) {
                const unsigned sum = of(two.at(2 * x, 2 * y)) + of(two.at(2 * x + 1, 2 * y)) +
                                     of(two.at(2 * x, 2 * y + 1)) +
                                     of(two.at(2 * x + 1, 2 * y + 1));
                return std::abs(static_cast<int>((sum + 2) / 4) -
                                static_cast<int>(of(one.at(x, y))));
            };
            // A pixel counts once, however many of its channels are off.
            if (channel(tk::Red) > 48 || channel(tk::Green) > 48 || channel(tk::Blue) > 48)
                ++differing;
        }
    }
    // Allows one pixel in a thousand: a box of 300 x 150 has 45000 pixels, so 45 may differ.
    EXPECT_LE(differing, one.width * one.height / 1000) << differing << " pixels differ";
}

// The sum of the channels, from 0 to 765, not their mean. Limits on it are therefore written as
// three times a channel value.
unsigned Brightness(tk::Colour c) {
    return tk::Red(c) + tk::Green(c) + tk::Blue(c);
}

TEST_F(BoxWindows, LooksAndButtonStates) {
    // Pictures to look at, beside the other tests' ones.
    const auto dir = std::filesystem::temp_directory_path() / "kiv_toolkit_pictures";
    // Does not fail when the directory is there already, so repeated runs can use it.
    std::filesystem::create_directories(dir);
    tk::Colour noNormal = 0, noHot = 0, noPressed = 0;
    // Walks the No button through its states, one per call. The picture is taken before the call
    // acts, so it shows the effect of the previous call's input: normal in call 0, under the
    // pointer in call 1, held down in call 2.
    Show(Question, [&](HWND box, int call) {
        const auto& layout = LayoutOf(box);
        const auto& no = layout.buttons.at(1).rect;
        const tk::Surface face = driver.captureTopLevel(box);
        const auto at = [&face](int x, int y) { return face.at(x, y); };
        // A point on the button's fill, four pixels in from its left edge, that is read in the
        // same place in all three states.
        const tk::Colour noFill = at(no.x + 4, no.y + no.height / 2);
        if (call == 0) {
            // A failed assertion leaves just this callback, not the whole test.
            ASSERT_TRUE(driver.saveTopLevel(box, (dir / "message_box_question.png").string()));
            EXPECT_EQ(at(layout.width - 3, 3), tk::Rgba(255, 255, 255, 255));
            EXPECT_EQ(at(0, 0), tk::detail::MessageBoxEdgeColour);
            EXPECT_EQ(at(layout.width - 1, layout.height - 1), tk::detail::MessageBoxEdgeColour);
            EXPECT_EQ(at(3, layout.height - 3), tk::detail::MessageBoxStripColour);
            // The first row below the message area belongs to the separator, not yet to the strip.
            EXPECT_EQ(at(3, layout.messageArea.height), tk::detail::MessageBoxSeparatorColour);
            const auto& yes = layout.buttons.at(0).rect;
            // The ring marks the button that Enter stands for. It is looked for on the top edge of
            // Yes and must be missing from that of No.
            EXPECT_EQ(at(yes.x + yes.width / 2, yes.y), tk::detail::MessageBoxDefaultRingColour);
            EXPECT_NE(at(no.x + no.width / 2, no.y), tk::detail::MessageBoxDefaultRingColour);
            // The icon: a blue disc with a white mark inside, the desk colour outside it.
            const auto& icon = layout.icon;
            int blue = 0, white = 0;
            for (int y = icon.y; y < icon.y + icon.height; ++y) {
                for (int x = icon.x; x < icon.x + icon.width; ++x) {
                    // Distance from the middle of the pixel, hence the 0.5, to the disc's centre
                    // 16 pixels in from the icon's corner. Pixels farther out than 14 are skipped,
                    // so the disc's blended rim is not counted.
                    const double d = std::hypot(x + 0.5 - icon.x - 16, y + 0.5 - icon.y - 16);
                    if (d > 14) continue;
                    const tk::Colour p = at(x, y);
                    if (tk::Blue(p) > 150 && tk::Red(p) < 100) ++blue;
                    if (Brightness(p) > 3 * 240) ++white;
                }
            }
            EXPECT_GT(blue, 300);
            EXPECT_GT(white, 10);
            EXPECT_EQ(at(icon.x, icon.y), tk::Rgba(255, 255, 255, 255)) << "round, not square";
            // The text is drawn, dark on white, where its line is.
            int dark = 0;
            // Counts over the first line's height from the text's left edge to the box's right
            // edge; each comparison adds 0 or 1.
            for (int y = layout.textY; y < layout.textY + layout.lineHeight; ++y)
                for (int x = layout.textX; x < layout.width; ++x)
                    dark += Brightness(at(x, y)) < 3 * 100;
            EXPECT_GT(dark, 20);
            noNormal = noFill;
            // Comes last in this call, so noNormal has been read before the pointer reaches the
            // button.
            driver.moveTo(box, no.x + no.width / 2, no.y + no.height / 2);
        } else if (call == 1) {
            noHot = noFill;
            ASSERT_TRUE(driver.saveTopLevel(box, (dir / "message_box_hot.png").string()));
            driver.press();
        } else if (call == 2) {
            noPressed = noFill;
            ASSERT_TRUE(driver.saveTopLevel(box, (dir / "message_box_pressed.png").string()));
            // Moving off the button before letting go keeps the release from answering; Escape
            // then closes the box.
            driver.moveTo(box, 2, 2);
            driver.release();
            driver.key(VK_ESCAPE);
        }
    });
    EXPECT_GT(Brightness(noHot), Brightness(noNormal)) << "the button under the pointer lights up";
    EXPECT_LT(Brightness(noPressed), Brightness(noNormal)) << "a held button darkens";
}

}  // namespace
}  // namespace core_test
