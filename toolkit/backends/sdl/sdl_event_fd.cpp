/*
 * Digs the X connection's socket out of SDL's native window info, else -1.
 */
#include "toolkit/backends/sdl/sdl_event_fd.h"

#include <SDL_syswm.h>

#ifdef KIV_TOOLKIT_X11
#include <X11/Xlib.h>
#endif

namespace tk::detail {

int SdlEventDescriptor(SDL_Window* window) {
    if (!window) return -1;
    SDL_SysWMinfo info;
    // SDL checks this version and fails the call when it is unset.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return -1;
#ifdef KIV_TOOLKIT_X11
    if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

}  // namespace tk::detail
