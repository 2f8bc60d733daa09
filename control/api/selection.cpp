// The public selection calls: reading and setting a row's selection, clearing it, collecting
// the selected rows.
#include <cstdint>
#include <vector>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/model/laid_out.h"
#include "control/model/misuse.h"
#include "control/model/selection_state.h"
#include "control/pass/redraw.h"

// Lets a program read, change, clear and collect the selection. With multiple selection each row
// carries its own flag beside the anchor; without it the anchor alone names the selected row.
// Setting and clearing end in a redraw, while reading and collecting do not.
uint8_t KivIsSelected(KivItem* row) {
    if (!KivLiveRow(row, "KivIsSelected")) return 0;
    const KivControl* control = KivControlOf(row);
    return control && KivRowIsSelected(control, row) ? 1 : 0;
}

void KivSetSelected(KivItem* row, uint8_t selected) {
    if (!KivLiveRow(row, "KivSetSelected")) return;
    KivControl* control = KivControlOf(row);
    // KivAddItem gives a row its parentEntry; the root has none and cannot be selected.
    if (!control || !row->parentEntry) return;
    if (KivMultiSelectOn(control)) {
        row->selected = selected ? 1 : 0;
        // Deselecting the anchor row also drops the anchor, while selecting a row leaves the
        // anchor where it was.
        if (!selected && KivSelectedRow(control) == row) KivSetSelectionAnchor(control, nullptr);
    } else if (selected) {
        KivSetSelectionAnchor(control, row);
    } else if (KivRowIsSelected(control, row)) {
        KivSetSelectionAnchor(control, nullptr);
    }
    KivRedraw(control);
}

void KivClearSelection(intptr_t handle) {
    KivControl* control = KivLiveControl(handle, "KivClearSelection");
    if (!control) return;
    KivClearSelectedFlags(control);
    KivSetSelectionAnchor(control, nullptr);
    KivRedraw(control);
}

// Rows are added to the caller's list without emptying it first, laid-out rows before hidden ones.
void KivCollectSelected(intptr_t handle, tk::CursorList<KivItem*>& list) {
    KivControl* control = KivLiveControl(handle, "KivCollectSelected");
    if (!control) return;
    for (KivItem* r = KivFirstLaidOut(control); r; r = KivNextLaidOut(control, r)) {
        if (KivRowIsSelected(control, r)) list.addAfter(r);
    }
    // Then the hidden ones, in tree order; the walk's cursors are put back as they were.
    std::vector<KivItem::ChildEntry*> entries{control->root.children.firstEntry()};
    // Each level of the stack holds the next sibling to visit, and a null entry ends that level.
    while (!entries.empty()) {
        KivItem::ChildEntry* entry = entries.back();
        if (!entry) {
            entries.pop_back();
            continue;
        }
        // The sibling is stored before the children are pushed, so rows A with child A1, then B,
        // are visited as A, A1, B.
        entries.back() = entry->next();
        KivItem* row = entry->value;
        // Laid-out rows were added by the first walk and would otherwise appear twice.
        if (KivRowIsSelected(control, row) && !KivIsLaidOut(control, row)) list.addAfter(row);
        entries.push_back(row->children.firstEntry());
    }
}
