// Unlinking a row from its parent's list and releasing its record, with every reference the
// control holds to it.
#include <cstdint>

#include "control/a11y/accessible_table.h"
#include "control/changes/changes.h"
#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"
#include "control/model/selection_state.h"
#include "toolkit/gadgets.h"

namespace {

// The row whose cell the open edit field edits, or null.
KivItem* EditedRow(const KivControl* control) {
    if (control->editGadget == -1) return nullptr;
    return reinterpret_cast<KivItem*>(GetPropW(tk::GadgetID(control->editGadget), "KIVITEM"));
}

}  // namespace

void KivUnlinkChildEntry(KivControl* control, KivItem* parent, KivItem::ChildEntry* entry) {
    if (control->selectedRowSlot == entry->ref()) control->selectedRowSlot = {};
    parent->children.erase(entry);
    KivNoteChildCursor(control, parent);
}

void KivReleaseRow(KivControl* control, KivItem* row) {
    if (control->draggedItem == row) {
        if (control->mode == KivModeRowDrag) KivEndGesture(control);
        control->draggedItem = nullptr;
    }
    KivForgetSelectedRow(control, row);
    if (EditedRow(control) == row) KivCloseEditField(control);
    KivForgetRow(control, row);
    KivAccessibleForgetRow(control, row);
    KivRecordRowGone(row);
    control->items.erase(row->itemsEntry);
}
