// Selecting with the pointer: a press on a row's cell, and, with several selected rows, the
// release that completes a press on one of them.
#include <cstdint>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/model/selection_state.h"
#include "control/pass/stages.h"

namespace {

bool Held(int vk) {
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

// A press on a row under KivFlagMultiSelect, in the pass of the press itself: the passes that
// repeat a held press must not toggle or extend again. True when the selection changed.
bool MultiplePress(KivControl* control, KivItem* row) {
    if (Held(VK_CONTROL)) {
        KivToggleSelected(control, row);
        return true;
    }
    if (Held(VK_SHIFT)) {
        KivSelectRangeTo(control, row);
        return true;
    }
    // A press on a selected row may start a drag of them all; only a release without a drag
    // leaves the row selected alone.
    if (row->selected) {
        control->pendingSoleRow = row;
        return false;
    }
    KivSelectSole(control, row);
    return true;
}

}  // namespace

bool KivPressSelects(KivControl* control, const KivPass& pass, KivItem* row) {
    if (!(control->flags & KivFlagRowSelect)) return false;
    const bool pressMessage = pass.message == WM_LBUTTONDOWN;
    if (KivMultiSelectOn(control)) {
        return pressMessage && MultiplePress(control, row) && KivKeyboardOn(control);
    }
    const bool changed = !KivRowIsSelected(control, row);
    control->selectedRowSlot = row->parentEntry->ref();
    control->selectedRowSeen = row;
    return changed && pressMessage && KivKeyboardOn(control);
}

bool KivReleaseSelects(KivControl* control) {
    KivItem* row = control->pendingSoleRow;
    control->pendingSoleRow = nullptr;
    if (!row || control->mode == KivModeRowDrag) return true;
    KivSelectSole(control, row);
    return !KivKeyboardOn(control) || KivReportSelection(control, row);
}
