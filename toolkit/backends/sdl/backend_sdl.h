// The SDL2 backend: one SDL window per top-level window, showing what the compositor draws from
// the window tree; pointer, keyboard, text and window-manager input from SDL; SDL's system
// cursors; real time. Internal to the toolkit; this header does not include SDL.
//
// What it implements of Backend (backend_sdl.cpp, with sdl_input, sdl_video, sdl_window and
// sdl_x11_errors beside it):
//   clock and waits   scheduler(): real time; waitForInput() waits on SDL's event queue,
//                     wake() ends that wait from any thread
//   screen            screenWidth(), screenHeight(): the desktop SDL reports
//   input             pollInput() moves SDL's events into the queue (sdl_input translates
//                     them); nextInput(), peekInput(), pendingInput(), latestInputState()
//   top-level windows topLevelOpened/Closed/Moved/Retitled(), topLevelModalFor(),
//                     topLevelActivated(): one SDL window each, following the window tree
//   cursor, text      setCursor(): SDL's system cursors; setTextInput(): SDL's text input
//   presenting        present(), dispatched(), loopEntered(): composed pictures, sent when
//                     they changed (sdl_window)
//   clipboard         writeClipboard(), readClipboard(): SDL's clipboard
//   message box       showMessageBox(): the toolkit's own drawn box in an SDL window
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/core/backend.h"

namespace tk::detail {

// Starts SDL's video subsystem and makes the backend; null, with a one-line reason in *error
// (when given), when SDL cannot show windows (no display).
std::unique_ptr<Backend> MakeSdlBackend(std::string* error);

// The SDL window id of a top-level window on the running SDL backend; 0 when there is none.
uint32_t SdlWindowId(HWND topLevel);

}  // namespace tk::detail
