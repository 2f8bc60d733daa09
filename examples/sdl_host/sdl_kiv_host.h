// Kiv's host in this program: Kiv's top-level windows are streaming textures drawn into a panel
// of the SDL window, Kiv's screen is that panel, and Kiv's waits wait for SDL events.
#pragma once

#include <SDL.h>

#include <atomic>
#include <functional>
#include <vector>

#include "toolkit/host.h"

namespace sdl_host {

class SdlKivHost final : public tk::host::Host {
  public:
    // The panel is where Kiv's screen lies in the SDL window. `handle` takes every SDL event
    // that arrives while Kiv waits; `drawFrame` draws and shows one frame of the whole window.
    SdlKivHost(SDL_Renderer* renderer, SDL_Rect panel, std::function<void(const SDL_Event&)> handle,
               std::function<void()> drawFrame);
    ~SdlKivHost() override;
    SdlKivHost(const SdlKivHost&) = delete;
    SdlKivHost& operator=(const SdlKivHost&) = delete;

    int screenWidth() const override { return panel_.w; }
    int screenHeight() const override { return panel_.h; }
    int64_t now() const override { return static_cast<int64_t>(SDL_GetTicks64()); }
    void waitForInput(int timeoutMs) override;
    void wake() override;
    void present(const tk::host::Frame& frame) override;
    void withdraw(HWND window) override;
    void setCursor(intptr_t cursor) override;
    void setTextInput(bool on) override;

    // Draws Kiv's windows into the panel, bottom first.
    void drawKiv() const;
    // Kiv's windows that are shown, bottom first.
    std::vector<HWND> shownWindows() const;
    bool isWake(const SDL_Event& event) const { return event.type == wakeEvent_; }
    // Takes the SDL events there are (waiting up to timeoutMs for the first) and hands them on.
    void pumpEvents(int timeoutMs);
    // Draws a frame when one is due, at about 60 a second.
    void drawFrameIfDue();

  private:
    struct Shown {
        HWND window;
        SDL_Texture* texture;
        SDL_Rect place;  // in the panel
    };

    SDL_Renderer* renderer_;
    SDL_Rect panel_;
    std::function<void(const SDL_Event&)> handle_;
    std::function<void()> drawFrame_;
    std::vector<Shown> shown_;
    std::vector<SDL_Cursor*> cursors_;
    Uint32 wakeEvent_;
    std::atomic<bool> wakePending_{false};
    uint64_t lastFrame_ = 0;
};

}  // namespace sdl_host
