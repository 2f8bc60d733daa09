// Mouse input on a bar: paging, the wheel, the thumb drag, arrows, double clicks, the looks and
// the shared press.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scrolling/scrollbar.h"
#include "tests/scrolling/scroll_test_support.h"
#include "toolkit/gadgets.h"
#include "toolkit/winapi.h"

namespace scrolltest {
namespace {

// Both bars 300 long with total 1000 and the partner shown: range 698, thumb 78, track 260.
class InputTest : public ScrollTest {
  protected:
    void SetUp() override {
        ScrollTest::SetUp();
        vertical_ = makeBar(400, 10, 20, 300, 1000, 10);
        horizontal_ = makeBar(10, 400, 300, 20, 1000, 10);
        ScrollBarFromHandle(vertical_)->horizontalShown = 1;
        ScrollBarFromHandle(horizontal_)->verticalShown = 1;
        driver_->pump();
    }

    tk::Gadget bar(bool vertical) const { return vertical ? vertical_ : horizontal_; }
    ScrollBar& record(bool vertical) const { return *ScrollBarFromHandle(bar(vertical)); }

    // Pointer to (along, across) of a bar, in its client coordinates.
    void moveAlong(bool vertical, int along, int across = 10) {
        if (vertical) {
            driver_->moveTo(bar(true), across, along);
        } else {
            driver_->moveTo(bar(false), along, across);
        }
        driver_->pump();
    }
    void press() {
        driver_->press();
        driver_->pump();
    }
    void release() {
        driver_->release();
        driver_->pump();
    }
    void setPosition(bool vertical, intptr_t position) {
        ScrollBarSetAttribute(bar(vertical), ScrollBarPosition, position);
        ScrollBarUpdate(bar(vertical), UpdateRedraw, 0);
    }

