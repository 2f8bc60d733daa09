/*
 * Implements the Windows-style calls of tk::winapi on the toolkit's window records. Windows are
 * looked up with FindWindow, which gives null for an unknown handle and also off the
 * user-interface thread. Changes of visibility, enabling, size and focus go to the toolkit's own
 * functions, which may run window procedures; these can destroy the window, so a record pointer
 * must not be used after such a call. PostMessageW is the exception to the thread rule and only
 * needs the toolkit to be running.
 */
#include "toolkit/winapi.h"

#include <limits>

#include "toolkit/core/focus.h"
#include "toolkit/core/input_routing.h"
#include "toolkit/core/state.h"

using tk::detail::FindWindow;
using tk::detail::Window;

namespace {

// SetVisible and SetEnabled compare against these bits and do nothing when they already match, so
// WriteStyle must not store them itself.
constexpr LONG_PTR KeptStyleBits = WS_VISIBLE | WS_DISABLED;

// Applies a written style: visibility and enabling go through the toolkit so that focus,
// repaints and WM_ENABLE follow as usual.
void WriteStyle(HWND hwnd, LONG_PTR style) {
    // The caller has checked that the window exists.
    Window* w = FindWindow(hwnd);
    // Writing WS_VISIBLE to a hidden window stores the style still without that bit; SetVisible
    // then sees a change, sets the bit and sends WM_SHOWWINDOW.
    w->style = (style & ~KeptStyleBits) | (w->style & KeptStyleBits);
    tk::detail::SetVisible(hwnd, (style & WS_VISIBLE) != 0);
    // The WM_SHOWWINDOW handler may have destroyed the window; SetEnabled looks it up again and
    // then does nothing.
    tk::detail::SetEnabled(hwnd, (style & WS_DISABLED) == 0);
}

}  // namespace

namespace tk::winapi {

// Returns the value from before the write. An index not handled here changes nothing and gives 0,
// which looks the same as a previous value of 0.
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    Window* w = FindWindow(hwnd);
    if (!w) return 0;
    LONG_PTR previous = 0;
    switch (index) {
        case GWLP_WNDPROC:
            previous = reinterpret_cast<LONG_PTR>(w->proc);
            w->proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GWL_STYLE:
            // Read first, since the messages WriteStyle sends may end the record.
            previous = w->style;
            WriteStyle(hwnd, value);
            break;
        case GWLP_ID:
            previous = w->controlId;
            w->controlId = value;
            break;
        case GWLP_USERDATA:
            previous = w->userData;
            w->userData = value;
            break;
        default:
            break;
    }
    return previous;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    const Window* w = FindWindow(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->proc);
        case GWL_STYLE:
            return w->style;
        case GWLP_ID:
            return w->controlId;
        case GWLP_USERDATA:
            return w->userData;
        default:
            return 0;
    }
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return tk::detail::Send(hwnd, msg, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    tk::detail::ToolkitState* state = tk::detail::AnyThread();
    if (!state || !state->posted.post({hwnd, msg, wParam, lParam})) return FALSE;
    // After the message is queued, so that the loop finds it when it wakes.
    state->backend->wake();
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    const Window* w = FindWindow(hwnd);
    if (!w) return FALSE;
    if (!(flags & SWP_NOZORDER)) tk::detail::Restack(hwnd, insertAfter);
    w = FindWindow(hwnd);
    if (!w) return TRUE;
    const bool move = !(flags & SWP_NOMOVE);
    const bool size = !(flags & SWP_NOSIZE);
    // A part that is not to change is passed with its present value, in which MoveWindowTo sees no
    // difference: SWP_NOMOVE with cx 200 and cy 100 keeps x and y and only resizes.
    tk::detail::MoveWindowTo(hwnd, move ? x : w->x, move ? y : w->y, size ? cx : w->width,
                             size ? cy : w->height);
    return TRUE;
}

BOOL SetPropW(HWND hwnd, const char* name, HANDLE value) {
    Window* w = FindWindow(hwnd);
    if (!w || !name) return FALSE;
    w->properties[name] = value;
    return TRUE;
}

HANDLE GetPropW(HWND hwnd, const char* name) {
    const Window* w = FindWindow(hwnd);
    // A missing property and a stored 0 give the same result.
    if (!w || !name) return 0;
    auto it = w->properties.find(name);
    return it == w->properties.end() ? 0 : it->second;
}

