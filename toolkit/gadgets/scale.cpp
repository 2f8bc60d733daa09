// Device scales of top-level windows (scale.h).
#include "toolkit/scale.h"

#include "toolkit/core/state.h"
#include "toolkit/core/window.h"
#include "toolkit/gadgets.h"

namespace tk {

namespace {

using detail::Window;
using detail::WindowKind;

// Every canvas gets a surface at the new device size; then every window hears its size again,
// parents first, as after a resize, and everything repaints.
void LayOutAgain(HWND topLevel) {
    const std::vector<HWND> windows = detail::SubtreePreorder(topLevel);
    for (HWND h : windows) {
        Window* w = detail::FindWindow(h);
        if (w && w->kind == WindowKind::Canvas) detail::MakeCanvasSurface(*w);
    }
    detail::InvalidateTree(topLevel);
    for (HWND h : windows) {
        // Window procedures run from here on: each window is looked up afresh.
        if (const Window* w = detail::FindWindow(h)) {
            detail::Send(h, WM_SIZE, 0,
                         MAKELPARAM(detail::ClientWidth(*w), detail::ClientHeight(*w)));
        }
    }
}

}  // namespace

bool SetScale(HWND topLevel, double scale) {
    detail::ToolkitState* state = detail::Ui();
    Window* w = detail::FindWindow(topLevel);
    if (!state || !w || w->kind != WindowKind::TopLevel || !IsAllowedScale(scale)) return false;
    if (w->scale == scale) return true;
    w->scale = scale;
    state->backend->topLevelScaled(topLevel, scale);
    LayOutAgain(topLevel);
    return true;
}

bool SetScale(WindowNumber window, double scale) {
    HWND handle = WindowID(window);
    return handle != nullptr && SetScale(handle, scale);
}

double GetScale(HWND window) {
    const Window* w = detail::FindWindow(window);
    return w ? detail::ScaleOf(*w) : 0.0;
}

double GetScale(WindowNumber window) {
    HWND handle = WindowID(window);
    return handle ? GetScale(handle) : 0.0;
}

bool SetDefaultScale(double scale) {
    detail::ToolkitState* state = detail::Ui();
    if (!state || !IsAllowedScale(scale)) return false;
    state->defaultScale = scale;
    return true;
}

double DefaultScale() {
    const detail::ToolkitState* state = detail::Ui();
    return state ? state->defaultScale : 1.0;
}

}  // namespace tk
