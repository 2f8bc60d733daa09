// Keeping a large-tree control's layout up to date: each operation that changes which rows are
// laid out, or their order, erases and inserts just the rows it touches.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "control/a11y/accessible_table.h"
#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/large_tree/row_sequence.h"
#include "control/model/kiv_internal.h"

namespace {

bool ShowsChildren(const KivControl* control, const KivItem* row) {
    return row == &control->root || row->expanded;
}

intptr_t LevelOf(const KivControl* control, const KivItem* row) {
    return row == &control->root ? -1 : row->level;
}

// A row with a noted cursor shows its children again: the next pass settles its cursor.
void WakeCursor(KivLargeTree& tree, KivItem* row) {
    if (tree.hiddenCursors.empty() || !row->expanded) return;
    if (tree.hiddenCursors.erase(row) != 0) tree.notedCursors.insert(row);
}

// The row and its laid-out descendants in display order, each given its level. Walked through
// the entries, not the cursors, which belong to the operations.
void CollectShown(const KivControl* control, KivItem* top, intptr_t topLevel, bool includeTop,
                  KivLargeTree& tree) {
    std::vector<KivItem*>& out = tree.scratch;
    std::vector<KivItem::ChildEntry*>& stack = tree.entries;
    out.clear();
    stack.clear();
    if (includeTop) {
        top->level = topLevel;
        out.push_back(top);
    }
    if (top != &control->root) WakeCursor(tree, top);
    if (!ShowsChildren(control, top)) return;
    intptr_t level = topLevel + 1;
    KivItem::ChildEntry* entry = top->children.firstEntry();
    while (entry) {
        KivItem* row = entry->value;
        row->level = level;
        out.push_back(row);
        WakeCursor(tree, row);
        if (row->expanded && row->children.firstEntry()) {
            stack.push_back(entry);
            entry = row->children.firstEntry();
            ++level;
            continue;
        }
        entry = entry->next();
        while (!entry && !stack.empty()) {
            entry = stack.back()->next();
            stack.pop_back();
            --level;
        }
    }
}

// The row that follows the row's subtree in display order: the next sibling of the row or of
// its nearest ancestor that has one. Null at the end.
KivItem* FollowingSubtree(const KivControl* control, const KivItem* row) {
    for (const KivItem* x = row; x != &control->root; x = x->parent) {
        if (KivItem::ChildEntry* next = x->parentEntry->next()) return next->value;
    }
    return nullptr;
}

void EraseFrom(std::vector<KivItem*>& rows, const KivItem* row) {
    const auto at = std::find(rows.begin(), rows.end(), row);
    if (at != rows.end()) rows.erase(at);
}

}  // namespace

void KivLargeTreeDeleter::operator()(KivLargeTree* tree) const {
    delete tree;
}

void KivStartLargeTree(KivControl* control) {
    control->largeTree.reset(new KivLargeTree);
    // The mode walks only the rows on the canvas, so its rows may lie apart from their cells:
    // the rows and the root's children take less memory from chunks. The default mode walks
    // every row, and keeps each row next to its cells and its entry in its parent's list.
    control->items.takeEntriesFromChunks();
    control->root.children.takeEntriesFromChunks();
}

void KivStartKeepingLayout(KivControl* control) {
    KivLargeTree& tree = *control->largeTree;
    if (tree.keeping) return;
    tree.keeping = true;
    KivKeepSubtreeRelaid(control, &control->root);
}

bool KivInKeptLayout(const KivControl* control, const KivItem* row) {
    return row == &control->root || control->largeTree->rows.contains(row);
}

// Each of the changes below also tells a client of assistive technology where rows changed.
void KivKeepRowPlaced(KivControl* control, KivItem* row) {
    KivNoteRowsChanged(control);
    KivAccessibleRowsChange(control, row, KivRowsChange::Placed);
    if (!KivKeepsLayout(control)) return;
    KivItem* parent = row->parent;
    if (!KivInKeptLayout(control, parent) || !ShowsChildren(control, parent)) return;
    KivLargeTree& tree = *control->largeTree;
    CollectShown(control, row, LevelOf(control, parent) + 1, true, tree);
    tree.rows.insertBefore(FollowingSubtree(control, row), tree.scratch);
}

void KivKeepRowLeaving(KivControl* control, KivItem* row) {
    KivNoteRowsChanged(control);
    KivAccessibleRowsChange(control, row, KivRowsChange::Leaving);
    if (!KivKeepsLayout(control) || !control->largeTree->rows.contains(row)) return;
    control->largeTree->rows.eraseWithDescendants(row);
}

void KivKeepSubtreeRelaid(KivControl* control, KivItem* row) {
    KivNoteRowsChanged(control);
    KivAccessibleRowsChange(control, row, KivRowsChange::SubtreeRelaid);
    if (!KivKeepsLayout(control) || !KivInKeptLayout(control, row)) return;
    KivLargeTree& tree = *control->largeTree;
    KivItem* following = nullptr;
    if (row == &control->root) {
        tree.rows.clear();
    } else {
        tree.rows.eraseFollowing(row, row->level);
        following = tree.rows.next(row);
    }
    CollectShown(control, row, LevelOf(control, row), false, tree);
    tree.rows.insertBefore(following, tree.scratch);
}

void KivKeepRowsCleared(KivControl* control) {
    KivNoteRowsChanged(control);
    KivAccessibleRowsChange(control, &control->root, KivRowsChange::SubtreeRelaid);
    if (!KivIsLargeTree(control)) return;
    KivLargeTree& tree = *control->largeTree;
    tree.rows.clear();
    tree.band.clear();
    tree.bandByAddress.clear();
    tree.bandAncestors.clear();
    tree.ancestorsByAddress.clear();
}

void KivKeepHeight(KivControl* control, const KivItem* row) {
    KivNoteRowsChanged(control);
    if (!KivKeepsLayout(control) || !control->largeTree->rows.contains(row)) return;
    control->largeTree->rows.heightChanged(row);
}

void KivNoteChildCursor(KivControl* control, KivItem* row) {
    if (!KivIsLargeTree(control)) return;
    control->largeTree->notedCursors.insert(row);
}

void KivForgetRow(KivControl* control, KivItem* row) {
    if (!KivIsLargeTree(control)) return;
    KivLargeTree& tree = *control->largeTree;
    if (tree.rows.contains(row)) tree.rows.eraseRow(row);
    tree.notedCursors.erase(row);
    tree.hiddenCursors.erase(row);
    EraseFrom(tree.band, row);
    if (KivIsBandAncestor(control, row)) {
        // Only the drawing's walk, which is done by now, reads the chain.
        tree.bandAncestors.clear();
        tree.ancestorsByAddress.clear();
    }
    const auto at = std::lower_bound(tree.bandByAddress.begin(), tree.bandByAddress.end(), row);
    if (at != tree.bandByAddress.end() && *at == row) tree.bandByAddress.erase(at);
}
