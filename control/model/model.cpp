// Finding records, the redraw rule, and the unlinking and release of rows.
#include <cstdint>

#include "control/api/selection.h"
#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "scrolling/scroll_area.h"
#include "toolkit/gadgets.h"

namespace {

// The row whose cell the open edit field edits, or null.
KivItem* EditedRow(const KivControl* control) {
    if (control->editGadget == -1) return nullptr;
    return reinterpret_cast<KivItem*>(GetPropW(tk::GadgetID(control->editGadget), "KIVITEM"));
}

}  // namespace

intptr_t KivEditedColumnIndex(const KivControl* control) {
    if (control->editGadget == -1) return -1;
    return GetPropW(tk::GadgetID(control->editGadget), "COLUMN");
}

void KivEndGesture(KivControl* control) {
    control->mode = KivModeIdle;
    control->draggedItem = nullptr;
    control->draggedColumn = nullptr;
    control->buttonDown = 0;
    KivSetCursor(control, tk::CursorArrow);
}

// The area's user data is null for a handle that is not an area, so one lookup does both.
KivControl* KivFromHandle(intptr_t control) {
    return static_cast<KivControl*>(ScrollAreaGetUserData(control));
}

void KivRedraw(KivControl* control) {
    KivRowsMayHaveChanged(control);
    if (control->redrawLock != 0 || control->batchDepth > 0) return;
    if (KivIsLargeTree(control)) {
        KivPostPass(control);
    } else {
        KivUpdate(control->scrollArea, KivUpdateRedraw, WM_NULL, 0);
    }
}

void KivUnlinkChildEntry(KivControl* control, KivItem* parent, KivItem::ChildEntry* entry) {
    if (control->selectedRowSlot == entry->ref()) control->selectedRowSlot = {};
    parent->children.erase(entry);
    KivNoteChildCursor(control, parent);
}

void KivCloseEditField(KivControl* control) {
    const intptr_t field = control->editGadget;
    if (field == -1) return;
    control->editGadget = -1;
    tk::FreeGadget(field);
}

void KivReleaseRow(KivControl* control, KivItem* row) {
    if (control->draggedItem == row) {
        if (control->mode == KivModeRowDrag) KivEndGesture(control);
        control->draggedItem = nullptr;
    }
    KivForgetSelectedRow(control, row);
    if (EditedRow(control) == row) KivCloseEditField(control);
    KivForgetRow(control, row);
    control->items.erase(row->itemsEntry);
}
