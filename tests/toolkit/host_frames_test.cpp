// What the host backend presents: a top-level window's picture only when it changed, with a
// rectangle that holds every changed pixel and lies within the windows that changed.
#include <random>

#include "host_support.h"
#include "toolkit/backends/compositor.h"
#include "toolkit/backends/host/host_frames.h"
#include "toolkit/gadgets.h"
#include "toolkit/host.h"
#include "toolkit/painter.h"
#include "toolkit/scale.h"

namespace host_test {
namespace {

using kivsupport::RecordingHost;

constexpr tk::Colour White = tk::Rgba(255, 255, 255, 255);
constexpr tk::Colour Blue = tk::Rgba(0, 0, 255, 255);

struct Spot {
    int x, y;
};

// The expected rectangle is x, y, width, height, so a case without differences expects all four to
// be 0.
struct ChangedCase {
    const char* name;
    std::vector<Spot> spots;  // pixels that differ
    tk::host::Rect expected;
};

class ChangedRects : public ::testing::TestWithParam<ChangedCase> {};

// The second surface starts as a copy of the first and only the listed spots are recoloured, so
// the expected rectangle follows from the spots alone.
TEST_P(ChangedRects, AreTheSmallestRectangleAroundTheDifferences) {
    const tk::Surface before(40, 30, White, true);
    tk::Surface after = before;
    for (const Spot& s : GetParam().spots)
        after.at(s.x, s.y) = Blue;
    const tk::host::Rect r = tk::detail::ChangedRect(before, after);
    const tk::host::Rect& e = GetParam().expected;
    EXPECT_EQ(r.x, e.x);
    EXPECT_EQ(r.y, e.y);
    EXPECT_EQ(r.width, e.width);
    EXPECT_EQ(r.height, e.height);
}

// Width and height count both end pixels. In the "further left" case the columns run from 10 to 30
// and the rows from 3 to 8, giving 21 by 6; in the "further right" case columns 12 to 35 and rows
// 2 to 9 give 24 by 8. Both put the outermost column in a row other than the one with the opposite
// extreme, so a search that takes its left or right edge from a single row fails.
INSTANTIATE_TEST_SUITE_P(Cases, ChangedRects,
                         ::testing::Values(ChangedCase{"none", {}, {0, 0, 0, 0}},
                                           ChangedCase{"one pixel", {{7, 5}}, {7, 5, 1, 1}},
                                           ChangedCase{
                                               "corners", {{0, 0}, {39, 29}}, {0, 0, 40, 30}},
                                           ChangedCase{"a later row reaches further left",
                                                       {{20, 3}, {30, 3}, {10, 8}},
                                                       {10, 3, 21, 6}},
                                           ChangedCase{"an earlier row reaches further right",
                                                       {{35, 2}, {12, 9}, {14, 9}},
                                                       {12, 2, 24, 8}}),
                         [](const auto& param) { return core_test::CaseName(param.param.name); });

// Both pictures are plain white, so comparing pixels would find nothing; the differing size alone
// must yield the full 50 by 20 of the new surface.
TEST(ChangedRectOfAResize, IsTheWholeNewPicture) {
    const tk::host::Rect r =
        tk::detail::ChangedRect(tk::Surface(40, 30, White, true), tk::Surface(50, 20, White, true));
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 50);
    EXPECT_EQ(r.height, 20);
}

class HostFrames : public HostTest {
  protected:
    // Coordinates are relative to the canvas. The painter is destroyed on return, so the drawing
    // has ended before the caller runs Step.
    void Draw(tk::Gadget target, int x, int y, int width, int height, tk::Colour colour) {
        tk::Painter p(tk::CanvasOutput(target));
        p.box(x, y, width, height, colour);
    }
    // The rectangle lies inside the area (both in the window's client coordinates).
    static bool Inside(const tk::host::Rect& r, const tk::host::Rect& area) {
        // The right and bottom edges are exclusive, so a rectangle that ends exactly at the area's
        // edge still counts as inside.
        return r.x >= area.x && r.y >= area.y && r.x + r.width <= area.x + area.width &&
               r.y + r.height <= area.y + area.height;
    }
};

// No Step runs here: the single frame was presented while the fixture was being set up.
TEST_F(HostFrames, TheFirstFrameIsTheWholeWindow) {
    const auto frames = host.framesOf(top);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].changed.width, WindowWidth);
    EXPECT_EQ(frames[0].changed.height, WindowHeight);
}

