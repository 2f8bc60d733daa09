// The parts of column reordering and row drag and drop that run inside the drawing: their
// feedback is drawn over the frame, and a release performs the drop there. A drop changes the
// records only (changes.h): the frame is being drawn, and the follow-up pass shows it.
#pragma once

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "toolkit/painter.h"

// Row drop feedback and the drop itself, drawn after the cells and before the header, while
// a row is being dragged. May ask for the follow-up pass through pass.followUpWanted.
void KivDrawRowDrop(KivControl* control, KivPass& pass, tk::Painter& painter);

// Header drag feedback and the header drop, drawn after the header and the column lines, while
// a header is being dragged. May ask for the follow-up pass through pass.followUpWanted.
void KivDrawHeaderDrop(KivControl* control, KivPass& pass, tk::Painter& painter);

// True when row r may take the dragged row d as a child: r's drop filter is empty, or one of the
// non-empty "&"-separated fields of d's drag tags occurs somewhere in r's filter.
bool KivAcceptsDrop(const KivItem* d, const KivItem* r);

// Dragging several rows (multi_drag.cpp).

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
