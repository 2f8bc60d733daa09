// The canvas's window procedure: routes the messages the control cares about into KivUpdate.
#include <cstdint>

#include "control/a11y/accessible_table.h"
#include "control/api/lifetime.h"
#include "control/keys/keys.h"
#include "control/kiv.h"
#include "control/pass/redraw.h"
#include "toolkit/accessible.h"

namespace {

constexpr const char* kControlProperty = "KIVPROC";

KivControl* ControlOfCanvas(HWND window) {
    return reinterpret_cast<KivControl*>(GetPropW(window, kControlProperty));
}

// The redraw mode a message runs the pass with, or -1 for messages the pass does not see.
intptr_t RedrawModeOf(UINT message) {
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_MOUSELEAVE:
        case WM_USER:
            return KivUpdateInput;
        case WM_SIZE:
        case WM_ERASEBKGND:
        case WM_EXITSIZEMOVE:
        case WM_MOUSEWHEEL:
            return KivUpdateRedraw;
        default:
            return -1;
    }
}

bool Held(int vk) {
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

void RememberKey(KivControl* control, WPARAM vk) {
    intptr_t modifiers = 0;
    if (Held(VK_SHIFT)) modifiers |= KivKeyShift;
    if (Held(VK_CONTROL)) modifiers |= KivKeyControl;
    if (Held(VK_MENU)) modifiers |= KivKeyAlt;
    control->eventKey = {static_cast<intptr_t>(vk), modifiers};
}

}  // namespace

intptr_t KivWheelNotches(WPARAM wParam) {
    const auto delta = static_cast<int16_t>((wParam >> 16) & 0xFFFF);
    return delta / WHEEL_DELTA;
}

LRESULT KivCanvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    KivControl* control = ControlOfCanvas(window);
    if (!control) return 0;
    if (message == WM_DESTROY) {
        RemovePropW(window, kControlProperty);
        KivFreeControl(control);
        return 0;
    }
    if (message == tk::a11y::WM_GETPROVIDER)
        return reinterpret_cast<LRESULT>(KivAccessibleProvider(control));
    if (message == tk::a11y::WM_PROVIDERACT) {
        KivAccessibleAct(control);
        return 0;
    }
    if (message == KivMessagePostedPass) {
        KivRunPostedPass(control);
        return 0;
    }
    const WNDPROC previous = control->canvasOldProc;
    const intptr_t redrawMode = RedrawModeOf(message);
    if (message == WM_USER) control->fadeTickPending = false;
    if (message == WM_KEYDOWN || message == WM_KEYUP) RememberKey(control, wParam);
    // Inside a batch the control acts on nothing: its end shows the state as it is then.
    if (control->batchDepth > 0) return CallWindowProcW(previous, window, message, wParam, lParam);
    const bool handled = KivCanvasSelectionMessage(control, window, message, wParam);
    if (ControlOfCanvas(window) != control) return 0;
    if (!handled && redrawMode >= 0) {
        // Fine wheels and touchpads turn by parts of a notch: they add up to whole notches.
        const intptr_t notches =
            message == WM_MOUSEWHEEL
                ? ScrollBarWheelSumAdd(control->wheel, GET_WHEEL_DELTA_WPARAM(wParam))
                : 0;
        KivUpdate(control->scrollArea, redrawMode, message, notches);
        // A callback inside the pass may have freed the control and its canvas.
        if (ControlOfCanvas(window) != control) return 0;
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}
