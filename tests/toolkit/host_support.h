// A fixture for the host backend: a running toolkit hosted by a recording host, with one window
// and a keyboard canvas in it, and the ways the two loops run (the host's Step, the toolkit's
// WaitWindowEvent).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core_support.h"
#include "tests/support/recording_host.h"

namespace host_test {

class HostTest : public ::testing::Test {
  protected:
    static constexpr int WindowLeft = 100;
    static constexpr int WindowTop = 80;
    static constexpr int WindowWidth = 320;
    static constexpr int WindowHeight = 240;
    static constexpr int CanvasLeft = 20;
    static constexpr int CanvasTop = 30;
    static constexpr int CanvasWidth = 200;
    static constexpr int CanvasHeight = 150;

    void SetUp() override;
    void TearDown() override;

    // The host's loop: hands what was given over and steps once, keeping the events.
    void Step();
    // The toolkit's loop: WaitWindowEvent until `done` (bounded); returns done().
    bool PumpUntil(const std::function<bool()>& done);
    bool Seen(intptr_t event) const;

    // A point of the canvas's client area on the screen.
    int CanvasX(int x) const { return WindowLeft + CanvasLeft + x; }
    int CanvasY(int y) const { return WindowTop + CanvasTop + y; }

    kivsupport::RecordingHost host;
    tk::WindowNumber window = 0;
    HWND top = nullptr;
    tk::Gadget canvas = 0;
    HWND canvasWindow = nullptr;
    std::vector<intptr_t> events;
};

}  // namespace host_test
