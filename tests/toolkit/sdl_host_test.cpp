// SdlHost without a display: SDL's software renderer drawing into a surface of memory stands in
// for the program's window, and SDL events pushed into SDL's queue stand in for its input. The
// toolkit's windows and message boxes are drawn where the toolkit places them, input on the area
// reaches the toolkit in the area's coordinates, and the program's close and resize reach the
// toolkit's windows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "toolkit/app.h"
#include "toolkit/dialog.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"
#include "toolkit/host.h"
#include "toolkit/painter.h"
#include "toolkit/sdl_host.h"
#include "toolkit/winapi.h"

namespace {

constexpr int OutputWidth = 640;
constexpr int OutputHeight = 400;
constexpr tk::host::Rect Area{100, 50, 320, 240};
constexpr int CanvasLeft = 20;
constexpr int CanvasTop = 30;

// The messages a canvas receives.
std::vector<UINT> received;
WNDPROC receivedPrevious = nullptr;
LRESULT Record(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP ||
        msg == WM_LBUTTONDBLCLK) {
        received.push_back(msg);
    }
    return CallWindowProcW(receivedPrevious, hwnd, msg, wParam, lParam);
}

class SdlHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        output_ = SDL_CreateRGBSurfaceWithFormat(0, OutputWidth, OutputHeight, 32,
                                                 SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(output_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(output_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        host_ = std::make_unique<tk::host::SdlHost>(renderer_, Area);
        host_->onEvent([this](const SDL_Event& e) { programEvents_.push_back(e.type); });
        host_->onDrawFrame([this] { drawFrame(); });
        ASSERT_TRUE(tk::Init(tk::BackendKind::Host, *host_));
        window_ = tk::OpenWindow(tk::Any, 0, 0, Area.width, Area.height, "Filling", 0);
        canvas_ = tk::CanvasGadget(tk::Any, CanvasLeft, CanvasTop, 200, 150, 0);
        paint(canvas_, 200, 150, tk::Rgba(200, 0, 0, 255));
        received.clear();
        receivedPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            tk::GadgetID(canvas_), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Record)));
        step();
    }
    void TearDown() override {
        tk::Shutdown();
        host_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (output_) SDL_FreeSurface(output_);
        SDL_Quit();
    }

    static void paint(tk::Gadget canvas, int width, int height, tk::Colour colour) {
        tk::Painter p(tk::CanvasOutput(canvas));
        p.box(0, 0, width, height, colour);
    }
    // The program's loop, once: its events, the toolkit's step, its frame.
    void step() {
        host_->pumpEvents(0);
        tk::host::Step([this](intptr_t event) { events_.push_back(event); });
        drawFrame();
    }
    void drawFrame() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 255, 255);
        SDL_RenderClear(renderer_);
        host_->draw();
        SDL_RenderPresent(renderer_);
        if (onFrame_) onFrame_();
    }
    tk::Colour pixel(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(output_->pixels) + y * output_->pitch;
        const uint8_t* p = row + x * 4;
        return tk::Rgba(p[0], p[1], p[2], p[3]);
    }
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static SDL_Event button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    bool seen(intptr_t event) const {
        return std::find(events_.begin(), events_.end(), event) != events_.end();
    }

    SDL_Surface* output_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<tk::host::SdlHost> host_;
    tk::WindowNumber window_ = 0;
    tk::Gadget canvas_ = 0;
    std::vector<intptr_t> events_;
    std::vector<Uint32> programEvents_;
    std::function<void()> onFrame_;
};

TEST_F(SdlHostTest, TheWindowIsDrawnAtItsPlaceInTheArea) {
    EXPECT_EQ(pixel(Area.x + CanvasLeft + 5, Area.y + CanvasTop + 5), tk::Rgba(200, 0, 0, 255));
    EXPECT_EQ(pixel(Area.x - 1, Area.y), tk::Rgba(0, 0, 255, 255)) << "the program's own";
}

// The box is a window of its own, drawn over the window at the toolkit's place for it, while the
// window around it stays as it was; the program's close request ends the box unanswered.
TEST_F(SdlHostTest, AMessageBoxIsDrawnOverTheWindowAndTheCloseEndsIt) {
    bool boxShown = false;
    tk::Colour corner = 0;
    tk::Colour middle = 0;
    onFrame_ = [&] {
        if (boxShown || host_->shownWindows().size() < 2) return;
        boxShown = true;
        corner = pixel(Area.x + CanvasLeft + 2, Area.y + CanvasTop + 2);
        middle = pixel(Area.x + Area.width / 2, Area.y + Area.height / 2);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(quit);
    };
    const int answer = tk::MessageRequester("Question", "Go on?", tk::MessageBoxYesNo);
    onFrame_ = nullptr;
    ASSERT_TRUE(boxShown);
    EXPECT_EQ(answer, tk::AnswerNone);
    EXPECT_EQ(corner, tk::Rgba(200, 0, 0, 255)) << "the window keeps its picture";
    EXPECT_NE(middle, tk::Rgba(200, 0, 0, 255)) << "the box covers the middle";
    step();
    EXPECT_TRUE(seen(tk::EventCloseWindow)) << "the window was asked to close too";
    EXPECT_EQ(host_->shownWindows().size(), 1u);
}

TEST_F(SdlHostTest, ANewAreaResizesTheWindowsThatFilledTheOldOne) {
    const tk::WindowNumber small = tk::OpenWindow(tk::Any, 10, 10, 60, 40, "Small", 0);
    step();
    host_->setArea({40, 20, 500, 360});
    step();
    EXPECT_EQ(tk::WindowWidth(window_), 500);
    EXPECT_EQ(tk::WindowHeight(window_), 360);
    EXPECT_TRUE(seen(tk::EventSizeWindow));
    EXPECT_EQ(tk::WindowWidth(small), 60) << "a window that did not fill the area keeps its size";
    EXPECT_NE(pixel(40, 20), tk::Rgba(0, 0, 255, 255)) << "drawn at the area's new place";
    EXPECT_NE(pixel(40 + 499, 20 + 359), tk::Rgba(0, 0, 255, 255)) << "and of its new size";
    EXPECT_EQ(pixel(40 + 500, 20 + 359), tk::Rgba(0, 0, 255, 255));
}

// The toolkit is given a move only where the pointer is somewhere new: each move costs a pass
// of the window under it, and a click in place is a press and a release (two quick ones a
// double click).
TEST_F(SdlHostTest, AClickOnTheAreaReachesTheCanvasWithoutMovesInPlace) {
    const int x = Area.x + CanvasLeft + 15;
    const int y = Area.y + CanvasTop + 25;
    for (int click = 0; click < 2; ++click) {
        push(button(SDL_MOUSEBUTTONDOWN, x, y));
        push(button(SDL_MOUSEBUTTONUP, x, y));
        step();
    }
    EXPECT_EQ(received, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                           WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    POINT at{};
    GetCursorPos(&at);
    EXPECT_EQ(at.x, CanvasLeft + 15) << "in the area's coordinates";
    EXPECT_EQ(at.y, CanvasTop + 25);
    EXPECT_TRUE(programEvents_.empty());
}

TEST_F(SdlHostTest, AClickBesideTheAreaIsTheProgramsOwn) {
    push(button(SDL_MOUSEBUTTONDOWN, Area.x - 5, Area.y + 5));
    push(button(SDL_MOUSEBUTTONUP, Area.x - 5, Area.y + 5));
    step();
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(programEvents_, (std::vector<Uint32>{SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}));
}

}  // namespace
