// Windows at a device scale: setting it, the layout pass that follows, the composed device
// frame, and pointer positions on device pixels.
#include <cmath>

#include "core_support.h"
#include "toolkit/draw/device_scale.h"
#include "toolkit/painter.h"
#include "toolkit/scale.h"
#include "toolkit/surface.h"

namespace core_test {
namespace {

using tk::detail::DeviceEdge;

// Checks window scaling by comparing logical sizes and positions with the device pixels they land
// on, with DeviceEdge and LogicalFromDevice as the measure. The tests set a scale on the fixture's
// window, then read logged messages, driver events, a canvas surface or a captured device frame.
// Messages that SetScale sends can be read at once, while events and pointer moves are read after
// a pump. Where messages are counted, the log is cleared just before the action, so that the count
// belongs to it alone.
constexpr tk::Colour Red = tk::Rgba(255, 0, 0, 255);
constexpr double Scales[] = {1.25, 1.5, 2.0, 3.0};

using WindowScale = CoreTest;

TEST_F(WindowScale, StartsAtOneAndRefusesScalesNotListed) {
    const tk::Gadget canvas = Canvas(0, 0, 10, 10);
    EXPECT_EQ(tk::GetScale(window), 1.0);
    // NaN and infinity stand beside plain numbers that are not in the list. A refusal must leave
    // both the window's scale and the default at 1.0.
    for (const double refused : {0.0, -2.0, 1.1, 2.25, 4.0, std::nan(""), double{INFINITY}}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(tk::SetScale(window, refused));
        EXPECT_FALSE(tk::SetDefaultScale(refused));
        EXPECT_EQ(tk::GetScale(window), 1.0);
        EXPECT_EQ(tk::DefaultScale(), 1.0);
    }
    for (const double scale : tk::AllowedScales) {
        EXPECT_TRUE(tk::SetScale(window, scale));
        EXPECT_EQ(tk::GetScale(window), scale);
        EXPECT_EQ(tk::GetScale(tk::GadgetID(canvas)), scale);  // a child reports its top-level's
    }
    EXPECT_FALSE(tk::SetScale(window + 1000, 2.0));
    EXPECT_FALSE(tk::SetScale(tk::GadgetID(canvas), 2.0));  // not a top-level
    // Zero means that there is no such window. It cannot be mistaken for a scale, since SetScale
    // refuses it.
    EXPECT_EQ(tk::GetScale(window + 1000), 0.0);
}

TEST_F(WindowScale, NewWindowsTakeTheDefaultScale) {
    ASSERT_TRUE(tk::SetDefaultScale(1.5));
    const tk::WindowNumber later = tk::OpenWindow(tk::Any, 0, 0, 50, 40, "Later", 0);
    EXPECT_EQ(tk::GetScale(later), 1.5);
    EXPECT_EQ(tk::GetScale(window), 1.0);  // opened before
    EXPECT_EQ(driver.captureDevice(later).width, DeviceEdge(50, 1.5));
}

TEST_F(WindowScale, ASetScaleLaysOutAgainAtTheSameLogicalSize) {
    const tk::Gadget canvas = Canvas(5, 6, 31, 17);
    Watch(tk::WindowID(window));
    Watch(canvas);
    driver.pump();
    driver.clearEvents();
    Log().clear();
    ASSERT_TRUE(tk::SetScale(window, 1.5));
    // Nothing has been pumped since SetScale, so these WM_SIZE messages were sent from within the
    // call. They carry logical sizes: the canvas still reports 31 by 17.
    for (HWND h : {tk::WindowID(window), tk::GadgetID(canvas)}) {
        const std::vector<Logged> sizes = MessagesOf(h, {WM_SIZE});
        ASSERT_EQ(sizes.size(), 1u);
        const bool isCanvas = h == tk::GadgetID(canvas);
        EXPECT_EQ(LOWORD(static_cast<uintptr_t>(sizes[0].lParam)), isCanvas ? 31 : 400);
        EXPECT_EQ(HIWORD(static_cast<uintptr_t>(sizes[0].lParam)), isCanvas ? 17 : 300);
    }
    driver.pump();
    bool sized = false;
    for (const auto& e : driver.events())
        sized = sized || (e.event == tk::EventSizeWindow && e.window == window);
    EXPECT_TRUE(sized);
    EXPECT_EQ(CountOf(tk::GadgetID(canvas), WM_ERASEBKGND), 1u);  // repainted
    EXPECT_EQ(tk::WindowWidth(window), 400);
    EXPECT_EQ(tk::GadgetWidth(canvas), 31);
    const tk::SurfacePtr surface = tk::CanvasOutput(canvas).surface;
    // Its device pixels are those of its place in the window: [5, 36) x [6, 23) snapped.
    EXPECT_EQ(surface->width, DeviceEdge(36, 1.5) - DeviceEdge(5, 1.5));
    EXPECT_EQ(surface->height, DeviceEdge(23, 1.5) - DeviceEdge(6, 1.5));
    tk::Painter p(tk::CanvasOutput(canvas));
    EXPECT_EQ(p.outputWidth(), 31);
    EXPECT_EQ(p.outputHeight(), 17);
    // The same scale again changes nothing.
    Log().clear();
    // Setting the current scale succeeds, but must not send another WM_SIZE.
    EXPECT_TRUE(tk::SetScale(window, 1.5));
    EXPECT_EQ(CountOf(tk::GadgetID(canvas), WM_SIZE), 0u);
}

TEST_F(WindowScale, TheDeviceFrameShowsWindowsOnTheirSnappedDevicePixels) {
    // The box's client area runs from x = 9 to 46, and the canvas from 12 to 62, so it is cut at
    // 46. Downwards it ends at 21, well inside. At scale 2 the red block is therefore [24, 92) x
    // [22, 42).
    const tk::Gadget box = Container(7, 5, 41, 29, tk::Border::Sunken);
    tk::OpenGadgetList(box);
    const tk::Gadget canvas = Canvas(3, 4, 50, 10);  // sticks out of the box at the right
    tk::CloseGadgetList();
    for (const double scale : Scales) {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(tk::SetScale(window, scale));
        {
            tk::Painter p(tk::CanvasOutput(canvas));
            p.box(0, 0, 50, 10, Red);
        }
        const tk::Surface frame = driver.captureDevice(window);
        ASSERT_EQ(frame.width, DeviceEdge(400, scale));
        ASSERT_EQ(frame.height, DeviceEdge(300, scale));
        // The canvas lies inside the box's border (2) and is clipped to its client area.
        const int64_t x0 = DeviceEdge(7 + 2 + 3, scale), y0 = DeviceEdge(5 + 2 + 4, scale);
        const int64_t x1 = DeviceEdge(7 + 41 - 2, scale), y1 = DeviceEdge(5 + 2 + 4 + 10, scale);
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                // Checks both ways: red inside, and no red outside. The assertion stops at the
                // first wrong pixel instead of reporting thousands.
                ASSERT_EQ(frame.at(x, y) == Red, inside) << x << "," << y;
            }
        }
        // The logical readers read the logical pixel.
        EXPECT_EQ(driver.pixel(canvas, 0, 0), Red);
        EXPECT_EQ(driver.pixel(canvas, -1, 0), tk::WithAlpha(GetSysColor(COLOR_BTNFACE), 0xFF));
        EXPECT_EQ(driver.capture(window).width, 400);
        // The border's outer ring is one logical pixel: from the box's edge to the next.
        const tk::Colour shadow = tk::WithAlpha(GetSysColor(COLOR_BTNSHADOW), 0xFF);
        const int64_t top = DeviceEdge(5, scale), ringEnd = DeviceEdge(6, scale);
        const int x = static_cast<int>(DeviceEdge(20, scale));
        // Starts one row above the ring and ends on the first row below it. At scale 3 the ring is
        // rows 15 to 17, and rows 14 and 18 must differ.
        for (int64_t y = top - 1; y <= ringEnd; ++y) {
            const bool ring = y >= top && y < ringEnd;
            EXPECT_EQ(frame.at(x, static_cast<int>(y)) == shadow, ring) << y;
        }
    }
}

