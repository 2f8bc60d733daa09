// Operations on a row together with its descendants: delete, expand, collapse, collect, lock.
#include <cstdint>
#include <vector>

#include "control/changes/changes.h"
#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"
#include "control/pass/redraw.h"

namespace {

// Walks one list to its end, as a ForEach does.
template <typename Fn>
void ForEachChild(KivItem* row, Fn&& fn) {
    row->children.reset();
    while (row->children.next())
        fn(*row->children.current());
}

// Every ancestor of the row, and each ancestor's children, take v; the walk ends after the
// root.
void PathWalk(KivItem* row, uint8_t v) {
    for (KivItem* p = row->parent; p; p = p->parent) {
        p->expanded = v;
        p->visible = v;
        ForEachChild(p, [v](KivItem* child) { child->visible = v; });
    }
}

void SetRowAndSubtreeShown(KivItem* row, uint8_t v) {
    const auto show = [v](KivItem* x) {
        x->visible = v;
        if (!x->children.empty()) x->expanded = v;
    };
    show(row);
    KivWalkSubtree(row, [&](KivItem* child, KivItem*, intptr_t) {
        show(child);
        return KivVisit::Descend;
    });
}

// The highest ancestor below the root whose expanded flag the path walk changes; null when none.
KivItem* HighestChangedAncestor(const KivControl* control, KivItem* row, uint8_t v) {
    KivItem* highest = nullptr;
    for (KivItem* p = row->parent; p && p != &control->root; p = p->parent) {
        if (p->expanded != v) highest = p;
    }
    return highest;
}

void ExpandOrCollapse(KivItem* row, uint8_t v, uint8_t wholeSubtree) {
    KivControl* control = KivControlOf(row);
    KivItem* changed = KivIsLargeTree(control) ? HighestChangedAncestor(control, row, v) : nullptr;
    KivNoteRowsChanged(control);
    PathWalk(row, v);
    if (wholeSubtree) SetRowAndSubtreeShown(row, v);
    if (changed) {
        KivKeepSubtreeRelaid(control, changed);
    } else if (wholeSubtree) {
        KivKeepSubtreeRelaid(control, row);
    }
}

void SetLockedOf(KivItem* row, uint8_t value, intptr_t columnIndex) {
    if (columnIndex == -1) {
        row->locked = value;
    } else if (KivCell* cell = KivCellAt(row, columnIndex)) {
        cell->locked = value;
    }
}

}  // namespace

void KivDeleteItem(KivItem* row) {
    if (!KivLiveRow(row, "KivDeleteItem")) return;
    KivControl* control = KivControlOf(row);
    std::vector<KivItem*> removed;
    if (row->parent) {
        KivKeepRowLeaving(control, row);
    } else {
        KivKeepRowsCleared(control);
    }
    if (row->parent) {
        removed.push_back(row);
        KivUnlinkChildEntry(control, row->parent, row->parentEntry);
    }
    // Unlinking the entry the walk stands on moves the cursor back one, so the walk goes on with
    // the following child.
    KivWalkSubtree(row, [&](KivItem* child, KivItem* parent, intptr_t) {
        removed.push_back(child);
        KivUnlinkChildEntry(control, parent, child->parentEntry);
        return KivVisit::Descend;
    });
    row->children.clear();
    for (KivItem* gone : removed)
        KivReleaseRow(control, gone);
    KivRedraw(control);
}

void KivExpandItem(KivItem* row, uint8_t wholeSubtree) {
    if (!KivLiveRow(row, "KivExpandItem")) return;
    ExpandOrCollapse(row, 1, wholeSubtree);
}

void KivCollapseItem(KivItem* row, uint8_t wholeSubtree) {
    if (!KivLiveRow(row, "KivCollapseItem")) return;
    ExpandOrCollapse(row, 0, wholeSubtree);
}

void KivCollectItems(KivItem* row, tk::CursorList<KivItem*>& list, uint8_t includeRow,
                     uint8_t wholeSubtree) {
    if (!KivLiveRow(row, "KivCollectItems")) return;
    if (includeRow) {
        if (row->parent) list.addAfter(row);
        if (!wholeSubtree) return;
    }
    KivWalkSubtree(row, [&](KivItem* child, KivItem*, intptr_t) {
        list.addAfter(child);
        return wholeSubtree ? KivVisit::Descend : KivVisit::Skip;
    });
}

void KivSetLocked(KivItem* row, uint8_t value, uint8_t includeRow, intptr_t columnIndex) {
    if (!KivLiveRow(row, "KivSetLocked")) return;
    if (includeRow) SetLockedOf(row, value, columnIndex);
    KivWalkSubtree(row, [&](KivItem* child, KivItem*, intptr_t) {
        SetLockedOf(child, value, columnIndex);
        return KivVisit::Descend;
    });
    KivRedraw(KivControlOf(row));
}
