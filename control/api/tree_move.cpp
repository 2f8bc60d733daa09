// Reordering the tree: moving a row with its subtree, and sorting children.
#include <cstdint>
#include <string>
#include <vector>

#include "control/changes/changes.h"
#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/pass/redraw.h"
#include "toolkit/cursor_list.h"

namespace {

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
    if (KivMoveItemWithoutRedraw(a, b, mode)) KivRedraw(KivControlOf(a));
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
