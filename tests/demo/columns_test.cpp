// The demo's columns under the pointer and the horizontal scroll: an edge dragged too far still
// leaves every column within reach, and scrolled to the end the last column ends with the view.
#include <gtest/gtest.h>

#include "scrolling/scroll_area.h"
#include "tests/demo/demo_fixture.h"
#include "toolkit/gadgets.h"

namespace {

using demotest::DemoTest;

class DemoColumnTest : public DemoTest {
  protected:
    KivColumn* column(intptr_t position) { return KivGetColumn(state().control, position); }
    KivRect rect(intptr_t position) {
        KivRect r;
        KivGetColumnRect(column(position), &r, KivRectCanvas);
        return r;
    }
    // Drags the right edge of a column to x on the canvas, along a row.
    void dragEdge(intptr_t position, int x) {
        const int y = 100;
        driver().moveTo(canvas(), static_cast<int>(rect(position).right), y);
        driver().press();
        settle();
        for (int step = 1; step <= 4; ++step) {
            const float from = rect(position).right;
            driver().moveTo(canvas(), static_cast<int>(from + (x - from) * step / 4), y);
            settle();
        }
        driver().release();
        settle();
    }
};

// Past the window's right edge the drag stops where the columns to the right keep their widths
// and the last one its minimum; the squeezed column's edge can be dragged back.
TEST_F(DemoColumnTest, AnEdgeDraggedPastTheWindowLeavesEveryColumnInReach) {
    const auto canvasWidth = static_cast<float>(tk::GadgetWidth(canvas()));
    dragEdge(0, tk::GadgetWidth(canvas()) + 200);
    for (intptr_t position = 0; position < 4; ++position) {
        SCOPED_TRACE(position);
        const KivRect r = rect(position);
        EXPECT_GE(r.right - r.left, column(position)->minWidth - 0.01f);
        EXPECT_LE(r.right, canvasWidth);
    }
    EXPECT_FLOAT_EQ(rect(3).right, canvasWidth) << "the last column ends at the edge";
    const float cityRight = rect(2).right;
    dragEdge(2, static_cast<int>(cityRight) - 40);
    EXPECT_NEAR(rect(2).right, cityRight - 40, 1.0f);
    EXPECT_NEAR(rect(3).right - rect(3).left, column(3)->minWidth + 40, 1.0f);
}

// In a window narrower than the columns' minimum width (the content is 400 pixels wide),
// scrolled to the end of the horizontal range, the last column ends with the content, at the
// view's right edge, instead of 400 pixels from the scrolled origin.
TEST_F(DemoColumnTest, ScrolledToTheEndTheLastColumnEndsWithTheView) {
    driver().resizeWindow(state().window, 300, 400);
    settle();
    const intptr_t area = state().control;
    ScrollAreaSetAttribute(area, ScrollAreaX, 1000, 1);
    ScrollAreaLayout(area, ScrollAreaScrolled);
    settle();
    ASSERT_GT(ScrollAreaGetAttribute(area, ScrollAreaX), 0);
    const intptr_t scrolled = ScrollAreaGetAttribute(area, ScrollAreaX);
    EXPECT_FLOAT_EQ(rect(3).right, 400.0f - static_cast<float>(scrolled));
    EXPECT_FLOAT_EQ(rect(3).right, static_cast<float>(tk::GadgetWidth(canvas())));
    EXPECT_FLOAT_EQ(rect(3).left, rect(2).right);
}

}  // namespace
