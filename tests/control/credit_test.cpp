// The credit line: drawn by default, not drawn under KivFlagNoCredit, which changes nothing else
// of the frame.
#include <gtest/gtest.h>

#include "control/kiv.h"
#include "tests/control/render_fixture.h"

namespace {

using rendertest::KivRenderTest;

// The credit's area below the last row holds ink with the line and only the background
// without it; everywhere above it the two frames agree.
TEST_F(KivRenderTest, NoCreditFlagLeavesOnlyTheCreditOut) {
    struct Frame {
        tk::Surface pixels;
        bool creditInked;
    };
    const auto frameWith = [&](intptr_t flags) {
        make(flags, sheetSkin_);
        addColumns({60, 40});
        add("row\tcell");
        draw();
        const int creditTop = height() - 32;
        return Frame{surface(), !inkBox(0, creditTop, width() - 1, height() - 1, back()).empty()};
    };
    const Frame shown = frameWith(0);
    const Frame hidden = frameWith(KivFlagNoCredit);
    EXPECT_TRUE(shown.creditInked);
    EXPECT_FALSE(hidden.creditInked);
    ASSERT_EQ(shown.pixels.width, hidden.pixels.width);
    ASSERT_EQ(shown.pixels.height, hidden.pixels.height);
    int differing = 0;
    for (int y = 0; y < shown.pixels.height - 32; ++y)
        for (int x = 0; x < shown.pixels.width; ++x)
            if (shown.pixels.at(x, y) != hidden.pixels.at(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}

}  // namespace
