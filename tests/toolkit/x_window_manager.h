// What a window manager does to a client window, done through Xlib directly (Xvfb runs without
// a window manager). Kept apart because Xlib's macros clash with other headers.
#pragma once

namespace sdl_test {

// Asks the window to close as a title bar's close button does (WM_DELETE_WINDOW). False when
// the display cannot be opened.
bool RequestClose(unsigned long xWindow);

}  // namespace sdl_test
