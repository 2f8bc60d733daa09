// Dragging several selected rows at once: they drop together, in their laid-out order, or not
// at all.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "control/changes/changes.h"
#include "control/gestures/drag_drop.h"
#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/model/laid_out.h"
#include "control/model/selection_state.h"

namespace {

bool HasSelectedAncestor(const KivControl* control, const KivItem* row) {
    for (const KivItem* p = row->parent; p && p != &control->root; p = p->parent) {
        if (p->selected) return true;
    }
    return false;
}

// The selected laid-out rows, each with its subtree; a row whose ancestor goes too goes with it.
std::vector<KivItem*> DraggedRows(KivControl* control) {
    std::vector<KivItem*> rows;
    for (KivItem* r = KivFirstLaidOut(control); r; r = KivNextLaidOut(control, r)) {
        if (r->selected && !HasSelectedAncestor(control, r)) rows.push_back(r);
    }
    return rows;
}

// Each row alone would be dropped here: not onto or beside itself, not into its own subtree,
// and accepted by the receiver's filter.
bool EveryRowWouldDrop(const std::vector<KivItem*>& rows, KivItem* target, KivItem* receiver) {
    return std::all_of(rows.begin(), rows.end(), [&](KivItem* d) {
        return d != target && KivAcceptsDrop(d, receiver) && !KivIsInSubtree(target, d);
    });
}

void MoveOne(KivItem* row, KivItem* target, intptr_t moveMode, KivItem*& after) {
    switch (moveMode) {
        case KivMoveInto:
            target->children.selectLast();
            KivMoveItemWithoutRedraw(row, target, KivMoveInto);
            KivSetSubtreeVisible(row, target->expanded);
            break;
        case KivMoveBefore:
            KivMoveItemWithoutRedraw(row, target, KivMoveBefore);
            break;
        default:
            KivMoveItemWithoutRedraw(row, after, KivMoveAfter);
            after = row;
            break;
    }
}

}  // namespace

bool KivDragsSelection(KivControl* control, const KivItem* dragged) {
    return KivMultiSelectOn(control) && dragged->selected;
}

bool KivDraggedAlong(const KivControl* control, const KivItem* row) {
    const KivItem* dragged = control->draggedItem;
    return dragged && row->selected && KivMultiSelectOn(control) && dragged->selected;
}

bool KivDraggedRowsWouldDrop(KivControl* control, KivItem* target, intptr_t moveMode) {
    const std::vector<KivItem*> rows = DraggedRows(control);
    KivItem* receiver = moveMode == KivMoveInto ? target : target->parent;
    return !rows.empty() && EveryRowWouldDrop(rows, target, receiver);
}

bool KivMoveDraggedRows(KivControl* control, KivItem* target, intptr_t moveMode) {
    if (!KivDraggedRowsWouldDrop(control, target, moveMode)) return false;
    const std::vector<KivItem*> rows = DraggedRows(control);
    // A moved row gets a new entry; the anchor follows its row there.
    KivItem* anchor = KivSelectedRow(control);
    {
        const KivRedrawLockScope quiet(control);
        KivItem* after = target;
        for (KivItem* row : rows)
            MoveOne(row, target, moveMode, after);
    }
    if (anchor) {
        control->selectedRowSlot = anchor->parentEntry->ref();
        control->selectedRowSeen = anchor;
    }
    return true;
}
