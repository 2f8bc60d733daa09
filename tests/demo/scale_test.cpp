// kivdemo at device scales: the window holds its logical size times the scale in device pixels,
// every logical reading stays what it is at 1, edges land on whole device pixels, device
// positions reach what their logical pixel shows, and the skins' sprites come from the sheets
// drawn at that scale, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "skins/sheets.h"
#include "tests/demo/demo_fixture.h"
#include "toolkit/gadgets.h"
#include "toolkit/image.h"
#include "toolkit/scale.h"
#include "toolkit/surface.h"
#include "toolkit/winapi.h"

namespace {

using demotest::DemoTest;

// Halves to even, as the toolkit rounds.
int Edge(double logical, double scale) {
    return static_cast<int>(std::nearbyint(logical * scale));
}

// What a program reads from the control, all logical.
struct Readings {
    int canvasWidth = 0, canvasHeight = 0;
    intptr_t offsetX = 0, offsetY = 0;
    std::vector<float> cellEdges;  // every cell of every top-level row: left, top, right, bottom

    bool operator==(const Readings&) const = default;
};

class DemoScaleTest : public DemoTest {
  protected:
    void SetUp() override {}

    // Starts the demo afresh at the scale (1 as the default).
    void startAt(double scale) {
        if (started_) TearDown();
        DemoOptions options;
        options.scale = scale == 1 ? 0 : scale;
        start(demotest::SourceImagesFolder(), options);
        started_ = true;
        ASSERT_EQ(tk::GetScale(state().window), scale);
    }

    // Two notches down the rows, and the readings after them.
    Readings scrollAndRead() {
        driver().moveTo(canvas(), 150, 100);
        driver().wheel(-2);
        settle();
        Readings r;
        r.canvasWidth = tk::GadgetWidth(canvas());
        r.canvasHeight = tk::GadgetHeight(canvas());
        r.offsetX = KivGetOffsetX(state().control);
        r.offsetY = KivGetOffsetY(state().control);
        KivItem* root = KivGetRoot(state().control);
        for (intptr_t i = 0; i < KivCountChildren(root); ++i) {
            for (intptr_t c = 0; c < 4; ++c) {
                const KivRect rect = cellRect(KivGetChild(root, i), c);
                r.cellEdges.insert(r.cellEdges.end(),
                                   {rect.left, rect.top, rect.right, rect.bottom});
            }
        }
        return r;
    }

    // Every cell's text and every title cleared: what is left is drawn by boxes, lines and
    // sprites, which a scale must not change but in size.
    void clearTexts() {
        KivItem* root = KivGetRoot(state().control);
        std::vector<KivItem*> pending{root};
        while (!pending.empty()) {
            KivItem* row = pending.back();
            pending.pop_back();
            for (intptr_t i = 0; i < KivCountChildren(row); ++i)
                pending.push_back(KivGetChild(row, i));
            if (row == root) continue;
            for (intptr_t c = 0; c < 4; ++c)
                KivSetCellText(row, c, "");
        }
        for (intptr_t c = 0; c < 4; ++c)
            KivSetColumnTitle(KivGetColumn(state().control, c), "");
        settle();
    }

    // The canvas's origin in the window's client area, logical.
    POINT canvasOrigin() {
        POINT origin{0, 0};
        ClientToScreen(tk::GadgetID(canvas()), &origin);
        return {origin.x - tk::WindowX(state().window), origin.y - tk::WindowY(state().window)};
    }

    tk::Surface deviceFrame() { return driver().captureDevice(state().window); }
    KivItem* testRow(int n) { return KivGetChild(KivGetRoot(state().control), 2 + n); }
    uint8_t boxState(KivItem* row) const {
        return row->cells[static_cast<size_t>(columns().name)].widgets.begin()->state;
    }

  private:
    bool started_ = false;
};

// The average of the n x n device block of each logical pixel.
tk::Colour BlockAverage(const tk::Surface& device, int x, int y, int n) {
    unsigned r = 0, g = 0, b = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const tk::Colour c = device.at(n * x + i, n * y + j);
            r += tk::Red(c);
            g += tk::Green(c);
            b += tk::Blue(c);
        }
    const unsigned count = static_cast<unsigned>(n * n);
    return tk::Rgba(r / count, g / count, b / count, 255);
}

int ChannelDistance(tk::Colour a, tk::Colour b) {
    return std::max({std::abs(static_cast<int>(tk::Red(a)) - static_cast<int>(tk::Red(b))),
                     std::abs(static_cast<int>(tk::Green(a)) - static_cast<int>(tk::Green(b))),
                     std::abs(static_cast<int>(tk::Blue(a)) - static_cast<int>(tk::Blue(b)))});
}

