// Keys while the left button holds a gesture (a row drag, a header drag, a column resize), under
// KivFlagKeyboard: Escape calls the gesture off, and no other key acts before the release, so
// that neither the selection nor an editor changes under a drag.
#include <cstdint>

#include "control/keys/keys.h"
#include "control/kiv.h"
#include "control/model/kiv_internal.h"

namespace {

bool LeftButtonHeld() {
    return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
}

bool GestureInProgress(const KivControl* control) {
    switch (control->mode) {
        case KivModeRowDrag:
        case KivModeColumnDrag:
        case KivModeColumnResize:
            return true;
        default:
            return false;
    }
}

bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR;
}

// Back to how things were before the press: no tint, no marks, the column's width as it was
// (it is written only on the release), no header click, and a release that follows selects
// nothing alone. What the press itself selected stays selected.
void CancelGesture(KivControl* control) {
    for (KivColumn& column : control->columns)
        column.resizing = 0;
    control->pendingSoleRow = nullptr;
    control->pressedRow = nullptr;
    control->pressedHeader = nullptr;
    KivEndGesture(control);
    control->keysWaitForRelease = true;
    // So that the redraw acts on no stored pointer kind.
    control->eventKind = KivEventKeyDown;
    KivUpdate(control->scrollArea, KivUpdateRedraw, WM_NULL, 0);
}

}  // namespace

bool KivGestureHoldsKeys(KivControl* control) {
    // A release the control never saw ends the wait as the release itself does.
    if (!LeftButtonHeld()) {
        control->keysWaitForRelease = false;
        return false;
    }
    return control->keysWaitForRelease || GestureInProgress(control);
}

bool KivGestureKeyMessage(KivControl* control, UINT message, WPARAM wParam) {
    if (!IsKeyMessage(message) || !KivGestureHoldsKeys(control)) return false;
    if (message == WM_KEYDOWN && wParam == static_cast<WPARAM>(VK_ESCAPE) &&
        GestureInProgress(control)) {
        CancelGesture(control);
    }
    return true;
}
