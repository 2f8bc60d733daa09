// The laid-out rows in their order, found from the children lists and the expanded flags.
#include <cstdint>

#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/model/laid_out.h"

namespace {

bool ShowsChildren(const KivItem* row) {
    // Both tests matter: the flag can be set on a row with no children, and callers use the list's
    // first or last entry without a null check once this holds.
    return row->expanded && !row->children.empty();
}

// Goes down through last children while they are open. With A expanded over B and C, and C
// collapsed, A gives C; a collapsed or childless row gives itself.
KivItem* LastShownDescendant(KivItem* row) {
    while (ShowsChildren(row))
        row = row->children.lastEntry()->value;
    return row;
}

}  // namespace

bool KivIsLaidOut(const KivControl* control, const KivItem* row) {
    if (row == &control->root || !row->parent) return false;
    // The root's own flags are not read by the layout.
    for (const KivItem* p = row->parent; p != &control->root; p = p->parent) {
        // A chain of parents that ends in null before the root counts as not laid out, and is
        // caught before the null is read.
        if (!p || !p->expanded) return false;
    }
    return true;
}

KivItem* KivFirstLaidOut(KivControl* control) {
    KivItem::ChildEntry* first = control->root.children.firstEntry();
    return first ? first->value : nullptr;
}

KivItem* KivLastLaidOut(KivControl* control) {
    KivItem::ChildEntry* last = control->root.children.lastEntry();
    return last ? LastShownDescendant(last->value) : nullptr;
}

KivItem* KivNextLaidOut(KivControl* control, KivItem* row) {
    if (ShowsChildren(row)) return row->children.firstEntry()->value;
    while (row && row != &control->root) {
        // With no children shown, the next row is the nearest following sibling, the row's own or
        // an ancestor's. If A holds B and C, and D follows A, then C has none, the climb reaches
        // A, and D is returned.
        if (KivItem::ChildEntry* following = row->parentEntry->next()) return following->value;
        row = row->parent;
    }
    return nullptr;
}

KivItem* KivPreviousLaidOut(KivControl* control, KivItem* row) {
    if (KivItem::ChildEntry* before = row->parentEntry->prev()) {
        // The row just above is the lowest one shown under the previous sibling, not the sibling
        // itself unless it shows no children.
        return LastShownDescendant(before->value);
    }
    return row->parent == &control->root ? nullptr : row->parent;
}

KivItem* KivLaidOutStandIn(KivControl* control, KivItem* row) {
    // Each step checks the whole chain again, since an expanded parent may itself lie under a
    // collapsed one. With A collapsed over B over C, both C and B fail and A is returned. A null
    // row gives null.
    while (row && row != &control->root && !KivIsLaidOut(control, row))
        row = row->parent;
    return row == &control->root ? nullptr : row;
}

float KivLaidOutHeight(const KivControl* control, const KivItem* row) {
    // A height of 0 means the row has none of its own and takes the skin's.
    return static_cast<float>(row->height != 0 ? row->height : control->skin.rowHeight);
}

float KivContentOffset(KivControl* control, const KivItem* row) {
    // The kept layout sums its blocks' heights: no walk from the top.
    if (KivKeepsLayout(control) && row && control->largeTree->rows.contains(row)) {
        return static_cast<float>(control->largeTree->rows.offsetOf(row, control->skin.rowHeight));
    }
    float offset = 0;
    // Sums the heights above the row: after rows of 20 and 30 the third starts at 50. A null row,
    // or one the walk does not meet, gives the full height of all laid-out rows.
    for (KivItem* r = KivFirstLaidOut(control); r && r != row; r = KivNextLaidOut(control, r))
        offset += KivLaidOutHeight(control, r);
    return offset;
}

float KivLaidOutTotal(KivControl* control) {
    if (KivKeepsLayout(control))
        return static_cast<float>(control->largeTree->rows.total(control->skin.rowHeight));
    float total = 0;
    for (KivItem* r = KivFirstLaidOut(control); r; r = KivNextLaidOut(control, r))
        total += KivLaidOutHeight(control, r);
    return total;
}
