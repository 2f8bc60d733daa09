// Finding records, and the parts of the control's state that every layer reads or ends: the
// passes run, the open edit field, the gesture and the canvas's cursor.
#include <cstdint>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "scrolling/scroll_area.h"
#include "toolkit/gadgets.h"

// The area's user data is null for a handle that is not an area, so one lookup does both.
KivControl* KivFromHandle(intptr_t control) {
    return static_cast<KivControl*>(ScrollAreaGetUserData(control));
}

intptr_t KivPassesRun(const KivControl* control) {
    const KivPassCounts& counts = control->passCounts;
    return counts.byRedrawMode[KivUpdateInput] + counts.byRedrawMode[KivUpdateRedraw] +
           counts.byRedrawMode[KivUpdateFollowUp];
}

intptr_t KivEditedColumnIndex(const KivControl* control) {
    if (control->editGadget == -1) return -1;
    return GetPropW(tk::GadgetID(control->editGadget), "COLUMN");
}

void KivCloseEditField(KivControl* control) {
    const intptr_t field = control->editGadget;
    if (field == -1) return;
    control->editGadget = -1;
    tk::FreeGadget(field);
}

void KivSetCursor(const KivControl* control, intptr_t cursor) {
    tk::SetGadgetAttribute(control->canvas, tk::Attribute::Cursor, cursor);
}

void KivEndGesture(KivControl* control) {
    control->mode = KivModeIdle;
    control->draggedItem = nullptr;
    control->draggedColumn = nullptr;
    control->buttonDown = 0;
    KivSetCursor(control, tk::CursorArrow);
}