TEST_F(HostFrames, ADrawingIsPresentedAsExactlyTheRectangleItChanged) {
    // Drops the frame from the set-up, so that the one counted below comes from the drawing.
    host.clearRecords();
    Draw(canvas, 10, 12, 30, 20, Blue);
    Step();
    const auto frames = host.framesOf(top);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].changed.x, CanvasLeft + 10);
    EXPECT_EQ(frames[0].changed.y, CanvasTop + 12);
    EXPECT_EQ(frames[0].changed.width, 30);
    EXPECT_EQ(frames[0].changed.height, 20);
    EXPECT_EQ(frames[0].missed, 0);
    EXPECT_EQ(host.pixel(top, CanvasLeft + 10, CanvasTop + 12), Blue);
}

TEST_F(HostFrames, NothingChangedNothingPresented) {
    host.clearRecords();
    Step();
    host.moveTo(5, 5);  // over no window
    Step();
    // Looks at the frames of all windows, after a round with no input and one with only a pointer
    // move.
    EXPECT_TRUE(host.frames.empty());
}

// Random drawing in one of two canvases, frame after frame: the host's copy, kept only from the
// changed rectangles, always equals the frame, and each rectangle stays inside the canvas drawn.
TEST_F(HostFrames, EveryChangedPixelIsInsideTheRectangleAndTheRectangleInsideTheCanvasDrawn) {
    const tk::Gadget second = tk::CanvasGadget(tk::Any, 230, 40, 80, 180);
    // Presents the new canvas before the first round; otherwise its appearance would be part of
    // that round's changes and could stretch the rectangle beyond the canvas drawn.
    Step();
    const tk::host::Rect areas[2] = {{CanvasLeft, CanvasTop, CanvasWidth, CanvasHeight},
                                     {230, 40, 80, 180}};
    const tk::Gadget canvases[2] = {canvas, second};
    // The fixed seed repeats the same drawings on each run, so a failing round number can be
    // reproduced.
    std::mt19937 random(19);
    for (int round = 0; round < 60; ++round) {
        host.clearRecords();
        const int which = static_cast<int>(random() % 2);
        const tk::host::Rect& area = areas[which];
        // The start lies within the area and the size is between 1 and what is left of it, so a
        // box is never empty and never crosses the edge. In the canvas 80 wide, x = 79 leaves a
        // width of exactly 1.
        const int x = static_cast<int>(random() % area.width);
        const int y = static_cast<int>(random() % area.height);
        const int width = 1 + static_cast<int>(random() % (area.width - x));
        const int height = 1 + static_cast<int>(random() % (area.height - y));
        Draw(canvases[which], x, y, width, height, tk::Rgba(random() % 256, 7, 9, 255));
        Step();
        // A box may cover pixels that already have its colour, so the changed rectangle can be
        // smaller than the box or there may be no frame at all. Hence only containment is checked,
        // not equality or a count.
        for (const RecordingHost::Presented& f : host.frames) {
            EXPECT_EQ(f.missed, 0) << "round " << round;
            EXPECT_TRUE(Inside(f.changed, area)) << "round " << round;
        }
    }
    // Compared after all rounds, so a pixel left out of an earlier rectangle still shows here
    // unless a later box covered it.
    EXPECT_EQ(host.picture(top).pixels, tk::detail::ComposeTopLevel(top).pixels)
        << "the host's copy is the window as composed";
}

TEST_F(HostFrames, OnlyTheWindowThatChangedIsPresented) {
    const tk::WindowNumber other = tk::OpenWindow(tk::Any, 500, 300, 200, 100, "Other", 0);
    const tk::Gadget inOther = tk::CanvasGadget(tk::Any, 10, 10, 50, 50);
    // Gets the new window's first frame out of the way before the records are cleared.
    Step();
    ASSERT_TRUE(host.shows(tk::WindowID(other)));
    host.clearRecords();
    Draw(inOther, 0, 0, 5, 5, Blue);
    Step();
    // Counts frames across all windows, so an extra one for the unchanged window would fail here.
    ASSERT_EQ(host.frames.size(), 1u);
    EXPECT_EQ(host.frames[0].window, tk::WindowID(other));
    EXPECT_EQ(host.frames[0].x, 500);
    EXPECT_EQ(host.frames[0].y, 300);
}

