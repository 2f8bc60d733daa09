// Moving a row with its subtree, and the subtree test that refuses a move into itself.
#include <cstdint>

#include "control/changes/changes.h"
#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"
#include "toolkit/cursor_list.h"

namespace {

using ChildEntry = KivItem::ChildEntry;

ChildEntry* FirstEntryOf(KivItem* parent, const KivItem* row) {
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
        if (*it == row) return it.entry();
    }
    return nullptr;
}

// A becomes B's child, after B's child cursor. Of A's two entries in one shared list the first
// one goes, whichever it is.
void MoveInto(KivControl* control, KivItem* a, KivItem* b) {
    KivItem* oldParent = a->parent;
    b->children.addAfter(a);
    KivNoteChildCursor(control, b);
    ChildEntry* added = b->children.currentEntry();
    ChildEntry* gone = oldParent == b ? FirstEntryOf(b, a) : a->parentEntry;
    if (gone == a->parentEntry) a->parentEntry = added;
    KivUnlinkChildEntry(control, oldParent, gone);
    a->parent = b;
}

// A goes directly before or after B among B's siblings; A's old entry goes, never the new one.
void MoveBeside(KivControl* control, KivItem* a, KivItem* b, bool after) {
    KivItem* newParent = b->parent;
    tk::CursorList<KivItem*>& siblings = newParent->children;
    siblings.setCurrent(b->parentEntry);
    KivNoteChildCursor(control, newParent);
    if (after) {
        siblings.addAfter(a);
    } else {
        siblings.insertBefore(a);
    }
    ChildEntry* added = siblings.currentEntry();
    KivUnlinkChildEntry(control, a->parent, a->parentEntry);
    a->parentEntry = added;
    a->parent = newParent;
}

bool MoveRefused(KivItem* a, KivItem* b, intptr_t mode) {
    if (a == b || !a->parent) return true;
    if (a->control != b->control) {
        KivReportMisuse("KivMoveItem", "the two rows belong to different controls");
        return true;
    }
    if ((mode == KivMoveBefore || mode == KivMoveAfter) && !b->parent) return true;
    return KivIsInSubtree(b, a);
}

}  // namespace

bool KivMoveItemWithoutRedraw(KivItem* a, KivItem* b, intptr_t mode) {
    if (MoveRefused(a, b, mode)) return false;
    KivControl* control = KivControlOf(a);
    KivRowsMayHaveChanged(control);
    if (mode != KivMoveInto && mode != KivMoveBefore && mode != KivMoveAfter) return true;
    KivKeepRowLeaving(control, a);
    if (mode == KivMoveInto) {
        MoveInto(control, a, b);
    } else {
        MoveBeside(control, a, b, mode == KivMoveAfter);
    }
    KivKeepRowPlaced(control, a);
    return true;
}

bool KivIsInSubtree(KivItem* t, KivItem* d) {
    if (!KivLiveRow(t, "KivIsInSubtree")) return false;
    if (!KivLiveRow(d, "KivIsInSubtree")) return false;
    const bool found = KivWalkSubtree(d, [t](KivItem* child, KivItem*, intptr_t) {
        return child == t ? KivVisit::Stop : KivVisit::Descend;
    });
    // The walk stopped with the cursors of the lists from d down to t on the path.
    if (found) {
        KivControl* control = KivControlOf(d);
        for (KivItem* p = t->parent; p; p = p->parent) {
            KivNoteChildCursor(control, p);
            if (p == d) break;
        }
    }
    return found;
}

void KivSetSubtreeVisible(KivItem* row, uint8_t value) {
    if (!KivLiveRow(row, "KivSetSubtreeVisible")) return;
    KivWalkSubtree(row, [value](KivItem* child, KivItem*, intptr_t) {
        child->visible = value;
        return KivVisit::Descend;
    });
}
