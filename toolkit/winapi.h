// The Windows user-interface names that the widgets call directly, declared here for our own
// window system (window.cpp, winapi.cpp). Semantics follow what the widgets rely on; values
// follow the classic light theme. Strings are UTF-8.
//
// Window procedures: every window has one (WNDPROC). The toolkit's own default procedure of a
// kind does that kind's work (a canvas queues gadget events, a text field edits its text, a
// top-level window queues EventSizeWindow on WM_SIZE and EventCloseWindow on WM_CLOSE) and
// returns 0 for everything else. Subclassing installs a procedure with SetWindowLongPtrW
// (GWLP_WNDPROC), which returns the previous one; pass messages on with CallWindowProcW. The
// toolkit's own bookkeeping (destruction, focus, capture, painting) never depends on a
// procedure passing a message on.
//
// Messages the toolkit sends, and when:
// - WM_SIZE (wParam 0, lParam MAKELPARAM(client width, client height)) synchronously after
//   every size change (not at creation);
// - WM_ERASEBKGND (wParam 0) from the event loop to windows that need painting (events.h);
// - WM_ENABLE (wParam: 1 enabled, 0 disabled) when a window's own enabled state changes;
// - WM_SHOWWINDOW (wParam: 1 shown, 0 hidden) when its own visible state changes;
// - WM_KILLFOCUS (wParam: the window gaining the focus, or 0) and then WM_SETFOCUS (wParam: the
//   window that lost it, or 0) on every focus move, also when the focus window is destroyed,
//   hidden or disabled (then the focus goes to none) and around a message box;
// - WM_EXITSIZEMOVE to a top-level window and every window below it when the user ends an
//   interactive resize;
// - WM_CLOSE to a top-level window when its close button is pressed;
// - mouse, key and WM_CHAR messages from input routing (events.h);
// - WM_DESTROY and WM_NCDESTROY on destruction: a freed window gets WM_DESTROY, then each of
//   its children is destroyed the same way (WM_DESTROY, its subtree, WM_NCDESTROY), then the
//   window gets WM_NCDESTROY; after that its remaining properties and its record are gone. A
//   procedure may free other windows (even the one being destroyed or its parent) while it
//   handles these: nothing is destroyed twice.
#pragma once

#include <cstdint>

// The window handle and the parts of a message: declared as <windows.h> declares them, so that
// a Windows program may include both headers in either order and pass its HWND to Kiv.
struct HWND__;
// A window handle. It is an opaque number, never dereferenced: a handle of a destroyed window
// is simply unknown to every function below (they then do nothing and return 0).
using HWND = HWND__*;
using UINT = unsigned int;
using WPARAM = uintptr_t;
#if defined(_WIN32) && !defined(_WIN64)
using LONG_PTR = long;  // 32-bit Windows' own type: the same size as intptr_t, another name
#else
using LONG_PTR = intptr_t;
#endif
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

// Everything else stands in the namespace tk::winapi: there it cannot clash with what
// <windows.h> declares under the same names for the system's own windows. On Linux, and in
// Kiv's own build, a using-directive makes the names global as well; a Windows program that
// includes <windows.h> qualifies them (tk::winapi::SetWindowLongPtrW), one that does not may
// define KIV_WINAPI_GLOBAL_NAMES (see the end). Kiv's public headers therefore name nothing of
// the namespace unqualified. The macros of <windows.h> with the same names, and by design the
// same values, step aside while the namespace is declared.
#include "toolkit/winapi_windows_macros.h"

namespace tk::winapi {

using BOOL = int;
using DWORD = uint32_t;
using WORD = uint16_t;
using SHORT = int16_t;
using HANDLE = intptr_t;  // the value type of window properties

// GLib (<glib.h>) and others define them as macros of the same values.
#ifndef TRUE
constexpr BOOL TRUE = 1;
#endif
#ifndef FALSE
constexpr BOOL FALSE = 0;
#endif

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct POINT {
    int32_t x;
    int32_t y;
};

// ---- window long indices ----
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWLP_USERDATA = -21;

// ---- styles ----
constexpr LONG_PTR WS_TABSTOP = 0x00010000;
constexpr LONG_PTR WS_MAXIMIZEBOX = 0x00010000;
constexpr LONG_PTR WS_THICKFRAME = 0x00040000;
constexpr LONG_PTR WS_SYSMENU = 0x00080000;
constexpr LONG_PTR WS_CAPTION = 0x00C00000;
constexpr LONG_PTR WS_CLIPCHILDREN = 0x02000000;
constexpr LONG_PTR WS_CLIPSIBLINGS = 0x04000000;
constexpr LONG_PTR WS_DISABLED = 0x08000000;
constexpr LONG_PTR WS_VISIBLE = 0x10000000;
constexpr LONG_PTR WS_CHILD = 0x40000000;

// ---- SetWindowPos ----
inline HWND const HWND_TOP = reinterpret_cast<HWND>(0);
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(1);
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;

// ---- messages ----
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_DISPLAYCHANGE = 0x007E;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;  // wParam: a Unicode code point
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_EXITSIZEMOVE = 0x0232;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_USER = 0x0400;

// ---- mouse key state in wParam of mouse messages ----
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;

constexpr int WHEEL_DELTA = 120;

// ---- virtual keys ----
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
// The keypad's digits with Num Lock on (off, they are the movement keys above), and its
// operators.
constexpr int VK_NUMPAD0 = 0x60;  // to VK_NUMPAD0 + 9
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F5 = 0x74;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_F9 = 0x78;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;
constexpr int VK_F12 = 0x7B;
// Letters and digits use their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).

// ---- system metrics and colours ----
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXEDGE = 45;  // 2
constexpr int SM_CYEDGE = 46;  // 2
// GetSysColor gives them as Windows does: red in the low byte, alpha byte 0.
constexpr int COLOR_HIGHLIGHT = 13;      // RGB(0, 120, 215)
constexpr int COLOR_HIGHLIGHTTEXT = 14;  // white
constexpr int COLOR_WINDOW = 5;          // white
constexpr int COLOR_BTNFACE = 15;        // RGB(240, 240, 240)
constexpr int COLOR_BTNSHADOW = 16;      // RGB(160, 160, 160)
constexpr int COLOR_BTNTEXT = 18;        // black

// ---- word helpers ----
constexpr WORD LOWORD(uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr short GET_WHEEL_DELTA_WPARAM(WPARAM w) {
    return static_cast<short>(HIWORD(w));
}
constexpr int GET_X_LPARAM(LPARAM l) {
    return static_cast<short>(LOWORD(static_cast<uintptr_t>(l)));
}
constexpr int GET_Y_LPARAM(LPARAM l) {
    return static_cast<short>(HIWORD(static_cast<uintptr_t>(l)));
}
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return static_cast<LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(hi)) << 16) |
                               static_cast<uint16_t>(lo));
}
constexpr WPARAM MAKEWPARAM(int lo, int hi) {
    return static_cast<WPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(hi)) << 16) |
                               static_cast<uint16_t>(lo));
}

