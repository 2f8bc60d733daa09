// Reordering the tree: moving a row with its subtree, and sorting children.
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

// Sorts one row's children; false when it has none. The cursor ends on the last child, as
// after the walk that filled the keys, so a following KivAddItem appends.
bool SortOneLevel(KivItem* row, intptr_t columnIndex, uint8_t sortFlags) {
    if (row->children.empty()) return false;
    row->children.reset();
    while (row->children.next()) {
        KivItem* child = *row->children.current();
        const KivCell* cell = KivCellAt(child, columnIndex);
        child->sortKey = cell ? cell->text : std::string();
    }
    unsigned listFlags = 0;
    if (sortFlags & KivSortDescending) listFlags |= tk::SortDescending;
    if (sortFlags & KivSortNoCase) listFlags |= tk::SortNoCase;
    row->children.sort([](const KivItem* child) -> const std::string& { return child->sortKey; },
                       listFlags);
    row->children.selectLast();
    return true;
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

void KivSortChildren(KivItem* row, intptr_t columnIndex, uint8_t sortFlags, uint8_t wholeSubtree) {
    if (!SortOneLevel(row, columnIndex, sortFlags)) return;
    if (wholeSubtree) {
        // Each child is sorted before the walk reaches its own children.
        KivWalkSubtree(row, [&](KivItem* child, KivItem*, intptr_t) {
            return SortOneLevel(child, columnIndex, sortFlags) ? KivVisit::Descend : KivVisit::Skip;
        });
    }
    KivKeepSubtreeRelaid(KivControlOf(row), row);
}
