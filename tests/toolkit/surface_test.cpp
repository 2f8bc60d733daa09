/*
 * Checks that an opaque surface stores alpha 255 and that a negative width leaves no pixels.
 */
#include "toolkit/surface.h"

#include <gtest/gtest.h>

TEST(Surface, OpaqueSurfacesForceAlpha) {
    tk::Surface s(3, 2, tk::Rgb(1, 2, 3), true);
    ASSERT_EQ(s.pixels.size(), 6u);
    EXPECT_EQ(s.at(2, 1), tk::Rgba(1, 2, 3, 255));
    tk::Surface t(-4, 5, 0, false);
    EXPECT_EQ(t.width, 0);
    EXPECT_TRUE(t.pixels.empty());
}
