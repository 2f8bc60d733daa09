// Shared pieces of the tests of the SDL backend on a real X display (run under
// tests/e2e/with_xvfb.sh): a fixture with one window and a canvas on the SDL backend, the X
// tools that act as the user (xdotool) and read the screen (import, xwininfo), and a pump that
// dispatches until something has happened.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core_support.h"
#include "toolkit/surface.h"

namespace sdl_test {

// Runs a shell command; true when it exits with 0.
bool Shell(const std::string& command);
// What a shell command writes to its standard output.
std::string Output(const std::string& command);
// The whole X screen as it is shown now.
tk::Surface Screenshot();
// A value of xwininfo's report on a window ("Width", "Absolute upper-left X", ...); -1 if none.
int WindowInfo(unsigned long xWindow, const std::string& field);
// The X window of a toolkit top-level window on the SDL backend, 0 if it has none.
unsigned long XWindowOf(HWND topLevel);

// Real input takes real time to arrive. Waits are bounded only so that a broken test fails
// instead of hanging; nothing is asserted about how long anything takes.
constexpr int PatienceMs = 20000;

class SdlTest : public ::testing::Test {
  protected:
    static constexpr int WindowLeft = 100;
    static constexpr int WindowTop = 80;
    static constexpr int WindowWidth = 320;
    static constexpr int WindowHeight = 240;
    static constexpr int CanvasLeft = 20;
    static constexpr int CanvasTop = 30;

    void SetUp() override;
    void TearDown() override;

    // Runs the event loop until `done` is true (or the patience runs out); returns done().
    // Every application event returned meanwhile is kept in events.
    bool PumpUntil(const std::function<bool()>& done);
    bool Seen(intptr_t event) const;
    // The pointer on the canvas at a point of its client area, through the X server.
    void MoveToCanvas(int x, int y);

    tk::WindowNumber window = 0;
    tk::Gadget canvas = 0;
    HWND canvasWindow = nullptr;
    unsigned long xWindow = 0;
    std::vector<intptr_t> events;
};

}  // namespace sdl_test
