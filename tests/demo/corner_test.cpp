// The demo's corner piece: its icon names the directions its content scrolls in.
#include <gtest/gtest.h>

#include <vector>

#include "scrolling/scroll_area.h"
#include "tests/demo/demo_fixture.h"
#include "toolkit/gadgets.h"
#include "toolkit/surface.h"

namespace {

using demotest::DemoTest;

std::vector<tk::Colour> PictureOf(tk::Gadget canvas) {
    const tk::Output output = tk::CanvasOutput(canvas);
    return output.surface ? output.surface->pixels : std::vector<tk::Colour>{};
}

// The corner piece of an area made with the demo's bar skin over a content of this size, as
// the control makes its area.
std::vector<tk::Colour> CornerOverContent(DemoState& state, intptr_t width, intptr_t height) {
    constexpr intptr_t kControlAreaFlags =
        ScrollAreaHorizontal | ScrollAreaVertical | ScrollAreaExternalChild;
    const HWND previous = tk::UseGadgetList(tk::WindowID(state.window));
    const intptr_t area =
        ScrollAreaCreate(-1, 0, 0, 200, 200, width, height, 10, &state.barSkin, kControlAreaFlags);
    tk::CloseGadgetList();
    if (previous) tk::UseGadgetList(previous);
    std::vector<tk::Colour> picture = PictureOf(ScrollAreaFromHandle(area)->grip);
    ScrollAreaFree(area);
    return picture;
}

// At start-up the rows are taller than the view and the columns fit: the up-down arrow.
TEST_F(DemoTest, TheCornerPieceShowsOnlyVerticalScrollingAtStartUp) {
    const std::vector<tk::Colour> shown = PictureOf(ScrollAreaFromHandle(state().control)->grip);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, CornerOverContent(state(), 1, 100000));
    EXPECT_NE(shown, CornerOverContent(state(), 100000, 100000));
}

}  // namespace
