// Composed pixels: backgrounds, borders, canvases, z-order, clipping, hidden windows, text
// fields; and saved pictures.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core_support.h"
#include "tests/support/shown_area.h"
#include "toolkit/font.h"
#include "toolkit/image.h"
#include "toolkit/surface.h"

namespace core_test {
namespace {

constexpr tk::Colour Red = tk::Rgba(255, 0, 0, 255);
constexpr tk::Colour Blue = tk::Rgba(0, 0, 255, 255);
constexpr tk::Colour Green = tk::Rgba(10, 200, 10, 255);

tk::Colour Opaque(DWORD system) {
    return tk::WithAlpha(system, 0xFF);
}

void Paint(tk::Gadget canvas, tk::Colour colour) {
    tk::SurfacePtr surface = tk::CanvasOutput(canvas).surface;
    std::fill(surface->pixels.begin(), surface->pixels.end(), colour);
}

class Composed : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        box = Container(20, 20, 120, 100, tk::Border::Sunken);
        tk::SetGadgetColor(box, tk::ColourKind::Back, tk::Rgb(10, 200, 10));
        tk::OpenGadgetList(box);
        canvas = Canvas(10, 10, 50, 40);
        overflowing = Canvas(100, 80, 50, 50);  // sticks out of the box's client area
        tk::CloseGadgetList();
        Paint(canvas, Red);
        Paint(overflowing, Blue);
    }
    tk::Gadget box = 0, canvas = 0, overflowing = 0;
};

