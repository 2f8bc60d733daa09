// kivfiles: a file browser on a real folder tree, the one given on the command line or the home
// folder. --scale S opens the window at device scale S.
#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/browser.h"
#include "scale_option.h"
#include "toolkit/app.h"
#include "toolkit/events.h"
#ifdef _WIN32
#include "toolkit/command_line.h"
#endif

namespace {

// A variable that is set but empty counts as missing and falls through to the next choice.
std::string HomeFolder() {
#ifdef _WIN32
    if (const char* home = std::getenv("USERPROFILE"); home && *home) return home;
    return "C:\\";
#else
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return "/";
#endif
}

// Returns 2 for a bad option, 1 when the toolkit or the window cannot be opened, and 0 once the
// window has closed.
int Run(int argc, char** argv) {
    double scale = 0;
    std::string error;
    // Runs before argv[1] is read, because it removes the option: "--scale 2 /tmp" leaves "/tmp"
    // as the first argument.
    if (!TakeScaleOption(argc, argv, scale, error)) {
        std::fprintf(stderr, "kivfiles: %s\n", error.c_str());
        return 2;
    }
    const std::string root = argc > 1 ? argv[1] : HomeFolder();
    if (!tk::Init(tk::BackendKind::Sdl, &error)) {
        std::fprintf(stderr, "kivfiles: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    // Set before the browser opens its window, which takes the default scale; 0 means no option
    // was given and leaves the backend's choice.
    if (scale != 0) tk::SetDefaultScale(scale);
    int status = 1;
    {
        // The inner block destroys the browser before tk::Shutdown takes the toolkit down.
        FileBrowser browser(root);
        if (browser.open()) {
            while (browser.handleEvent(tk::WaitWindowEvent())) {
            }
            status = 0;
        }
    }
    tk::Shutdown();
    return status;
}

}  // namespace

#ifdef _WIN32
extern "C" int __stdcall WinMain(struct HINSTANCE__*, struct HINSTANCE__*, char*, int) {
    tk::CommandLine arguments;
    return Run(arguments.argc(), arguments.argv());
}
#else
int main(int argc, char** argv) {
    return Run(argc, argv);
}
#endif
