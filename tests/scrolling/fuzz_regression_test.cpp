// Faults the fuzzer found in the scroll widgets, each reproduced as the user and the client
// code met it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "tests/scrolling/scroll_test_support.h"

namespace {

using scrolltest::AreaProbe;
using scrolltest::CaseName;
using scrolltest::ScrollTest;
using scrolltest::TestArea;

// A client that tells the area its content size again whenever it hears of a scroll, with an
// update, as the control does from every layout pass.
struct ReportingClient {
    AreaProbe probe;
    int depth = 0;
    int deepest = 0;
};

void ReportSizeOnScroll(intptr_t area) {
    auto* client = static_cast<ReportingClient*>(ScrollAreaGetUserData(area));
    ++client->probe.scrolls;
    ++client->depth;
    client->deepest = std::max(client->deepest, client->depth);
    // Deep enough to show the fault; without a bound a fault would only end in a crash.
    if (client->depth < 50) ScrollAreaSetAttribute(area, ScrollAreaContentHeight, 1000, 1);
    --client->depth;
}

class ReportingTest : public ScrollTest {
  protected:
    // An area of both bars whose client reports its size whenever it hears of a scroll.
    TestArea makeReportingArea(ReportingClient& client) {
        const TestArea t = makeArea(
            200, 150, 1000, 1000,
            ScrollAreaVertical | ScrollAreaHorizontal | ScrollAreaExternalChild, client.probe);
        ScrollAreaSetUserData(t.area, &client);
        ScrollAreaSetChild(t.area, t.child, &ReportSizeOnScroll);
        return t;
    }
};

struct ReportCase {
    const char* name;
    std::function<void(tk::testing::Driver&, const TestArea&)> act;
};

class ClientReportsOnScroll : public ReportingTest,
                              public ::testing::WithParamInterface<ReportCase> {};

// The bar's passes from code (the client's own report among them) used to notify the owner
// whenever the application's current event came from the bar, so that after the pointer had
// been over the bar the client's report called the client back, without end.
TEST_P(ClientReportsOnScroll, ItsReportDoesNotCallItBack) {
    ReportingClient client;
    const TestArea t = makeReportingArea(client);
    // The pointer on the vertical bar's track: the current event is a move from the bar.
    driver_->moveTo(t.record->verticalBar, 10, 100);
    driver_->pump();
    driver_->moveTo(t.record->verticalBar, 10, 101);
    driver_->pump();
    client.deepest = 0;
    GetParam().act(*driver_, t);
    driver_->pump();
    EXPECT_LE(client.deepest, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientReportsOnScroll,
    ::testing::Values(ReportCase{"ReportFromCode",
                                 [](tk::testing::Driver&, const TestArea& area) {
                                     ScrollAreaSetAttribute(area.area, ScrollAreaContentHeight, 900,
                                                            1);
                                 }},
                      ReportCase{"PressAndReleaseOnTheTrack",
                                 [](tk::testing::Driver& d, const TestArea&) {
                                     d.press();
                                     d.pump();
                                     d.release();
                                 }},
                      ReportCase{"MoveAlongTheTrack",
                                 [](tk::testing::Driver& d, const TestArea& area) {
                                     d.moveTo(area.record->verticalBar, 10, 60);
                                 }}),
    CaseName());

// Input on the bar still reaches the client.
TEST_F(ReportingTest, AClientThatReportsOnScrollStillHearsOfAPress) {
    ReportingClient client;
    const TestArea t = makeReportingArea(client);
    driver_->moveTo(t.record->verticalBar, 10, 100);
    driver_->pump();
    client.probe.scrolls = 0;
    driver_->press();
    driver_->pump();
    EXPECT_GE(client.probe.scrolls, 1);
    // The press paged down, and the client was given the new offset.
    EXPECT_LT(t.record->offsetY, 0);
    EXPECT_FLOAT_EQ(client.probe.y, static_cast<float>(t.record->offsetY));
}

struct ExtremeCase {
    const char* name;
    intptr_t attribute;
    intptr_t value;
};

class ExtremePositions : public ScrollTest, public ::testing::WithParamInterface<ExtremeCase> {};

// The area keeps the negated position as its offset until the bar's pass clamps it; negating the
// most negative position overflowed.
TEST_P(ExtremePositions, KeepTheOffsetsSignUntilTheBarClampsIt) {
    const ExtremeCase& c = GetParam();
    AreaProbe probe;
    const TestArea t =
        makeArea(200, 150, 1000, 1000,
                 ScrollAreaVertical | ScrollAreaHorizontal | ScrollAreaExternalChild, probe);
    const intptr_t& offset = c.attribute == ScrollAreaX ? t.record->offsetX : t.record->offsetY;
    ScrollAreaSetAttribute(t.area, c.attribute, c.value, 0);
    const bool offsetNegative = offset < 0;
    EXPECT_EQ(offsetNegative, c.value > 0);
    ScrollAreaSetAttribute(t.area, c.attribute, c.value, 1);
    EXPECT_LE(offset, 0);
    EXPECT_GT(offset, -1000);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtremePositions,
                         ::testing::Values(ExtremeCase{"LowestY", ScrollAreaY, INTPTR_MIN},
                                           ExtremeCase{"HighestY", ScrollAreaY, INTPTR_MAX},
                                           ExtremeCase{"LowestX", ScrollAreaX, INTPTR_MIN},
                                           ExtremeCase{"HighestX", ScrollAreaX, INTPTR_MAX}),
                         CaseName());

}  // namespace
