#include "toolkit/core/focus.h"

#include "toolkit/a11y/tree/platform.h"
#include "toolkit/accessible.h"
#include "toolkit/core/state.h"

namespace tk::detail {

HWND FocusWindow() {
    ToolkitState* state = Ui();
    return state ? state->focus : nullptr;
}

namespace {

// Marks the cause of a focus move while its messages are sent; moves made meanwhile (by a
// window that handles them) have causes of their own.
class CauseScope {
  public:
    CauseScope(ToolkitState& state, FocusCause cause) : state_(state), previous_(state.focusCause) {
        state_.focusCause = cause;
    }
    ~CauseScope() {
        if (ToolkitState* state = Ui(); state == &state_) state_.focusCause = previous_;
    }
    CauseScope(const CauseScope&) = delete;
    CauseScope& operator=(const CauseScope&) = delete;

  private:
    ToolkitState& state_;
    FocusCause previous_;
};

}  // namespace

HWND MoveFocus(HWND window, FocusCause cause) {
    ToolkitState* state = Ui();
    if (!state) return nullptr;
    if (window && (!FindWindow(window) || !VisibleChain(window) || !EnabledChain(window))) {
        return nullptr;
    }
    HWND old = state->focus;
    if (old == window) return old;
    const Window* oldTop = TopLevelOf(old);
    const HWND fromTop = oldTop ? oldTop->handle : nullptr;
    // The focus changes before WM_KILLFOCUS goes out, so that a window destroying itself
    // while it loses the focus is not told a second time.
    state->focus = window;
    const Window* gaining = FindWindow(window);
    state->backend->setTextInput(gaining &&
                                 (gaining->kind == WindowKind::TextField || gaining->wantsText));
    const CauseScope scope(*state, cause);
    if (FindWindow(old)) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window && state->focus == window && FindWindow(window)) {
        Send(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    if (a11y::Active() && Ui() == state) {
        const Window* newTop = TopLevelOf(state->focus);
        const HWND toTop = newTop ? newTop->handle : nullptr;
        if (toTop != fromTop) a11y::detail::TopLevelFocusMoved(fromTop, toTop);
    }
    return old;
}

FocusCause CurrentFocusCause() {
    ToolkitState* state = Ui();
    return state ? state->focusCause : FocusCause::Request;
}

void DropFocusWithin(HWND root) {
    ToolkitState* state = Ui();
    if (state && state->focus && IsInSubtree(state->focus, root)) MoveFocus(nullptr);
}

void ClearFocusSilently() {
    if (ToolkitState* state = Ui()) state->focus = nullptr;
}

}  // namespace tk::detail
