// KivCreate, KivFree, the canvas's window procedure and the scroll notification.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "scrolling/scroll_area.h"
#include "tests/control/model_test_support.h"
#include "toolkit/gadgets.h"
#include "toolkit/thread.h"

namespace {

using kivtest::KivModelTest;

// Failure messages name a case by its name rather than by its bytes.
template <typename Case>
requires requires(const Case& c) {
    c.name;
}
// GoogleTest finds this overload by argument-dependent lookup. The constraint keeps it to case
// types with a name member, so FlagCase and WheelCase, which have none, still print the default
// way.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class KivCreateTest : public KivModelTest {
  protected:
    HWND canvasWindow() const { return tk::GadgetID(control_->canvas); }
};

TEST_F(KivCreateTest, CreationFillsTheRecordAndWiresTheCanvas) {
    recreate(KivFlagRowSelect, 700);
    EXPECT_EQ(control_->scrollArea, handle_);
    // -1 stands for no open edit field, since 0 is a usable gadget handle.
    EXPECT_EQ(control_->editGadget, -1);
    EXPECT_EQ(control_->indent, 20);
    EXPECT_EQ(control_->fadeLevel, 128);
    EXPECT_EQ(control_->fadeRunning, 0);
    EXPECT_EQ(control_->fadeThread, 0);
    EXPECT_EQ(control_->minContentWidth, 700);
    EXPECT_EQ(control_->eventKind, KivEventNone);
    EXPECT_EQ(control_->mode, KivModeIdle);
    EXPECT_EQ(control_->root.expanded, 1);
    EXPECT_EQ(control_->root.cells.size(), 1u);
    EXPECT_EQ(control_->root.parent, nullptr);
    EXPECT_EQ(KivGetItemControl(root()), handle_) << "the root finds its control like any row";

    const ScrollArea* area = ScrollAreaFromHandle(handle_);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->flags, ScrollAreaHorizontal | ScrollAreaVertical | ScrollAreaExternalChild);
    EXPECT_EQ(area->viewChild, control_->canvas);
    // The scroll area points at the control's own offset fields instead of keeping copies, so the
    // record has to stay at one address while the area lives.
    EXPECT_EQ(area->offsetXVar, &control_->canvasX);
    EXPECT_EQ(area->offsetYVar, &control_->canvasY);
    EXPECT_NE(area->scrollCallback, nullptr);
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaContentWidth), 700);
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaStep), 10);

    EXPECT_EQ(GetParent(canvasWindow()), tk::GadgetID(handle_));
    EXPECT_EQ(GetPropW(canvasWindow(), "KIVPROC"), reinterpret_cast<HANDLE>(control_));
    EXPECT_EQ(GetWindowLongPtrW(canvasWindow(), GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(&KivCanvasProc));
    EXPECT_NE(control_->canvasOldProc, nullptr);
    EXPECT_NE(GetWindowLongPtrW(canvasWindow(), GWL_STYLE) & WS_CLIPSIBLINGS, 0);

    // The window's own child list is current again.
    const tk::Gadget after = tk::CanvasGadget(tk::Any, 0, 0, 10, 10);
    // If creation left the scroll area's child list open, this new canvas would get the scroll
    // area as its parent instead of the window.
    EXPECT_EQ(GetParent(tk::GadgetID(after)), tk::WindowID(window_));
}

struct FlagCase {
    intptr_t given;
    intptr_t kept;
};

class KivCreateFlags : public KivModelTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(KivCreateFlags, TheMultiMarkBitIsCleared) {
    recreate(GetParam().given);
    EXPECT_EQ(control_->flags, GetParam().kept);
}

// The cleared bit has the value 4: 253 becomes 249, 0xFF becomes 0xFB and 4 alone becomes 0, while
// 1 does not contain it and passes through unchanged.
INSTANTIATE_TEST_SUITE_P(KivCreate, KivCreateFlags,
                         ::testing::Values(FlagCase{253, 249}, FlagCase{4, 0}, FlagCase{0xFF, 0xFB},
                                           FlagCase{1, 1}));

TEST_F(KivCreateTest, HandlesAreChosenOrGiven) {
    EXPECT_NE(handle_, -1);
    EXPECT_TRUE(tk::IsGadget(handle_));
    // Zero is tried beside 42 because it must count as a handle the caller gave, not as a request
    // to choose one.
    for (const intptr_t given : {intptr_t{42}, intptr_t{0}}) {
        recreate(0, 0, kivtest::PlainSkin(), given);
        EXPECT_EQ(handle_, given);
        // Without this stop, a failed creation would pass the next check, as a null lookup result
        // equals a null control_.
        ASSERT_NE(control_, nullptr) << "handle " << given;
        EXPECT_EQ(KivFromHandle(given), control_);
    }
}