TEST_F(Composed, CanvasOverContainerOverWindow) {
    const tk::Colour face = Opaque(GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(face, tk::Rgba(240, 240, 240, 255));
    EXPECT_EQ(driver.pixelOfWindow(window, 5, 5), face);
    EXPECT_EQ(driver.pixel(canvas, 0, 0), Red);
    EXPECT_EQ(driver.pixel(canvas, 49, 39), Red);
    EXPECT_EQ(driver.pixel(canvas, 50, 39), Green);  // just beside it: the box
    EXPECT_EQ(driver.pixel(box, 0, 0), Green);       // client coordinates start inside
    // The sunken border: shadow outside, dark inside, light at the bottom right.
    EXPECT_EQ(driver.pixel(box, -2, 30), Opaque(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(driver.pixel(box, -1, 30), tk::Rgba(105, 105, 105, 255));
    EXPECT_EQ(driver.pixel(box, 117, 30), tk::Rgba(255, 255, 255, 255));
    EXPECT_EQ(driver.screenPixel(tk::WindowX(window) + 20 + 2 + 10, tk::WindowY(window) + 32), Red);
    EXPECT_EQ(driver.screenPixel(0, 0), tk::Rgba(58, 110, 165, 255));  // the desktop
}

TEST_F(Composed, ChildrenAreClippedToTheirParentsClientArea) {
    // The box's client area is 116 x 96; the blue canvas starts at (100, 80) in it.
    EXPECT_EQ(driver.pixel(overflowing, 0, 0), Blue);
    EXPECT_EQ(driver.pixel(overflowing, 15, 15), Blue);
    EXPECT_NE(driver.pixel(overflowing, 16, 15), Blue);  // the box's border
    EXPECT_NE(driver.pixel(overflowing, 30, 10), Blue);  // beyond the box: the window
    EXPECT_EQ(driver.pixel(overflowing, 30, 10), Opaque(GetSysColor(COLOR_BTNFACE)));
}

TEST_F(Composed, HiddenWindowsAndZOrder) {
    tk::HideGadget(canvas, true);
    EXPECT_EQ(driver.pixel(canvas, 5, 5), Green);
    tk::HideGadget(canvas, false);
    EXPECT_EQ(driver.pixel(canvas, 5, 5), Red);
    tk::HideGadget(box, true);  // everything inside goes with it
    EXPECT_EQ(driver.pixel(canvas, 5, 5), Opaque(GetSysColor(COLOR_BTNFACE)));
    tk::HideGadget(box, false);

    // Overlap the two canvases; the later one is on top until it is sent to the bottom.
    tk::ResizeGadget(overflowing, 30, 20, tk::Ignore, tk::Ignore);
    EXPECT_EQ(driver.pixel(canvas, 40, 30), Blue);
    SetWindowPos(tk::GadgetID(overflowing), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(driver.pixel(canvas, 40, 30), Red);
}

TEST_F(Composed, TextFieldShowsTextCaretAndSelectionWhileFocused) {
    constexpr int kWidth = 120;
    constexpr int kHeight = 24;
    const tk::Gadget field =
        tk::StringGadget(tk::Any, 200, 20, kWidth, kHeight, "", tk::StringBorderless);
    const tk::Colour white = tk::Rgba(255, 255, 255, 255);
    const tk::Colour black = tk::Rgba(0, 0, 0, 255);
    const int middle = 12;
    const auto shown = [&] {
        return kivtest::ShownArea(driver, window, tk::GadgetID(field), kWidth, kHeight);
    };
    EXPECT_EQ(shown().at(0, middle), white);  // no caret without the focus
    tk::SetActiveGadget(field);
    tk::Surface now = shown();
    EXPECT_EQ(now.at(0, middle), black);  // the caret at the start
    EXPECT_EQ(now.at(1, middle), white);

    driver.type("hello");
    driver.pump();
    const int caretX = tk::TextWidth(0, "hello");
    now = shown();
    EXPECT_EQ(now.at(caretX, middle), black);
    EXPECT_EQ(now.at(caretX + 2, middle), white);
    int inked = 0;  // the text itself
    for (int x = 0; x < caretX; ++x)
        inked += now.at(x, middle) != white;
    EXPECT_GT(inked, 0);

    driver.keyDown(VK_CONTROL);
    driver.key('A');
    driver.keyUp(VK_CONTROL);
    driver.pump();
    const tk::Colour highlight = Opaque(GetSysColor(COLOR_HIGHLIGHT));
    const auto highlighted = [&](const tk::Surface& picture, int x0, int x1) {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = x0; x < x1; ++x)
                count += picture.at(x, y) == highlight;
        }
        return count;
    };
    now = shown();
    EXPECT_GT(highlighted(now, 0, caretX), caretX);
    EXPECT_EQ(highlighted(now, caretX + 1, kWidth), 0);  // the selection ends with the text
    tk::SetActiveGadget(canvas);  // without the focus the selection is not shown
    EXPECT_EQ(highlighted(shown(), 0, caretX), 0);
}

TEST_F(Composed, PicturesSavedAsPng) {
    const tk::Gadget field =
        tk::StringGadget(tk::Any, 200, 20, 120, 24, "Kiv text field", tk::StringBorderless);
    tk::SetActiveGadget(field);
    const auto dir = std::filesystem::temp_directory_path() / "kiv_core_test";
    std::filesystem::create_directories(dir);
    const std::string windowPng = (dir / "window.png").string();
    const std::string canvasPng = (dir / "canvas.png").string();
    ASSERT_TRUE(driver.saveWindow(window, windowPng));
    ASSERT_TRUE(driver.save(box, canvasPng));
    tk::Surface read;
    const tk::Image image = tk::LoadImage(windowPng);
    ASSERT_NE(image, 0);
    EXPECT_EQ(tk::ImageWidth(image), tk::WindowWidth(window));
    const tk::Image part = tk::LoadImage(canvasPng);
    ASSERT_NE(part, 0);
    EXPECT_EQ(tk::ImageWidth(part), tk::GadgetWidth(box));  // the outer area, border included
    EXPECT_EQ(tk::ImageSurface(part)->at(2 + 10, 2 + 10), Red);
    const tk::Surface shot = driver.capture(window);
    EXPECT_EQ(shot.at(20 + 2 + 10, 20 + 2 + 10), Red);
}

}  // namespace
}  // namespace core_test
