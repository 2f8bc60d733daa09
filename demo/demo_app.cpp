#include "demo/demo_app.h"

#include "demo/callbacks.h"
#include "demo/images.h"
#include "demo/resources.h"
#include "demo/sample_rows.h"
#include "toolkit/a11y/a11y.h"
#include "toolkit/app.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"
#include "toolkit/scale.h"

namespace {

constexpr uint32_t kWindowFlags =
    tk::WindowCentred | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX;
static_assert(kWindowFlags == 0xCD0001);
constexpr int kWindowWidth = 500;
constexpr int kWindowHeight = 400;

// Before the first size event the control keeps a margin of 10 pixels, afterwards 5.
constexpr intptr_t kStartMargin = 10;
constexpr int kMargin = 5;
// The control's number in the window.
constexpr intptr_t kControlHandle = 0;
constexpr intptr_t kMinContentWidth = 400;
// Row selection, column lines, grid lines, row drag and drop, column reordering, editing, and 4,
// which the control clears.
constexpr intptr_t kControlFlags = 253;

bool OpenDemoWindow(DemoState& state) {
    // A scale named on the command line wins over the one the backend chose. Set before the
    // window opens, it opens at its logical size times the scale with no second layout.
    if (state.options.scale != 0 && !tk::SetDefaultScale(state.options.scale)) return false;
    state.window =
        tk::OpenWindow(tk::Any, 0, 0, kWindowWidth, kWindowHeight, "Kiv Control", kWindowFlags);
    return state.window != 0;
}

bool CreateControl(DemoState& state) {
    state.control =
        KivCreate(kControlHandle, kStartMargin, kStartMargin, kWindowWidth - 2 * kStartMargin,
                  kWindowHeight - 2 * kStartMargin, kMinContentWidth, state.skin, &state.barSkin,
                  kControlFlags | DemoOptionFlags(state.options), DemoItemCallback,
                  DemoWidgetCallback, nullptr);
    if (!KivFromHandle(state.control)) return false;
    KivSetEditCallback(state.control, DemoEditCallback);
    KivSetControlName(state.control, "People");
    return true;
}

void FitControlToWindow(const DemoState& state) {
    tk::ResizeGadget(state.control, kMargin, kMargin, tk::WindowWidth(state.window) - 2 * kMargin,
                     tk::WindowHeight(state.window) - 2 * kMargin);
}

}  // namespace

bool DemoStart(DemoState& state, const std::filesystem::path& imagesFolder) {
    CreateDemoResources(state, imagesFolder);
    if (!OpenDemoWindow(state) || !CreateControl(state)) {
        DemoRelease(state);
        return false;
    }
    AddDemoColumns(state);
    AddDemoRows(state);
    return true;
}

bool DemoHandleEvent(DemoState& state, intptr_t event) {
    switch (event) {
        case tk::EventCloseWindow:
            return false;
        case tk::EventSizeWindow:
            FitControlToWindow(state);
            return true;
        default:
            // The control and its scroll widgets take their input through their own procedures.
            return true;
    }
}

void DemoRunLoop(DemoState& state) {
    while (DemoHandleEvent(state, tk::WaitWindowEvent())) {
    }
}

void DemoRelease(DemoState& state) {
    // Closing the window destroys the canvas, which frees the control; its skins go after it.
    if (state.window != 0) tk::CloseWindow(state.window);
    state.window = 0;
    state.control = 0;
    state.rows = DemoRows{};
    FreeDemoResources(state);
}

int RunDemo(const DemoOptions& options) {
    DemoState state;
    state.options = options;
    const bool started = DemoStart(state, FindImagesFolder());
    if (started) {
        DemoRunLoop(state);
        DemoRelease(state);
    }
    tk::a11y::Stop();
    tk::Shutdown();
    return started ? 0 : 1;
}
