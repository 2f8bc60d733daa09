// What the three scroll widgets share: the record behind a handle, the event of a message, the
// button tile of a look.
#include "scrolling/internal/widget_common.h"

#include <cstdint>

#include "toolkit/events.h"
#include "toolkit/gadgets.h"

intptr_t ScrollWidgetRecord(intptr_t handle, const char* previousProcProperty) {
    HWND window = tk::GadgetID(handle);
    if (!window || !GetPropW(window, previousProcProperty)) return 0;
    return tk::GetGadgetData(handle);
}

intptr_t ScrollEventOfMessage(UINT message, intptr_t currentEvent) {
    switch (message) {
        case WM_LBUTTONUP:
            return tk::EventTypeLeftButtonUp;
        case WM_LBUTTONDOWN:
            return tk::EventTypeLeftButtonDown;
        case WM_MOUSEMOVE:
            return tk::EventTypeMouseMove;
        case WM_MOUSEWHEEL:
            return tk::EventTypeMouseWheel;
        case WM_KEYDOWN:
            return tk::EventTypeKeyDown;
        default:
            return currentEvent;
    }
}

tk::Image ScrollButtonForLook(const ScrollBarSkin& skin, uint8_t look) {
    switch (look) {
        case 0:
            return skin.buttonNormal;
        case 1:
            return skin.buttonHover;
        case 2:
            return skin.buttonPressed;
        default:
            return 0;
    }
}