TEST_F(WindowScale, ADevicePositionHitsTheWindowWhoseDevicePixelsHoldIt) {
    // Two canvases side by side, meeting at logical x = 11.
    const tk::Gadget left = Canvas(0, 0, 11, 5);
    const tk::Gadget right = Canvas(11, 0, 10, 5);
    Watch(left);
    Watch(right);
    for (const double scale : Scales) {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(tk::SetScale(window, scale));
        // Walks the device columns of both canvases. At scale 2, column 21 is logical 10 and hits
        // the left one, while column 22 is logical 11 and hits the right one at its own x = 0.
        for (int x = 0; x < DeviceEdge(21, scale); ++x) {
            Log().clear();
            driver.moveToDevice(window, x, 2);
            driver.pump();
            const int64_t logical = tk::detail::LogicalFromDevice(x, scale);
            const tk::Gadget hit = logical < 11 ? left : right;
            const std::vector<Logged> moves = MessagesOf(tk::GadgetID(hit), {WM_MOUSEMOVE});
            ASSERT_EQ(moves.size(), 1u) << "device " << x;
            EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), logical - tk::GadgetX(hit)) << x;
            // Checks the hit against the snapped edges as well, so that the mapping back to
            // logical pixels agrees with the one used for drawing.
            ASSERT_GE(x, DeviceEdge(tk::GadgetX(hit), scale));
            ASSERT_LT(x, DeviceEdge(tk::GadgetX(hit) + tk::GadgetWidth(hit), scale));
        }
        driver.moveToScreen(0, 0);
        driver.pump();
    }
}

}  // namespace
}  // namespace core_test
