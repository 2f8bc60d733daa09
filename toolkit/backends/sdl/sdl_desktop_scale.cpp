#include "toolkit/backends/sdl/sdl_desktop_scale.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "toolkit/backends/scale_setting.h"

#ifdef KIV_TOOLKIT_X11
#include <X11/Xlib.h>
#endif

namespace tk::detail {

namespace {

// The X resources of the display SDL shows on, read through a connection of its own: SDL has
// no window yet when the backend starts, and keeps its own connection to itself.
std::optional<std::string> XResources() {
#ifdef KIV_TOOLKIT_X11
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return std::nullopt;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::nullopt;
    std::optional<std::string> resources;
    if (const char* text = XResourceManagerString(display)) resources = std::string(text);
    XCloseDisplay(display);
    return resources;
#else
    return std::nullopt;
#endif
}

}  // namespace

double DesktopScale(std::string* warning) {
    const std::optional<std::string> resources = XResources();
    const StartScaleChoice choice =
        ChooseStartScale(std::getenv("KIV_SCALE"), resources ? resources->c_str() : nullptr);
    if (warning) *warning = choice.warning;
    return choice.scale;
}

}  // namespace tk::detail
