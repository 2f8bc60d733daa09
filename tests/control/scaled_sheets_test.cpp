// The sheets carried at every device scale: found by scale, the 1x layout scaled with the
// rounding by which sprites are cut, and drawn sharp at their size rather than enlarged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "skins/sheets.h"
#include "tests/scrolling/skin_test_support.h"
#include "toolkit/basics.h"

namespace {

struct Kind {
    SheetKind kind;
    EmbeddedSheet oneX;
    int width, height;
};

const Kind kKinds[] = {
    {SheetKind::Control, ControlSheet(), 73, 156},
    {SheetKind::LightScrollBar, LightScrollBarSheet(), 49, 180},
    {SheetKind::DarkScrollBar, DarkScrollBarSheet(), 49, 180},
};

int Edge(int logical, double scale) {
    return static_cast<int>(std::lround(logical * scale));
}

std::string Describe(double scale) {
    return "scale " + std::to_string(scale);
}

class ScaledSheetTest : public skintest::ToolkitTest {};

TEST_F(ScaledSheetTest, EverySheetAtEveryScaleHasTheScaledSize) {
    for (const Kind& kind : kKinds) {
        for (double scale : kEmbeddedSheetScales) {
            SCOPED_TRACE(Describe(scale) + ", " + std::to_string(kind.width) + " wide");
            const EmbeddedSheet sheet = SheetAtScale(kind.kind, scale);
            ASSERT_NE(sheet.data, nullptr);
            const tk::Surface pixels = skintest::Decode(sheet);
            EXPECT_EQ(pixels.width, Edge(kind.width, scale));
            EXPECT_EQ(pixels.height, Edge(kind.height, scale));
            if (scale == 1) {
                EXPECT_EQ(sheet.data, kind.oneX.data);
                EXPECT_EQ(sheet.size, kind.oneX.size);
            }
        }
    }
}

TEST_F(ScaledSheetTest, AScaleNotCarriedGivesNoSheet) {
    const double absent[] = {0,
                             0.5,
                             1.1,
                             1.2499,
                             1.3,
                             2.25,
                             3.5,
                             4,
                             -1.5,
                             1e9,
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (double scale : absent) {
        const EmbeddedSheet sheet = SheetAtScale(SheetKind::Control, scale);
        EXPECT_EQ(sheet.data, nullptr) << scale;
        EXPECT_EQ(sheet.size, 0u) << scale;
    }
}

// The control's check boxes, 13 x 13 down x 26, abut one another: each box's one-pixel frame
// must fill exactly the device pixels its logical pixels round to, opaque and unblended, with
// the transparent columns beside the stack untouched.
TEST_F(ScaledSheetTest, CheckBoxFramesLandOnTheRoundedDevicePixels) {
    constexpr tk::Colour kFrame = tk::Rgba(0x8B, 0x8B, 0x8B, 255);
    for (double scale : kEmbeddedSheetScales) {
        SCOPED_TRACE(Describe(scale));
        const tk::Surface sheet = skintest::Decode(SheetAtScale(SheetKind::Control, scale));
        const int left = Edge(26, scale), right = Edge(39, scale);
        const int frameLeft = Edge(27, scale), frameRight = Edge(38, scale);
        for (int k = 0; k < 12; ++k) {
            if (k % 4 == 3) continue;  // the disabled look has a faint frame
            SCOPED_TRACE("box " + std::to_string(k));
            const int top = Edge(13 * k, scale), bottom = Edge(13 * k + 13, scale);
            for (int y = top; y < bottom; ++y) {
                EXPECT_EQ(tk::Alpha(sheet.at(left - 1, y)), 0u) << "row " << y;
                EXPECT_EQ(tk::Alpha(sheet.at(right, y)), 0u) << "row " << y;
                for (int x = left; x < frameLeft; ++x)
                    ASSERT_EQ(sheet.at(x, y), kFrame) << x << ", " << y;
                for (int x = frameRight; x < right; ++x)
                    ASSERT_EQ(sheet.at(x, y), kFrame) << x << ", " << y;
            }
            for (int x = left; x < right; ++x) {
                for (int y = top; y < Edge(13 * k + 1, scale); ++y)
                    ASSERT_EQ(sheet.at(x, y), kFrame) << x << ", " << y;
                for (int y = Edge(13 * k + 12, scale); y < bottom; ++y)
                    ASSERT_EQ(sheet.at(x, y), kFrame) << x << ", " << y;
            }
        }
    }
}

int Premultiplied(tk::Colour c, int channel) {
    const int value = channel == 0 ? tk::Red(c) : channel == 1 ? tk::Green(c) : tk::Blue(c);
    return value * static_cast<int>(tk::Alpha(c)) / 255;
}

// At a whole scale every 1x pixel becomes an n x n block: their average, in premultiplied
// colour, is the 1x pixel up to the finer sampling, so no sprite moved or changed its look.
TEST_F(ScaledSheetTest, WholeScalesAveragedDownAreTheOneXSheet) {
    constexpr int kTolerance = 6;
    for (const Kind& kind : kKinds) {
        const tk::Surface oneX = skintest::Decode(kind.oneX);
        for (int n : {2, 3}) {
            SCOPED_TRACE(Describe(n) + ", " + std::to_string(kind.width) + " wide");
            const tk::Surface big = skintest::Decode(SheetAtScale(kind.kind, n));
            int worst = 0;
            for (int y = 0; y < oneX.height; ++y) {
                for (int x = 0; x < oneX.width; ++x) {
                    for (int channel = 0; channel < 4; ++channel) {
                        int sum = 0;
                        for (int j = 0; j < n; ++j)
                            for (int i = 0; i < n; ++i) {
                                const tk::Colour c = big.at(n * x + i, n * y + j);
                                sum += channel == 3 ? static_cast<int>(tk::Alpha(c))
                                                    : Premultiplied(c, channel);
                            }
                        const tk::Colour small = oneX.at(x, y);
                        const int want = channel == 3 ? static_cast<int>(tk::Alpha(small))
                                                      : Premultiplied(small, channel);
                        const int difference = std::abs(sum / (n * n) - want);
                        worst = std::max(worst, difference);
                        ASSERT_LE(difference, kTolerance)
                            << x << ", " << y << " channel " << channel;
                    }
                }
            }
            RecordProperty("worst" + std::to_string(n) + "_" + std::to_string(kind.width), worst);
        }
    }
}

// The widest run of partly covered pixels along any row of an area: an edge drawn at the
// sheet's own size stays as soft as at 1x (give or take the pixel a rounding adds), an
// enlarged picture's edge grows with the enlargement.
int WidestSoftRun(const tk::Surface& s, int x0, int y0, int x1, int y1) {
    int widest = 0;
    for (int y = y0; y < y1; ++y) {
        int run = 0;
        for (int x = x0; x < x1; ++x) {
            const unsigned a = tk::Alpha(s.at(x, y));
            run = a > 0 && a < 255 ? run + 1 : 0;
            widest = std::max(widest, run);
        }
    }
    return widest;
}

// The expanded arrow (9 x 9 at (17, 9)) and the scroll bar's up glyph (9 x 9 at (24, 0)) are
// slanted shapes, soft only on their slopes.
TEST_F(ScaledSheetTest, SlopesAreAsSharpAtEveryScaleAsAtOne) {
    struct Slope {
        SheetKind kind;
        int x, y;
    };
    const Slope slopes[] = {{SheetKind::Control, 17, 9}, {SheetKind::LightScrollBar, 24, 0}};
    for (const Slope& slope : slopes) {
        const tk::Surface oneX = skintest::Decode(SheetAtScale(slope.kind, 1));
        const int soft = WidestSoftRun(oneX, slope.x, slope.y, slope.x + 9, slope.y + 9);
        ASSERT_GT(soft, 0);
        for (double scale : kEmbeddedSheetScales) {
            SCOPED_TRACE(Describe(scale) + " at " + std::to_string(slope.x));
            const tk::Surface sheet = skintest::Decode(SheetAtScale(slope.kind, scale));
            const int run = WidestSoftRun(sheet, Edge(slope.x, scale), Edge(slope.y, scale),
                                          Edge(slope.x + 9, scale), Edge(slope.y + 9, scale));
            EXPECT_LE(run, soft + 1);
            if (scale >= 2) {
                EXPECT_LT(run, soft * scale);
            }
        }
    }
}

}  // namespace