// ---- functions ----
// All of them run on the user-interface thread, except PostMessageW, which any thread may call.
// A handle that is not a live window makes them do nothing and return 0 (FALSE, null).

// GWLP_WNDPROC: installs a procedure and returns the previous one. GWL_STYLE: the style bits
// (WS_VISIBLE, WS_DISABLED, WS_CLIPSIBLINGS, WS_TABSTOP are kept in step with the toolkit's own
// state). GWLP_ID: the control identifier. GWLP_USERDATA: a value of the caller's.
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
// Calls proc with the message; a null proc gives 0.
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Calls the window's current procedure at once.
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Queues the message for the window and wakes a waiting event loop. Thread-safe. FALSE for a
// window that is not alive; messages queued for a window that is destroyed are dropped.
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Moves, sizes and reorders a child among its siblings: HWND_TOP, HWND_BOTTOM, or a sibling
// handle (the window goes just below it); SWP_NOZORDER keeps the order. With
// SWP_NOMOVE | SWP_NOSIZE only the order changes. A size change sends WM_SIZE.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// Named window properties (name -> value). GetPropW gives 0 for a missing name; RemovePropW
// returns the value it removed.
BOOL SetPropW(HWND hwnd, const char* name, HANDLE value);
HANDLE GetPropW(HWND hwnd, const char* name);
HANDLE RemovePropW(HWND hwnd, const char* name);
// The control identifier: for a child control, its toolkit number.
intptr_t GetDlgCtrlID(HWND hwnd);
// The pointer position in screen coordinates that belongs to the message being handled (the
// latest known position outside input messages).
BOOL GetCursorPos(POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
BOOL ClientToScreen(HWND hwnd, POINT* point);
// High bit set while the key or button is down, as of the input message being handled (the
// latest known state outside input messages). VK_LBUTTON and VK_RBUTTON are the buttons.
SHORT GetAsyncKeyState(int vk);
// High bit set while the key or button is down as of the last input message taken from the
// queue: unlike GetAsyncKeyState outside input messages, a release still on its way leaves its
// button down.
SHORT GetKeyState(int vk);
int GetSystemMetrics(int index);
DWORD GetSysColor(int index);
// True when the window and all its ancestors are enabled / visible.
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// Sends WM_ENABLE when the state changes. Returns TRUE when the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
// Asks for the window's top-level window to be presented on screen soon. The compositor draws
// from the window tree, so no message is needed.
BOOL UpdateWindow(HWND hwnd);
HWND GetParent(HWND hwnd);  // null for a top-level window
HWND GetFocus();
// Moves the focus to a live, visible, enabled window (null: to none); returns the previous
// focus window, or null when refused.
HWND SetFocus(HWND hwnd);

#if defined(_WIN32) && !defined(_WIN64)
// 32-bit <windows.h> turns SetWindowLongPtrW and GetWindowLongPtrW into SetWindowLongW and
// GetWindowLongW by macros; under those names a call still reaches the toolkit's function.
inline LONG_PTR SetWindowLongW(HWND hwnd, int index, LONG_PTR value) {
    return SetWindowLongPtrW(hwnd, index, value);
}
inline LONG_PTR GetWindowLongW(HWND hwnd, int index) {
    return GetWindowLongPtrW(hwnd, index);
}
#endif

}  // namespace tk::winapi

#include "toolkit/winapi_windows_macros.h"

// KIV_WINAPI_GLOBAL_NAMES=1 makes the names global, =0 keeps them in the namespace only; left
// undefined, they are global except on Windows.
#if defined(KIV_WINAPI_GLOBAL_NAMES)
#if KIV_WINAPI_GLOBAL_NAMES
using namespace tk::winapi;
#endif
#elif !defined(_WIN32)
using namespace tk::winapi;
#endif
