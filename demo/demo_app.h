// kivdemo: one window with one control, four columns and 114 sample rows.
//
// The program is split so that tests can run every piece headless: main() only initialises the
// toolkit with its backend and calls RunDemo; a test initialises the headless backend itself,
// calls DemoStart, feeds events to DemoHandleEvent and ends with DemoRelease.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "control/kiv.h"
#include "demo/options.h"
#include "scrolling/scrollbar_skin.h"
#include "toolkit/basics.h"

// The eleven icons; 0 for a file that is missing.
struct DemoImages {
    tk::Image search = 0;
    tk::Image lock = 0;
    tk::Image unlock = 0;
    tk::Image dir = 0;
    std::array<tk::Image, 7> rowIcons{};  // one per group row, in their order
};

// The cell indices of the four columns, as the control gave them.
struct DemoColumns {
    intptr_t name = 0;
    intptr_t age = 0;
    intptr_t city = 0;
    intptr_t country = 0;
};

// The rows the demo refers to after start-up.
struct DemoRows {
    KivItem* firstPerson = nullptr;
    KivItem* secondPerson = nullptr;
    KivItem* group = nullptr;             // the group row, holding the three buttons
    std::array<KivItem*, 7> groupRows{};  // depth first: five children, then two grandchildren
};

// Everything the demo keeps for the life of the program.
struct DemoState {
    DemoOptions options;  // set before DemoStart
    tk::Font markFont = 0;
    KivSkin skin{};
    ScrollBarSkin barSkin{};
    DemoImages images;
    tk::WindowNumber window = 0;
    intptr_t control = 0;
    DemoColumns columns;
    DemoRows rows;
    // The value the lock button last gave to the group row's descendants.
    uint8_t lockState = 0;
};

// The window, the control and its sample data, in start-up order. The toolkit must be running.
// The group row keeps the state's address (the lock button needs it), so the state must stay
// where it is until DemoRelease. False, with nothing left to release but the toolkit, when the
// window or the control cannot be made.
bool DemoStart(DemoState& state, const std::filesystem::path& imagesFolder);

// One pass of the event loop: resizes the control with the window; false on the close request.
bool DemoHandleEvent(DemoState& state, intptr_t event);

// Waits for events until the window is closed.
void DemoRunLoop(DemoState& state);

// Closes the window (which frees the control), then frees the icons, skins and mark font.
void DemoRelease(DemoState& state);

// The whole program once the toolkit runs: start-up, the loop until the window is closed, and
// shut-down, the toolkit's included. Returns the exit code.
int RunDemo(const DemoOptions& options = {});
