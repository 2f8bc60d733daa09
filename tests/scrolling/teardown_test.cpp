// Tearing an area down in every order leaves no record behind and no message reaching freed
// memory (the sanitizer build checks both). The client may free the area from its own
// WM_DESTROY while the toolkit is destroying the area's container, as the control does.
#include <gtest/gtest.h>

#include <vector>

#include "scrolling/internal/scroll_grip.h"
#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "tests/scrolling/scroll_test_support.h"
#include "toolkit/app.h"
#include "toolkit/gadgets.h"
#include "toolkit/winapi.h"

namespace scrolltest {
namespace {

// The child's procedure frees the area from WM_DESTROY, like the control's canvas.
LRESULT FreeAreaOnDestroy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The test stores the child's former procedure under this property, so messages other than
    // WM_DESTROY behave as they did before the swap.
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(hwnd, "testProc"));
    // The area is freed first, while the child's window and its properties still exist; the former
    // procedure then gets WM_DESTROY with the area already gone.
    if (message == WM_DESTROY) ScrollAreaFree(GetPropW(hwnd, "testArea"));
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

// FreeContainer and CloseWindow destroy the area from outside, with no direct call of
// ScrollAreaFree by the switch. Shutdown ends the toolkit itself, so its cases return before the
// later checks.
enum class Teardown { AreaFree, FreeContainer, CloseWindow, Shutdown };

struct TeardownCase {
    const char* name;
    Teardown how;
    // Takes effect only when makeArea gives back a child, because the procedure is swapped on that
    // child's window.
    bool childFreesArea;
    bool externalChild;
    bool midDrag;  // a bar thumb and the corner piece pressed when it happens
};

class TeardownTest : public ScrollTest, public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(TeardownTest, NothingOutlivesTheArea) {
    const TeardownCase& c = GetParam();
    AreaProbe probe;
    const intptr_t flags =
        ScrollAreaVertical | ScrollAreaHorizontal | (c.externalChild ? ScrollAreaExternalChild : 0);
    const TestArea t = makeArea(200, 150, 1000, 1000, flags, probe);
    // This reference is good only until the switch below; whatever is needed later has to be
    // copied out of the record first.
    const ScrollArea& a = *t.record;
    // The order matters: the late calls below use parts[1] as the vertical bar and parts[3] as the
    // grip.
    std::vector<tk::Gadget> parts = {t.area, a.verticalBar, a.horizontalBar, a.grip};
    std::vector<HWND> windows;
    // Window handles are gathered while the gadgets live, so that messages can still be addressed
    // to them after the teardown.
    for (tk::Gadget g : parts)
        windows.push_back(tk::GadgetID(g));
    if (t.child != -1) {
        HWND child = tk::GadgetID(t.child);
        parts.push_back(t.child);
        if (c.childFreesArea) {
            SetPropW(child, "testArea", t.area);
            SetPropW(child, "testProc",
                     SetWindowLongPtrW(child, GWLP_WNDPROC,
                                       reinterpret_cast<LONG_PTR>(&FreeAreaOnDestroy)));
        }
    }
    if (c.midDrag) {
        driver_->moveTo(a.verticalBar, 10, 25);  // the thumb
        driver_->pump();
        driver_->press();
        driver_->pump();
        // Without a held thumb the case would pass without testing a teardown in mid-drag, so it
        // stops here.
        ASSERT_EQ(scrollBarShared.held, 1);
        // The one mouse button is already down on the bar, so the grip's drag is written straight
        // into the shared state.
        scrollGripShared.dragging = 1;
        scrollGripShared.draggingGrip = a.grip;
    }

