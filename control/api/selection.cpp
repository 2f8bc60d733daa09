// The selection: one row named by selectedRowSlot, or, under KivFlagMultiSelect, every row
// whose selected flag is set, with selectedRowSlot naming the anchor and currentRow the row the
// keys move from. A deleted row takes its flag with it; a row hidden by a collapse keeps it.
#include <cstdint>
#include <vector>

#include "control/api/selection.h"
#include "control/kiv.h"
#include "control/model/kiv_internal.h"

namespace {

tk::EntryRef SlotOf(const KivItem* row) {
    return row && row->parentEntry ? row->parentEntry->ref() : tk::EntryRef{};
}

void SetAnchor(KivControl* control, KivItem* row) {
    control->selectedRowSlot = SlotOf(row);
    control->selectedRowSeen = row;
}

void ClearFlags(KivControl* control) {
    for (KivItem& row : control->items)
        row.selected = 0;
}

}  // namespace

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
    return row->parentEntry && control->selectedRowSlot &&
           row->parentEntry->ref() == control->selectedRowSlot;
}

bool KivHighlightsSelection(const KivControl* control) {
    return (control->flags & (KivFlagRowSelect | KivFlagKeyboard | KivFlagMultiSelect)) != 0;
}

void KivSelectSole(KivControl* control, KivItem* row) {
    SetAnchor(control, row);
    if (!KivMultiSelectOn(control)) return;
    ClearFlags(control);
    row->selected = 1;
    control->currentRow = row;
}

void KivSelectRangeTo(KivControl* control, KivItem* row) {
    KivItem* anchor = KivLaidOutStandIn(control, KivSelectedRow(control));
    if (!anchor) anchor = KivLaidOutStandIn(control, control->currentRow);
    if (!anchor) anchor = row;
    ClearFlags(control);
    // The two ends in laid-out order: whichever the walk meets first opens the range.
    bool inside = false;
    for (KivItem* r = KivFirstLaidOut(control); r; r = KivNextLaidOut(control, r)) {
        const bool end = r == anchor || r == row;
        if (end || inside) r->selected = 1;
        if (end && (inside || anchor == row)) break;
        if (end) inside = true;
    }
    SetAnchor(control, anchor);
    control->currentRow = row;
}

void KivToggleSelected(KivControl* control, KivItem* row) {
    row->selected = row->selected ? 0 : 1;
    control->currentRow = row;
    SetAnchor(control, row->selected ? row : nullptr);
}

void KivSelectAllLaidOut(KivControl* control) {
    for (KivItem* r = KivFirstLaidOut(control); r; r = KivNextLaidOut(control, r))
        r->selected = 1;
}

void KivForgetSelectedRow(KivControl* control, const KivItem* row) {
    if (control->selectedRowSeen == row) control->selectedRowSeen = nullptr;
    if (control->currentRow == row) control->currentRow = nullptr;
    if (control->pendingSoleRow == row) control->pendingSoleRow = nullptr;
    if (control->editRequestRow == row) control->editRequestRow = nullptr;
}

intptr_t KivFirstVisibleColumnIndex(KivControl* control) {
    for (const KivColumn& column : control->columns) {
        if (column.visible) return column.index;
    }
    return -1;
}

bool KivReportSelection(KivControl* control, KivItem* row) {
    if (!control->itemCallback || !row) return true;
    const KivControlIdentity identity(control);
    control->itemCallback(control->scrollArea, row, KivFirstVisibleColumnIndex(control),
                          KivEventSelect);
    if (!identity.alive()) return false;
    KivRowsMayHaveChanged(control);
    return true;
}

uint8_t KivIsSelected(KivItem* row) {
    const KivControl* control = KivControlOf(row);
    return control && KivRowIsSelected(control, row) ? 1 : 0;
}

void KivSetSelected(KivItem* row, uint8_t selected) {
    KivControl* control = KivControlOf(row);
    if (!control || !row->parentEntry) return;
    if (KivMultiSelectOn(control)) {
        row->selected = selected ? 1 : 0;
        if (!selected && KivSelectedRow(control) == row) SetAnchor(control, nullptr);
    } else if (selected) {
        SetAnchor(control, row);
    } else if (KivRowIsSelected(control, row)) {
        SetAnchor(control, nullptr);
    }
    KivRedraw(control);
}

void KivClearSelection(intptr_t handle) {
    KivControl* control = KivFromHandle(handle);
    if (!control) return;
    ClearFlags(control);
    SetAnchor(control, nullptr);
    KivRedraw(control);
}

void KivCollectSelected(intptr_t handle, tk::CursorList<KivItem*>& list) {
    KivControl* control = KivFromHandle(handle);
    if (!control) return;
    for (KivItem* r = KivFirstLaidOut(control); r; r = KivNextLaidOut(control, r)) {
        if (KivRowIsSelected(control, r)) list.addAfter(r);
    }
    // Then the hidden ones, in tree order; the walk's cursors are put back as they were.
    std::vector<KivItem::ChildEntry*> entries{control->root.children.firstEntry()};
    while (!entries.empty()) {
        KivItem::ChildEntry* entry = entries.back();
        if (!entry) {
            entries.pop_back();
            continue;
        }
        entries.back() = entry->next();
        KivItem* row = entry->value;
        if (KivRowIsSelected(control, row) && !KivIsLaidOut(control, row)) list.addAfter(row);
        entries.push_back(row->children.firstEntry());
    }
}
