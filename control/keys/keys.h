// The keyboard and typed text on the canvas, as the canvas procedure hands them over.
#pragma once

#include "control/kiv.h"

// The canvas procedure's first look at a message: the keys, typed text and focus changes under
// KivFlagKeyboard, and the left release. True when the message's pass has been run here; the
// control may be gone afterwards either way.
bool KivCanvasSelectionMessage(KivControl* control, HWND window, UINT message, WPARAM wParam);

// A key pressed while the canvas has the focus. True when the key acted (the caller then runs
// a redraw pass instead of the plain one); the control may be gone then (check its identity).
bool KivKeyDown(KivControl* control, int vk);
// Expands or collapses a row as its expander does (the item callback hears of it); false when
// the row has no children or is locked.
bool KivToggleExpander(KivControl* control, KivItem* row);
// A character typed while the canvas has the focus: type-ahead. True when it was taken.
bool KivTypeCharacter(KivControl* control, char32_t character);
// A type-ahead prefix is being typed: Space extends it instead of toggling a check box.
bool KivTypeAheadActive(const KivControl* control);
// Opens the editor on one cell as F2 opens it on the current row's first editable cell (the
// focus goes to the field); false when the control, the column or the cell allows no editing,
// or the row is not laid out.
bool KivOpenEditorOn(KivControl* control, KivItem* row, intptr_t columnIndex);
// Scrolls the view so that a laid-out row is fully in the rows' area, no further than needed.
void KivScrollRowIntoView(KivControl* control, KivItem* row);
// Ctrl+A: every laid-out row selected, reported under KivFlagKeyboard. True when it acted.
bool KivSelectAllByKey(KivControl* control);

// While the left button holds a row drag, a header drag or a column resize, or is still held
// after Escape ended one: no key acts until the release.
bool KivGestureHoldsKeys(KivControl* control);
// A key message (WM_KEYDOWN, WM_KEYUP, WM_CHAR) such a gesture takes: Escape calls the gesture
// off and redraws; every other key is swallowed. True when the message was taken.
bool KivGestureKeyMessage(KivControl* control, UINT message, WPARAM wParam);
