// The keyboard focus. Every move sends WM_KILLFOCUS (wParam: the new window) to the window
// that loses it, then WM_SETFOCUS (wParam: the old window) to the one that gains it.
// Internal to the toolkit.
#pragma once

#include "toolkit/winapi.h"

namespace tk::detail {

HWND FocusWindow();
// Gives the focus to a live, visible, enabled window (null: to none). Returns the previous
// focus window, or null when the request was refused.
HWND MoveFocus(HWND window);
// Takes the focus away (to none) when it lies in the subtree of `root`.
void DropFocusWithin(HWND root);
// Clears the focus without messages (the focus window is gone).
void ClearFocusSilently();

}  // namespace tk::detail
