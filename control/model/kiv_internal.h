// The control's own ground, shared by its files: record helpers, the tree walk, the
// processing pass's context and the bookkeeping of callbacks made from inside a pass.
//
// Nothing here is part of the public interface, and its names carry no compatibility promise:
// they change whenever the control's inside does. The header is not installed; programs use
// control/kiv.h alone.
#pragma once

#include <cstdint>
#include <vector>

#include "control/kiv.h"
#include "toolkit/basics.h"

// ---------------------------------------------------------------------------------------------
// Records

// The control that owns a row, column or widget (through its control handle).
inline KivControl* KivControlOf(const KivItem* row) {
    return KivFromHandle(row->control);
}
inline KivControl* KivControlOf(const KivColumn* column) {
    return KivFromHandle(column->control);
}
inline KivControl* KivControlOf(const KivCellWidget* widget) {
    return KivFromHandle(widget->control);
}

// The row's cell for a column index, or null when the row has none.
inline KivCell* KivCellAt(KivItem* row, intptr_t columnIndex) {
    if (columnIndex < 0 || columnIndex >= static_cast<intptr_t>(row->cells.size())) return nullptr;
    return &row->cells[static_cast<size_t>(columnIndex)];
}

// Under KivFlagLargeTree: the next frame draws every row, as something may have changed what
// the last one showed.
void KivForgetFrameLook(KivControl* control);

// Something may have changed the rows since the last layout (an operation, or a callback that
// could have called one): the geometry in the records may no longer be in the layout's order.
inline void KivRowsMayHaveChanged(KivControl* control) {
    control->rowsInLayoutOrder = false;
    if (control->largeTree) KivForgetFrameLook(control);
}

// An operation changed which rows are laid out, their order, levels or heights: the places the
// last pass wrote into the records no longer hold, and the next reading that places a row
// places them anew (KivPlaceRowForReading).
inline void KivNoteRowsChanged(KivControl* control) {
    ++control->rowChanges;
}

// Between passes, writes the level, top, bottom and cell rectangles of every laid-out row as the
// next pass will place them (from the last pass's origin and column places), when an operation
// changed the laid-out rows since the records were placed. Walks the entries: the cursors belong
// to the operations. Nothing before the first pass.
void KivPlaceRowsForReading(KivControl* control);
// The row's cell rectangles in the visible columns from its level, top and bottom.
void KivPlaceCellsForReading(const KivControl* control, KivItem* row);

// The column index of the cell the open edit field edits, or -1 when no field is open.
intptr_t KivEditedColumnIndex(const KivControl* control);

// A row drag, header drag or column resize loses what it holds (the row or column is deleted):
// the gesture ends at once, and the button still held starts nothing more until the next press.
void KivEndGesture(KivControl* control);

// Frees an open in-place edit field; editGadget is -1 before the field goes, so the field's
// own loss-of-focus handling finds no edit in progress.
void KivCloseEditField(KivControl* control);

// ---------------------------------------------------------------------------------------------
// Walking the tree

enum class KivVisit {
    Skip,     // do not walk this row's children
    Descend,  // walk this row's children next
    Stop,     // end the whole walk here
};

// Pre-order walk over the descendants of top: visit(child, parent, level) for a row, then its
// subtree when asked, then its next sibling; level is 0 for top's children. Each children list
// is walked with its own cursor (reset, then next), so a complete walk leaves every list it
// walked on its last element and a stopped walk leaves the lists on the path on the match.
// The depth lives in `stack`, not on the call stack, so any depth is fine. Returns true when
// visit stopped the walk.
template <typename Visit>
bool KivWalkSubtree(KivItem* top, std::vector<KivItem*>& stack, Visit&& visit) {
    stack.clear();
    top->children.reset();
    stack.push_back(top);
    while (!stack.empty()) {
        KivItem* parent = stack.back();
        if (!parent->children.next()) {
            stack.pop_back();
            continue;
        }
        KivItem* child = *parent->children.current();
        const KivVisit next = visit(child, parent, static_cast<intptr_t>(stack.size()) - 1);
        if (next == KivVisit::Stop) return true;
        if (next == KivVisit::Descend) {
            child->children.reset();
            stack.push_back(child);
        }
    }
    return false;
}

