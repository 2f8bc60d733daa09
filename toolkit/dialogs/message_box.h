// The message box drawn by the toolkit: a top-level window of its own with the text, the
// question icon when asked for and its buttons, run modally. Internal to the toolkit.
#pragma once

#include <functional>

#include "toolkit/core/backend.h"
#include "toolkit/dialogs/message_box_layout.h"

namespace tk::detail {

// Runs when the box's loop has dispatched everything pending (a backend waits for input here).
// Returns false when nothing more can come; the box then closes with AnswerNone.
using MessageBoxIdle = std::function<bool(HWND box)>;

// Shows the box as a top-level window, centred over the active window (or the screen), and runs
// its modal loop until it is answered: Enter answers OK / Yes, Escape OK / No, a click on a
// button that button's answer, the close button AnswerNone. Meanwhile the other top-level
// windows are disabled (and enabled again afterwards); their posted messages, window-manager
// input and repaints are still dispatched, and the application events this produces stay queued
// for the application's own loop. A drag in progress is cancelled. The box's face holds the
// keyboard focus while it is open and gives it up (to none) before it closes; the window the
// box belonged to then gets the display's keyboard focus back (Backend::topLevelActivated).
int RunMessageBoxWindow(const MessageBoxContent& content, const MessageBoxIdle& idle);

// The layout of the open box whose top-level window or face is `box`; null for any other window.
const MessageBoxLayout* OpenMessageBoxLayout(HWND box);

}  // namespace tk::detail
