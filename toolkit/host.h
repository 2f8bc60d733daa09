// Hosting the toolkit in an application that owns its window, its loop and its input.
//
// The application implements Host and starts the toolkit with
// tk::Init(tk::BackendKind::Host, host). Windows, child controls, input routing and message
// boxes then behave as on the other backends; only raw input comes in from the host and
// composed pixels go out to it. Nothing changes for the other backends.
//
// The toolkit's screen is the host's: the area the host shows the toolkit's top-level windows
// in, of the size screenWidth() x screenHeight(). Pointer positions are given in its
// coordinates, and each presented top-level says where on it its client area lies.
//
// A host whose screen has more device pixels per logical pixel says so with scale() (an allowed
// scale of scale.h; 1 unless overridden): top-level windows then open at that scale, their
// frames come in device pixels (the client size times the scale), and a pointer position on a
// window's frame, origin + device offset, reaches the logical pixel whose device block holds it.
//
// Two ways to run:
// - the toolkit's loop: the application calls WaitWindowEvent as usual; when the toolkit needs
//   input it calls Host::waitForInput, in which the host hands its input over with Feed;
// - the host's loop: once per frame the host Feeds the input that belongs to the toolkit and
//   calls Step, which dispatches it without blocking and presents what changed.
// A modal message box opened while either runs has its own loop, which waits through
// Host::waitForInput; so that works in both ways.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/basics.h"
#include "toolkit/winapi.h"

namespace tk::host {

enum class Button { Left, Right };

// One raw input event of the host.
struct Event {
    enum class Kind {
        PointerMoved,  // x, y
        ButtonDown,    // x, y, button
        ButtonUp,      // x, y, button
        Wheel,         // x, y, wheelDelta (120 per notch, positive away from the user)
        KeyDown,       // vk (winapi.h VK_* codes, 'A'..'Z', '0'..'9')
        KeyUp,         // vk
        Text,          // text (UTF-8), typed while text input is on
        Resized,       // window, width, height: the new client size of a top-level window
                       // (device pixels on a scaled screen, like frames)
        CloseRequest,  // window: the user asked to close a top-level window
    };
    Kind kind = Kind::PointerMoved;
    int x = 0;  // pointer position on the toolkit's screen
    int y = 0;
    Button button = Button::Left;
    int wheelDelta = 0;
    int vk = 0;
    std::string text;
    HWND window = nullptr;  // a top-level window (Frame::window, tk::WindowID)
    int width = 0;
    int height = 0;
};

// A rectangle of a frame, in its pixels.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A composed top-level window: its client area with everything visible in it, opaque.
struct Frame {
    HWND window = nullptr;
    int x = 0;  // client origin on the toolkit's screen
    int y = 0;
    int width = 0;  // in device pixels: the client size times the window's scale
    int height = 0;
    int stride = 0;                   // bytes from one row to the next
    const uint8_t* pixels = nullptr;  // R, G, B, A bytes per pixel, top row first
    // What differs from the frame presented last for this window: the whole frame the first time
    // and after a size change; empty when only the position changed.
    Rect changed;
};

// What the application supplies. Every function is called on the user-interface thread (the
// thread that called Init), except now() and wake(), which any thread may call.
class Host {
  public:
    virtual ~Host() = default;

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Device pixels per logical pixel of the screen, read once at Init.
    virtual double scale() const { return 1.0; }
    // Milliseconds on a clock that never goes back; stamps input (double clicks) and is
    // tk::ElapsedMilliseconds. Any thread.
    virtual int64_t now() const = 0;

    // Waits until the host has input, wake() was called, or timeoutMs passed (< 0: no limit;
    // 0: only takes what is there), and hands the input over with Feed before returning.
    // Returning early is harmless: the toolkit waits again if it still needs to. Must not call
    // Step.
    virtual void waitForInput(int timeoutMs) = 0;
    // Ends the current waitForInput, or the next one if none runs: a wake is never lost. Any
    // thread (toolkit threads and others post messages, which wakes the loop).
    virtual void wake() = 0;

    // A top-level window's picture changed (or it appeared, or moved). The pixels are valid
    // until the call returns.
    virtual void present(const Frame& frame) = 0;
    // A top-level window is no longer shown (hidden or closed); a later present shows it again.
    virtual void withdraw(HWND window) = 0;

    // The cursor to show over the toolkit's windows (tk::CursorArrow, CursorHand, ...).
    virtual void setCursor(intptr_t cursor) = 0;
    // A text field has the keyboard focus (true) or lost it: typed text is wanted as Text events.
    virtual void setTextInput(bool on) = 0;
};

// Queues one input event for the toolkit. User-interface thread, while the host backend runs;
// does nothing otherwise.
void Feed(const Event& event);

// Dispatches everything pending (input fed so far, posted messages, repaints) without waiting
// for more, hands each application event it produces to onEvent (while it is the current
// event, see events.h), and presents what changed: after each round of dispatching, so that
// a press is shown before the release fed with it is handled. For hosts that run their own loop:
// call it once per frame. A message box opened meanwhile runs its own loop through
// Host::waitForInput before Step goes on.
void Step(const std::function<void(intptr_t event)>& onEvent = {});

}  // namespace tk::host
