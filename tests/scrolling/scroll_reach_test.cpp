// Both ends of the content can be reached: the range of each bar of an area is the content
// less the view, and the thumb dragged to either end of its track reaches either end of it.
#include <gtest/gtest.h>

#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "tests/scrolling/scroll_test_support.h"
#include "toolkit/gadgets.h"

namespace scrolltest {
namespace {

constexpr intptr_t kBothBarsExternal =
    ScrollAreaVertical | ScrollAreaHorizontal | ScrollAreaExternalChild;
constexpr intptr_t kFarBeyond = 1 << 20;

class ReachTest : public ScrollTest {
  protected:
    // The largest position of the bar, as its own clamping finds it.
    static intptr_t RangeOf(const TestArea& t, bool vertical) {
        const intptr_t attribute = vertical ? ScrollAreaY : ScrollAreaX;
        const intptr_t before = ScrollAreaGetAttribute(t.area, attribute);
        ScrollAreaSetAttribute(t.area, attribute, kFarBeyond, 1);
        const intptr_t range = ScrollAreaGetAttribute(t.area, attribute);
        ScrollAreaSetAttribute(t.area, attribute, before, 1);
        return range;
    }

    // The pointer to a place along a bar, halfway across it.
    void pointAlong(tk::Gadget bar, bool vertical, int along) {
        const int across = static_cast<int>(flat_->skin.thickness) / 2;
        if (vertical) {
            driver_->moveTo(bar, across, along);
        } else {
            driver_->moveTo(bar, along, across);
        }
        driver_->pump();
    }
};

struct RangeCase {
    const char* name;
    bool vertical;
    intptr_t contentWidth, contentHeight;  // in a 200 x 150 area: which bars show
};

class RangeTest : public ReachTest, public ::testing::WithParamInterface<RangeCase> {};

// At the largest position the view ends exactly where the content ends, whichever bars show;
// content one pixel longer than the view has one pixel to scroll.
TEST_P(RangeTest, TheLargestPositionShowsTheContentsLastPixel) {
    const RangeCase& c = GetParam();
    AreaProbe probe;
    const TestArea t =
        makeArea(200, 150, c.contentWidth, c.contentHeight, kBothBarsExternal, probe);
    const intptr_t view = c.vertical ? tk::GadgetHeight(t.child) : tk::GadgetWidth(t.child);
    const intptr_t content = c.vertical ? c.contentHeight : c.contentWidth;
    ASSERT_GT(content, view);
    const tk::Gadget bar = c.vertical ? t.record->verticalBar : t.record->horizontalBar;
    EXPECT_TRUE(IsWindowVisible(tk::GadgetID(bar)));

    ScrollAreaSetAttribute(t.area, c.vertical ? ScrollAreaY : ScrollAreaX, kFarBeyond, 1);
    const float offset = c.vertical ? probe.y : probe.x;
    EXPECT_EQ(-offset + static_cast<float>(view), static_cast<float>(content));
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeTest,
                         ::testing::Values(RangeCase{"VerticalWithTheOtherBar", true, 1000, 1000},
                                           RangeCase{"VerticalAlone", true, 100, 1000},
                                           RangeCase{"VerticalOnePixel", true, 100, 149},
                                           RangeCase{"HorizontalWithTheOtherBar", false, 1000,
                                                     1000},
                                           RangeCase{"HorizontalAlone", false, 1000, 100},
                                           RangeCase{"HorizontalOnePixel", false, 199, 100}),
                         CaseName());

class OtherBarGoesTest : public ReachTest, public ::testing::WithParamInterface<bool> {};

// Scrolled to the end, the content stops needing the other bar: the view grows along this bar,
// and the position comes back inside the shorter range in the same layout.
TEST_P(OtherBarGoesTest, TheEndFollowsTheViewWhenTheOtherBarGoes) {
    const bool vertical = GetParam();
    AreaProbe probe;
    const TestArea t = makeArea(200, 150, 1000, 1000, kBothBarsExternal, probe);
    ScrollAreaSetAttribute(t.area, vertical ? ScrollAreaY : ScrollAreaX, kFarBeyond, 1);
    ScrollAreaSetAttribute(t.area, vertical ? ScrollAreaContentWidth : ScrollAreaContentHeight, 100,
                           1);
    const tk::Gadget other = vertical ? t.record->horizontalBar : t.record->verticalBar;
    ASSERT_FALSE(IsWindowVisible(tk::GadgetID(other)));
    const int view = vertical ? tk::GadgetHeight(t.child) : tk::GadgetWidth(t.child);
    const float offset = vertical ? probe.y : probe.x;
    EXPECT_EQ(-offset + static_cast<float>(view), 1000.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherBarGoesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Vertical" : "Horizontal";
                         });

struct ThumbEndCase {
    const char* name;
    bool vertical;
    intptr_t contentWidth, contentHeight;  // in a 200 x 150 area: which bars show
};

class ThumbEndTest : public ReachTest, public ::testing::WithParamInterface<ThumbEndCase> {};

TEST_P(ThumbEndTest, DraggingTheThumbToTheTracksEndsReachesTheRangesEnds) {
    const ThumbEndCase& c = GetParam();
    AreaProbe probe;
    const TestArea t =
        makeArea(200, 150, c.contentWidth, c.contentHeight, kBothBarsExternal, probe);
    const tk::Gadget bar = c.vertical ? t.record->verticalBar : t.record->horizontalBar;
    const ScrollBar& record = *ScrollBarFromHandle(bar);
    const intptr_t range = RangeOf(t, c.vertical);
    ASSERT_GT(range, 0);

    const int length = c.vertical ? tk::GadgetHeight(bar) : tk::GadgetWidth(bar);
    const int button = static_cast<int>(flat_->skin.thickness);
    const int room = length - 2 * button - static_cast<int>(record.thumbLength);
    const int grab = button + static_cast<int>(record.thumbLength) / 2;
    pointAlong(bar, c.vertical, grab);
    driver_->press();
    driver_->pump();
    ASSERT_EQ(record.dragging, 1);

    // The thumb's far end on the track's far end.
    pointAlong(bar, c.vertical, grab + room);
    EXPECT_EQ(ScrollBarGetPosition(bar), range);
    EXPECT_EQ(record.thumbOffset, room);
    const float bound = c.vertical ? probe.y : probe.x;
    EXPECT_FLOAT_EQ(bound, -static_cast<float>(range));

    pointAlong(bar, c.vertical, grab);
    EXPECT_EQ(ScrollBarGetPosition(bar), 0);
    EXPECT_EQ(record.thumbOffset, 0);
    driver_->release();
    driver_->pump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThumbEndTest,
    ::testing::Values(ThumbEndCase{"VerticalWithTheOtherBar", true, 1000, 1000},
                      ThumbEndCase{"VerticalAlone", true, 100, 1000},
                      ThumbEndCase{"HorizontalWithTheOtherBar", false, 1000, 1000},
                      ThumbEndCase{"HorizontalAlone", false, 1000, 100}),
    CaseName());

}  // namespace
}  // namespace scrolltest
