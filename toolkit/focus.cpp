#include "toolkit/focus.h"

#include "toolkit/state.h"

namespace tk::detail {

HWND FocusWindow() {
    ToolkitState* state = Ui();
    return state ? state->focus : nullptr;
}

HWND MoveFocus(HWND window) {
    ToolkitState* state = Ui();
    if (!state) return nullptr;
    if (window && (!FindWindow(window) || !VisibleChain(window) || !EnabledChain(window))) {
        return nullptr;
    }
    HWND old = state->focus;
    if (old == window) return old;
    // The focus changes before WM_KILLFOCUS goes out, so that a window destroying itself
    // while it loses the focus is not told a second time.
    state->focus = window;
    const Window* gaining = FindWindow(window);
    state->backend->setTextInput(gaining &&
                                 (gaining->kind == WindowKind::TextField || gaining->wantsText));
    if (FindWindow(old)) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window && state->focus == window && FindWindow(window)) {
        Send(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

void DropFocusWithin(HWND root) {
    ToolkitState* state = Ui();
    if (state && state->focus && IsInSubtree(state->focus, root)) MoveFocus(nullptr);
}

void ClearFocusSilently() {
    if (ToolkitState* state = Ui()) state->focus = nullptr;
}

}  // namespace tk::detail