TEST_F(DemoScaleTest, AtTwoTheFrameIsTwiceAsLargeAndReadsAsAtOne) {
    startAt(1);
    const Readings atOne = scrollAndRead();
    clearTexts();
    const tk::Surface frameAtOne = deviceFrame();

    startAt(2);
    const Readings atTwo = scrollAndRead();
    EXPECT_EQ(atTwo, atOne);
    clearTexts();
    const tk::Surface frameAtTwo = deviceFrame();
    ASSERT_EQ(frameAtTwo.width, 2 * frameAtOne.width);
    ASSERT_EQ(frameAtTwo.height, 2 * frameAtOne.height);

    // Averaged down, the picture is the one at 1 but for what the finer pixels show better: the
    // demo's icons are resampled from their 48-pixel pictures at each size, and columns whose
    // edges fall on fractions of a logical pixel snap to the nearer device pixel. The control's
    // credit line is text and left out.
    const POINT at = canvasOrigin();
    const int creditTop = at.y + tk::GadgetHeight(canvas()) - 34;
    const auto inCredit = [&](int x, int y) {
        return y >= creditTop && y < creditTop + 20 && x < at.x + 240;
    };
    constexpr int kTolerance = 32, kClose = 8;
    int worst = 0, beyond = 0, notClose = 0, compared = 0;
    for (int y = 0; y < frameAtOne.height; ++y) {
        for (int x = 0; x < frameAtOne.width; ++x) {
            if (inCredit(x, y)) continue;
            const int d = ChannelDistance(BlockAverage(frameAtTwo, x, y, 2), frameAtOne.at(x, y));
            worst = std::max(worst, d);
            beyond += d > kTolerance ? 1 : 0;
            notClose += d > kClose ? 1 : 0;
            ++compared;
        }
    }
    EXPECT_LT(notClose, compared / 200) << "of " << compared;
    EXPECT_EQ(beyond, 0) << "worst channel difference " << worst;
}

// The colours of a run of pixels of a frame.
std::set<tk::Colour> ColoursAlong(const tk::Surface& s, int x0, int y0, int dx, int dy, int n) {
    std::set<tk::Colour> colours;
    for (int k = 0; k < n; ++k)
        colours.insert(s.at(x0 + k * dx, y0 + k * dy));
    return colours;
}

// At 1.5 a logical pixel is one or two device pixels: row edges, grid lines and column
// separators that fell between device pixels would show a colour between theirs and the
// ground's. Along lines across the rows and across the columns (their texts cleared), the
// device frame holds only colours the frame at 1 holds along the same lines.
TEST_F(DemoScaleTest, AtOneAndAHalfNoEdgeSpansABlendedDevicePixel) {
    struct Line {
        int x, y, dx, dy, length;  // logical, in the canvas
    };
    startAt(1);
    clearTexts();
    const POINT at = canvasOrigin();
    const int w = tk::GadgetWidth(canvas()), h = tk::GadgetHeight(canvas());
    // Down the Name column right of its widgets and down the Country column, which has none,
    // to the first locked row, whose translucent veil lies over the grid line above it where
    // that line's device pixels reach into the row; and across two rows near their tops, clear
    // of their expanders.
    int unveiled = h;
    for (KivItem* row : rows().groupRows)
        if (row->locked) unveiled = std::min(unveiled, static_cast<int>(cellRect(row, 0).top));
    const int down = std::min(unveiled, h) - 24;
    const std::vector<Line> lines{{w * 35 / 100, 24, 0, 1, down},
                                  {w * 75 / 100, 24, 0, 1, down},
                                  {w * 85 / 100, 24, 0, 1, down},
                                  {w * 97 / 100, 24, 0, 1, down},
                                  {0, 26, 1, 0, w},
                                  {0, 66, 1, 0, w}};
    const tk::Surface one = deviceFrame();
    std::vector<std::set<tk::Colour>> allowed;
    for (const Line& l : lines)
        allowed.push_back(ColoursAlong(one, at.x + l.x, at.y + l.y, l.dx, l.dy, l.length));

    constexpr double kScale = 1.5;
    startAt(kScale);
    clearTexts();
    const tk::Surface device = deviceFrame();
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        SCOPED_TRACE("line " + std::to_string(i));
        // Every device pixel along the logical line's device run, at its first device row or
        // column.
        const int x0 = Edge(at.x + l.x, kScale), y0 = Edge(at.y + l.y, kScale);
        const int n = Edge(l.length, kScale);
        for (int k = 0; k < n; ++k) {
            const int x = x0 + k * l.dx, y = y0 + k * l.dy;
            ASSERT_TRUE(allowed[i].count(device.at(x, y)))
                << "device pixel " << x << ", " << y << " is " << std::hex << device.at(x, y);
        }
    }
}

class DemoScaledClickTest : public DemoScaleTest, public ::testing::WithParamInterface<double> {
  protected:
    // Clicks at the last device pixel of a logical canvas position's block: a backend that
    // rounded instead of taking the block it lies in would land on the next logical pixel.
    void clickAtDevice(int canvasX, int canvasY) {
        const double s = GetParam();
        const POINT at = canvasOrigin();
        driver().advance(600);
        driver().moveToDevice(state().window, Edge(at.x + canvasX + 1, s) - 1,
                              Edge(at.y + canvasY + 1, s) - 1);
        driver().click();
        settle();
    }
};

