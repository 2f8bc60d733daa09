// The selection model, shared by the control's own files: which rows are selected, the anchor
// and the current row, and the changes the pointer and the keys make to them. Nothing here runs
// a pass. Everything acts only under KivFlagKeyboard or KivFlagMultiSelect unless it says
// otherwise.
#pragma once

#include <cstdint>

#include "control/kiv.h"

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
// The keys and Shift ranges select locked rows too, so there a selected locked row shows its
// highlight under the veil; a click never selects one.
bool KivSelectsLockedRows(const KivControl* control);

// The selection becomes this row alone; it is anchor and current row.
void KivSelectSole(KivControl* control, KivItem* row);
// The selection becomes the laid-out rows from the anchor (the current row when there is no
// anchor, then the row itself) to the row, which becomes the current row.
void KivSelectRangeTo(KivControl* control, KivItem* row);
// Ctrl+click: one row's selection flips; it becomes the current row and, when selected, the
// anchor (a deselected row leaves no anchor).
void KivToggleSelected(KivControl* control, KivItem* row);
void KivSelectAllLaidOut(KivControl* control);
// The anchor becomes this row (null: none), without changing any row's flag.
void KivSetSelectionAnchor(KivControl* control, KivItem* row);
// Every row's selected flag goes; the anchor stays.
void KivClearSelectedFlags(KivControl* control);
// A row that is released leaves every reference the selection holds.
void KivForgetSelectedRow(KivControl* control, const KivItem* row);

// The index of the first visible column in display order, -1 when none is visible.
intptr_t KivFirstVisibleColumnIndex(KivControl* control);
// Reports a user's selection to the item callback (KivEventSelect), outside any walk. False
// when the callback freed the control.
bool KivReportSelection(KivControl* control, KivItem* row);
