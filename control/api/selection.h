// Selection, keyboard navigation and the walk over laid-out rows, shared by the control's own
// files. Everything here acts only under KivFlagKeyboard or KivFlagMultiSelect unless it says
// otherwise.
#pragma once

#include <cstdint>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "toolkit/painter.h"

// ---------------------------------------------------------------------------------------------
// Laid-out rows, found from the tree itself (children lists and expanded flags), never from
// the geometry in the records, which need not be current for rows out of view. The walks use
// list entries, not the lists' cursors, so that they leave the cursors where they were.

// Every ancestor below the root is expanded.
bool KivIsLaidOut(const KivControl* control, const KivItem* row);
KivItem* KivFirstLaidOut(KivControl* control);
KivItem* KivLastLaidOut(KivControl* control);
// The laid-out row after / before a laid-out row, or null at the end.
KivItem* KivNextLaidOut(KivControl* control, KivItem* row);
KivItem* KivPreviousLaidOut(KivControl* control, KivItem* row);
// The row itself when laid out, else its nearest laid-out ancestor.
KivItem* KivLaidOutStandIn(KivControl* control, KivItem* row);
// The row's height as the layout gives it.
float KivLaidOutHeight(const KivControl* control, const KivItem* row);
// The distance from the top of the first row to the top of a laid-out row.
float KivContentOffset(KivControl* control, const KivItem* row);
// The height of every laid-out row together.
float KivLaidOutTotal(KivControl* control);

// ---------------------------------------------------------------------------------------------
// The selection model

bool KivMultiSelectOn(const KivControl* control);
bool KivKeyboardOn(const KivControl* control);
// The row selectedRowSlot names (the anchor under KivFlagMultiSelect), or null.
KivItem* KivSelectedRow(KivControl* control);
// The row the keys move from: the current row under KivFlagMultiSelect (the anchor when there
// is none), else the selected row.
KivItem* KivCurrentRow(KivControl* control);
bool KivRowIsSelected(const KivControl* control, const KivItem* row);
// Whether the drawing highlights a selected row: with KivFlagRowSelect, and with either of the
// two flags, which select without it.
bool KivHighlightsSelection(const KivControl* control);

// The selection becomes this row alone; it is anchor and current row.
void KivSelectSole(KivControl* control, KivItem* row);
// The selection becomes the laid-out rows from the anchor (the current row when there is no
// anchor, then the row itself) to the row, which becomes the current row.
void KivSelectRangeTo(KivControl* control, KivItem* row);
// Ctrl+click: one row's selection flips; it becomes the current row and, when selected, the
// anchor (a deselected row leaves no anchor).
void KivToggleSelected(KivControl* control, KivItem* row);
void KivSelectAllLaidOut(KivControl* control);
// A row that is released leaves every reference the selection holds.
void KivForgetSelectedRow(KivControl* control, const KivItem* row);

// The index of the first visible column in display order, -1 when none is visible.
intptr_t KivFirstVisibleColumnIndex(KivControl* control);
// Reports a user's selection to the item callback (KivEventSelect), outside any walk. False
// when the callback freed the control.
bool KivReportSelection(KivControl* control, KivItem* row);

// ---------------------------------------------------------------------------------------------
// The pointer (called from the cell pointer handling and the canvas procedure)

// A recorded press on a row's cell: selects as the flags and the modifiers say. True when the
// selection changed by this press and KivEventSelect is due.
bool KivPressSelects(KivControl* control, const KivPass& pass, KivItem* row);
// The canvas procedure's first look at a message: the keys, typed text and focus changes under
// KivFlagKeyboard, and the left release. True when the message's pass has been run here; the
// control may be gone afterwards either way.
bool KivCanvasSelectionMessage(KivControl* control, HWND window, UINT message, WPARAM wParam);
// A left release: a press on a selected row that started no drag now selects it alone.
// False when the item callback freed the control.
bool KivReleaseSelects(KivControl* control);

// ---------------------------------------------------------------------------------------------
// The keyboard

// A key pressed while the canvas has the focus. True when the key acted (the caller then runs
// a redraw pass instead of the plain one); the control may be gone then (check its identity).
bool KivKeyDown(KivControl* control, int vk);
// A character typed while the canvas has the focus: type-ahead. True when it was taken.
bool KivTypeCharacter(KivControl* control, char32_t character);
// A type-ahead prefix is being typed: Space extends it instead of toggling a check box.
bool KivTypeAheadActive(const KivControl* control);
// Scrolls the view so that a laid-out row is fully in the rows' area, no further than needed.
void KivScrollRowIntoView(KivControl* control, KivItem* row);

// F2: the drawing opens the editor on this cell (cleared after the pass).
bool KivEditRequestedFor(const KivControl* control, const KivItem* row, const KivColumn* column);

// Draws the dotted frame inside the current row while the canvas has the focus.
void KivDrawFocusFrame(KivControl* control, tk::Painter& painter, float canvasHeight);

// ---------------------------------------------------------------------------------------------
// Dragging several rows

// The drag of this row carries every selected laid-out row.
bool KivDragsSelection(KivControl* control, const KivItem* dragged);
// The row goes with the dragged row: both are selected (its subtree is painted tinted too).
bool KivDraggedAlong(const KivControl* control, const KivItem* row);
// Every dragged row alone would be dropped there: not onto or beside itself, not into its own
// subtree, and accepted by the receiver's filter.
bool KivDraggedRowsWouldDrop(KivControl* control, KivItem* target, intptr_t moveMode);
// Moves the dragged rows before (KivMoveBefore), after (KivMoveAfter) or into (KivMoveInto) the
// target, keeping their order; a dragged row inside another dragged row's subtree goes with
// it. False, with nothing moved, when any row alone would be refused.
bool KivMoveDraggedRows(KivControl* control, KivItem* target, intptr_t moveMode);
