// What the canvas procedure does for the keyboard and the selection before its usual routing:
// keys, typed text and the focus under KivFlagKeyboard, and the release that completes a press
// on one of several selected rows.
#include <cstdint>

#include "control/keys/keys.h"
#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/model/selection_state.h"
#include "control/pass/stages.h"

namespace {

// Posted on a focus change, so that the redraw runs outside whatever moved the focus (the
// drawing gives an opened edit field the focus while it paints).
constexpr UINT kFocusRedrawMessage = WM_USER + 0x4B;

// Shows the focus frame come or go without acting again on the stored pointer kind (a release
// on a check box would toggle it once more).
void FocusRedraw(KivControl* control) {
    const intptr_t storedKind = control->eventKind;
    control->eventKind = KivEventNone;
    const KivControlIdentity identity(control);
    KivUpdate(control->scrollArea, KivUpdateRedraw, WM_NULL, 0);
    if (identity.alive() && control->eventKind == KivEventNone) control->eventKind = storedKind;
}

// Ctrl+A belongs to multiple selection, keyboard navigation or not; without KivFlagKeyboard it
// is the one key that acts, and not while a gesture holds the button.
bool SelectAllKey(KivControl* control, UINT message, WPARAM wParam) {
    if (message != WM_KEYDOWN || wParam != static_cast<WPARAM>('A')) return false;
    if (!KivMultiSelectOn(control) || (GetAsyncKeyState(VK_CONTROL) & 0x8000) == 0) return false;
    if (KivGestureHoldsKeys(control)) return false;
    control->eventKind = KivEventKeyDown;
    return KivSelectAllByKey(control);
}

}  // namespace

bool KivCanvasSelectionMessage(KivControl* control, HWND window, UINT message, WPARAM wParam) {
    if (message == WM_LBUTTONUP) {
        control->keysWaitForRelease = false;
        KivReleaseSelects(control);
        return false;
    }
    if (!KivKeyboardOn(control)) return SelectAllKey(control, message, wParam);
    if (KivGestureKeyMessage(control, message, wParam)) return true;
    switch (message) {
        case WM_KEYDOWN:
            return KivKeyDown(control, static_cast<int>(wParam));
        case WM_CHAR:
            return KivTypeCharacter(control, static_cast<char32_t>(wParam));
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            PostMessageW(window, kFocusRedrawMessage, 0, 0);
            return false;
        case kFocusRedrawMessage:
            FocusRedraw(control);
            return true;
        default:
            return false;
    }
}