template <typename Visit>
bool KivWalkSubtree(KivItem* top, Visit&& visit) {
    std::vector<KivItem*> stack;
    return KivWalkSubtree(top, stack, visit);
}

// Who a control was when something began that may free it: afterwards, alive() tells whether
// the record is still that live control. A new control may get the freed one's handle and even
// its address, but never its canvas, whose number is fresh.
class KivControlIdentity {
  public:
    explicit KivControlIdentity(const KivControl* control)
        : record_(control), handle_(control->scrollArea), canvas_(control->canvas) {}
    bool alive() const {
        const KivControl* now = KivFromHandle(handle_);
        return now == record_ && now->canvas == canvas_;
    }

  private:
    const KivControl* record_;
    intptr_t handle_;
    intptr_t canvas_;
};

// Lends a walk one of the control's depth stacks (walkStacks) for its lifetime; a walk started
// while another runs (a pass from inside a callback) gets a stack of its own. The stacks are
// kept, so a walk allocates only when the tree has grown deeper than before. A callback may
// free the control during the walk, and even make a new one with its handle at its address;
// the lease then leaves that record alone.
class KivWalkStackLease {
  public:
    explicit KivWalkStackLease(KivControl* control) : control_(control), identity_(control) {
        const auto depth = static_cast<size_t>(control_->walkDepth++);
        if (control_->walkStacks.size() <= depth) control_->walkStacks.emplace_back();
        stack_ = &control_->walkStacks[depth];
    }
    ~KivWalkStackLease() {
        if (identity_.alive()) --control_->walkDepth;
    }
    KivWalkStackLease(const KivWalkStackLease&) = delete;
    KivWalkStackLease& operator=(const KivWalkStackLease&) = delete;

    std::vector<KivItem*>& stack() { return *stack_; }

  private:
    KivControl* control_;
    KivControlIdentity identity_;
    std::vector<KivItem*>* stack_;
};

// ---------------------------------------------------------------------------------------------
// The processing pass

// What one run of KivUpdate knows besides the records.
struct KivPass {
    intptr_t redrawMode = KivUpdateInput;
    UINT message = 0;
    intptr_t wheelNotches = 0;
    float canvasWidth = 0;
    float canvasHeight = 0;
    // The pointer in canvas coordinates, as the input stage reads it.
    float mx = 0;
    float my = 0;
    // The message of this pass set the stored kind. Only such a pass acts on the kind (a press,
    // a release, a double click); a pass without new input (an operation's redraw, a fade tick,
    // a size or scroll message) draws with the stored kind but must not act on it again.
    bool newInput = false;
    // Set by the drawing when the structure changed and one more pass must lay it out.
    bool followUpWanted = false;
    // The layout's row walk in progress: its depth stack (the walk's top first, the parent of
    // the row being placed last), so that a callback's aftermath can be checked against it.
    const std::vector<KivItem*>* rowPath = nullptr;
    // A callback made from the row walk changed what the walk holds: the walk stopped there and
    // the layout lays the rows out once more without handling the pointer (handlePointer off).
    bool walkStopped = false;
    bool handlePointer = true;
    // A callback freed the control: nothing of it may be touched any more in this pass.
    bool controlGone = false;
    // Under KivFlagLargeTree: the pass shows a new selection or current row alone (a key's), so
    // its frame may redraw only the rows whose look changed.
    bool lookOnly = false;
    // The header cell the pass saw a click on, reported once the pass is over.
    KivColumn* clickedHeader = nullptr;
    // Under KivFlagCheckBoxState: the row and column of the check box whose tick a click in this
    // pass changed, reported once the pass is over.
    KivItem* checkedRow = nullptr;
    intptr_t checkedColumn = -1;
};

