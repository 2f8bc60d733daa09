// Input routing: turns raw backend input into window messages, as Windows does it (capture
// while a button is held, coalesced moves, double clicks, mouse-leave, wheel to the window
// under the pointer, keys to the focus window). Internal to the toolkit.
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/core/backend.h"
#include "toolkit/winapi.h"

namespace tk::detail {

// Two presses of the same button on the same window make a double click when the second comes
// within this many ms and this many pixels (each axis) of the first.
constexpr int64_t DoubleClickMs = 500;
constexpr int DoubleClickDistance = 4;

struct PressRecord {
    HWND window = nullptr;
    MouseButton button = MouseButton::Left;
    int64_t time = 0;
    int x = 0;
    int y = 0;
};

struct InputState {
    HWND capture = nullptr;  // gets every mouse message while a button is held
    HWND hover = nullptr;    // the window the pointer was last seen in (for WM_MOUSELEAVE)
    std::optional<PressRecord> lastPress;     // a press that a second one can make a double click
    const InputEvent* dispatching = nullptr;  // the input whose messages are being dispatched
    int lastWheelNotches = 0;
    int modalDepth = 0;  // boxes answered out of sight are open: input to windows is dropped
    // Buttons and keys as of the last input taken from the backend (GetKeyState): input still
    // queued behind it does not count yet.
    bool taken = false;
    uint32_t takenButtons = 0;
    KeyState takenKeys;
    intptr_t shownCursor = -1;     // the cursor last given to the backend
    intptr_t overrideCursor = -1;  // shown over every window while set (SetOverrideCursor)
};

// Takes the next raw input from the backend (merging back-to-back moves to the same window)
// and dispatches its messages. False when there was none.
bool DispatchNextInput();

// The topmost visible, enabled window under a screen point, or null.
HWND WindowAtPoint(int x, int y);

// Pointer and keys as of the input being dispatched, else as last known.
POINT CurrentPointer();
bool CurrentKeyDown(int vk);
// As of the last input taken from the backend, whether or not it is being dispatched: a
// release still queued leaves its button held (what GetKeyState answers).
bool TakenKeyDown(int vk);
uint32_t CurrentButtons();
int CurrentWheelNotches();

// Forgets a window that is being destroyed (capture, hover, pending double click).
void ForgetInputWindow(HWND window);
// Tells the backend the cursor of the window under the pointer, when it changed.
void RefreshCursor();

}  // namespace tk::detail
