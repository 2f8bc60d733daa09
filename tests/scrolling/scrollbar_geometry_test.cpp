// Geometry of one pass: thumb length and offset, the range and clamping, orientation, and
// results for sizes that would divide by zero.
#include <gtest/gtest.h>

#include <cmath>

#include "scrolling/scrollbar.h"
#include "tests/scrolling/scroll_test_support.h"
#include "toolkit/gadgets.h"

namespace scrolltest {
namespace {

using GeometryTest = ScrollTest;

// A vertical bar 20 x 300 with margin 0, edge 2 and thickness 20, away from the pointer.
TEST_F(GeometryTest, WorkedExampleOfAVerticalBar) {
    ASSERT_EQ(flat_->skin.edge, 2);
    const tk::Gadget bar = makeBar(300, 10, 20, 300, 1000, 10);
    ScrollBar* record = ScrollBarFromHandle(bar);
    ASSERT_NE(record, nullptr);
    record->horizontalShown = 1;
    ScrollBarSetAttribute(bar, ScrollBarPosition, 349);
    ScrollBarUpdate(bar, UpdateRedraw, 0);

    EXPECT_EQ(record->vertical, 1);
    EXPECT_EQ(record->thumbLength, 78);
    EXPECT_EQ(record->thumbOffset, 91);
    EXPECT_EQ(ScrollBarGetPosition(bar), 349);
    // The thumb occupies y = 111 to 189: its caps are drawn there and the face around it.
    const tk::Colour face = tk::WithAlpha(static_cast<tk::Colour>(flat_->skin.faceColour), 255);
    EXPECT_EQ(CanvasPixel(bar, 10, 110), face);
    EXPECT_EQ(CanvasPixel(bar, 10, 111), flat_->of(flat_->skin.topCapNormal));
    EXPECT_EQ(CanvasPixel(bar, 10, 188), flat_->of(flat_->skin.bottomCapNormal));
    EXPECT_EQ(CanvasPixel(bar, 10, 189), face);

    // The range is 698: a larger position is clamped to it, but only by the next pass.
    ScrollBarSetAttribute(bar, ScrollBarPosition, 5000);
    EXPECT_EQ(ScrollBarGetPosition(bar), 5000);
    ScrollBarUpdate(bar, UpdateQuiet, 0);
    EXPECT_EQ(ScrollBarGetPosition(bar), 698);
}

struct ClampCase {
    const char* name;
    intptr_t total;
    uint8_t partnerShown;
    intptr_t position;
    intptr_t expected;
};

class ClampTest : public ScrollTest, public ::testing::WithParamInterface<ClampCase> {};

// The 300-pixel bar with thickness 20 and edge 2: range = total - 300 - 2, less 20 more when
// the other bar is hidden.
TEST_P(ClampTest, PositionEndsInsideTheRange) {
    const ClampCase& c = GetParam();
    const tk::Gadget bar = makeBar(300, 10, 20, 300, c.total, 10);
    ScrollBar* record = ScrollBarFromHandle(bar);
    record->horizontalShown = c.partnerShown;
    ScrollBarSetAttribute(bar, ScrollBarPosition, c.position);
    ScrollBarUpdate(bar, UpdateQuiet, 0);
    EXPECT_EQ(ScrollBarGetPosition(bar), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClampTest,
                         ::testing::Values(ClampCase{"Inside", 1000, 1, 349, 349},
                                           ClampCase{"BeyondTheRange", 1000, 1, 5000, 698},
                                           ClampCase{"BeyondTheRangePartnerHidden", 1000, 0, 5000,
                                                     678},
                                           ClampCase{"Negative", 1000, 1, -40, 0},
                                           ClampCase{"ContentShorterThanTheBar", 200, 1, 50, 0},
                                           ClampCase{"NoContent", 0, 1, 50, 0}),
                         CaseName());

TEST_F(GeometryTest, ContentShorterThanTheBarFillsTheTrack) {
    const tk::Gadget bar = makeBar(300, 10, 20, 300, 200, 10);
    ScrollBarUpdate(bar, UpdateQuiet, 0);
    const ScrollBar* record = ScrollBarFromHandle(bar);
    EXPECT_EQ(record->thumbLength, 300 - 2 * 20);
    EXPECT_EQ(record->thumbOffset, 0);
}

struct DegenerateCase {
    const char* name;
    int width, height;
    intptr_t total;
    intptr_t expectedThumbLength;
};

class DegenerateTest : public ScrollTest, public ::testing::WithParamInterface<DegenerateCase> {};

// Sizes that would divide by zero give numbers, and a drag over them stays a number too.
TEST_P(DegenerateTest, NoNanOrInfinityReachesTheRecord) {
    const DegenerateCase& c = GetParam();
    const tk::Gadget bar = makeBar(300, 10, 20, 300, c.total, 10);
    ScrollBar* record = ScrollBarFromHandle(bar);
    record->horizontalShown = 1;
    tk::ResizeGadget(bar, tk::Ignore, tk::Ignore, c.width, c.height);
    ScrollBarSetAttribute(bar, ScrollBarPosition, 5);
    ScrollBarUpdate(bar, UpdateRedraw, 0);
    EXPECT_EQ(record->thumbLength, c.expectedThumbLength);

    // Press in the middle of the control and drag: the thumb is there when the bar has one.
    driver_->moveTo(bar, c.width / 2, c.height / 2);
    driver_->press();
    driver_->pump();
    driver_->moveTo(bar, c.width / 2 + 3, c.height / 2 + 3);
    driver_->pump();
    driver_->release();
    driver_->pump();
    EXPECT_TRUE(std::isfinite(record->position));
    EXPECT_GE(record->position, 0.0f);
    EXPECT_EQ(record->thumbOffset, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DegenerateTest,
                         ::testing::Values(
                             // Whole track: the content is empty.
                             DegenerateCase{"NoContent", 20, 300, 0, 260},
                             // The smallest thumb, 2 x capSize.
                             DegenerateCase{"ZeroSizedBar", 0, 0, 1000, 6},
                             DegenerateCase{"ZeroSizedBarNoContent", 0, 0, 0, 6},
                             // Track 6, the smallest thumb fills it although the range is 52.
                             DegenerateCase{"ThumbFillsTheTrack", 20, 46, 100, 6}),
                         CaseName());

TEST_F(GeometryTest, AThumbThatFillsTheTrackCannotBeDragged) {
    const tk::Gadget bar = makeBar(300, 10, 20, 46, 100, 10);
    ScrollBar* record = ScrollBarFromHandle(bar);
    record->horizontalShown = 1;
    ScrollBarSetAttribute(bar, ScrollBarPosition, 30);
    ScrollBarUpdate(bar, UpdateRedraw, 0);
    ASSERT_EQ(record->thumbLength, 6);
    driver_->moveTo(bar, 10, 23);
    driver_->press();
    driver_->pump();
    ASSERT_EQ(record->dragging, 1);
    driver_->moveTo(bar, 10, 40);
    driver_->pump();
    EXPECT_EQ(ScrollBarGetPosition(bar), 30);
    EXPECT_EQ(record->thumbOffset, 0);
    driver_->release();
    driver_->pump();
}

struct OrientationCase {
    int width, height;
    uint8_t vertical;
};

TEST_F(GeometryTest, EveryPassDecidesTheOrientationAnew) {
    const OrientationCase cases[] = {{20, 300, 1}, {300, 20, 0}, {20, 20, 0}, {21, 20, 0}};
    const tk::Gadget bar = makeBar(300, 10, 20, 300, 1000, 10);
    for (const OrientationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        tk::ResizeGadget(bar, tk::Ignore, tk::Ignore, c.width, c.height);
        ScrollBarUpdate(bar, UpdateQuiet, 0);
        EXPECT_EQ(ScrollBarFromHandle(bar)->vertical, c.vertical);
    }
    // Creation decides by width < height, so a square bar starts horizontal as well.
    EXPECT_EQ(ScrollBarFromHandle(makeBar(0, 0, 20, 20, 1000, 10))->vertical, 0);
}

TEST_F(GeometryTest, AttributesRoundHalvesToEven) {
    const tk::Gadget bar = makeBar(300, 10, 20, 300, 1000, 10);
    ScrollBar* record = ScrollBarFromHandle(bar);
    const struct {
        float value;
        intptr_t expected;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {7.49f, 7}};
    for (const auto& c : cases) {
        record->position = c.value;
        EXPECT_EQ(ScrollBarGetAttribute(bar, ScrollBarPosition), c.expected) << c.value;
        EXPECT_EQ(ScrollBarGetPosition(bar), c.expected) << c.value;
    }
    ScrollBarSetAttribute(bar, ScrollBarStep, 7);
    ScrollBarSetAttribute(bar, ScrollBarTotal, 1234);
    EXPECT_EQ(ScrollBarGetAttribute(bar, ScrollBarStep), 7);
    EXPECT_EQ(ScrollBarGetAttribute(bar, ScrollBarTotal), 1234);
    // Other attribute numbers read 0 and write nothing.
    ScrollBarSetAttribute(bar, 3, 99);
    ScrollBarSetAttribute(bar, -1, 99);
    EXPECT_EQ(ScrollBarGetAttribute(bar, 3), 0);
    EXPECT_EQ(record->step, 7.0f);
    EXPECT_EQ(record->total, 1234.0f);
    EXPECT_EQ(record->position, 7.49f);
}

TEST_F(GeometryTest, SetPositionGoesThroughTheBoundVariable) {
    const tk::Gadget bar = makeBar(300, 10, 20, 300, 1000, 10);
    intptr_t offset = 0;
    ScrollBarBindVariable(bar, &offset);
    ScrollBarSetPosition(bar, 120);
    // The variable holds the value itself until the next pass publishes the negated position.
    EXPECT_EQ(offset, 120);
    EXPECT_EQ(ScrollBarGetPosition(bar), 120);
    ScrollBarUpdate(bar, UpdateQuiet, 0);
    EXPECT_EQ(offset, -120);

    ScrollBarBindVariable(bar, nullptr);
    ScrollBarSetPosition(bar, 40);
    EXPECT_EQ(ScrollBarGetPosition(bar), 40);
    EXPECT_EQ(offset, -120);
}

}  // namespace
}  // namespace scrolltest
