// One top-level window on the screen: its SDL window and the picture it showed last, so that an
// unchanged picture is not sent again. Part of the SDL backend.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "toolkit/surface.h"
#include "toolkit/winapi.h"

namespace tk::detail {

class SdlWindow {
  public:
    // Takes ownership of the SDL window.
    SdlWindow(HWND handle, SDL_Window* window);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    HWND handle() const { return handle_; }
    SDL_Window* sdl() const { return window_; }
    uint32_t id() const { return SDL_GetWindowID(window_); }

    // Shows a composed client area. Skipped when it equals what is shown, unless the window's
    // pixels were lost since (markLost).
    void present(Surface frame);
    void markLost() { lost_ = true; }
    void setVisible(bool visible);

    // The end of an interactive move or resize is not reported by SDL: it is taken to be when
    // the window has kept still for a moment.
    void movedAt(int64_t time) { settleAt_ = time + SettleMs; }
    // True once, when the window has kept still long enough after moving.
    bool settled(int64_t now);
    // When settled() will next become true, or -1.
    int64_t settleAt() const { return settleAt_; }

  private:
    static constexpr int64_t SettleMs = 250;

    HWND handle_;
    SDL_Window* window_;
    Surface shown_;  // the picture on the screen
    bool lost_ = true;
    bool visible_ = false;
    int64_t settleAt_ = -1;
};

}  // namespace tk::detail
