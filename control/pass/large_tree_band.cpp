// The large-tree mode's row stage: only the rows on the canvas (the band) are laid out and
// hit-tested, their offsets taken from the kept layout.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/large_tree/row_sequence.h"
#include "control/model/kiv_internal.h"
#include "control/pass/stages.h"

namespace {

void Ancestors(const KivItem* row, std::vector<KivItem*>& chain) {
    chain.clear();
    for (KivItem* p = row->parent; p; p = p->parent)
        chain.push_back(p);
    std::reverse(chain.begin(), chain.end());
}

// The path of the walk (the root first) ends at the row's parent. In display order the next
// row's parent is the previous row or one of the path's rows.
void FollowPath(std::vector<KivItem*>& path, KivItem* previous, const KivItem* row) {
    if (previous && row->parent == previous) {
        path.push_back(previous);
        return;
    }
    while (path.size() > 1 && path.back() != row->parent)
        path.pop_back();
}

// One visit of the band from the first row that ends at or below the canvas's top to the last
// that starts at or above its bottom: the rows the default mode's layout and drawing would reach.
void VisitBand(KivControl* control, KivPass& pass, float origin) {
    KivLargeTree& tree = *control->largeTree;
    tree.band.clear();
    KivWalkStackLease lease(control);
    std::vector<KivItem*>& path = lease.stack();
    double start = 0;
    KivItem* row = tree.rows.firstEndingBelow(origin, control->skin.rowHeight, start);
    if (!row) return;
    Ancestors(row, path);
    pass.rowPath = &path;
    float y = KivKeptPlace(origin, start);
    KivItem* previous = nullptr;
    while (row && y <= pass.canvasHeight) {
        FollowPath(path, previous, row);
        row->top = y;
        row->bottom = y + KivKeptRowHeight(control, row);
        // The pointer handling expects the walk's cursor on the row, as a walk leaves it.
        row->parent->children.setCurrent(row->parentEntry);
        KivPlaceRowCells(control, pass, row, row->parent);
        if (pass.walkStopped) break;
        tree.band.push_back(row);
        y = row->bottom;
        previous = row;
        // After an expander click the row's children follow it already.
        row = tree.rows.next(row);
    }
    pass.rowPath = nullptr;
}

void IndexBand(KivControl* control) {
    KivLargeTree& tree = *control->largeTree;
    tree.bandByAddress = tree.band;
    std::sort(tree.bandByAddress.begin(), tree.bandByAddress.end());
    tree.bandAncestors.clear();
    tree.ancestorsByAddress.clear();
    if (tree.band.empty()) return;
    Ancestors(tree.band.front(), tree.bandAncestors);
    for (size_t i = 0; i < tree.bandAncestors.size(); ++i)
        tree.ancestorsByAddress.emplace_back(tree.bandAncestors[i], i);
    std::sort(tree.ancestorsByAddress.begin(), tree.ancestorsByAddress.end());
}

void SelectLastChild(KivItem* row) {
    row->children.selectLast();
}

}  // namespace

bool KivLayoutBand(KivControl* control, KivPass& pass, float& y) {
    KivStartKeepingLayout(control);
    KivLargeTree& tree = *control->largeTree;
    const intptr_t rowHeight = control->skin.rowHeight;
    tree.everyRowLaidOut = tree.rows.hasNegativeHeights(rowHeight);
    if (tree.everyRowLaidOut) {
        tree.band.clear();
        IndexBand(control);
        return false;
    }
    const float origin = y;
    VisitBand(control, pass, origin);
    if (pass.controlGone) return true;
    if (pass.walkStopped) {
        // A callback changed the tree under the visit: lay the band out as it is now, once,
        // without handling the pointer again.
        pass.walkStopped = false;
        pass.handlePointer = false;
        VisitBand(control, pass, origin);
    }
    IndexBand(control);
    y = KivKeptPlace(origin, tree.rows.total(rowHeight));
    return true;
}

void KivSettleChildCursors(KivControl* control) {
    KivLargeTree& tree = *control->largeTree;
    // The lists the visit stood in, and those the default mode's walk would have walked to their
    // end after an operation moved their cursor.
    for (KivItem* row : tree.bandAncestors)
        SelectLastChild(row);
    for (KivItem* row : tree.band) {
        if (row->expanded) SelectLastChild(row);
    }
    // The others are walked when they show their children again; until then they wait aside.
    for (KivItem* row : tree.notedCursors) {
        if (KivInKeptLayout(control, row) && (row == &control->root || row->expanded)) {
            SelectLastChild(row);
        } else {
            tree.hiddenCursors.insert(row);
        }
    }
    tree.notedCursors.clear();
}
