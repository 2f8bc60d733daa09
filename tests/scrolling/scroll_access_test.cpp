// The scroll widgets as assistive technology sees them: an area is a scroll pane holding its
// view and its bars; a bar is a scroll bar whose Value is its position over its range, which a
// client sets to scroll the area as a drag of the thumb does.
#include <gtest/gtest.h>

#include "scroll_test_support.h"
#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "toolkit/accessible.h"
#include "toolkit/gadgets.h"

namespace scrolltest {
namespace {

using tk::a11y::Provider;

constexpr intptr_t kBars = ScrollAreaHorizontal | ScrollAreaVertical | ScrollAreaExternalChild;

Provider* ProviderOf(tk::Gadget gadget) {
    return reinterpret_cast<Provider*>(
        SendMessageW(tk::GadgetID(gadget), tk::a11y::WM_GETPROVIDER, 0, 0));
}

TEST_F(ScrollTest, AnAreaIsAPaneOfItsViewAndItsBars) {
    AreaProbe probe;
    const TestArea t = makeArea(200, 150, 1000, 1000, kBars, probe);
    Provider* pane = ProviderOf(t.area);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->role(), tk::a11y::Role::ScrollPane);
    Provider* vertical = ProviderOf(t.record->verticalBar);
    Provider* horizontal = ProviderOf(t.record->horizontalBar);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->role(), tk::a11y::Role::ScrollBar);
    EXPECT_TRUE(vertical->states() & tk::a11y::StateVertical);
    EXPECT_TRUE(horizontal->states() & tk::a11y::StateHorizontal);
    EXPECT_EQ(vertical->parent(), pane);
    // The bars are the pane's children (the view answers for nothing here).
    ASSERT_EQ(pane->childCount(), 2);
    EXPECT_EQ(pane->child(vertical->indexInParent()), vertical);
    EXPECT_EQ(pane->child(horizontal->indexInParent()), horizontal);
}

TEST_F(ScrollTest, ABarsValueIsItsPositionOverItsRange) {
    AreaProbe probe;
    const TestArea t = makeArea(200, 150, 1000, 1000, kBars, probe);
    Provider* bar = ProviderOf(t.record->verticalBar);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->minimum(), 0);
    // The content less the view: the area's client height between its border and the other bar.
    const double view = 1000 - bar->maximum();
    EXPECT_GT(view, 100);
    EXPECT_LT(view, 150);
    EXPECT_EQ(bar->step(), 10);
    ScrollAreaSetAttribute(t.area, ScrollAreaY, 300, 1);
    EXPECT_EQ(bar->value(), 300);
}

struct SetCase {
    const char* name;
    intptr_t start;  // where the bar stands before
    double asked;
    // Beyond the range the bar stops at its end: -1 for the range's end, else the position.
    double reached;
};

class ScrollValueTest : public ScrollTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(ScrollValueTest, SettingTheValueScrollsTheArea) {
    const SetCase& c = GetParam();
    AreaProbe probe;
    const TestArea t = makeArea(200, 150, 1000, 1000, kBars, probe);
    ScrollAreaSetAttribute(t.area, ScrollAreaY, c.start, 1);
    driver_->pump();
    probe.scrolls = 0;
    Provider* bar = ProviderOf(t.record->verticalBar);
    const double expected = c.reached < 0 ? bar->maximum() : c.reached;
    ASSERT_TRUE(bar->setValue(c.asked));
    EXPECT_EQ(bar->value(), expected);
    EXPECT_EQ(ScrollAreaGetAttribute(t.area, ScrollAreaY), static_cast<intptr_t>(expected));
    EXPECT_EQ(probe.scrolls, 1) << "the area's client hears of it as of a drag";
    EXPECT_FLOAT_EQ(probe.y, static_cast<float>(-expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollValueTest,
    ::testing::Values(SetCase{"Within", 0, 250, 250}, SetCase{"Back", 600, 250, 250},
                      SetCase{"Beyond", 0, 5000, -1}, SetCase{"Below", 300, -40, 0}),
    [](const ::testing::TestParamInfo<SetCase>& p) { return std::string(p.param.name); });

TEST_F(ScrollTest, ADisabledBarRefusesAValue) {
    AreaProbe probe;
    const TestArea t = makeArea(200, 150, 1000, 1000, kBars, probe);
    ScrollAreaSetDisabled(t.area, 1);
    Provider* bar = ProviderOf(t.record->verticalBar);
    EXPECT_FALSE(bar->setValue(200));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(probe.scrolls, 0);
}

}  // namespace
}  // namespace scrolltest