TEST_P(DemoScaledClickTest, DevicePositionsReachWhatTheirLogicalPixelShows) {
    startAt(GetParam());
    // A row's text: the row is selected. The bottom line of a row is its own.
    const KivRect country = cellRect(rows().secondPerson, columns().country);
    clickAtDevice(static_cast<int>(country.left) + 10, static_cast<int>(country.bottom) - 1);
    EXPECT_EQ(KivIsSelected(rows().secondPerson), 1);
    EXPECT_EQ(KivIsSelected(rows().firstPerson), 0);

    // The first row's expander, left of its Name cell.
    const KivRect first = cellRect(rows().firstPerson, columns().name);
    const auto arrow = static_cast<int>(control()->skin.arrowSize);
    ASSERT_EQ(KivIsExpanded(rows().firstPerson), 0);
    clickAtDevice(static_cast<int>(first.left) - arrow / 2,
                  static_cast<int>((first.top + first.bottom) / 2));
    EXPECT_EQ(KivIsExpanded(rows().firstPerson), 1);

    // A test row's check box, at its last logical column: ticked, and only it.
    scrollTo(testRow(1));
    const KivRect name = cellRect(testRow(1), columns().name);
    const auto boxSize = static_cast<int>(control()->skin.checkBoxSize);
    clickAtDevice(static_cast<int>(name.left) + boxSize - 1,
                  static_cast<int>((name.top + name.bottom) / 2));
    EXPECT_NE(boxState(testRow(1)), 0);
    EXPECT_EQ(boxState(testRow(0)), 0);
    EXPECT_EQ(boxState(testRow(2)), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, DemoScaledClickTest,
                         ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0),
                         [](const auto& param) {
                             return "Percent" + std::to_string(std::lround(param.param * 100));
                         });

// Where in the frame a sprite of the sheet shows pixel for pixel: each of its opaque pixels equal
// to the frame's (its transparent and blended ones show the ground through). Searched within an
// area of the frame.
std::optional<POINT> FindSprite(const tk::Surface& frame, const tk::Surface& sheet, int sx, int sy,
                                int w, int h, int x0, int y0, int x1, int y1) {
    for (int y = y0; y + h <= y1; ++y) {
        for (int x = x0; x + w <= x1; ++x) {
            bool same = true;
            for (int j = 0; j < h && same; ++j)
                for (int i = 0; i < w && same; ++i) {
                    const tk::Colour c = sheet.at(sx + i, sy + j);
                    same = tk::Alpha(c) != 255 || frame.at(x + i, y + j) == c;
                }
            if (same) return POINT{x, y};
        }
    }
    return std::nullopt;
}

// At 2 the check boxes, the expander and the scroll bar's arrow are the 2x sheets' own pixels,
// not the 1x ones enlarged.
TEST_F(DemoScaleTest, AtTwoTheSpritesAreTheTwoTimesSheetsPixelForPixel) {
    constexpr int kScale = 2;
    startAt(kScale);
    const tk::Surface frame = deviceFrame();
    const POINT at = canvasOrigin();
    tk::Surface control, bars;
    ASSERT_TRUE(tk::DecodePng(SheetAtScale(SheetKind::Control, kScale).data,
                              SheetAtScale(SheetKind::Control, kScale).size, control));
    ASSERT_TRUE(tk::DecodePng(SheetAtScale(SheetKind::LightScrollBar, kScale).data,
                              SheetAtScale(SheetKind::LightScrollBar, kScale).size, bars));

    // The first row's collapsed expander (9 x 9 at (17, 0)).
    const KivRect first = cellRect(rows().firstPerson, columns().name);
    EXPECT_TRUE(FindSprite(frame, control, 17 * kScale, 0, 9 * kScale, 9 * kScale, kScale * at.x,
                           kScale * (at.y + static_cast<int>(first.top)),
                           kScale * (at.x + static_cast<int>(first.left)),
                           kScale * (at.y + static_cast<int>(first.bottom))))
        << "no 2x expander in the first row";
    // The vertical bar's up arrow (9 x 9 at (24, 0) of the bar sheet), right of the canvas.
    const int barLeft = kScale * (at.x + tk::GadgetWidth(canvas()));
    EXPECT_TRUE(FindSprite(frame, bars, 24 * kScale, 0, 9 * kScale, 9 * kScale, barLeft,
                           kScale * at.y, frame.width, kScale * (at.y + 30)))
        << "no 2x up arrow at the top of the vertical bar";
    // The first test row's clear box (the normal look, 13 x 13 at (26, 0)), scrolled to.
    scrollTo(testRow(0));
    const tk::Surface scrolled = deviceFrame();
    const KivRect name = cellRect(testRow(0), columns().name);
    EXPECT_TRUE(FindSprite(scrolled, control, 26 * kScale, 0, 13 * kScale, 13 * kScale,
                           kScale * at.x, kScale * (at.y + static_cast<int>(name.top)),
                           kScale * (at.x + static_cast<int>(name.right)),
                           kScale * (at.y + static_cast<int>(name.bottom))))
        << "no 2x check box in the first test row";
}

}  // namespace