    tk::Gadget vertical_ = 0;
    tk::Gadget horizontal_ = 0;
};

struct PageCase {
    const char* name;
    bool vertical;
    intptr_t start;
    int along;
    intptr_t expected;
};

class PageTest : public InputTest, public ::testing::WithParamInterface<PageCase> {};

// A track click pages by the bar's length less one thickness, 280 here.
TEST_P(PageTest, TrackClickPagesByLengthLessThickness) {
    const PageCase& c = GetParam();
    setPosition(c.vertical, c.start);
    moveAlong(c.vertical, c.along);
    press();
    EXPECT_EQ(ScrollBarGetPosition(bar(c.vertical)), c.expected);
    EXPECT_EQ(scrollBarShared.held, 1);
    release();
    EXPECT_EQ(scrollBarShared.held, 0);
}

// At 349 the thumb spans 111..189 along the bar.
INSTANTIATE_TEST_SUITE_P(Cases, PageTest,
                         ::testing::Values(PageCase{"VerticalBack", true, 349, 60, 69},
                                           PageCase{"VerticalForward", true, 349, 250, 629},
                                           PageCase{"VerticalForwardClamped", true, 500, 270, 698},
                                           PageCase{"VerticalBackClamped", true, 200, 40, 0},
                                           PageCase{"HorizontalBack", false, 349, 60, 69},
                                           PageCase{"HorizontalForward", false, 349, 250, 629}),
                         CaseName());

// Once the loop has returned the press, it is the application's current event; a pass from
// code (the client setting a position, say) must not take it for a second press.
TEST_F(InputTest, APassFromCodeDuringATrackPressDoesNotPageAgain) {
    ScrollBarSetAttribute(vertical_, ScrollBarTotal, 10000);  // an 8-pixel thumb
    setPosition(true, 5000);
    moveAlong(true, 60);
    press();
    ASSERT_EQ(ScrollBarGetPosition(vertical_), 4720);
    ScrollBarUpdate(vertical_, UpdateRedraw, 0);
    EXPECT_EQ(ScrollBarGetPosition(vertical_), 4720);
    release();
}

TEST_F(InputTest, APressOnABoundaryIsNoPress) {
    setPosition(true, 349);
    // Exactly on the thumb's start, and on the bar's first column (across = 0).
    for (const auto& [along, across] : {std::pair{111, 10}, std::pair{60, 0}}) {
        moveAlong(true, along, across);
        press();
        release();
        EXPECT_EQ(ScrollBarGetPosition(vertical_), 349) << along << ", " << across;
    }
}

struct WheelCase {
    const char* name;
    std::vector<int> deltas;  // raw wheel deltas turned one after another, 120 per notch
    intptr_t expected;
};

class WheelTest : public InputTest, public ::testing::WithParamInterface<WheelCase> {};

// One step per whole notch, back towards the start when the wheel turns away from the user (as
// over the content). Parts of a notch add up until the direction changes, which drops them.
TEST_P(WheelTest, TurnsAddUpToWholeNotchesOfOneStep) {
    const WheelCase& c = GetParam();
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        setPosition(vertical, 100);
        moveAlong(vertical, 150);
        for (int delta : c.deltas) {
            driver_->wheelDelta(delta);
            driver_->pump();
        }
        EXPECT_EQ(ScrollBarGetPosition(bar(vertical)), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WheelTest,
    ::testing::Values(WheelCase{"OneNotchAway", {120}, 90}, WheelCase{"TwoNotchesAway", {240}, 80},
                      WheelCase{"OneNotchTowards", {-120}, 110},
                      WheelCase{"ThreeNotchesTowards", {-360}, 130},
                      WheelCase{"LessThanANotch", {60}, 100},
                      WheelCase{"ThirdsOfANotch", {40, 40, 40}, 90},
                      WheelCase{"TheRestCarriesOver", {-200, -40}, 120},
                      WheelCase{"ReversingDropsTheRest", {-40, -40, 120}, 90},
                      WheelCase{"ReversingAfterAWholeNotch", {-150, 100}, 110}),
    CaseName());

// A wheel turn is input for the bar under the pointer, once: passes from code afterwards, or
// while the wheel turns over another control, leave the position alone.
TEST_F(InputTest, AWheelTurnActsOnceAndOnlyOnItsBar) {
    moveAlong(true, 150);
    driver_->wheel(-1);
    driver_->pump();
    ASSERT_EQ(ScrollBarGetPosition(vertical_), 10);
    ScrollBarUpdate(vertical_, UpdateRedraw, 0);
    ScrollBarUpdate(vertical_, UpdateMouse, 0);
    EXPECT_EQ(ScrollBarGetPosition(vertical_), 10);

    moveAlong(false, 150);
    driver_->wheel(1);
    driver_->pump();
    ScrollBarUpdate(vertical_, UpdateRedraw, 0);
    EXPECT_EQ(ScrollBarGetPosition(vertical_), 10);
}

struct DragCase {
    const char* name;
    bool vertical;
    int travel;
};

class DragTest : public InputTest, public ::testing::WithParamInterface<DragCase> {};

// Both orientations map the free track (182) onto the range (698), clamped at its ends.
TEST_P(DragTest, ThumbDragMapsTheTrackOntoTheRange) {
    const DragCase& c = GetParam();
    const float expected = std::clamp(698.0f / 182.0f * static_cast<float>(c.travel), 0.0f, 698.0f);

    const int grab = 20 + 78 / 2;
    moveAlong(c.vertical, grab);
    press();
    EXPECT_EQ(record(c.vertical).dragging, 1);
    EXPECT_EQ(record(c.vertical).thumbState, 2);
    moveAlong(c.vertical, grab + c.travel);
    EXPECT_FLOAT_EQ(record(c.vertical).position, expected);
    EXPECT_EQ(record(c.vertical).thumbState, 2);
    release();
    EXPECT_EQ(record(c.vertical).dragging, 0);
    EXPECT_EQ(scrollBarShared.held, 0);
    EXPECT_FLOAT_EQ(record(c.vertical).position, expected);
    // The release repaints the thumb where the position puts it, in its normal look.
    const auto offset = static_cast<int>(record(c.vertical).thumbOffset);
    EXPECT_EQ(offset, tk::Round(182.0f / 698.0f * expected));
    const ScrollBarSkin& s = flat_->skin;
    if (c.vertical) {
        EXPECT_EQ(CanvasPixel(vertical_, 2, 20 + offset), flat_->of(s.topCapNormal));
    } else {
        EXPECT_EQ(CanvasPixel(horizontal_, 20 + offset, 2), flat_->of(s.leftCapNormal));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DragTest,
                         ::testing::Values(DragCase{"VerticalPart", true, 50},
                                           DragCase{"VerticalWholeTrack", true, 182},
                                           DragCase{"VerticalBeyond", true, 230},
                                           DragCase{"HorizontalPart", false, 50},
                                           DragCase{"HorizontalWholeTrack", false, 182},
                                           DragCase{"Backwards", true, -30}),
                         CaseName());

TEST_F(InputTest, TheSecondClickOfADoubleClickIsNoPress) {
    moveAlong(true, 290);  // on the second arrow
    driver_->doubleClick();
    driver_->pump();
    EXPECT_EQ(ScrollBarGetPosition(vertical_), 10);

    // Two clicks far enough apart in time are two presses.
    driver_->advance(1000);
    driver_->click();
    driver_->pump();
    driver_->advance(1000);
    driver_->click();
    driver_->pump();
    EXPECT_EQ(ScrollBarGetPosition(vertical_), 30);
}

enum class ThumbMove { TrackPage, ArrowStep, Wheel, DragMove };

struct DrawnThumbCase {
    const char* name;
    bool vertical;
    ThumbMove move;
};

class DrawnThumbTest : public InputTest, public ::testing::WithParamInterface<DrawnThumbCase> {
  protected:
    // Moves the position from 100 as the case says; the button stays down after a press.
    void act(const DrawnThumbCase& c) {
        switch (c.move) {
            case ThumbMove::TrackPage:
                moveAlong(c.vertical, 250);
                press();
                break;
            case ThumbMove::ArrowStep:
                moveAlong(c.vertical, 290);
                press();
                break;
            case ThumbMove::Wheel:
                moveAlong(c.vertical, 250);
                driver_->wheel(-1);
                driver_->pump();
                break;
            case ThumbMove::DragMove:
                // The thumb starts at 26 past the first arrow; pressed at 50, moved by 40.
                moveAlong(c.vertical, 50);
                press();
                moveAlong(c.vertical, 90);
                break;
        }
    }
};

// The thumb's first cap, in the look the thumb has now.
tk::Image FirstCap(const ScrollBarSkin& s, bool vertical, uint8_t look) {
    if (look == 0) return vertical ? s.topCapNormal : s.leftCapNormal;
    if (look == 1) return vertical ? s.topCapHover : s.leftCapHover;
    return vertical ? s.topCapPressed : s.leftCapPressed;
}

// Whatever moved the position, the picture shows the thumb where the pass left it, not where
// the pass found it: a track page, an arrow step, a wheel turn or a drag move shows at once.
TEST_P(DrawnThumbTest, TheThumbIsDrawnWhereThePassLeavesIt) {
    const DrawnThumbCase& c = GetParam();
    ScrollBarSetAttribute(bar(c.vertical), ScrollBarStep, 50);
    setPosition(c.vertical, 100);
    const intptr_t before = record(c.vertical).thumbOffset;
    act(c);

    const ScrollBar& r = record(c.vertical);
    ASSERT_NE(ScrollBarGetPosition(bar(c.vertical)), 100);
    EXPECT_EQ(r.thumbOffset, tk::Round(182.0f / 698.0f * r.position));
    const tk::Colour cap = flat_->of(FirstCap(flat_->skin, c.vertical, r.thumbState));
    const auto drawnAt = [&](intptr_t offset) {
        const int along = 20 + static_cast<int>(offset);
        return c.vertical ? CanvasPixel(bar(true), 10, along) : CanvasPixel(bar(false), along, 10);
    };
    EXPECT_EQ(drawnAt(r.thumbOffset), cap);
    EXPECT_NE(drawnAt(before), cap);
    release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawnThumbTest,
    ::testing::Values(DrawnThumbCase{"TrackPage", true, ThumbMove::TrackPage},
                      DrawnThumbCase{"TrackPageHorizontal", false, ThumbMove::TrackPage},
                      DrawnThumbCase{"ArrowStep", true, ThumbMove::ArrowStep},
                      DrawnThumbCase{"ArrowStepHorizontal", false, ThumbMove::ArrowStep},
                      DrawnThumbCase{"Wheel", true, ThumbMove::Wheel},
                      DrawnThumbCase{"DragMove", true, ThumbMove::DragMove},
                      DrawnThumbCase{"DragMoveHorizontal", false, ThumbMove::DragMove}),
    CaseName());

struct HeldArrowCase {
    const char* name;
    bool vertical;
    bool first;
    uint8_t stateWhileHeldOff;
};

class HeldArrowTest : public InputTest, public ::testing::WithParamInterface<HeldArrowCase> {};

// Moving off a pressed arrow with the button held: only the first arrow of a vertical bar
// drops its look at once; the others keep it until the release.
TEST_P(HeldArrowTest, ArrowLookWhileHeldOffTheArrow) {
    const HeldArrowCase& c = GetParam();
    const int along = c.first ? 10 : 290;
    moveAlong(c.vertical, along);
    press();
    uint8_t& state =
        c.first ? record(c.vertical).firstArrowState : record(c.vertical).secondArrowState;
    EXPECT_EQ(state, 2);
    EXPECT_EQ(ScrollBarGetPosition(bar(c.vertical)), c.first ? 0 : 10);
    moveAlong(c.vertical, 150);
    EXPECT_EQ(state, c.stateWhileHeldOff);
    release();
    EXPECT_EQ(state, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldArrowTest,
                         ::testing::Values(HeldArrowCase{"VerticalFirst", true, true, 0},
                                           HeldArrowCase{"VerticalSecond", true, false, 2},
                                           HeldArrowCase{"HorizontalFirst", false, true, 2},
                                           HeldArrowCase{"HorizontalSecond", false, false, 2}),
                         CaseName());

TEST_F(InputTest, AReleaseOnAnArrowTurnsItsPressIntoHover) {
    moveAlong(false, 290);
    press();
    EXPECT_EQ(record(false).secondArrowState, 2);
    release();
    EXPECT_EQ(record(false).secondArrowState, 1);
}

struct HoverCase {
    const char* name;
    int along;
    uint8_t thumb, first, second;
};

class HoverTest : public InputTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverTest, PointerShowsHoverLooks) {
    const HoverCase& c = GetParam();
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        moveAlong(vertical, c.along);
        EXPECT_EQ(record(vertical).thumbState, c.thumb);
        EXPECT_EQ(record(vertical).firstArrowState, c.first);
        EXPECT_EQ(record(vertical).secondArrowState, c.second);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HoverTest,
                         ::testing::Values(HoverCase{"Thumb", 50, 1, 0, 0},
                                           HoverCase{"FirstArrow", 10, 0, 1, 0},
                                           HoverCase{"SecondArrow", 290, 0, 0, 1},
                                           HoverCase{"Track", 200, 0, 0, 0}),
                         CaseName());

// Leaving the bar sends WM_MOUSELEAVE, a quiet pass; the look change in it repaints.
TEST_F(InputTest, LeavingTheBarRepaintsTheHoverAway) {
    moveAlong(true, 50);
    ASSERT_EQ(record(true).thumbState, 1);
    EXPECT_EQ(CanvasPixel(vertical_, 10, 20), flat_->of(flat_->skin.topCapHover));
    driver_->moveTo(horizontal_, 150, 10);
    driver_->pump();
    EXPECT_EQ(record(true).thumbState, 0);
    EXPECT_EQ(CanvasPixel(vertical_, 10, 20), flat_->of(flat_->skin.topCapNormal));
}

// One press at a time across all bars: while one is held, no other bar reacts to presses or
// shows a hover look.
TEST_F(InputTest, TheSharedPressBlocksOtherBars) {
    moveAlong(true, 50);
    press();  // on the vertical thumb
    ASSERT_EQ(scrollBarShared.held, 1);

    driver_->moveTo(horizontal_, 290, 10);  // captured: the vertical bar gets the move
    driver_->pump();
    ScrollBarUpdate(horizontal_, UpdateMouse, WM_MOUSEMOVE);
    ScrollBarUpdate(horizontal_, UpdateMouse, WM_LBUTTONDOWN);
    EXPECT_EQ(record(false).secondArrowState, 0);
    EXPECT_EQ(ScrollBarGetPosition(horizontal_), 0);

    release();  // reaches the vertical bar, which clears the shared press
    EXPECT_EQ(scrollBarShared.held, 0);
    ScrollBarUpdate(horizontal_, UpdateMouse, WM_MOUSEMOVE);
    EXPECT_EQ(record(false).secondArrowState, 1);
}

// Held arrow keys move a bar only in the 32-bit build.
TEST_F(InputTest, ArrowKeysMoveTheBarOnlyInThe32BitBuild) {
    moveAlong(true, 50);  // on the thumb at the top: a click takes the focus, moves nothing
    driver_->click();
    driver_->pump();
    ASSERT_EQ(ScrollBarGetPosition(vertical_), 0);
    driver_->keyDown(VK_DOWN);
    driver_->pump();
    driver_->keyUp(VK_DOWN);
    driver_->pump();
    const intptr_t expected = sizeof(void*) == 4 ? 10 : 0;
    EXPECT_EQ(ScrollBarGetPosition(vertical_), expected);
}

}  // namespace
}  // namespace scrolltest
