// What a window manager does to a client window, done through Xlib directly (Xvfb runs without
// a window manager). Kept apart because Xlib's macros clash with other headers.
#pragma once

namespace kivsupport {

// Asks the window to close as a title bar's close button does (WM_DELETE_WINDOW). False when
// the display cannot be opened or the request cannot be sent.
bool RequestClose(unsigned long xWindow);

}  // namespace kivsupport
