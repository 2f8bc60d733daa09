// The corner piece: panning both bars, its looks and its direction icon.
#include <gtest/gtest.h>

#include "scrolling/internal/scroll_grip.h"
#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "tests/scrolling/scroll_test_support.h"
#include "toolkit/gadgets.h"

namespace scrolltest {
namespace {

constexpr intptr_t kBothBars = ScrollAreaVertical | ScrollAreaHorizontal;

// One drag of the corner: where the pointer goes from the press, and the scroll offsets the area
// must then report.
struct PanCase {
    const char* name;
    intptr_t bars;
    // Pixels travelled from the press at (11, 11). The offset follows the pointer one for one and
    // in the same direction, so 30 with dx 10 becomes 40.
    int dx, dy;
    // A direction without its bar reads 0, although the test sets a start offset for it too.
    intptr_t expectedX, expectedY;
};

class PanTest : public ScrollTest, public ::testing::WithParamInterface<PanCase> {};

// A 200 x 150 area over 1000 x 1000 content, scrolled to (30, 40): its view is 177 x 127, so
// its ranges are 823 and 873.
// The pointer may cross a bar on the way; the pan must not click it.
TEST_P(PanTest, DraggingTheCornerPansTheContent) {
    const PanCase& c = GetParam();
    AreaProbe probe;
    const TestArea t = makeArea(200, 150, 1000, 1000, c.bars | ScrollAreaExternalChild, probe);
    // Starting away from zero leaves room to pan backwards: 30 - 20 and 40 - 30 both give 10, with
    // no clamping.
    ScrollAreaSetAttribute(t.area, ScrollAreaX, 30, 1);
    ScrollAreaSetAttribute(t.area, ScrollAreaY, 40, 1);
    const tk::Gadget grip = t.record->grip;
    driver_->moveTo(grip, 11, 11);
    driver_->pump();
    driver_->press();
    driver_->pump();
    EXPECT_EQ(ScrollGripFromHandle(grip)->faceState, 2);
    EXPECT_EQ(driver_->cursorOf(grip), tk::CursorSizeAll);
    // Clears the count so that the check below sees only callbacks made by the drag.
    probe.scrolls = 0;

    // Relative to the grip, and it may lie far outside it. With dy -19 the pointer ends at (16,
    // -8), which is (15, 119) on the 127-pixel vertical bar and so on its second arrow. The offset
    // must still be 40 - 19 = 21, without an arrow step added.
    driver_->moveTo(grip, 11 + c.dx, 11 + c.dy);
    driver_->pump();
    EXPECT_EQ(ScrollAreaGetAttribute(t.area, ScrollAreaX), c.expectedX);
    EXPECT_EQ(ScrollAreaGetAttribute(t.area, ScrollAreaY), c.expectedY);
    // One move may call back more than once, so the exact count is left open.
    EXPECT_GT(probe.scrolls, 0);
    // The client's float is the negated offset, 40 giving -40. Thumb state 3 marks a bar being
    // panned from the corner, and the release must take it back to 0.
    if (t.record->horizontalBarRecord) {
        EXPECT_FLOAT_EQ(probe.x, -static_cast<float>(c.expectedX));
        EXPECT_EQ(t.record->horizontalBarRecord->thumbState, 3);
    }
    if (t.record->verticalBarRecord) {
        EXPECT_FLOAT_EQ(probe.y, -static_cast<float>(c.expectedY));
        EXPECT_EQ(t.record->verticalBarRecord->thumbState, 3);
    }

    driver_->release();
    driver_->pump();
    // This state is shared, not kept per gadget, so a drag or a held bar left behind here would
    // outlive the gesture.
    EXPECT_EQ(scrollGripShared.dragging, 0);
    EXPECT_EQ(scrollBarShared.held, 0);
    // After "TenRightFiveDown" the pointer is at (21, 16), still on the 22 x 22 piece, yet the
    // face goes to 0 and not to the hover state 1.
    EXPECT_EQ(ScrollGripFromHandle(grip)->faceState, 0);
    EXPECT_EQ(driver_->cursorOf(grip), tk::CursorArrow);
    for (ScrollBar* bar : {t.record->verticalBarRecord, t.record->horizontalBarRecord}) {
        if (bar) {
            EXPECT_EQ(bar->thumbState, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanTest,
    ::testing::Values(PanCase{"TenRightFiveDown", kBothBars, 10, 5, 40, 45},
                      PanCase{"Backwards", kBothBars, -20, -30, 10, 10},
                      // Onto the vertical bar's second arrow.
                      PanCase{"UpAcrossTheVerticalBar", kBothBars, 5, -19, 35, 21},
                      PanCase{"ClampedToTheRanges", kBothBars, 2000, 2000, 823, 873},
                      PanCase{"ClampedToZero", kBothBars, -100, -100, 0, 0},
                      PanCase{"OnlyAVerticalBar", ScrollAreaVertical, 10, 5, 0, 45},
                      PanCase{"OnlyAHorizontalBar", ScrollAreaHorizontal, 10, 5, 40, 0}),
    CaseName());

struct IconCase {
    const char* name;
    intptr_t contentWidth, contentHeight;
    // A pointer to member lets the table name an image before any skin is loaded; the test applies
    // it to the fixture's flat skin.
    tk::Image ScrollBarSkin::*icon;
};

class IconTest : public ScrollTest, public ::testing::WithParamInterface<IconCase> {};

// The 22 x 22 piece draws its 16-pixel icon at 3, 3 over the face's button tile.
TEST_P(IconTest, IconNamesTheDirectionsThatScroll) {
    const IconCase& c = GetParam();
    AreaProbe probe;
    const TestArea t = makeArea(200, 150, c.contentWidth, c.contentHeight,
                                kBothBars | ScrollAreaExternalChild, probe);
    const tk::Gadget grip = t.record->grip;
    const ScrollBarSkin& s = flat_->skin;
    // The icon's first and last pixels, since 3 + 16 - 1 = 18. Column 2 lies just left of it and
    // shows the bare tile.
    EXPECT_EQ(CanvasPixel(grip, 3, 3), flat_->of(s.*c.icon));
    EXPECT_EQ(CanvasPixel(grip, 18, 18), flat_->of(s.*c.icon));
    EXPECT_EQ(CanvasPixel(grip, 2, 11), flat_->of(s.buttonNormal));

    // A disabled corner keeps its normal tile but drops the icon, and enabling it must bring the
    // icon back.
    ScrollAreaSetDisabled(t.area, 1);
    EXPECT_EQ(CanvasPixel(grip, 11, 11), flat_->of(s.buttonNormal));
    ScrollAreaSetDisabled(t.area, 0);
    EXPECT_EQ(CanvasPixel(grip, 11, 11), flat_->of(s.*c.icon));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IconTest,
    ::testing::Values(IconCase{"Taller", 150, 400, &ScrollBarSkin::cornerIconVertical},
                      IconCase{"Wider", 400, 100, &ScrollBarSkin::cornerIconHorizontal},
                      // 200 is wider than the 177 pixels the vertical bar leaves the view.
                      IconCase{"TallerAndAsWideAsTheArea", 200, 400,
                               &ScrollBarSkin::cornerIconBoth},
                      IconCase{"Both", 400, 400, &ScrollBarSkin::cornerIconBoth}),
    CaseName());

struct IconChangeCase {
    const char* name;
    intptr_t contentWidth, contentHeight;
    tk::Image ScrollBarSkin::*icon;
};

class IconChangeTest : public ScrollTest, public ::testing::WithParamInterface<IconChangeCase> {};

// The icon follows the bars that show when the content's size changes, not only when the area
// is resized: here the area starts with a 1 x 1 content, as a control's does.
TEST_P(IconChangeTest, IconFollowsTheContentsNewSize) {
    const IconChangeCase& c = GetParam();
    AreaProbe probe;
    const TestArea t = makeArea(200, 150, 1, 1, kBothBars | ScrollAreaExternalChild, probe);
    // A 1 x 1 content needs no bar, so the grip starts hidden. Both sizes are set before the icon
    // is read, as the first alone may call for a different one.
    ScrollAreaSetAttribute(t.area, ScrollAreaContentWidth, c.contentWidth, 1);
    ScrollAreaSetAttribute(t.area, ScrollAreaContentHeight, c.contentHeight, 1);
    EXPECT_EQ(CanvasPixel(t.record->grip, 11, 11), flat_->of(flat_->skin.*c.icon));
    // And back again once the content has shrunk.
    ScrollAreaSetAttribute(t.area, ScrollAreaContentHeight, 1, 1);
    // Every row ends at 1000 x 1, which overflows only in width, so the horizontal icon is
    // expected whatever came before.
    ScrollAreaSetAttribute(t.area, ScrollAreaContentWidth, 1000, 1);
    EXPECT_EQ(CanvasPixel(t.record->grip, 11, 11), flat_->of(flat_->skin.cornerIconHorizontal));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IconChangeTest,
    ::testing::Values(IconChangeCase{"Taller", 100, 400, &ScrollBarSkin::cornerIconVertical},
                      IconChangeCase{"Wider", 400, 100, &ScrollBarSkin::cornerIconHorizontal},
                      IconChangeCase{"Both", 400, 400, &ScrollBarSkin::cornerIconBoth}),
    CaseName());

TEST_F(ScrollTest, CornerFaceShowsHoverAndFallsBackWhenLeft) {
    AreaProbe probe;
    const TestArea t = makeArea(200, 150, 1000, 1000, kBothBars | ScrollAreaExternalChild, probe);
    const tk::Gadget grip = t.record->grip;
    driver_->moveTo(grip, 11, 11);
    driver_->pump();
    EXPECT_EQ(ScrollGripFromHandle(grip)->faceState, 1);
    // The pixel at (1, 1) is outside the icon, which starts at 3, so it shows the face's own tile.
    EXPECT_EQ(CanvasPixel(grip, 1, 1), flat_->of(flat_->skin.buttonHover));
    driver_->moveTo(t.child, 10, 10);
    driver_->pump();
    EXPECT_EQ(ScrollGripFromHandle(grip)->faceState, 0);
    EXPECT_EQ(CanvasPixel(grip, 1, 1), flat_->of(flat_->skin.buttonNormal));
}

}  // namespace
}  // namespace scrolltest
