/*
 * Runs a toolkit on a recording host for each test, with one window and a keyboard canvas. Both
 * loops append what they yield to the one list `events`, in order of arrival. Nothing here empties
 * that list, so Seen also finds events from earlier steps of the same test.
 */
#include "host_support.h"

#include <algorithm>
#include <chrono>

#include "toolkit/host.h"

namespace host_test {

void HostTest::SetUp() {
    std::string error;
    ASSERT_TRUE(tk::Init(tk::BackendKind::Host, host, &error)) << error;
    core_test::Log().clear();
    window = tk::OpenWindow(tk::Any, WindowLeft, WindowTop, WindowWidth, WindowHeight,
                            "Kiv host test", 0xCD0000);
    top = tk::WindowID(window);
    canvas = tk::CanvasGadget(tk::Any, CanvasLeft, CanvasTop, CanvasWidth, CanvasHeight,
                              tk::CanvasKeyboard);
    canvasWindow = tk::GadgetID(canvas);
    Step();
    ASSERT_TRUE(host.shows(top));
}

void HostTest::TearDown() {
    tk::Shutdown();
    core_test::Log().clear();
}

void HostTest::Step() {
    host.feedNow();
    tk::host::Step([this](intptr_t event) { events.push_back(event); });
}

bool HostTest::PumpUntil(const std::function<bool()>& done) {
    const auto start = std::chrono::steady_clock::now();
    const auto patience = std::chrono::milliseconds(kivsupport::RecordingHost::PatienceMs);
    // done() is asked before the clock, so a condition that already holds returns true without
    // waiting.
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > patience) return false;
        // Zero means no event and is not kept.
        if (const intptr_t event = tk::WaitWindowEvent(20)) events.push_back(event);
    }
    return true;
}

bool HostTest::Seen(intptr_t event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
}

}  // namespace host_test
