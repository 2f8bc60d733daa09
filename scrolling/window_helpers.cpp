// Window helpers shared by the scroll widgets and the control.
#include <cstdint>

#include "scrolling/scroll_area.h"

// Mode 0 raises the window, 1 lowers it; any other value changes the style alone.
void SetClipAndZOrder(HWND window, intptr_t mode) {
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_CLIPSIBLINGS);
    // These flags make SetWindowPos ignore its four zeros, which would otherwise move and collapse
    // the window.
    constexpr UINT keepPlaceAndSize = SWP_NOMOVE | SWP_NOSIZE;
    if (mode == 0) SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, keepPlaceAndSize);
    if (mode == 1) SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, keepPlaceAndSize);
}

void SetWindowProperty(HWND window, const char* name, intptr_t value) {
    SetPropW(window, name, value);
}
