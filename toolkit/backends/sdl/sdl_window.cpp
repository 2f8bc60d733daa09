#include "toolkit/backends/sdl/sdl_window.h"

#include <algorithm>

namespace tk::detail {
namespace {

// Where the composed picture does not cover the window (it is about to be resized), the window
// shows the dialog face colour rather than garbage.
constexpr Uint8 UncoveredGrey = 240;

// Colours are 32-bit words with red in the low byte: SDL calls that layout ABGR8888.
constexpr Uint32 FramePixelFormat = SDL_PIXELFORMAT_ABGR8888;

void CopyInto(SDL_Surface& target, const Surface& frame) {
    if (target.w != frame.width || target.h != frame.height) {
        SDL_FillRect(&target, nullptr,
                     SDL_MapRGB(target.format, UncoveredGrey, UncoveredGrey, UncoveredGrey));
    }
    const int width = std::min(target.w, frame.width);
    const int height = std::min(target.h, frame.height);
    if (width <= 0 || height <= 0) return;
    SDL_ConvertPixels(width, height, FramePixelFormat, frame.pixels.data(),
                      frame.width * static_cast<int>(sizeof(Colour)), target.format->format,
                      target.pixels, target.pitch);
}

}  // namespace

SdlWindow::SdlWindow(HWND handle, SDL_Window* window) : handle_(handle), window_(window) {}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
}

void SdlWindow::present(Surface frame) {
    const bool same = frame.width == shown_.width && frame.height == shown_.height &&
                      frame.pixels == shown_.pixels;
    if (same && !lost_) return;
    // The window surface is made again by SDL after every size change.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    const bool locked = SDL_MUSTLOCK(target);
    if (locked && SDL_LockSurface(target) != 0) return;
    CopyInto(*target, frame);
    if (locked) SDL_UnlockSurface(target);
    if (SDL_UpdateWindowSurface(window_) != 0) return;
    shown_ = std::move(frame);
    lost_ = false;
}

void SdlWindow::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible) {
        SDL_ShowWindow(window_);
        lost_ = true;
    } else {
        SDL_HideWindow(window_);
    }
}

bool SdlWindow::settled(int64_t now) {
    if (settleAt_ < 0 || now < settleAt_) return false;
    settleAt_ = -1;
    return true;
}

}  // namespace tk::detail