TEST_F(KivCreateTest, FadeThreadRunsOnlyWhenTheSkinAsksAndEndsWithTheControl) {
    KivSkin skin = kivtest::PlainSkin();
    skin.fade = 1;
    recreate(0, 0, skin);
    // The thread is copied out because the record that holds it is gone after freeControl().
    // handle_ keeps its old number, which the checks below use to show that nothing answers to it
    // any more.
    const tk::Thread thread = control_->fadeThread;
    ASSERT_NE(thread, 0);
    EXPECT_TRUE(tk::IsThread(thread));
    freeControl();
    EXPECT_FALSE(tk::IsThread(thread)) << "KivFree stops and joins the fade thread";
    EXPECT_EQ(KivFromHandle(handle_), nullptr);
    EXPECT_FALSE(tk::IsGadget(handle_));
}

// Destroying the canvas (a window closing, or the canvas freed) frees the control exactly once.
TEST_F(KivCreateTest, DestroyingTheCanvasFreesTheControl) {
    KivSkin skin = kivtest::PlainSkin();
    skin.fade = 1;
    // The window is closed in the last round, so no later round has to build a control in it.
    for (const bool closeWindow : {false, true}) {
        SCOPED_TRACE(closeWindow ? "window closed" : "canvas freed");
        recreate(KivFlagRowSelect, 0, skin);
        KivAddColumn(handle_, "Name", 100, KivColumnTree, 20);
        KivItem* row = KivAddItem(handle_, -1, "row", nullptr, 1);
        KivAddItem(handle_, -1, "child", row, 1);
        const tk::Thread thread = control_->fadeThread;
        const tk::Gadget canvas = control_->canvas;
        if (closeWindow) {
            tk::CloseWindow(window_);
        } else {
            tk::FreeGadget(canvas);
        }
        // The canvas's destruction has already freed the record, so the fixture must drop its
        // pointer rather than use or free it again.
        control_ = nullptr;
        EXPECT_EQ(KivFromHandle(handle_), nullptr);
        EXPECT_FALSE(tk::IsGadget(handle_));
        EXPECT_FALSE(tk::IsGadget(canvas));
        EXPECT_FALSE(tk::IsThread(thread));
    }
}

TEST_F(KivCreateTest, CanvasProcWithoutTheControlDoesNothing) {
    const tk::Gadget plain = tk::CanvasGadget(tk::Any, 0, 0, 50, 50);
    // The procedure is called directly, so WM_DESTROY arrives here without any window being
    // destroyed, and the plain canvas must still exist after the loop.
    for (const UINT message : {WM_SIZE, WM_LBUTTONDOWN, WM_DESTROY, WM_USER}) {
        EXPECT_EQ(KivCanvasProc(tk::GadgetID(plain), message, 0, 0), 0);
    }
    EXPECT_TRUE(tk::IsGadget(plain));
}

// Every message reaches the canvas's previous procedure after the pass, except WM_DESTROY.
struct RouteCase {
    const char* name;
    UINT message;
    intptr_t redrawMode;  // -1: no pass
};

class KivCanvasRouting : public KivCreateTest, public ::testing::WithParamInterface<RouteCase> {
  protected:
    // Takes the place of the canvas's previous procedure. Being static, it finds the test's vector
    // through a window property, and it returns 7 so that the test can recognise its result coming
    // back through KivCanvasProc. Without the property it records nothing, which covers messages
    // that arrive outside the test's own send.
    static LRESULT Recorder(HWND window, UINT message, WPARAM, LPARAM) {
        auto* seen = reinterpret_cast<std::vector<UINT>*>(GetPropW(window, "seen"));
        if (seen) seen->push_back(message);
        return 7;
    }
};

TEST_P(KivCanvasRouting, RunsThePassInItsModeThenThePreviousProcedure) {
    const RouteCase& c = GetParam();
    std::vector<UINT> seen;
    SetPropW(canvasWindow(), "seen", reinterpret_cast<HANDLE>(&seen));
    control_->canvasOldProc = &Recorder;
    // The counters run on from creation, so the test keeps a copy and compares differences.
    const KivPassCounts before = control_->passCounts;

    // SendMessageW returns only after the window procedure has finished, so the counts and the
    // vector can be read at once. The 120 in the high word gives the wheel case one full notch.
    const LRESULT result = SendMessageW(canvasWindow(), c.message, MAKEWPARAM(0, 120), 0);

    for (intptr_t mode = 0; mode < 3; ++mode) {
        // For WM_SIZE, with mode 1, the expected differences are 0, 1, 0. For WM_CHAR the -1
        // matches no mode, so all three must be 0.
        const intptr_t expected = mode == c.redrawMode ? 1 : 0;
        EXPECT_EQ(control_->passCounts.byRedrawMode[mode] - before.byRedrawMode[mode], expected)
            << "redraw mode " << mode;
    }
    EXPECT_EQ(seen, std::vector<UINT>{c.message});
    EXPECT_EQ(result, 7);
    // canvasOldProc still points at Recorder, so the property has to go before the local vector
    // does, or a later message would write to a dead object.
    RemovePropW(canvasWindow(), "seen");
}

