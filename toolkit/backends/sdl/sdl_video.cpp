#include "toolkit/backends/sdl/sdl_video.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "toolkit/backends/sdl/sdl_x11_errors.h"

namespace tk::detail {
namespace {

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text.empty() ? std::string("no reason given") : text;
}

// SDL falls back to drivers that show nothing when it finds no display; a program that asked
// for windows would then run unseen. Only when such a driver is asked for by name is it used.
bool ShowsNothing(const std::string& driver) {
    if (driver != "offscreen" && driver != "dummy" && driver != "evdev") return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return !asked || std::string(asked).find(driver) == std::string::npos;
}

bool Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    StopSdlVideo();
    return false;
}

bool Given(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

bool StartSdlVideo(std::string* error) {
#ifndef _WIN32
    // A Windows desktop needs no variable; on Linux and the like none set means no display.
    const bool driverAsked = Given("SDL_VIDEODRIVER");
    if (!driverAsked && !Given("DISPLAY") && !Given("WAYLAND_DISPLAY")) {
        if (error) *error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    // Without a Wayland display SDL's Wayland probe can only fail, and it complains on stderr.
    if (!driverAsked) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, Given("WAYLAND_DISPLAY") ? nullptr : "x11");
    }
#endif
    // The application, not SDL, decides what Ctrl+C and closing the last window mean.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
#endif
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Before SDL starts: SDL keeps the handler it finds, and puts it back before it closes its
    // connections, which is when a late wakeup's error arrives.
    IgnoreLateWakeupErrors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const std::string where = Given("DISPLAY") ? std::string(" ") + std::getenv("DISPLAY") : "";
        return Fail(error, "no display: SDL could not open the display" + where + " (" +
                               OneLine(SDL_GetError()) + ")");
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (ShowsNothing(driver)) return Fail(error, "no display: SDL found none to show windows on");
    // On X11 the window surface goes straight to the X server; without this SDL would put an
    // OpenGL renderer behind it, which makes the X window anew and gains nothing here.
    if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return true;
}

void StopSdlVideo() {
    SDL_Quit();
    RestoreXErrorHandler();
}

}  // namespace tk::detail
