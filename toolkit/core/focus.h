// The keyboard focus. Every move sends WM_KILLFOCUS (wParam: the new window) to the window
// that loses it, then WM_SETFOCUS (wParam: the old window) to the one that gains it.
// Internal to the toolkit.
#pragma once

#include "toolkit/winapi.h"

namespace tk::detail {

// Why the focus moves, as the window that gains it sees it while it handles WM_SETFOCUS: a text
// field selects its whole text when it is given the focus, leaves the caret to the press that
// focuses it, and keeps its selection when the focus comes back to it after a modal box.
enum class FocusCause { Request, Press, Return };

HWND FocusWindow();
// Gives the focus to a live, visible, enabled window (null: to none). Returns the previous
// focus window, or null when the request was refused.
HWND MoveFocus(HWND window, FocusCause cause = FocusCause::Request);
// The cause of the move whose messages are being sent; Request outside any.
FocusCause CurrentFocusCause();
// Takes the focus away (to none) when it lies in the subtree of `root`.
void DropFocusWithin(HWND root);
// Clears the focus without messages (the focus window is gone).
void ClearFocusSilently();

}  // namespace tk::detail
