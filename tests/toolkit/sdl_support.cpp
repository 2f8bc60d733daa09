/*
 * Drives the toolkit in process while shell tools move the pointer and report what the X server
 * shows. SetUp starts the toolkit, opens a window with a canvas and dispatches events until the
 * server reports the window viewable; pointer moves are then addressed by the X window id it
 * looked up. PumpUntil takes the events and stores them for Seen. SetUp and TearDown both empty
 * the core tests' log, so no case starts with another's messages.
 */
#include "sdl_support.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "toolkit/app.h"
#include "toolkit/backends/sdl/backend_sdl.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"
#include "toolkit/image.h"

namespace sdl_test {

bool Shell(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

// Bytes are appended by count, so binary output with zeros in it, such as a PNG, comes through
// whole. If the pipe cannot be opened the result is empty; the exit status is dropped.
std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), got);
    pclose(pipe);
    return out;
}

tk::Surface Screenshot() {
    const std::string png = Output("import -window root png:- 2>/dev/null");
    tk::Surface screen;
    if (!tk::DecodePng(png.data(), png.size(), screen)) ADD_FAILURE() << "no screenshot";
    return screen;
}

// In a line "Width: 320" the field "Width" is found with its colon and atoi reads what follows,
// skipping the blanks. The first line that contains the field wins.
int WindowInfo(unsigned long xWindow, const std::string& field) {
    std::istringstream report(Output("xwininfo -id " + std::to_string(xWindow)));
    for (std::string line; std::getline(report, line);) {
        const size_t at = line.find(field + ":");
        if (at != std::string::npos) return std::atoi(line.c_str() + at + field.size() + 1);
    }
    return -1;
}

unsigned long XWindowOf(HWND topLevel) {
    SDL_Window* window = SDL_GetWindowFromID(tk::detail::SdlWindowId(topLevel));
    if (!window) return 0;
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the structure, so it has to be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

void SdlTest::SetUp() {
    std::string error;
    ASSERT_TRUE(tk::Init(tk::BackendKind::Sdl, &error)) << error;
    core_test::Log().clear();
    window = tk::OpenWindow(tk::Any, WindowLeft, WindowTop, WindowWidth, WindowHeight,
                            "Kiv SDL test", 0xCD0000);
    canvas = tk::CanvasGadget(tk::Any, CanvasLeft, CanvasTop, 200, 150, tk::CanvasKeyboard);
    canvasWindow = tk::GadgetID(canvas);
    xWindow = XWindowOf(tk::WindowID(window));
    ASSERT_NE(xWindow, 0u);
    // Shown once the loop has run.
    ASSERT_TRUE(PumpUntil([this] {
        return Output("xwininfo -id " + std::to_string(xWindow)).find("IsViewable") !=
               std::string::npos;
    }));
}

void SdlTest::TearDown() {
    tk::Shutdown();
    core_test::Log().clear();
}

// The condition is tested before the first wait, so one that already holds takes no event.
bool SdlTest::PumpUntil(const std::function<bool()>& done) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(PatienceMs)) {
            return false;
        }
        if (const intptr_t event = tk::WaitWindowEvent(20)) events.push_back(event);
    }
    return true;
}

bool SdlTest::Seen(intptr_t event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
}

// The tool counts from the window's corner, so canvas point (5, 5) is sent as (25, 35).
void SdlTest::MoveToCanvas(int x, int y) {
    ASSERT_TRUE(Shell("xdotool mousemove --window " + std::to_string(xWindow) + " " +
                      std::to_string(CanvasLeft + x) + " " + std::to_string(CanvasTop + y)));
}

}  // namespace sdl_test
