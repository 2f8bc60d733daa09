// The scroll area: which parts show, where they go, the offsets it publishes, when it calls
// its client back, its two child modes and its attributes.
#include <gtest/gtest.h>

#include "scrolling/internal/scroll_grip.h"
#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "tests/scrolling/scroll_test_support.h"
#include "toolkit/gadgets.h"
#include "toolkit/painter.h"
#include "toolkit/winapi.h"

namespace scrolltest {
namespace {

constexpr intptr_t kBothBars = ScrollAreaVertical | ScrollAreaHorizontal;
constexpr intptr_t kExternal = ScrollAreaExternalChild;

bool Shown(tk::Gadget gadget) {
    return (GetWindowLongPtrW(tk::GadgetID(gadget), GWL_STYLE) & WS_VISIBLE) != 0;
}

struct Rect {
    int x, y, w, h;
    bool operator==(const Rect&) const = default;
};

Rect PlaceOf(tk::Gadget gadget) {
    return {tk::GadgetX(gadget), tk::GadgetY(gadget), tk::GadgetWidth(gadget),
            tk::GadgetHeight(gadget)};
}

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.x << ", " << r.y << ") " << r.w << " x " << r.h;
}

struct LayoutCase {
    const char* name;
    intptr_t bars;
    intptr_t contentWidth, contentHeight;
    bool vertical, horizontal;  // what the content needs; a bar that exists shows then
    int viewWidth, viewHeight;
};

class LayoutTest : public ScrollTest, public ::testing::WithParamInterface<LayoutCase> {};

// A 200 x 150 area with thickness 20, edge 2 and inset 1: the view is 198 x 148 without bars,
// and a bar that shows takes 21 more across it. The child starts 50 x 40.
TEST_P(LayoutTest, PartsShowWhereTheContentNeedsThem) {
    const LayoutCase& c = GetParam();
    AreaProbe probe;
    const TestArea t =
        makeArea(200, 150, c.contentWidth, c.contentHeight, c.bars | kExternal, probe);
    const ScrollArea& a = *t.record;
    if (c.bars & ScrollAreaVertical) {
        EXPECT_EQ(Shown(a.verticalBar), c.vertical);
        EXPECT_EQ(PlaceOf(a.verticalBar), (Rect{179, 1, 20, 127}));
    } else {
        EXPECT_EQ(a.verticalBarRecord, nullptr);
    }
    if (c.bars & ScrollAreaHorizontal) {
        EXPECT_EQ(Shown(a.horizontalBar), c.horizontal);
        EXPECT_EQ(PlaceOf(a.horizontalBar), (Rect{1, 129, 177, 20}));
    } else {
        EXPECT_EQ(a.horizontalBarRecord, nullptr);
    }
    EXPECT_EQ(Shown(a.grip), c.vertical || c.horizontal);
    EXPECT_EQ(PlaceOf(a.grip), (Rect{178, 128, 22, 22}));
    EXPECT_EQ(PlaceOf(t.child), (Rect{1, 1, c.viewWidth, c.viewHeight}));
    // The bars learn what the content needs, whether or not the other bar exists.
    for (ScrollBar* bar : {a.verticalBarRecord, a.horizontalBarRecord}) {
        if (!bar) continue;
        EXPECT_EQ(bar->verticalShown, c.vertical);
        EXPECT_EQ(bar->horizontalShown, c.horizontal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(
        // Content exactly the view's size needs no bar: the view loses only the inset.
        LayoutCase{"EqualToTheView", kBothBars, 198, 148, false, false, 198, 148},
        LayoutCase{"Smaller", kBothBars, 50, 50, false, false, 198, 148},
        // One pixel more than the view is one pixel to scroll to.
        LayoutCase{"OnePixelWiderThanTheView", kBothBars, 199, 100, false, true, 198, 127},
        LayoutCase{"OnePixelTallerThanTheView", kBothBars, 150, 149, true, false, 177, 148},
        // The area's own size is larger than the view in both directions.
        LayoutCase{"EqualToTheArea", kBothBars, 200, 150, true, true, 177, 127},
        // The horizontal bar makes the view too short for the content, and the other way.
        LayoutCase{"WiderNeedsBoth", kBothBars, 300, 140, true, true, 177, 127},
        LayoutCase{"TallerNeedsBoth", kBothBars, 190, 300, true, true, 177, 127},
        LayoutCase{"WiderAndTaller", kBothBars, 400, 400, true, true, 177, 127},
        LayoutCase{"OnlyAVerticalBar", ScrollAreaVertical, 400, 400, true, true, 177, 149},
        LayoutCase{"OnlyAHorizontalBar", ScrollAreaHorizontal, 400, 400, true, true, 199, 127},
        // Without bars the view is placed but keeps its size.
        LayoutCase{"NoBars", 0, 400, 400, true, true, 50, 40}),
    CaseName());

struct OffsetCase {
    const char* name;
    intptr_t attribute;
    intptr_t value;
    uint8_t update;
    float expectedBound;    // the client's float after the call
    intptr_t expectedRead;  // ScrollAreaGetAttribute after the call
};

class OffsetTest : public ScrollTest, public ::testing::WithParamInterface<OffsetCase> {};

// 200 x 150 area, content 1000 x 1000: the view is 177 x 127, so the vertical range is 873 and
// the horizontal one 823.
TEST_P(OffsetTest, SetAttributePublishesTheOffsets) {
    const OffsetCase& c = GetParam();
    AreaProbe probe;
    const TestArea t = makeArea(200, 150, 1000, 1000, kBothBars | kExternal, probe);
    ScrollAreaSetAttribute(t.area, c.attribute, c.value, c.update);
    const float bound = c.attribute == ScrollAreaX ? probe.x : probe.y;
    EXPECT_FLOAT_EQ(bound, c.expectedBound);
    EXPECT_EQ(ScrollAreaGetAttribute(t.area, c.attribute), c.expectedRead);
    EXPECT_EQ(probe.scrolls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetTest,
    ::testing::Values(OffsetCase{"YInRange", ScrollAreaY, 100, 1, -100.0f, 100},
                      OffsetCase{"YBeyondTheRange", ScrollAreaY, 5000, 1, -873.0f, 873},
                      OffsetCase{"XInRange", ScrollAreaX, 60, 1, -60.0f, 60},
                      OffsetCase{"XBeyondTheRange", ScrollAreaX, 5000, 1, -823.0f, 823},
                      // Without an update nothing is clamped or published yet.
                      OffsetCase{"YWithoutUpdate", ScrollAreaY, 5000, 0, 0.0f, 5000}),
    CaseName());

TEST_F(ScrollTest, AttributesWithoutTheirBarReadZero) {
    AreaProbe probe;
    const TestArea t = makeArea(200, 150, 1000, 900, ScrollAreaVertical | kExternal, probe);
    EXPECT_EQ(ScrollAreaGetAttribute(t.area, ScrollAreaContentHeight), 900);
    EXPECT_EQ(ScrollAreaGetAttribute(t.area, ScrollAreaContentWidth), 0);
    EXPECT_EQ(ScrollAreaGetAttribute(t.area, ScrollAreaStep), 10);
    ScrollAreaSetAttribute(t.area, ScrollAreaX, 30, 1);
    EXPECT_EQ(ScrollAreaGetAttribute(t.area, ScrollAreaX), 0);
    EXPECT_EQ(t.record->offsetX, -30);  // the area's own field is still written
    ScrollAreaSetAttribute(t.area, ScrollAreaStep, 25, 0);
    EXPECT_EQ(ScrollAreaGetAttribute(t.area, ScrollAreaStep), 25);
    EXPECT_EQ(ScrollAreaGetAttribute(t.area, ScrollAreaBackColor), 0);  // external child
    EXPECT_EQ(ScrollAreaGetAttribute(t.area, 6), 0);
    EXPECT_EQ(ScrollAreaGetContent(t.area), -1);
}

// Resizing lays the area out again but is no scroll; the end of a size-move is.
TEST_F(ScrollTest, SizeRelaysOutAndExitSizeMoveCallsBack) {
    AreaProbe probe;
    const TestArea t = makeArea(200, 150, 1000, 1000, kBothBars | kExternal, probe);
    tk::ResizeGadget(t.area, tk::Ignore, tk::Ignore, 260, 180);
    driver_->pump();
    EXPECT_EQ(PlaceOf(t.record->verticalBar), (Rect{239, 1, 20, 157}));
    EXPECT_EQ(PlaceOf(t.child), (Rect{1, 1, 237, 157}));
    EXPECT_EQ(probe.scrolls, 0);

    SendMessageW(tk::GadgetID(t.area), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(probe.scrolls, 1);
    // A null callback keeps the one installed.
    ScrollAreaSetChild(t.area, t.child, nullptr);
    SendMessageW(tk::GadgetID(t.area), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(probe.scrolls, 2);
}

struct NotifyCase {
    const char* name;
    void (*act)(tk::testing::Driver& driver, const TestArea& area);
    bool notified;
    float boundY;  // the client's offset after the action
};

class NotifyTest : public ScrollTest, public ::testing::WithParamInterface<NotifyCase> {};

// The bar tells its owner after mouse input on itself (mode not 0, a press, release, move or
// key event whose source is the bar) and whenever the user's input moved its position, and only
// when it has an owner.
TEST_P(NotifyTest, OwnerHearsOnlyOfInputOnTheBar) {
    const NotifyCase& c = GetParam();
    AreaProbe probe;
    const TestArea t = makeArea(200, 150, 1000, 1000, kBothBars | kExternal, probe);
    // The pointer on the vertical bar's track, which has seen a move from it.
    driver_->moveTo(t.record->verticalBar, 10, 100);
    driver_->pump();
    probe.scrolls = 0;
    c.act(*driver_, t);
    driver_->pump();
    EXPECT_EQ(probe.scrolls > 0, c.notified);
    EXPECT_FLOAT_EQ(probe.y, c.boundY);
}

// A page on the 127-pixel bar is 107.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotifyTest,
    ::testing::Values(
        NotifyCase{"PressOnTheTrack",
                   [](tk::testing::Driver& d, const TestArea&) {
                       d.press();
                       d.pump();
                       d.release();
                   },
                   true, -107.0f},
        NotifyCase{"MousePassFromCode",
                   [](tk::testing::Driver&, const TestArea& area) {
                       ScrollBarUpdate(area.record->verticalBar, UpdateMouse, WM_MOUSEMOVE);
                   },
                   true, 0.0f},
        NotifyCase{"QuietPassWithoutLookChange",
                   [](tk::testing::Driver&, const TestArea& area) {
                       ScrollBarUpdate(area.record->verticalBar, UpdateQuiet, WM_MOUSEMOVE);
                   },
                   false, 0.0f},
        // The wheel moves the bar, and the client hears of it at once.
        NotifyCase{"Wheel", [](tk::testing::Driver& d, const TestArea&) { d.wheel(-1); }, true,
                   -10.0f},
        NotifyCase{"WheelAtTheStart", [](tk::testing::Driver& d, const TestArea&) { d.wheel(1); },
                   false, 0.0f},
        NotifyCase{"CurrentEventFromAnotherControl",
                   [](tk::testing::Driver& d, const TestArea& area) {
                       d.moveTo(area.child, 10, 10);
                       d.pump();
                       ScrollBarUpdate(area.record->verticalBar, UpdateMouse, WM_MOUSEMOVE);
                   },
                   false, 0.0f},
        NotifyCase{"BarWithoutOwner",
                   [](tk::testing::Driver& d, const TestArea& area) {
                       ScrollBarSetOwner(area.record->verticalBar, -1);
                       d.press();
                       d.pump();
                       d.release();
                   },
                   false, 0.0f}),
    CaseName());

TEST_F(ScrollTest, AWheelStepReachesTheClientAtOnce) {
    AreaProbe probe;
    const TestArea t = makeArea(200, 150, 1000, 1000, kBothBars | kExternal, probe);
    driver_->moveTo(t.record->verticalBar, 10, 100);
    driver_->pump();
    probe.scrolls = 0;
    driver_->wheel(-1);
    driver_->pump();
    EXPECT_EQ(t.record->offsetY, -10);
    EXPECT_FLOAT_EQ(probe.y, -10.0f);
    EXPECT_EQ(probe.scrolls, 1);
}

TEST_F(ScrollTest, BuiltInModeScrollsTheContentContainer) {
    AreaProbe probe;
    const tk::Gadget area =
        ScrollAreaCreate(-1, 20, 20, 200, 150, 600, 500, 10, &flat_->skin, kBothBars);
    const intptr_t content = ScrollAreaGetContent(area);
    ASSERT_NE(content, -1);
    // The one list left open is the content's; closing it returns to the window's.
    const tk::Gadget inside = tk::CanvasGadget(tk::Any, 5, 5, 30, 30);
    tk::CloseGadgetList();
    const tk::Gadget outside = tk::CanvasGadget(tk::Any, 300, 300, 30, 30);
    EXPECT_EQ(GetParent(tk::GadgetID(inside)), tk::GadgetID(content));
    EXPECT_EQ(GetParent(tk::GadgetID(outside)), tk::WindowID(window_));
    ScrollAreaBindOffsets(area, &probe.x, &probe.y);

    const ScrollArea& a = *ScrollAreaFromHandle(area);
    EXPECT_EQ(PlaceOf(a.viewChild), (Rect{1, 1, 177, 127}));
    EXPECT_EQ(PlaceOf(content), (Rect{0, 0, 600, 500}));
    driver_->pump();
    driver_->moveTo(a.verticalBar, 10, 120);  // the second arrow of the 127-pixel bar
    driver_->pump();
    driver_->click();
    driver_->pump();
    EXPECT_EQ(ScrollAreaGetAttribute(area, ScrollAreaY), 10);
    EXPECT_EQ(PlaceOf(content), (Rect{0, -10, 600, 500}));
    EXPECT_FLOAT_EQ(probe.y, -10.0f);

    ScrollAreaSetAttribute(area, ScrollAreaBackColor, tk::Rgb(1, 2, 3), 0);
    EXPECT_EQ(ScrollAreaGetAttribute(area, ScrollAreaBackColor), tk::Rgb(1, 2, 3));
    EXPECT_EQ(tk::GetGadgetColor(a.viewChild, tk::ColourKind::Back), tk::Rgb(1, 2, 3));
}

TEST_F(ScrollTest, ExternalModeLeavesTheAreasListOpen) {
    const tk::Gadget area =
        ScrollAreaCreate(-1, 20, 20, 200, 150, 600, 500, 10, &flat_->skin, kBothBars | kExternal);
    const tk::Gadget inside = tk::CanvasGadget(tk::Any, 0, 0, 30, 30);
    tk::CloseGadgetList();
    const tk::Gadget outside = tk::CanvasGadget(tk::Any, 300, 300, 30, 30);
    EXPECT_EQ(GetParent(tk::GadgetID(inside)), tk::GadgetID(area));
    EXPECT_EQ(GetParent(tk::GadgetID(outside)), tk::WindowID(window_));
}

TEST_F(ScrollTest, BorderFlagsChooseTheFirstBorderGiven) {
    const struct {
        intptr_t flags;
        tk::Border border;
    } cases[] = {
        {0, tk::Border::None},
        {ScrollAreaBorderNone, tk::Border::None},
        {ScrollAreaBorderFlat | ScrollAreaBorderSunken, tk::Border::Flat},
        {ScrollAreaBorderRaised | ScrollAreaBorderSingle, tk::Border::Raised},
        {ScrollAreaBorderSingle | ScrollAreaBorderSunken, tk::Border::Single},
        {ScrollAreaBorderSunken, tk::Border::Sunken},
    };
    for (const auto& c : cases) {
        const tk::Gadget area =
            ScrollAreaCreate(-1, 20, 20, 200, 150, 600, 500, 10, &flat_->skin, c.flags);
        tk::CloseGadgetList();
        // The view sits at the inset inside the border.
        POINT view{0, 0};
        ClientToScreen(tk::GadgetID(ScrollAreaFromHandle(area)->viewChild), &view);
        const int border = view.x - (tk::WindowX(window_) + 20) - 1;
        EXPECT_EQ(border, tk::BorderWidth(c.border)) << "flags " << c.flags;
        ScrollAreaFree(area);
    }
}

TEST_F(ScrollTest, DisablingTheAreaDisablesItsBarsAndCorner) {
    AreaProbe probe;
    const TestArea t = makeArea(200, 150, 1000, 1000, kBothBars | kExternal, probe);
    for (bool throughTheWindow : {false, true}) {
        SCOPED_TRACE(throughTheWindow ? "DisableGadget" : "ScrollAreaSetDisabled");
        if (throughTheWindow) {
            tk::DisableGadget(t.area, true);  // WM_ENABLE reaches the area
        } else {
            ScrollAreaSetDisabled(t.area, 1);
        }
        EXPECT_EQ(t.record->verticalBarRecord->disabled, 1);
        EXPECT_EQ(t.record->horizontalBarRecord->disabled, 1);
        EXPECT_FALSE(IsWindowEnabled(tk::GadgetID(t.record->verticalBar)));
        EXPECT_EQ(ScrollGripFromHandle(t.record->grip)->disabled, 1);

        if (throughTheWindow) {
            tk::DisableGadget(t.area, false);
        } else {
            ScrollAreaSetDisabled(t.area, 0);
        }
        EXPECT_EQ(t.record->verticalBarRecord->disabled, 0);
        EXPECT_TRUE(IsWindowEnabled(tk::GadgetID(t.record->verticalBar)));
        EXPECT_EQ(ScrollGripFromHandle(t.record->grip)->disabled, 0);
    }
}

TEST_F(ScrollTest, WindowHelpers) {
    const tk::Gadget a = tk::CanvasGadget(tk::Any, 0, 0, 10, 10);
    const tk::Gadget b = tk::CanvasGadget(tk::Any, 0, 0, 10, 10);
    HWND wa = tk::GadgetID(a);
    SetClipAndZOrder(wa, 0);  // to the top: the pixel at 5, 5 is a's
    EXPECT_NE(GetWindowLongPtrW(wa, GWL_STYLE) & WS_CLIPSIBLINGS, 0);
    { tk::Painter(tk::CanvasOutput(a)).box(0, 0, 10, 10, tk::Rgba(1, 2, 3, 255)); }
    driver_->pump();
    EXPECT_EQ(driver_->pixel(a, 5, 5), tk::Rgba(1, 2, 3, 255));
    SetClipAndZOrder(wa, 1);
    driver_->pump();
    EXPECT_EQ(driver_->pixel(a, 5, 5), driver_->pixel(b, 5, 5));
    EXPECT_NE(driver_->pixel(a, 5, 5), tk::Rgba(1, 2, 3, 255));

    SetWindowProperty(wa, "KIV", 1234);
    EXPECT_EQ(GetPropW(wa, "KIV"), 1234);
}

}  // namespace
}  // namespace scrolltest
