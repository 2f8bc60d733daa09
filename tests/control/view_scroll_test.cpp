// The view scrolls for the wheel and while a dragged row is held near the canvas's edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/kiv.h"
#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "tests/control/control_fixture.h"
#include "toolkit/gadgets.h"

namespace {

using kivtest::KivInteractionTest;

constexpr int kRows = 60;

class KivViewScrollTest : public KivInteractionTest {
  public:
    void build(intptr_t flags = KivFlagRowSelect) {
        make(flags);
        addColumns({100});
        for (int i = 0; i < kRows; ++i)
            rows_.push_back(add("row " + std::to_string(i)));
        pass();
        driver_.pump();
    }
    intptr_t position() const { return ScrollAreaGetAttribute(handle_, ScrollAreaY); }
    void scrollTo(intptr_t y) {
        ScrollAreaSetAttribute(handle_, ScrollAreaY, y, 1);
        pass();
        driver_.pump();
        ASSERT_EQ(position(), y);
    }
    // The row whose middle lies nearest to y in the current layout.
    KivItem* rowAt(float y) {
        for (KivItem* row : rows_) {
            if (row->top < y && y < row->bottom) return row;
        }
        return nullptr;
    }

    std::vector<KivItem*> rows_;
};

struct WheelCase {
    const char* name;
    int delta;  // raw wheel delta, 120 per notch
    intptr_t moved;
};

class KivWheel : public KivViewScrollTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(KivWheel, ScrollsByWholeNotchesAndAlwaysRedraws) {
    const WheelCase& c = GetParam();
    build();
    scrollTo(200);
    moveTo(100, 150);
    const intptr_t drawn = drawnPasses();
    driver_.wheelDelta(c.delta);
    driver_.pump();
    EXPECT_EQ(position() - 200, c.moved);
    EXPECT_EQ(control_->canvasY, -float(position()));
    EXPECT_EQ(control_->eventKind, KivEventWheel);
    EXPECT_GT(drawnPasses(), drawn);
}

// The scroll step of the control's area is 10 pixels; wheel up moves the view up.
INSTANTIATE_TEST_SUITE_P(KivInput, KivWheel,
                         ::testing::Values(WheelCase{"OneNotchUp", 120, -10},
                                           WheelCase{"ThreeNotchesDown", -360, 30},
                                           WheelCase{"TwoAndAHalfNotchesUpCountTwo", 300, -20},
                                           WheelCase{"LessThanANotchDoesNotScroll", 60, 0},
                                           WheelCase{"LessThanANotchDownNeither", -119, 0}),
                         kivtest::CaseName{});

struct WheelTurnsCase {
    const char* name;
    bool overTheBar;
    std::vector<int> deltas;  // raw wheel deltas turned one after another
    intptr_t moved;
};

class KivWheelTurns : public KivViewScrollTest,
                      public ::testing::WithParamInterface<WheelTurnsCase> {};

// The wheel scrolls the same way over the vertical bar as over the content, by whole notches
// that parts of a notch add up to (a turn the other way drops what is left), and the content
// follows each turn at once.
TEST_P(KivWheelTurns, AddUpToWholeNotchesAndMoveTheContentAtOnce) {
    const WheelTurnsCase& c = GetParam();
    build();
    scrollTo(200);
    const intptr_t bar = ScrollAreaFromHandle(handle_)->verticalBar;
    if (c.overTheBar) {
        driver_.moveTo(bar, 10, 100);
        driver_.pump();
    } else {
        moveTo(100, 150);
    }
    for (int delta : c.deltas) {
        const intptr_t drawn = drawnPasses();
        const intptr_t before = position();
        driver_.wheelDelta(delta);
        driver_.pump();
        if (position() != before) {
            EXPECT_GT(drawnPasses(), drawn) << "after " << delta;
        }
        EXPECT_EQ(control_->canvasY, -float(position())) << "after " << delta;
        EXPECT_EQ(rows_[0]->top, control_->canvasY + float(control_->skin.headerHeight));
    }
    EXPECT_EQ(position() - 200, c.moved);
}

INSTANTIATE_TEST_SUITE_P(
    KivInput, KivWheelTurns,
    ::testing::Values(WheelTurnsCase{"OneNotchUp", false, {120}, -10},
                      WheelTurnsCase{"OneNotchUpOverTheBar", true, {120}, -10},
                      WheelTurnsCase{"TwoNotchesDownOverTheBar", true, {-240}, 20},
                      WheelTurnsCase{"ThirdsOfANotch", false, {-40, -40, -40}, 10},
                      WheelTurnsCase{"ThirdsOfANotchOverTheBar", true, {-40, -40, -40}, 10},
                      WheelTurnsCase{"TheRestCarriesOver", false, {300, 60}, -30},
                      WheelTurnsCase{"ReversingDropsTheRest", false, {-40, -40, 120}, -10},
                      WheelTurnsCase{
                          "ReversingDropsTheRestOverTheBar", true, {-40, -40, 120}, -10}),
    kivtest::CaseName{});

TEST(KivWheelNotches, TakesTheSignedHighWordAndTruncatesTowardsZero) {
    struct Case {
        int delta;
        intptr_t notches;
    };
    for (const Case c : {Case{120, 1}, Case{-120, -1}, Case{239, 1}, Case{-239, -1}, Case{0, 0},
                         Case{32767, 273}, Case{-32768, -273}}) {
        SCOPED_TRACE(c.delta);
        // The low word carries the button flags and must not matter.
        EXPECT_EQ(KivWheelNotches(MAKEWPARAM(MK_LBUTTON, c.delta)), c.notches);
    }
}

enum class WayToTheEnd { Wheel, ThumbToTheTracksEnd, TrackPages, ScrollToTheLastRow };

struct EndCase {
    const char* name;
    WayToTheEnd way;
};

class KivScrollToTheEnd : public KivViewScrollTest, public ::testing::WithParamInterface<EndCase> {
  protected:
    tk::Gadget verticalBar() const { return ScrollAreaFromHandle(handle_)->verticalBar; }
    void go(WayToTheEnd way) {
        const tk::Gadget bar = verticalBar();
        const ScrollBar& record = *ScrollBarFromHandle(bar);
        const int button = static_cast<int>(record.skin->thickness);
        const int length = tk::GadgetHeight(bar);
        switch (way) {
            case WayToTheEnd::Wheel:
                moveTo(100, 150);
                driver_.wheel(-200);
                driver_.pump();
                break;
            case WayToTheEnd::ThumbToTheTracksEnd: {
                const int grab = button + static_cast<int>(record.thumbLength) / 2;
                const int room = length - 2 * button - static_cast<int>(record.thumbLength);
                driver_.moveTo(bar, 10, grab);
                driver_.pump();
                driver_.press();
                driver_.pump();
                driver_.moveTo(bar, 10, grab + room);
                driver_.pump();
                driver_.release();
                driver_.pump();
                break;
            }
            case WayToTheEnd::TrackPages:
                for (int page = 0; page < 8; ++page) {
                    driver_.moveTo(bar, 10, length - button - 2);
                    driver_.click();
                    driver_.pump();
                    driver_.advance(1000);  // no double click
                }
                break;
            case WayToTheEnd::ScrollToTheLastRow:
                KivScrollToItem(handle_, rows_.back());
                driver_.pump();
                break;
        }
    }
};

// The largest offset brings the content's last pixel line onto the canvas's last one: 60 rows
// of 20 under the 24-pixel header are 1224 pixels, on a 298-pixel canvas an offset of 926.
TEST_P(KivScrollToTheEnd, ShowsTheContentsLastPixelLine) {
    build();
    const float h = canvasHeight();
    const auto content =
        static_cast<float>(kRows * control_->skin.rowHeight + control_->skin.headerHeight);
    ASSERT_LT(h, content);
    go(GetParam().way);
    EXPECT_EQ(position(), tk::Round(content - h));
    EXPECT_EQ(control_->canvasY, h - content);
    EXPECT_EQ(rows_.back()->bottom, h);
}

INSTANTIATE_TEST_SUITE_P(
    KivInput, KivScrollToTheEnd,
    ::testing::Values(EndCase{"Wheel", WayToTheEnd::Wheel},
                      EndCase{"ThumbToTheTracksEnd", WayToTheEnd::ThumbToTheTracksEnd},
                      EndCase{"TrackPages", WayToTheEnd::TrackPages},
                      EndCase{"ScrollToTheLastRow", WayToTheEnd::ScrollToTheLastRow}),
    kivtest::CaseName{});

struct AutoScrollCase {
    const char* name;
    bool nearBottom;  // y counts up from the canvas's bottom edge
    float y;
    intptr_t start;
    intptr_t moved;
};

class KivAutoScroll : public KivViewScrollTest,
                      public ::testing::WithParamInterface<AutoScrollCase> {};

// Each pass with the dragged row held scrolls once; the speed depends on where the pointer is.
// Rows can be dragged without being droppable: the view scrolls all the same.
TEST_P(KivAutoScroll, ScrollsByTheDistanceIntoTheZone) {
    const AutoScrollCase& c = GetParam();
    build(KivFlagRowSelect);
    scrollTo(c.start);
    const float h = canvasHeight();
    KivItem* held = rowAt(150);
    ASSERT_NE(held, nullptr);
    dragRow(held, 100, 151);
    ASSERT_EQ(control_->mode, KivModeRowDrag);
    ASSERT_EQ(position(), c.start);
    EXPECT_EQ(cursor(), tk::CursorSizeAll);
    moveTo(100, c.nearBottom ? h - c.y : c.y);
    EXPECT_EQ(position() - c.start, c.moved);
    driver_.release();
    driver_.pump();
}

INSTANTIATE_TEST_SUITE_P(
    KivInput, KivAutoScroll,
    ::testing::Values(AutoScrollCase{"TopEdgeTwentyPerPass", false, 0, 300, -20},
                      AutoScrollCase{"HalfWayIntoTheTopZone", false, 40, 300, -10},
                      AutoScrollCase{"AtTheTopZoneBorderNotYet", false, 80, 300, 0},
                      AutoScrollCase{"AboveTheCanvasFaster", false, -40, 300, -30},
                      AutoScrollCase{"BelowTheTopZoneNothing", false, 120, 300, 0},
                      AutoScrollCase{"BottomZoneFastestAtItsBorder", true, 79, 300, 20},
                      AutoScrollCase{"BottomZoneSlowerTowardsTheEdge", true, 40, 300, 10},
                      AutoScrollCase{"BottomEdgeStops", true, 0, 300, 0},
                      AutoScrollCase{"BelowTheCanvasFasterAgain", true, -40, 300, 10},
                      AutoScrollCase{"HalfAPixelRoundsToEvenDown", true, 2, 300, 0},
                      AutoScrollCase{"HalfAPixelRoundsToEvenUp", true, 2, 301, 1}),
    kivtest::CaseName{});

}  // namespace
