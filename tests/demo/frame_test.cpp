// The demo's frames as the screen shows them: every pixel of the canvas comes from the current
// frame, and the header's pieces meet without a seam, whatever the window's size and the
// scroll offsets make of the columns' edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scrolling/scroll_area.h"
#include "tests/demo/demo_fixture.h"
#include "tests/support/shown_area.h"
#include "toolkit/basics.h"
#include "toolkit/draw/blend.h"
#include "toolkit/gadgets.h"
#include "toolkit/painter.h"
#include "toolkit/surface.h"
#include "toolkit/winapi.h"

namespace {

using demotest::DemoTest;

// A colour the demo never draws.
constexpr tk::Colour kStale = tk::Rgba(255, 0, 255, 255);

// The canvas as composed on the screen, taken in one capture.
tk::Surface ShownCanvas(tk::testing::Driver& driver, tk::WindowNumber window, intptr_t canvas) {
    return kivtest::ShownArea(driver, window, tk::GadgetID(canvas), tk::GadgetWidth(canvas),
                              tk::GadgetHeight(canvas));
}

struct FrameCase {
    const char* name;
    int windowWidth;
    int windowHeight;
    int wheelNotches;  // negative: down
    int scrollX;
};

class DemoFrameTest : public DemoTest, public ::testing::WithParamInterface<FrameCase> {
  protected:
    // Resizes the window and scrolls as the case asks; the columns' edges then fall on
    // fractions of a pixel.
    void arrange() {
        const FrameCase& c = GetParam();
        // At start-up the control keeps its first margin, which the first size event changes.
        if (c.windowWidth != tk::WindowWidth(state().window) ||
            c.windowHeight != tk::WindowHeight(state().window)) {
            driver().resizeWindow(state().window, c.windowWidth, c.windowHeight);
            settle();
        }
        driver().moveTo(canvas(), 200, 100);
        driver().wheel(c.wheelNotches);
        settle();
        ScrollAreaSetAttribute(state().control, ScrollAreaX, c.scrollX, 1);
        ScrollAreaLayout(state().control, ScrollAreaScrolled);
        settle();
    }
    tk::Surface shownCanvas() { return ShownCanvas(driver(), state().window, canvas()); }
};

// Whatever the canvas held before a frame (here a colour the demo never draws) is painted over
// by the next frame, to the last pixel.
TEST_P(DemoFrameTest, AFrameCoversEveryPixelOfTheCanvas) {
    arrange();
    {
        tk::Painter p(tk::CanvasOutput(canvas()));
        p.box(0, 0, p.outputWidth(), p.outputHeight(), kStale);
    }
    KivUpdate(state().control, KivUpdateRedraw, WM_NULL, 0);
    const tk::Surface shown = shownCanvas();
    int stale = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x)
            stale += shown.at(x, y) == kStale ? 1 : 0;
    }
    EXPECT_EQ(stale, 0);
}

// The header's grey ground shows nowhere between its images: a seam would be a line of it
// through the header's height.
TEST_P(DemoFrameTest, TheHeaderImagesMeetWithoutASeam) {
    arrange();
    const tk::Surface shown = shownCanvas();
    const tk::Colour ground =
        tk::WithAlpha(static_cast<tk::Colour>(control()->skin.headerBackColour), 0xFF);
    std::vector<int> seams;
    for (int x = 0; x < shown.width; ++x) {
        // Above and below the titles.
        if (shown.at(x, 1) == ground || shown.at(x, 22) == ground) seams.push_back(x);
    }
    EXPECT_TRUE(seams.empty()) << ::testing::PrintToString(seams);
}

// Each header cell ends in its right end piece, whose separator shows at the cell's last pixel
// however the cell's edges round.
TEST_P(DemoFrameTest, EveryHeaderCellEndsInItsSeparator) {
    arrange();
    const tk::Surface shown = shownCanvas();
    constexpr tk::Colour kSeparator = tk::Rgba(0xA5, 0xAC, 0xB5, 0xFF);
    for (intptr_t position = 0; position < 3; ++position) {
        KivRect r;
        KivGetColumnRect(KivGetColumn(state().control, position), &r, KivRectCanvas);
        const int x = tk::RoundToInt(r.right) - 1;
        if (x < 0 || x >= shown.width) continue;
        EXPECT_EQ(shown.at(x, 10), kSeparator) << "column " << position << " at x " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, DemoFrameTest,
                         ::testing::Values(FrameCase{"AtStartUp", 500, 400, 0, 0},
                                           FrameCase{"SizedOnce", 500, 401, 0, 0},
                                           FrameCase{"Resized", 520, 420, -5, 0},
                                           FrameCase{"OddWidth", 537, 433, -3, 0},
                                           FrameCase{"Wide", 711, 500, -12, 0},
                                           FrameCase{"NarrowScrolledSideways", 421, 380, -2, 7},
                                           FrameCase{"NarrowScrolledToTheEnd", 413, 380, -1, 100}),
                         [](const auto& param) { return std::string(param.param.name); });

// The user's steps: five notches down, tick the Pictures box (which selects its row), make the
// window larger, click another row. Nothing of the old highlight may stay in the Pictures row.
TEST_F(DemoTest, AFormerSelectionLeavesNoTraceAfterAResize) {
    KivItem* pictures = rows().groupRows[1];
    driver().moveTo(canvas(), 200, 100);
    driver().wheel(-5);
    settle();
    clickWidget(pictures, columns().name, 1);
    ASSERT_EQ(control()->selectedRowSlot, pictures->parentEntry->ref());
    driver().resizeWindow(state().window, 520, 420);
    settle();
    driver().advance(1000);
    pointAtCell(rows().groupRows[2], columns().country);
    driver().click();
    settle();
    ASSERT_EQ(control()->selectedRowSlot, rows().groupRows[2]->parentEntry->ref());

    const tk::Colour highlight =
        tk::detail::Over(tk::WithAlpha(static_cast<tk::Colour>(control()->skin.backColour), 0xFF),
                         tk::WithAlpha(static_cast<tk::Colour>(control()->skin.highlightColour),
                                       static_cast<unsigned>(control()->fadeLevel.load())),
                         true);
    const int top = tk::RoundToInt(pictures->top);
    const int bottom = tk::RoundToInt(pictures->bottom);
    const tk::Surface shown = ShownCanvas(driver(), state().window, canvas());
    std::vector<std::string> traces;
    for (int y = std::max(top, 24); y < std::min(bottom, shown.height); ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (shown.at(x, y) == highlight) {
                traces.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        }
    }
    EXPECT_TRUE(traces.empty()) << traces.size() << " pixels, first "
                                << (traces.empty() ? "" : traces.front());
}

}  // namespace
