// Reordering the tree: moving a row with its subtree.
#include <cstdint>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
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
    if ((mode == KivMoveBefore || mode == KivMoveAfter) && !b->parent) return true;
    return KivIsInSubtree(b, a);
}

}  // namespace

void KivMoveItem(KivItem* a, KivItem* b, intptr_t mode) {
    if (MoveRefused(a, b, mode)) return;
    KivControl* control = KivControlOf(a);
    if (mode != KivMoveInto && mode != KivMoveBefore && mode != KivMoveAfter) {
        KivRedraw(control);
        return;
    }
    KivKeepRowLeaving(control, a);
    if (mode == KivMoveInto) {
        MoveInto(control, a, b);
    } else {
        MoveBeside(control, a, b, mode == KivMoveAfter);
    }
    KivKeepRowPlaced(control, a);
    KivRedraw(control);
}
