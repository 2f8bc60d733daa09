// The large-tree mode (KivFlagLargeTree): the kept vertical layout, the hooks through which
// the operations keep it up to date, and the readings of the band the last row stage visited.
// The row stage itself (pass/large_tree_band.cpp) and the coalesced redraw (pass/redraw.cpp)
// belong to the pass. Every function here does nothing for a control without the flag, so the
// operations call them unconditionally.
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
#include "control/large_tree/frame_look.h"
#include "control/large_tree/row_sequence.h"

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
    // Noted rows whose children no walk of the default mode would reach (not laid out, or
    // collapsed): they wait here, out of every pass's way, until they show their children again
    // and go back to notedCursors. So a pass costs the rows noted since the last one, however
    // many rows were loaded under collapsed ones before.
    std::unordered_set<KivItem*> hiddenCursors;
    // The last row stage laid out every row (some height is negative, so offsets do not grow).
    bool everyRowLaidOut = false;
    // The last complete frame, and what the next ones may redraw of it alone.
    KivFrameLook frameLook;
    // A key moved the selection or the current row and nothing else: its pass may redraw only
    // the rows whose look changed. Taken by the next pass.
    bool lookOnlyAsked = false;
    // Frames begun and not yet ended: a pass run from inside a frame finds the canvas half drawn.
    int framesOpen = 0;
    // Frames that redrew only the rows whose look changed (for tests and benchmarks).
    intptr_t patchedFrames = 0;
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
// Each of these also notes the change for the readings of both modes (KivNoteRowsChanged).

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

// ---- the band and the readings (band.cpp) ----

// A row's height in the kept layout: its own, or the skin's row height.
inline float KivKeptRowHeight(const KivControl* control, const KivItem* row) {
    return static_cast<float>(row->height != 0 ? row->height : control->skin.rowHeight);
}
// The place `offset` pixels below `origin`. Offsets are exact. The default mode's running float
// sum gives the same floats while it stays within float's exact integers (2^24 pixels of
// content); beyond that it drifts, and this mode keeps the exact places.
inline float KivKeptPlace(float origin, double offset) {
    return static_cast<float>(static_cast<double>(origin) + offset);
}
// In both modes: writes the row's level, top, bottom and cell rectangles where the next pass will
// place them, for a reading between passes (from the kept layout under the flag, else from the
// tree). Rows that are not laid out keep what they hold.
void KivPlaceRowForReading(KivControl* control, KivItem* row);
// In both modes: the laid-out row's offset below the top of the rows where the next pass will
// place it; false for a row that is not laid out, or before the first pass.
bool KivReadingOffset(KivControl* control, KivItem* row, double& offset);
// The drawing's view of the band: whether a row was visited, and the child of `parent` at which
// the painting walk starts.
bool KivInBand(const KivControl* control, const KivItem* row);
KivItem::ChildEntry* KivBandStart(const KivControl* control, const KivItem* parent);
bool KivIsBandAncestor(const KivControl* control, const KivItem* row);
