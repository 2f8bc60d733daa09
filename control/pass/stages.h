// The stages of the processing pass, each called at its place in KivUpdate (update.cpp) and in
// the layout, in both modes.
#pragma once

#include "control/kiv.h"
#include "control/model/kiv_internal.h"

// Column pass: lays the visible columns out side by side from canvasX.
void KivLayoutColumns(KivControl* control, KivPass& pass);
// Places one row's cells in the visible columns and runs the pointer handling for those in the
// visible band.
void KivPlaceRowCells(KivControl* control, KivPass& pass, KivItem* row, KivItem* parent);
// Row layout from the root, then the content-height report to the scroll area.
void KivLayoutAndReport(KivControl* control, KivPass& pass);

// The stages of the pass that react to the pointer, the wheel and the keys, and that draw.
// Each is called at its place in KivUpdate and in the layout.

// Reads the pointer, translates the message into eventKind, tracks the left button and the
// press, scrolls for the wheel and for a row drag near the edges; raises pass.redrawMode where
// the input asks for a redraw.
void KivTrackInput(KivControl* control, KivPass& pass);
// Column resize grip, header grip and width tracking for one visible column, right after its
// header rectangle has been computed. cursorTaken is shared by the columns of one pass.
void KivColumnPointer(KivControl* control, KivPass& pass, KivColumn* column, bool isLastColumn,
                      bool& cursorTaken);
// The pointer handling of one cell in the visible band: expander, drag start, selection, item
// callback. Callbacks made from here go through KivCallFromWalk; when one changed what the walk
// holds, pass.walkStopped (and perhaps pass.controlGone) tells the walk to stop.
void KivCellPointer(KivControl* control, KivPass& pass, KivCell* cell, KivItem* row,
                    KivItem* parent, KivColumn* column);
// Under KivFlagMultiSelect, once the held pointer has left the press's line: the drag of the
// row the press began on (and of every selected row with it when that row is selected), not of
// whichever row the pointer lies on by then.
void KivStartPressedRowDrag(KivControl* control);
// Header clicks, for a control with a header callback: Begin forgets the pressed cell on a new
// press, before the column stage; Track follows the press and release on one visible column
// (onGrip: a resize grip claimed the pointer); Report calls the callback after the pass.
void KivHeaderClickBegin(KivControl* control, const KivPass& pass);
void KivTrackHeaderClick(KivControl* control, KivPass& pass, KivColumn* column, bool onGrip);
void KivReportHeaderClick(KivControl* control, const KivPass& pass);
// Under KivFlagCheckBoxState: tells the item callback of a tick a click changed in the pass
// (KivEventCheck), once the pass is over and if the row is still there.
void KivReportCheckClick(KivControl* control, const KivPass& pass);

// The large-tree mode's row stage (large_tree_band.cpp): lays out the rows on the canvas from
// y, with the cells' pointer handling, and leaves y at the bottom of the last laid-out row.
// False when offsets do not grow with the rows (a negative height): the caller lays out every
// row as the default mode does.
bool KivLayoutBand(KivControl* control, KivPass& pass, float& y);
// Gives the child cursors the positions a complete layout walk leaves them in.
void KivSettleChildCursors(KivControl* control);

// The selection under the pointer (selection_click.cpp). A recorded press on a row's cell:
// selects as the flags and the modifiers say. True when the selection changed by this press
// and KivEventSelect is due.
bool KivPressSelects(KivControl* control, const KivPass& pass, KivItem* row);
// A left release: a press on a selected row that started no drag now selects it alone.
// False when the item callback freed the control.
bool KivReleaseSelects(KivControl* control);