// ---------------------------------------------------------------------------------------------
// Callbacks made from inside a pass
//
// A callback (item, widget or edit) may add, delete or move rows, add or delete columns, free
// the edit field or free the whole control, and an operation it calls may run a whole pass of
// its own inside it. A walk over the rows that makes a callback therefore trusts nothing it held
// before the call. KivCallFromWalk brackets the call and tells the walk what is left:
// - the control: still the same live control (KivControlIdentity);
// - the rows: the walk's path from the root down to the row must still be linked, each row
//   still among its parent's children, so that every row the walk holds still exists;
// - the cursors: the positions of the parent's children and of the column list are saved and
//   restored around the call (their position stacks), and the cursors of the lists further up
//   the path are put back on the path, so that the walk goes on where it was.
// When a pass ran inside the callback (it moved every cursor and showed the new state) or the
// path is broken, the walk stops; the pass then finishes its layout over the new tree without
// handling the pointer again (KivPass::walkStopped). When the control is gone, the pass ends.
//
// A pass started while another pass of the same control is walking its rows (walkDepth above 1
// inside the layout's row walk) lays out and draws but does not handle the pointer: the stored
// event kind persists, and handling it again would make the same callback call itself back
// without end.

enum class KivCallbackOutcome {
    Continue,     // everything the walk holds is intact and its cursors are where they were
    Changed,      // a pass ran inside, or the path is broken: the walk must stop
    ControlGone,  // the control was freed: touch nothing of it
};

// The bookkeeping around one callback made from a row walk; see KivCallFromWalk.
class KivWalkCallback {
  public:
    // path: the walk's depth stack, the root first and row's parent last.
    KivWalkCallback(KivControl* control, const std::vector<KivItem*>& path, KivItem* row);
    KivWalkCallback(const KivWalkCallback&) = delete;
    KivWalkCallback& operator=(const KivWalkCallback&) = delete;
    // After the call: restores what can be restored and says what is left.
    KivCallbackOutcome finish();

  private:
    KivControl* control_;
    const std::vector<KivItem*>& path_;
    KivItem* row_;
    KivControlIdentity identity_;
    intptr_t passesBefore_;
};

template <typename Call>
KivCallbackOutcome KivCallFromWalk(KivControl* control, const std::vector<KivItem*>& path,
                                   KivItem* row, Call&& call) {
    KivWalkCallback bracket(control, path, row);
    call();
    return bracket.finish();
}

// Passes run so far, whatever their redraw mode.
intptr_t KivPassesRun(const KivControl* control);

// Holds redrawLock for a scope, so that operations called inside it change the data without
// running a pass; the drawing uses it to move rows and columns while it paints.
class KivRedrawLockScope {
  public:
    explicit KivRedrawLockScope(KivControl* control)
        : control_(control), previous_(control->redrawLock) {
        control_->redrawLock = 1;
    }
    ~KivRedrawLockScope() { control_->redrawLock = previous_; }
    KivRedrawLockScope(const KivRedrawLockScope&) = delete;
    KivRedrawLockScope& operator=(const KivRedrawLockScope&) = delete;

  private:
    KivControl* control_;
    uint8_t previous_;
};

// Sets the canvas's pointer cursor (tk::Cursor* values).
void KivSetCursor(const KivControl* control, intptr_t cursor);

// Whether the pointer's line y lies on a row from top to bottom: every pixel line of the rows'
// area belongs to the row drawn there, from its rounded top to the line above its rounded
// bottom, so the grid line in a row's last line is its own and the next row starts right below.
inline bool KivInRowBand(float top, float bottom, intptr_t y) {
    return tk::Round(top) <= y && y < tk::Round(bottom);
}
