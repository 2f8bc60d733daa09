// The interface between the window system / event loop and a backend (headless or SDL2).
//
// The event loop never knows which backend runs: it takes raw input from the backend's queue,
// routes it to windows itself, tells the backend about top-level windows, cursors and text
// input, and asks it to present composed windows. Internal to the toolkit.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/core/scheduler.h"
#include "toolkit/winapi.h"

namespace tk::detail {

enum class MouseButton { Left, Right };

// Buttons held, as bits of InputEvent::buttons.
constexpr uint32_t ButtonBitLeft = 0x1;
constexpr uint32_t ButtonBitRight = 0x2;
constexpr uint32_t ButtonBit(MouseButton b) {
    return b == MouseButton::Left ? ButtonBitLeft : ButtonBitRight;
}

using KeyState = std::bitset<256>;  // indexed by VK code

// One raw input event, as a pointer, keyboard or window manager produces it. Every event
// carries the pointer position and the buttons and keys held after it, so that GetCursorPos
// and GetAsyncKeyState can answer "as of this input" while it is dispatched.
struct InputEvent {
    enum class Kind {
        PointerMoved,  // x, y
        ButtonDown,    // button
        ButtonUp,      // button
        Wheel,         // wheelDelta (120 per notch, positive away from the user)
        KeyDown,       // vk
        KeyUp,         // vk
        Text,          // text (UTF-8)
        CloseRequest,  // window: the close button of a top-level
        Resized,       // window, width, height: new client size of a top-level
        ResizeEnded,   // window: the user finished an interactive move or resize
        Exposed,       // window: a top-level must be painted again
    };
    Kind kind = Kind::PointerMoved;
    int64_t time = 0;  // toolkit clock, ms
    int x = 0;         // pointer, screen coordinates
    int y = 0;
    uint32_t buttons = 0;  // ButtonBit* held after this event
    KeyState keys;         // keys held after this event
    MouseButton button = MouseButton::Left;
    int wheelDelta = 0;
    int vk = 0;
    std::string text;
    HWND window = nullptr;
    int width = 0;
    int height = 0;
};

// What a backend's input translation holds between raw events: the pointer and the buttons and
// keys held, which every event it makes carries.
struct HeldInput {
    int x = 0;  // screen coordinates
    int y = 0;
    uint32_t buttons = 0;
    KeyState keys;

    InputEvent event(InputEvent::Kind kind, int64_t time) const {
        InputEvent made;
        made.kind = kind;
        made.time = time;
        made.x = x;
        made.y = y;
        made.buttons = buttons;
        made.keys = keys;
        return made;
    }
};

// A message box to show; the answer is one of the Answer* values of dialog.h.
struct MessageBoxContent {
    std::string title;
    std::string text;
    uint32_t flags = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // The clock, Delay and the waits of toolkit threads: virtual headless, real on SDL.
    virtual Scheduler& scheduler() = 0;

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // The device scale (scale.h) the desktop asks for: top-level windows open at it.
    virtual double startScale() const { return 1.0; }

    // Moves the input that reached the backend into its queue. The event loop calls it before
    // each round of dispatching; user-interface thread only.
    virtual void pollInput() {}
    // Raw input, user-interface thread only. peek leaves the event queued.
    virtual bool nextInput(InputEvent& out) = 0;
    virtual const InputEvent* peekInput() const = 0;
    virtual size_t pendingInput() const = 0;
    // The state of pointer and keyboard as last known (for queries outside input dispatch).
    virtual void latestInputState(int& x, int& y, uint32_t& buttons, KeyState& keys) const = 0;

    // Blocks the user-interface thread until input may be available, wake() is called, or
    // timeoutMs passed (timeoutMs < 0: no limit).
    virtual void waitForInput(int timeoutMs) = 0;
    // Ends a waitForInput; any thread.
    virtual void wake() = 0;

    // Top-level windows; x, y is the client origin on the screen.
    virtual void topLevelOpened(HWND window, const std::string& title, int x, int y, int width,
                                int height) = 0;
    virtual void topLevelClosed(HWND window) = 0;
    virtual void topLevelMoved(HWND window, int x, int y, int width, int height) = 0;
    virtual void topLevelRetitled(HWND window, const std::string& title) = 0;
    // The top-level window's scale changed (scale.h): a backend that shows it resizes what
    // shows it to the new device size. Its logical position and size stay.
    virtual void topLevelScaled(HWND, double) {}
    // A message box window belongs to `owner` (null: to no window) and stays above it.
    virtual void topLevelModalFor(HWND, HWND) {}
    // The top-level window gets the display's keyboard focus back, as a window manager gives it
    // back when a modal box closes; asked by the toolkit itself, so that no window manager is
    // needed for it.
    virtual void topLevelActivated(HWND) {}

    // The cursor shown over the pointer's window changed (cursor values of gadgets.h).
    virtual void setCursor(intptr_t cursor) = 0;
    // The top-level window should be composed and shown soon.
    virtual void present(HWND topLevel) = 0;
    // The event loop has dispatched one item (a backend that shows windows composes them soon).
    virtual void dispatched() {}
    // The application calls the event loop again; it may have changed windows since the loop
    // last returned.
    virtual void loopEntered() {}
    // A text field gained (true) or lost (false) the keyboard focus.
    virtual void setTextInput(bool on) = 0;

    // The system clipboard's text. A backend without one answers false / nullopt, and the
    // toolkit keeps a clipboard of the process's own.
    virtual bool writeClipboard(const std::string&) { return false; }
    virtual std::optional<std::string> readClipboard() { return std::nullopt; }

    // Shows a modal message box and returns its answer. The caller has taken the keyboard focus
    // away from the application's windows and gives it back afterwards.
    virtual int showMessageBox(const MessageBoxContent& box) = 0;
};

}  // namespace tk::detail
