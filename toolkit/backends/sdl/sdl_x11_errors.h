// On X11, SDL ends its event wait by sending an event, over a second connection, to one of the
// program's windows. When that window is destroyed at that moment (a message box just answered,
// the last window at exit), the X server answers the late event with BadWindow, and Xlib's
// default error handler ends the program. Such an event had nowhere to go anyway, so that one
// error is ignored; every other X error goes on to the handler that was there before.
// Part of the SDL backend; user-interface thread.
#pragma once

namespace tk::detail {

// Installs the filter (once; nothing without X11 support in the build). Before SDL_Init: SDL
// keeps the handler it finds, calls it for errors it does not handle, and puts it back before it
// closes its connections.
void IgnoreLateWakeupErrors();
// Puts the previous handler back; after SDL_Quit.
void RestoreXErrorHandler();

}  // namespace tk::detail
