// A ready host for an SDL2 program that keeps its own window, renderer and loop (host.h).
//
// The toolkit's screen is an area of the program's SDL window. Every top-level window of the
// toolkit (the program's own and each message box) is a streaming texture of its own, drawn at
// the place the toolkit gives it, so a box shows over the window it belongs to. The program
// hands SDL's events to feed(): what falls on the area goes to the toolkit, the rest comes back
// to the program. Its window closing asks every toolkit window to close, and setArea() after a
// resize resizes the toolkit windows that filled the old area.
//
//     tk::host::SdlHost host(renderer, {x, y, width, height});
//     host.onEvent([&](const SDL_Event& e) { /* the program's own events */ });
//     host.onDrawFrame([&] { /* draw the scene, host.draw(), SDL_RenderPresent */ });
//     tk::Init(tk::BackendKind::Host, host);
//     // ... tk::OpenWindow(tk::Any, 0, 0, width, height, "Kiv", 0), KivCreate(...) ...
//     while (running) {
//         host.pumpEvents(4);     // SDL's events: the toolkit's share fed, the rest to onEvent
//         tk::host::Step(...);    // dispatches them and presents what changed
//         host.drawFrameIfDue();  // about 60 frames a second, and at once after a change
//     }
//
// The header needs no SDL header: the program includes SDL itself. Everything runs on the
// thread that called tk::Init (wake() and now() excepted, as host.h says).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/host.h"

struct SDL_Renderer;
union SDL_Event;

namespace tk::detail {
class SdlHostInput;
}

namespace tk::host {

class SdlHost final : public Host {
  public:
    // `area` is where the toolkit's screen lies in the renderer's output.
    SdlHost(SDL_Renderer* renderer, Rect area);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // The program's own events: every SDL event that is not the toolkit's, taken by pumpEvents
    // (also while a message box waits for its answer).
    void onEvent(std::function<void(const SDL_Event&)> handler);
    // Draws and presents one frame of the whole window: the program's drawing and draw(). Called
    // by drawFrameIfDue, so also while a message box waits and right after the toolkit showed a
    // change. Must not call the toolkit.
    void onDrawFrame(std::function<void()> drawFrame);

    // Takes SDL's events, waiting up to timeoutMs for the first (0: only those there are), and
    // hands each to feed() and the rest to the program's handler.
    void pumpEvents(int timeoutMs);
    // One SDL event: the pointer over the area or in a drag that began there, the wheel over
    // it, keys and text while the toolkit has the keyboard (from a click into the area until a
    // click outside it). SDL_QUIT asks every toolkit window to close and is the program's too.
    // True when the event was the toolkit's alone.
    bool feed(const SDL_Event& event);
    // Asks every shown toolkit window to close, the topmost first (an open message box closes
    // without an answer, then the window under it is asked).
    void requestClose();

    // The area moved or changed size (the SDL window was resized): the toolkit's screen is the
    // new area, and each top-level window that filled the old one is resized to fill it (the
    // program hears EventSizeWindow for it).
    void setArea(Rect area);
    Rect area() const { return area_; }

    // Draws the toolkit's windows into the area, bottom first, clipped to it.
    void draw() const;
    // Draws a frame through onDrawFrame when one is due: about 60 a second, and as soon as the
    // toolkit presented a change, so that a click shows as fast as in a window of its own.
    void drawFrameIfDue();
    // The toolkit's windows that are shown, bottom first.
    std::vector<HWND> shownWindows() const;

    // Host.
    int screenWidth() const override { return area_.width; }
    int screenHeight() const override { return area_.height; }
    int64_t now() const override;
    void waitForInput(int timeoutMs) override;
    void wake() override;
    void present(const Frame& frame) override;
    void withdraw(HWND window) override;
    void setCursor(intptr_t cursor) override;
    void setTextInput(bool on) override;

  private:
    struct Shown;
    struct Cursors;

    Shown* find(HWND window);
    bool isWake(const SDL_Event& event) const;

    SDL_Renderer* renderer_;
    Rect area_;
    std::function<void(const SDL_Event&)> handler_;
    std::function<void()> drawFrame_;
    std::vector<Shown> shown_;
    std::unique_ptr<Cursors> cursors_;
    std::unique_ptr<detail::SdlHostInput> input_;
    uint32_t wakeEvent_;
    std::atomic<bool> wakePending_{false};
    uint64_t lastFrame_ = 0;
    bool freshPicture_ = false;  // presented since the last frame
};

}  // namespace tk::host
