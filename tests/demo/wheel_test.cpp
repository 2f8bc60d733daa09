// The wheel over the demo's list: a quick flick scrolls as far as its notches go, at once.
#include <gtest/gtest.h>

#include <cstdint>

#include "scrolling/scroll_area.h"
#include "tests/demo/demo_fixture.h"

namespace {

using demotest::DemoTest;

constexpr int kNotchPixels = 10;  // the demo's rows scroll by 10 pixels a notch
constexpr int kFrameMs = 20;      // each pass of the control waits this long before it draws

// Forty notches turned faster than the list can draw arrive together: one pass scrolls them
// all, instead of forty passes that keep the list moving long after the wheel has stopped.
TEST_F(DemoTest, AFlickOfTheWheelScrollsAllItsNotchesInOnePass) {
    pointAtCell(rows().firstPerson, columns().city);
    settle();
    const intptr_t before = ScrollAreaGetAttribute(state().control, ScrollAreaY);
    const int64_t start = driver().now();
    constexpr int kNotches = 40;
    for (int i = 0; i < kNotches; ++i)
        driver().wheel(-1);
    settle();
    EXPECT_EQ(ScrollAreaGetAttribute(state().control, ScrollAreaY) - before,
              kNotches * kNotchPixels);
    EXPECT_LE(driver().now() - start, 2 * kFrameMs) << "ms the list kept moving";
}

}  // namespace