INSTANTIATE_TEST_SUITE_P(
    KivCanvasProc, KivCanvasRouting,
    ::testing::Values(
        RouteCase{"MouseMove", WM_MOUSEMOVE, 0}, RouteCase{"LeftDown", WM_LBUTTONDOWN, 0},
        RouteCase{"LeftUp", WM_LBUTTONUP, 0}, RouteCase{"LeftDouble", WM_LBUTTONDBLCLK, 0},
        RouteCase{"RightDown", WM_RBUTTONDOWN, 0}, RouteCase{"RightUp", WM_RBUTTONUP, 0},
        RouteCase{"RightDouble", WM_RBUTTONDBLCLK, 0}, RouteCase{"KeyDown", WM_KEYDOWN, 0},
        RouteCase{"KeyUp", WM_KEYUP, 0}, RouteCase{"MouseLeave", WM_MOUSELEAVE, 0},
        RouteCase{"User", WM_USER, 0}, RouteCase{"Size", WM_SIZE, 1},
        RouteCase{"EraseBackground", WM_ERASEBKGND, 1},
        RouteCase{"ExitSizeMove", WM_EXITSIZEMOVE, 1}, RouteCase{"Wheel", WM_MOUSEWHEEL, 1},
        RouteCase{"Char", WM_CHAR, -1}, RouteCase{"SetFocus", WM_SETFOCUS, -1}),
    kivtest::CaseName{});

// KivSetItemHeight leaves row->bottom alone until a pass reaches the layout, so the old bottom
// shows that the WM_MOUSELEAVE pass stopped earlier. The WM_KEYUP pass then goes on to the layout
// and applies the height of 50.
TEST_F(KivCreateTest, MouseLeaveEndsThePassBeforeTheLayout) {
    KivAddColumn(handle_, "Name", 100, 0, 20);
    KivItem* row = KivAddItem(handle_, -1, "row", nullptr, 1);
    const float bottom = row->bottom;
    KivSetItemHeight(row, 50);
    SendMessageW(canvasWindow(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(row->bottom, bottom);
    SendMessageW(canvasWindow(), WM_KEYUP, 0, 0);
    EXPECT_EQ(row->bottom, row->top + 50);
}

struct WheelCase {
    WPARAM wParam;
    intptr_t notches;
};

class KivWheel : public ::testing::TestWithParam<WheelCase> {};

TEST_P(KivWheel, NotchesAreTheSignedHighWordOverWheelDeltaTruncated) {
    EXPECT_EQ(KivWheelNotches(GetParam().wParam), GetParam().notches);
}

// Only the low 16 bits of delta survive, as the high word: -120 becomes 0xFF880000, which the code
// under test has to read back as signed.
constexpr WPARAM Delta(int delta) {
    return MAKEWPARAM(0, delta);
}

// Division drops the fraction towards zero: -250 / 120 gives -2, -32768 / 120 gives -273, and both
// 60 and -60 give 0. The button flag in the low word and the bits above the lower 32 must not
// change the result.
INSTANTIATE_TEST_SUITE_P(
    KivWheelNotches, KivWheel,
    ::testing::Values(WheelCase{Delta(120), 1}, WheelCase{Delta(-120), -1},
                      WheelCase{Delta(360), 3}, WheelCase{Delta(60), 0}, WheelCase{Delta(-60), 0},
                      WheelCase{Delta(-250), -2}, WheelCase{Delta(120) | MK_LBUTTON, 1},
                      WheelCase{Delta(-32768), -273},
                      WheelCase{static_cast<WPARAM>(0xABCD00000000ull) | Delta(240), 2}));

TEST_F(KivCreateTest, ScrollingRunsARedrawPassAtTheNewOffsets) {
    // The least content width of 1000 leaves room to scroll to 150.
    recreate(0, 1000);
    const intptr_t before = control_->passCounts.byRedrawMode[KivUpdateRedraw];
    ScrollAreaSetAttribute(handle_, ScrollAreaX, 150, 0);
    ScrollAreaLayout(handle_, ScrollAreaScrolled);
    EXPECT_EQ(control_->canvasX, -150.0f);
    // The count spans both calls above, so setting the position and announcing the scroll must
    // make one redraw pass together, not one each. The offsets are the negated scroll position, as
    // the content moves left by 150.
    EXPECT_EQ(control_->passCounts.byRedrawMode[KivUpdateRedraw] - before, 1);
    EXPECT_EQ(KivGetOffsetX(handle_), -150);
}

TEST(KivVersion, IsTheReleaseName) {
    EXPECT_STREQ(KivVersion(), "1.1B");
}

}  // namespace