HANDLE RemovePropW(HWND hwnd, const char* name) {
    Window* w = FindWindow(hwnd);
    if (!w || !name) return 0;
    auto it = w->properties.find(name);
    if (it == w->properties.end()) return 0;
    // Read before the erase, which ends the entry.
    const HANDLE value = it->second;
    w->properties.erase(it);
    return value;
}

intptr_t GetDlgCtrlID(HWND hwnd) {
    const Window* w = FindWindow(hwnd);
    return w ? w->controlId : 0;
}

BOOL GetCursorPos(POINT* point) {
    if (!point || !tk::detail::Ui()) return FALSE;
    *point = tk::detail::CurrentPointer();
    return TRUE;
}

// With the client area's origin at (100, 50), the screen point (130, 70) becomes (30, 20);
// ClientToScreen goes the other way.
BOOL ScreenToClient(HWND hwnd, POINT* point) {
    if (!point || !FindWindow(hwnd)) return FALSE;
    const POINT origin = tk::detail::ClientOriginOnScreen(hwnd);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    if (!point || !FindWindow(hwnd)) return FALSE;
    const POINT origin = tk::detail::ClientOriginOnScreen(hwnd);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

SHORT GetAsyncKeyState(int vk) {
    // The smallest SHORT has only its high bit set, the bit that callers test for a key held down.
    // The low bit stays 0 in both key calls.
    return tk::detail::CurrentKeyDown(vk) ? std::numeric_limits<SHORT>::min() : SHORT{0};
}

SHORT GetKeyState(int vk) {
    return tk::detail::TakenKeyDown(vk) ? std::numeric_limits<SHORT>::min() : SHORT{0};
}

int GetSystemMetrics(int index) {
    tk::detail::ToolkitState* state = tk::detail::Ui();
    switch (index) {
        case SM_CXSCREEN:
            return state ? state->backend->screenWidth() : 0;
        case SM_CYSCREEN:
            return state ? state->backend->screenHeight() : 0;
        case SM_CXEDGE:
        case SM_CYEDGE:
            // The same 2 pixels that BorderWidth gives raised and sunken borders; no running
            // toolkit is needed for it.
            return 2;
        default:
            return 0;
    }
}

// Fixed colours that do not follow the desktop's theme.
DWORD GetSysColor(int index) {
    switch (index) {
        case COLOR_WINDOW:
            return tk::Rgb(255, 255, 255);
        case COLOR_BTNFACE:
            return tk::Rgb(240, 240, 240);
        case COLOR_BTNTEXT:
            return tk::Rgb(0, 0, 0);
        case COLOR_BTNSHADOW:
            return tk::Rgb(160, 160, 160);
        case COLOR_HIGHLIGHT:
            return tk::Rgb(0, 120, 215);
        case COLOR_HIGHLIGHTTEXT:
            return tk::Rgb(255, 255, 255);
        default:
            return 0;
    }
}

// Looks at the parents as well: a window inside a disabled one is not enabled, even if its own
// WS_DISABLED bit is clear.
BOOL IsWindowEnabled(HWND hwnd) {
    return tk::detail::EnabledChain(hwnd) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    return tk::detail::VisibleChain(hwnd) ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd) {
    return FindWindow(hwnd) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    const Window* w = FindWindow(hwnd);
    if (!w) return FALSE;
    // Read before SetEnabled, whose WM_ENABLE handler may destroy the window. The result tells the
    // earlier state, not success.
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    tk::detail::SetEnabled(hwnd, enable != FALSE);
    return wasDisabled ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
    const Window* top = tk::detail::TopLevelOf(hwnd);
    if (!top) return FALSE;
    // Ui() cannot be null here, since TopLevelOf finds no window without it.
    tk::detail::Ui()->backend->present(top->handle);
    return TRUE;
}

HWND GetParent(HWND hwnd) {
    const Window* w = FindWindow(hwnd);
    return w ? w->parent : nullptr;
}

HWND GetFocus() {
    return tk::detail::FocusWindow();
}

HWND SetFocus(HWND hwnd) {
    // Null goes on to MoveFocus; only a handle that is given has to exist.
    if (hwnd && !FindWindow(hwnd)) return nullptr;
    return tk::detail::MoveFocus(hwnd);
}

}  // namespace tk::winapi
