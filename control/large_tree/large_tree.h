// The large-tree mode (KivFlagLargeTree): the kept vertical layout, the hooks through which
// the operations keep it up to date, the row stage that visits only the rows on the canvas, and
// the coalesced redraw. Every function here does nothing for a control without the flag, so
// the operations call them unconditionally.
//
// The kept layout is the sequence of laid-out rows in display order (row_sequence.h), each
// with its exact `level`. A row is laid out when every ancestor below the root is expanded;
// its laid-out descendants follow it directly, so "the subtree of X" in the sequence is the run
// after X of rows deeper than X. The operations that change which rows are laid out or in what
// order erase and insert just the rows they touch; offsets come from the sequence's prefix sums.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "control/kiv.h"
#include "control/large_tree/row_sequence.h"
#include "control/model/kiv_internal.h"

struct KivLargeTree {
    // The layout is kept from the first row stage on: rows built before the control is first
    // shown cost nothing for it until then.
    bool keeping = false;
    KivRowSequence rows;
    // The rows the last row stage visited (on the canvas), in display order, and sorted by
    // address for the drawing's membership test.
    std::vector<KivItem*> band;
    std::vector<KivItem*> bandByAddress;
    // The first band row's ancestors, the root first, and the same by address with each one's
    // place in that chain.
    std::vector<KivItem*> bandAncestors;
    std::vector<std::pair<KivItem*, size_t>> ancestorsByAddress;
    // Rows whose child cursor an operation may have moved since the last pass.
    std::unordered_set<KivItem*> notedCursors;
    // Where the last row stage started the rows (canvasY plus the header then): readings place
    // rows as that pass did, as the default mode's records hold them. NaN before the first.
    float lastOrigin = std::numeric_limits<float>::quiet_NaN();
    // The last row stage laid out every row (some height is negative, so offsets do not grow).
    bool everyRowLaidOut = false;
    // Scratch for collecting rows and for the row stage's path.
    std::vector<KivItem*> scratch;
    std::vector<KivItem*> path;
    std::vector<KivItem::ChildEntry*> entries;
};

inline bool KivIsLargeTree(const KivControl* control) {
    return control->largeTree != nullptr;
}

// Makes the kept layout of a control created with the flag.
void KivStartLargeTree(KivControl* control);
// The first row stage lays out the tree as it is, and from then on the operations keep it.
void KivStartKeepingLayout(KivControl* control);
inline bool KivKeepsLayout(const KivControl* control) {
    return control->largeTree && control->largeTree->keeping;
}

// ---- keeping the layout (large_tree_sync.cpp) ----

// A row was linked under its parent (added or moved there): it and its laid-out descendants
// join the layout when the parent shows its children.
void KivKeepRowPlaced(KivControl* control, KivItem* row);
// A row is about to be unlinked (deleted or moved away): it leaves the layout with its subtree.
void KivKeepRowLeaving(KivControl* control, KivItem* row);
// The row's expanded flag or its subtree's flags or order changed: its laid-out descendants are
// laid out again from the tree.
void KivKeepSubtreeRelaid(KivControl* control, KivItem* row);
// Every row went (the root was deleted).
void KivKeepRowsCleared(KivControl* control);
void KivKeepHeight(KivControl* control, const KivItem* row);
// An operation moved the row's child cursor; a pass puts it where the default mode's complete
// walk would leave it.
void KivNoteChildCursor(KivControl* control, KivItem* row);
// A row is being released: nothing of the mode may refer to it afterwards.
void KivForgetRow(KivControl* control, KivItem* row);
bool KivInKeptLayout(const KivControl* control, const KivItem* row);

// ---- the row stage and the readings (band_layout.cpp) ----

// Lays out the rows on the canvas from y, with the cells' pointer handling, and leaves y at the
// bottom of the last laid-out row. False when offsets do not grow with the rows (a negative
// height): the caller lays out every row as the default mode does.
bool KivLayoutBand(KivControl* control, KivPass& pass, float& y);
// Gives the child cursors the positions a complete layout walk leaves them in.
void KivSettleChildCursors(KivControl* control);
// Writes the row's level, top, bottom and cell rectangles from the kept layout, for a reading.
void KivPlaceRowForReading(KivControl* control, KivItem* row);
// The drawing's view of the band: whether a row was visited, and the child of `parent` at which
// the painting walk starts.
bool KivInBand(const KivControl* control, const KivItem* row);
KivItem::ChildEntry* KivBandStart(const KivControl* control, const KivItem* parent);
bool KivIsBandAncestor(const KivControl* control, const KivItem* row);

// ---- coalesced redraws (large_tree_pass.cpp) ----

// The redraw rule under the flag: marks the control and posts one pass.
void KivPostPass(KivControl* control);
// A pass begins: a redraw that was asked for is folded into it. Returns the redraw mode.
intptr_t KivFoldPendingPass(KivControl* control, intptr_t redrawMode);
// The canvas's message that runs the posted pass.
constexpr UINT KivMessagePostedPass = WM_USER + 0x100;
void KivRunPostedPass(KivControl* control);
