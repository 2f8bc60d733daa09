// The selection: one row named by selectedRowSlot, or, under KivFlagMultiSelect, every row
// whose selected flag is set, with selectedRowSlot naming the anchor and currentRow the row the
// keys move from. A deleted row takes its flag with it; a row hidden by a collapse keeps it.
#include <cstdint>
#include <vector>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/model/laid_out.h"
#include "control/model/selection_state.h"

namespace {

// A null row, or one with no entry in a parent's list, gives the empty reference, which stands for
// no selection.
tk::EntryRef SlotOf(const KivItem* row) {
    return row && row->parentEntry ? row->parentEntry->ref() : tk::EntryRef{};
}

}  // namespace

void KivSetSelectionAnchor(KivControl* control, KivItem* row) {
    // The slot decides which row is meant; the pointer beside it is a shortcut to that row. Both
    // are set together so that the next lookup needs no search.
    control->selectedRowSlot = SlotOf(row);
    control->selectedRowSeen = row;
}

void KivClearSelectedFlags(KivControl* control) {
    // Goes over all items, not the laid-out rows, so that flags hidden under collapsed parents are
    // cleared too.
    for (KivItem& row : control->items)
        row.selected = 0;
}

bool KivMultiSelectOn(const KivControl* control) {
    return (control->flags & KivFlagMultiSelect) != 0;
}

bool KivKeyboardOn(const KivControl* control) {
    return (control->flags & KivFlagKeyboard) != 0;
}

KivItem* KivSelectedRow(KivControl* control) {
    const tk::EntryRef slot = control->selectedRowSlot;
    if (!slot) return nullptr;
    KivItem* seen = control->selectedRowSeen;
    // The remembered pointer counts only while its entry still matches the slot. The check reads
    // the row, so a released row must first go through KivForgetSelectedRow.
    if (seen && SlotOf(seen) == slot) return seen;
    // The slot was set where the row was at hand (a press): find it once.
    for (KivItem& row : control->items) {
        if (SlotOf(&row) == slot) {
            control->selectedRowSeen = &row;
            return &row;
        }
    }
    return nullptr;
}

KivItem* KivCurrentRow(KivControl* control) {
    if (KivMultiSelectOn(control) && control->currentRow) return control->currentRow;
    return KivSelectedRow(control);
}

bool KivRowIsSelected(const KivControl* control, const KivItem* row) {
    if (KivMultiSelectOn(control)) return row->selected != 0;
    // The slot is tested before the comparison, so that with nothing selected no row matches.
    return row->parentEntry && control->selectedRowSlot &&
           row->parentEntry->ref() == control->selectedRowSlot;
}

bool KivHighlightsSelection(const KivControl* control) {
    return (control->flags & (KivFlagRowSelect | KivFlagKeyboard | KivFlagMultiSelect)) != 0;
}

bool KivSelectsLockedRows(const KivControl* control) {
    return (control->flags & (KivFlagKeyboard | KivFlagMultiSelect)) != 0;
}

void KivSelectSole(KivControl* control, KivItem* row) {
    KivSetSelectionAnchor(control, row);
    // Without multi-select the slot is the whole selection, and the flags and current row are left
    // alone. Under multi-select the row must not be null.
    if (!KivMultiSelectOn(control)) return;
    KivClearSelectedFlags(control);
    row->selected = 1;
    control->currentRow = row;
}

void KivSelectRangeTo(KivControl* control, KivItem* row) {
    // An anchor hidden by a collapse is replaced by its nearest laid-out ancestor, since the walk
    // below could not meet the hidden row and the range would lack an end.
    KivItem* anchor = KivLaidOutStandIn(control, KivSelectedRow(control));
    if (!anchor) anchor = KivLaidOutStandIn(control, control->currentRow);
    if (!anchor) anchor = row;
    KivClearSelectedFlags(control);
    // The two ends in laid-out order: whichever the walk meets first opens the range.
    bool inside = false;
    // With five rows, the anchor at 4 and the target at 2, the walk opens at 2, flags 3 and closes
    // at 4. The target must be laid out, or the range runs from the anchor to the last row.
    for (KivItem* r = KivFirstLaidOut(control); r; r = KivNextLaidOut(control, r)) {
        const bool end = r == anchor || r == row;
        if (end || inside) r->selected = 1;
        // When anchor and target are the same row the walk meets just one end, so it must stop
        // there; otherwise every row below would be selected as well.
        if (end && (inside || anchor == row)) break;
        if (end) inside = true;
    }
    KivSetSelectionAnchor(control, anchor);
    control->currentRow = row;
}

void KivToggleSelected(KivControl* control, KivItem* row) {
    row->selected = row->selected ? 0 : 1;
    control->currentRow = row;
    // Deselecting drops the anchor but keeps the current row, which KivSelectRangeTo then falls
    // back on.
    KivSetSelectionAnchor(control, row->selected ? row : nullptr);
}

void KivSelectAllLaidOut(KivControl* control) {
    // Adds to the selection: flags already set on hidden rows stay, as do the anchor and the
    // current row.
    for (KivItem* r = KivFirstLaidOut(control); r; r = KivNextLaidOut(control, r))
        r->selected = 1;
}

void KivForgetSelectedRow(KivControl* control, const KivItem* row) {
    // Call before the row's memory goes. KivSelectedRow reads through this pointer, so leaving it
    // set would make the next lookup touch a released row.
    if (control->selectedRowSeen == row) control->selectedRowSeen = nullptr;
    if (control->currentRow == row) control->currentRow = nullptr;
    if (control->pendingSoleRow == row) control->pendingSoleRow = nullptr;
    if (control->pressedRow == row) control->pressedRow = nullptr;
    if (control->editRequestRow == row) control->editRequestRow = nullptr;
}

intptr_t KivFirstVisibleColumnIndex(KivControl* control) {
    for (const KivColumn& column : control->columns) {
        // Gives the column's own index, which need not be its position in this list.
        if (column.visible) return column.index;
    }
    return -1;
}

bool KivReportSelection(KivControl* control, KivItem* row) {
    // With nothing to report the control is still alive, hence true.
    if (!control->itemCallback || !row) return true;
    // Taken before the callback, which may free the control; after that the control must not be
    // read until alive() confirms it.
    const KivControlIdentity identity(control);
    control->itemCallback(control->scrollArea, row, KivFirstVisibleColumnIndex(control),
                          KivEventSelect);
    if (!identity.alive()) return false;
    // The callback may have altered rows, so this is noted before the caller goes on.
    KivRowsMayHaveChanged(control);
    return true;
}
