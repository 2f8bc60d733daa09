// The pointer handling of the cells the layout places in the visible band: the expander, the
// start of a row drag, the press that selects, and the item callback.
#include <cstdint>

#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/model/laid_out.h"
#include "control/model/selection_state.h"
#include "control/pass/stages.h"
#include "toolkit/basics.h"
#include "toolkit/gadgets.h"

namespace {

// Strict on both sides: a pointer exactly on a boundary hits neither side.
bool Between(float low, intptr_t value, float high) {
    return tk::Round(low) < value && value < tk::Round(high);
}

bool InRowBand(const KivControl* control, const KivCell* cell) {
    return KivInRowBand(cell->y1, cell->y2, control->pointerY);
}

// The column's full extent, not the indented start of the cell.
bool HitsCell(const KivControl* control, const KivCell* cell, const KivColumn* column) {
    return Between(column->x1, control->pointerX, column->x2) && InRowBand(control, cell);
}

bool LeftOfColumnEnd(const KivControl* control, const KivColumn* column) {
    return control->pointerX < tk::Round(column->x2);
}

bool InExpander(const KivControl* control, const KivCell* cell, const KivColumn* column) {
    return Between(cell->x1 - control->skin.arrowSize, control->pointerX, cell->x1) &&
           InRowBand(control, cell) && LeftOfColumnEnd(control, column);
}

bool ReportsToItemCallback(intptr_t kind) {
    switch (kind) {
        case KivEventLeftDoubleClick:
        case KivEventRightDoubleClick:
        case KivEventLeftDown:
        case KivEventLeftUp:
        case KivEventRightDown:
        case KivEventRightUp:
            return true;
        default:
            return false;
    }
}

// A pass started from inside a callback while this control walks its rows: the outer pass
// handles the pointer, this one only shows the state.
bool NestedInWalk(const KivControl* control) {
    return control->walkDepth > 1;
}

// Calls the item callback with the walk's lists kept in place. False when the walk must stop.
bool CallItemCallback(KivControl* control, KivPass& pass, KivItem* row, intptr_t columnIndex,
                      intptr_t kind) {
    const intptr_t handle = control->scrollArea;
    const KivItemCallback callback = control->itemCallback;
    const KivCallbackOutcome outcome = KivCallFromWalk(
        control, *pass.rowPath, row, [&] { callback(handle, row, columnIndex, kind); });
    if (outcome == KivCallbackOutcome::Continue) return true;
    pass.walkStopped = true;
    pass.controlGone = outcome == KivCallbackOutcome::ControlGone;
    return false;
}

// How the handling of one cell goes on after a step.
enum class Next {
    Go,    // on to the next step for this cell
    Done,  // this cell is handled
    Stop,  // a callback changed what the walk holds: the walk stops
};

Next AfterCallback(bool walkGoesOn) {
    return walkGoesOn ? Next::Done : Next::Stop;
}

// Both presses of a double click are presses: quick clicks on an expander each toggle it.
bool IsPress(intptr_t kind) {
    return kind == KivEventLeftDown || kind == KivEventLeftDoubleClick;
}

// Toggles the row when the press lies in its expander zone. With an item callback the press is
// spent on the toggle; without one it goes on to select the row.
Next Expander(KivControl* control, KivPass& pass, KivCell* cell, KivItem* row, KivColumn* column,
              bool& toggled) {
    if (!pass.newInput || !IsPress(control->eventKind) || !(column->columnFlags & KivColumnTree)) {
        return Next::Go;
    }
    if (row->children.empty() || !InExpander(control, cell, column)) return Next::Go;
    toggled = true;
    row->expanded = row->expanded ? 0 : 1;
    KivSetSubtreeVisible(row, row->expanded);
    KivKeepSubtreeRelaid(control, row);
    if (!control->itemCallback) return Next::Go;
    const bool walkGoesOn = CallItemCallback(control, pass, row, column->index, KivEventToggle);
    if (!pass.controlGone) control->eventKind = KivEventNone;
    return AfterCallback(walkGoesOn);
}

// The walk's cursor of parent's children stands on the row.
void StartRowDrag(KivControl* control, KivItem* row, const KivItem* parent) {
    control->mode = KivModeRowDrag;
    control->draggedItem = row;
    control->dragSourceIndex = parent->children.index();
    KivSetCursor(control, tk::CursorSizeAll);
}

// Under KivFlagKeyboard a press that changed the selection reports it, when there is a callback
// to report it to.
Next Press(KivControl* control, KivPass& pass, KivItem* row) {
    KivFadeRestart(control);
    if (!KivPressSelects(control, pass, row) || !control->itemCallback) return Next::Go;
    const bool walkGoesOn =
        CallItemCallback(control, pass, row, KivFirstVisibleColumnIndex(control), KivEventSelect);
    return walkGoesOn ? Next::Go : Next::Stop;
}

// Expander, drag start and press: only for an enabled cell of an unlocked row, with the button
// held and nothing else going on.
Next HeldButton(KivControl* control, KivPass& pass, KivCell* cell, KivItem* row,
                const KivItem* parent, KivColumn* column) {
    if (!control->buttonDown || row->locked || cell->locked || control->mode != KivModeIdle) {
        return Next::Go;
    }
    bool toggled = false;
    const Next afterExpander = Expander(control, pass, cell, row, column, toggled);
    if (afterExpander != Next::Go) return afterExpander;
    if (!HitsCell(control, cell, column)) return Next::Go;
    const bool multiple = KivMultiSelectOn(control);
    // With several selected rows the drag takes the pressed row (KivStartPressedRowDrag).
    if (control->pointerY != control->pressY && !control->draggedItem && !multiple) {
        StartRowDrag(control, row, parent);
    }
    // Several selected rows stay selected over an expander click, which starts no drag either.
    if (toggled && multiple) return Next::Go;
    if (multiple && pass.newInput && IsPress(control->eventKind)) control->pressedRow = row;
    if (pass.newInput && control->eventKind == KivEventLeftDown) return Press(control, pass, row);
    return Next::Go;
}

}  // namespace

void KivStartPressedRowDrag(KivControl* control) {
    KivItem* row = control->pressedRow;
    if (!row || !control->buttonDown || control->mode != KivModeIdle || control->draggedItem ||
        control->pointerY == control->pressY) {
        return;
    }
    // A press that was taken for something else since (a drag of a header, an editor) or a row
    // that has left the view starts nothing.
    if (row->locked || !KivIsLaidOut(control, row)) return;
    control->mode = KivModeRowDrag;
    control->draggedItem = row;
    intptr_t index = 0;
    for (KivItem::ChildEntry* e = row->parent->children.firstEntry(); e && e->value != row;
         e = e->next())
        ++index;
    control->dragSourceIndex = index;
    KivSetCursor(control, tk::CursorSizeAll);
}

void KivCellPointer(KivControl* control, KivPass& pass, KivCell* cell, KivItem* row,
                    KivItem* parent, KivColumn* column) {
    if (!pass.handlePointer || NestedInWalk(control)) return;
    if (HeldButton(control, pass, cell, row, parent, column) != Next::Go) return;
    // Each input reaches the callback once, however many passes follow it.
    if (!pass.newInput || !ReportsToItemCallback(control->eventKind) || !control->itemCallback) {
        return;
    }
    if (!LeftOfColumnEnd(control, column) || !HitsCell(control, cell, column)) return;
    CallItemCallback(control, pass, row, column->index, control->eventKind);
}
