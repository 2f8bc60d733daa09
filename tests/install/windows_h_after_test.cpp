// A Windows program that includes Kiv's headers before <windows.h>: the system's header still
// compiles after the toolkit's declarations, and every constant the toolkit shares a name with
// has the system's value, so a program may pass either to the toolkit's functions.
// As an outside program sees the headers: Kiv's own build makes the toolkit's names global.
#undef KIV_WINAPI_GLOBAL_NAMES

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "control/kiv.h"
#include "toolkit/winapi.h"

// The toolkit's constants that <windows.h> defines as macros.
// clang-format off
#define KIV_SHARED_CONSTANTS(X) \
    X(GWLP_WNDPROC) X(GWLP_ID) X(GWL_STYLE) X(GWLP_USERDATA) X(WS_TABSTOP) X(WS_MAXIMIZEBOX) \
    X(WS_THICKFRAME) X(WS_SYSMENU) X(WS_CAPTION) X(WS_CLIPCHILDREN) X(WS_CLIPSIBLINGS) \
    X(WS_DISABLED) X(WS_VISIBLE) X(WS_CHILD) X(SWP_NOSIZE) X(SWP_NOMOVE) X(SWP_NOZORDER) \
    X(SWP_NOACTIVATE) X(WM_NULL) X(WM_CREATE) X(WM_DESTROY) X(WM_SIZE) X(WM_ACTIVATE) \
    X(WM_SETFOCUS) X(WM_KILLFOCUS) X(WM_ENABLE) X(WM_PAINT) X(WM_CLOSE) X(WM_ERASEBKGND) \
    X(WM_SHOWWINDOW) X(WM_MOUSEACTIVATE) X(WM_DISPLAYCHANGE) X(WM_NCDESTROY) X(WM_KEYDOWN) \
    X(WM_KEYUP) X(WM_CHAR) X(WM_MOUSEMOVE) X(WM_LBUTTONDOWN) X(WM_LBUTTONUP) X(WM_LBUTTONDBLCLK) \
    X(WM_RBUTTONDOWN) X(WM_RBUTTONUP) X(WM_RBUTTONDBLCLK) X(WM_MOUSEWHEEL) X(WM_EXITSIZEMOVE) \
    X(WM_MOUSELEAVE) X(WM_USER) X(MK_LBUTTON) X(MK_RBUTTON) X(MK_SHIFT) X(MK_CONTROL) \
    X(WHEEL_DELTA) X(VK_LBUTTON) X(VK_RBUTTON) X(VK_BACK) X(VK_TAB) X(VK_RETURN) X(VK_SHIFT) \
    X(VK_CONTROL) X(VK_MENU) X(VK_ESCAPE) X(VK_SPACE) X(VK_PRIOR) X(VK_NEXT) X(VK_END) X(VK_HOME) \
    X(VK_LEFT) X(VK_UP) X(VK_RIGHT) X(VK_DOWN) X(VK_INSERT) X(VK_DELETE) X(VK_NUMPAD0) \
    X(VK_MULTIPLY) X(VK_ADD) X(VK_SUBTRACT) X(VK_DECIMAL) X(VK_DIVIDE) X(VK_F1) X(VK_F2) X(VK_F3) \
    X(VK_F4) X(VK_F5) X(VK_F6) X(VK_F7) X(VK_F8) X(VK_F9) X(VK_F10) X(VK_F11) X(VK_F12) \
    X(SM_CXSCREEN) X(SM_CYSCREEN) X(SM_CXEDGE) X(SM_CYEDGE) X(COLOR_HIGHLIGHT) \
    X(COLOR_HIGHLIGHTTEXT) X(COLOR_WINDOW) X(COLOR_BTNFACE) X(COLOR_BTNSHADOW) X(COLOR_BTNTEXT)
// clang-format on

namespace {

struct Constant {
    const char* name;
    int64_t value;
};

// Read before <windows.h> makes the names macros.
#define KIV_TOOLKIT_VALUE(name) {#name, static_cast<int64_t>(tk::winapi::name)},
constexpr Constant kToolkit[] = {KIV_SHARED_CONSTANTS(KIV_TOOLKIT_VALUE)};
#undef KIV_TOOLKIT_VALUE

constexpr LPARAM kLParam = static_cast<LPARAM>(0xFF9C0028u);  // x 40, y -100
constexpr int64_t kToolkitX = tk::winapi::GET_X_LPARAM(kLParam);
constexpr int64_t kToolkitY = tk::winapi::GET_Y_LPARAM(kLParam);
constexpr int64_t kToolkitWheel = tk::winapi::GET_WHEEL_DELTA_WPARAM(0xFF880000u);
constexpr int64_t kToolkitMake = tk::winapi::MAKELPARAM(-3, 7);
const HWND kToolkitTop = tk::winapi::HWND_TOP;
const HWND kToolkitBottom = tk::winapi::HWND_BOTTOM;

}  // namespace

#include <windows.h>
#include <windowsx.h>

namespace {

#define KIV_WINDOWS_VALUE(name) static_cast<int64_t>(name),
constexpr int64_t kWindows[] = {KIV_SHARED_CONSTANTS(KIV_WINDOWS_VALUE)};
#undef KIV_WINDOWS_VALUE

TEST(WindowsHAfter, EverySharedConstantHasTheSystemsValue) {
    static_assert(std::size(kToolkit) == std::size(kWindows));
    for (size_t i = 0; i < std::size(kToolkit); ++i) {
        EXPECT_EQ(kToolkit[i].value, kWindows[i]) << kToolkit[i].name;
    }
}

TEST(WindowsHAfter, TheWordHelpersTakeApartAsTheSystemsDo) {
    EXPECT_EQ(kToolkitX, GET_X_LPARAM(kLParam));
    EXPECT_EQ(kToolkitY, GET_Y_LPARAM(kLParam));
    EXPECT_EQ(kToolkitWheel, GET_WHEEL_DELTA_WPARAM(0xFF880000u));
    EXPECT_EQ(kToolkitMake, MAKELPARAM(-3, 7));
}

TEST(WindowsHAfter, TheOrderHandlesAreTheSystems) {
    EXPECT_EQ(kToolkitTop, HWND_TOP);
    EXPECT_EQ(kToolkitBottom, HWND_BOTTOM);
}

}  // namespace
