#include "toolkit/backends/sdl/sdl_x11_errors.h"

#ifdef KIV_TOOLKIT_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace tk::detail {

#ifdef KIV_TOOLKIT_X11

namespace {

// Xlib keeps one error handler for the whole process and calls it without context, so the one it
// had before has to be kept here.
XErrorHandler previousHandler = nullptr;
bool installed = false;

int FilterLateWakeups(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void IgnoreLateWakeupErrors() {
    if (installed) return;
    previousHandler = XSetErrorHandler(FilterLateWakeups);
    installed = true;
}

void RestoreXErrorHandler() {
    if (!installed) return;
    XSetErrorHandler(previousHandler);
    previousHandler = nullptr;
    installed = false;
}

#else

void IgnoreLateWakeupErrors() {}
void RestoreXErrorHandler() {}

#endif

}  // namespace tk::detail