TEST_F(HostFrames, AMoveIsPresentedWithNothingChangedInside) {
    host.clearRecords();
    // Only the position is given; the width and height stay as they are.
    tk::ResizeWindow(window, 40, 50, tk::Ignore, tk::Ignore);
    Step();
    ASSERT_EQ(host.frames.size(), 1u);
    EXPECT_EQ(host.frames[0].x, 40);
    EXPECT_EQ(host.frames[0].y, 50);
    // The product is 0 as soon as either side is, so any empty rectangle passes.
    EXPECT_EQ(host.frames[0].changed.width * host.frames[0].changed.height, 0);
}

TEST_F(HostFrames, AClosedWindowIsWithdrawn) {
    const tk::WindowNumber other = tk::OpenWindow(tk::Any, 500, 300, 200, 100, "Other", 0);
    // Read before the window closes, because the checks below need the handle afterwards.
    const HWND otherTop = tk::WindowID(other);
    Step();
    ASSERT_TRUE(host.shows(otherTop));
    tk::CloseWindow(other);
    Step();
    // Comparing the whole list also rules out a second withdrawal or one of another window.
    EXPECT_EQ(host.withdrawn, std::vector<HWND>{otherTop});
    EXPECT_FALSE(host.shows(otherTop));
    EXPECT_TRUE(host.shows(top));
}

// A host whose screen has two device pixels per logical one.
class ScaledHost : public HostFrames {
  protected:
    void SetUp() override {
        // Must come before the base set-up, since the frames presented there are already expected
        // at twice the size.
        host.deviceScale = 2.0;
        HostFrames::SetUp();
    }
};

TEST_F(ScaledHost, FramesComeInDevicePixelsAndPointerPositionsReachTheLogicalPixel) {
    EXPECT_EQ(tk::GetScale(window), 2.0);
    const std::vector<RecordingHost::Presented> frames = host.framesOf(top);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().width, 2 * WindowWidth);
    EXPECT_EQ(frames.back().height, 2 * WindowHeight);
    EXPECT_EQ(frames.back().x, WindowLeft);  // the origin stays where the window is
    Draw(canvas, 10, 12, 1, 1, Blue);
    Step();
    // The logical pixel covers its 2 x 2 device block, and nothing beside it.
    const int x = 2 * (CanvasLeft + 10), y = 2 * (CanvasTop + 12);
    EXPECT_EQ(host.pixel(top, x, y), Blue);
    EXPECT_EQ(host.pixel(top, x + 1, y + 1), Blue);
    EXPECT_NE(host.pixel(top, x + 2, y), Blue);
    EXPECT_NE(host.pixel(top, x, y - 1), Blue);
    // Both device pixels of a logical column press the same logical pixel.
    core_test::Watch(canvasWindow);
    // The window's origin is not scaled but the offset inside it is. Both 2 * (CanvasLeft + 10)
    // and the column after it halve, rounded down, to CanvasLeft + 10, which is 10 within the
    // canvas; the lower device row y + 1 likewise gives 12.
    for (const int device : {x, x + 1}) {
        // Each pass starts with an empty log, so exactly one press is expected per device column.
        core_test::Log().clear();
        host.later(1000);  // not a double click
        host.click(WindowLeft + device, WindowTop + y + 1);
        Step();
        const auto downs = core_test::MessagesOf(canvasWindow, {WM_LBUTTONDOWN});
        ASSERT_EQ(downs.size(), 1u) << device;
        EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 10) << device;
        EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 12) << device;
    }
    // A resize from the host counts its pixels.
    host.give(
        {tk::host::Event::Kind::Resized, 0, 0, tk::host::Button::Left, 0, 0, "", top, 500, 300});
    Step();
    // At scale 2 the 500 by 300 device pixels make 250 by 150 logical ones.
    EXPECT_EQ(tk::WindowWidth(window), 250);
    EXPECT_EQ(tk::WindowHeight(window), 150);
}

}  // namespace
}  // namespace host_test