    switch (c.how) {
        case Teardown::AreaFree:
            ScrollAreaFree(t.area);
            break;
        case Teardown::FreeContainer:
            // The area's handle is itself a gadget, so the toolkit can free it like any container,
            // and the area's own cleanup has to follow from that.
            tk::FreeGadget(t.area);
            break;
        case Teardown::CloseWindow:
            tk::CloseWindow(window_);
            break;
        case Teardown::Shutdown:
            driver_.reset();
            tk::Shutdown();
            return;  // nothing is left to ask; the sanitizer checks the records
    }
    // In the mid-drag cases this lets go of the button pressed above, after the bar that held it
    // is gone.
    driver_->release();
    driver_->pump();
    for (tk::Gadget g : parts)
        EXPECT_FALSE(tk::IsGadget(g)) << g;
    // Late messages and calls find nothing.
    for (HWND w : windows) {
        for (UINT m : {WM_MOUSEMOVE, WM_SIZE, WM_ERASEBKGND, WM_LBUTTONUP, WM_EXITSIZEMOVE}) {
            SendMessageW(w, m, 0, 0);
        }
    }
    ScrollBarUpdate(parts[1], UpdateRedraw, 0);
    ScrollGripUpdate(parts[3], 1, 0);
    ScrollAreaLayout(t.area, ScrollAreaRefresh);
    // The area is already gone by now, so this repeated free must do nothing.
    ScrollAreaFree(t.area);
    EXPECT_EQ(ScrollAreaFromHandle(t.area), nullptr);
    EXPECT_EQ(ScrollBarFromHandle(parts[1]), nullptr);
    EXPECT_EQ(ScrollGripFromHandle(parts[3]), nullptr);
    // Teardown has to clear the flag set by hand above, or the shared state would still report a
    // drag of a freed grip.
    EXPECT_EQ(scrollGripShared.dragging, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeardownTest,
    ::testing::Values(
        TeardownCase{"AreaFree", Teardown::AreaFree, false, true, false},
        TeardownCase{"FreeContainer", Teardown::FreeContainer, false, true, false},
        TeardownCase{"CloseWindow", Teardown::CloseWindow, false, true, false},
        TeardownCase{"Shutdown", Teardown::Shutdown, false, true, false},
        TeardownCase{"ChildFreesAreaInAreaFree", Teardown::AreaFree, true, true, false},
        TeardownCase{"ChildFreesAreaInFreeContainer", Teardown::FreeContainer, true, true, false},
        TeardownCase{"ChildFreesAreaInCloseWindow", Teardown::CloseWindow, true, true, false},
        TeardownCase{"ChildFreesAreaInShutdown", Teardown::Shutdown, true, true, false},
        TeardownCase{"BuiltInAreaFree", Teardown::AreaFree, false, false, false},
        TeardownCase{"BuiltInCloseWindow", Teardown::CloseWindow, false, false, false},
        TeardownCase{"AreaFreeMidDrag", Teardown::AreaFree, true, true, true},
        TeardownCase{"CloseWindowMidDrag", Teardown::CloseWindow, false, true, true}),
    CaseName());

// Only the vertical bar is freed here and the area lives on, so t.record stays readable
// throughout.
TEST_F(ScrollTest, AFreedBarLeavesItsAreaConsistent) {
    AreaProbe probe;
    const TestArea t =
        makeArea(200, 150, 1000, 1000,
                 ScrollAreaVertical | ScrollAreaHorizontal | ScrollAreaExternalChild, probe);
    ScrollBarFree(t.record->verticalBar);
    EXPECT_EQ(t.record->verticalBarRecord, nullptr);
    EXPECT_EQ(ScrollAreaGetAttribute(t.area, ScrollAreaY), 0);
    // Growing the content from 1000 to 2000 and laying out again makes the area work on the axis
    // whose bar is missing; the horizontal axis must still scroll, from 0 to 20.
    ScrollAreaSetAttribute(t.area, ScrollAreaContentHeight, 2000, 1);
    ScrollAreaLayout(t.area, ScrollAreaRefresh);
    EXPECT_EQ(ScrollAreaGetAttribute(t.area, ScrollAreaX), 0);
    ScrollAreaSetAttribute(t.area, ScrollAreaX, 20, 1);
    EXPECT_EQ(ScrollAreaGetAttribute(t.area, ScrollAreaX), 20);
}

}  // namespace
}  // namespace scrolltest
