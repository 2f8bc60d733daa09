// A bar of an area measures its thumb and its page by the view it scrolls, not by its own
// length: the thumb is to the track what the view is to the content, and a click on the track
// moves by the view less one thickness, so that a page keeps that much of the last one in view.
#include <gtest/gtest.h>

#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "tests/scrolling/scroll_test_support.h"
#include "toolkit/basics.h"
#include "toolkit/gadgets.h"

namespace scrolltest {
namespace {

constexpr intptr_t kBothBarsExternal =
    ScrollAreaVertical | ScrollAreaHorizontal | ScrollAreaExternalChild;

struct PageCase {
    const char* name;
    bool vertical;
    intptr_t contentWidth, contentHeight;  // in a 200 x 150 area: which bars show
};

class ViewPageTest : public ScrollTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ViewPageTest, TheThumbAndAPageFollowTheView) {
    const PageCase& c = GetParam();
    AreaProbe probe;
    const TestArea t =
        makeArea(200, 150, c.contentWidth, c.contentHeight, kBothBarsExternal, probe);
    const tk::Gadget bar = c.vertical ? t.record->verticalBar : t.record->horizontalBar;
    const ScrollBar& record = *ScrollBarFromHandle(bar);
    const int view = c.vertical ? tk::GadgetHeight(t.child) : tk::GadgetWidth(t.child);
    const int length = c.vertical ? tk::GadgetHeight(bar) : tk::GadgetWidth(bar);
    const auto content = static_cast<float>(c.vertical ? c.contentHeight : c.contentWidth);
    ASSERT_GT(view, length) << "the case must tell the two lengths apart";

    const int thickness = static_cast<int>(flat_->skin.thickness);  // the arrow buttons' side
    const float track = static_cast<float>(length - 2 * thickness);
    EXPECT_EQ(record.thumbLength, tk::Round(track * static_cast<float>(view) / content));

    // A press on the track past the thumb pages forward.
    const int along = thickness + static_cast<int>(record.thumbLength) + 5;
    const int across = thickness / 2;
    if (c.vertical) {
        driver_->moveTo(bar, across, along);
    } else {
        driver_->moveTo(bar, along, across);
    }
    driver_->click();
    driver_->pump();
    EXPECT_EQ(ScrollBarGetPosition(bar), view - thickness);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewPageTest,
    // Without the other bar the view reaches past the bar's end, into the corner.
    ::testing::Values(PageCase{"Vertical", true, 100, 1000},
                      PageCase{"Horizontal", false, 1000, 100}),
    CaseName());

}  // namespace
}  // namespace scrolltest
