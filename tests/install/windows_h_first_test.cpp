// A Windows program that includes <windows.h> before Kiv's headers: the system's declarations
// and the toolkit's stand side by side, the program's HWND is the control's window handle, and
// the macros of <windows.h> carry the values the toolkit's functions expect.
// As an outside program sees the headers: Kiv's own build makes the toolkit's names global.
#undef KIV_WINAPI_GLOBAL_NAMES

#include <windows.h>

#include <gtest/gtest.h>

#include "control/kiv.h"
#include "skins/sheets.h"
#include "toolkit/app.h"
#include "toolkit/gadgets.h"
#include "toolkit/winapi.h"

namespace {

class WindowsHFirst : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(tk::Init(tk::BackendKind::Headless)); }
    void TearDown() override { tk::Shutdown(); }
};

TEST_F(WindowsHFirst, TheControlLivesInTheProgramsWindowAndTakesItsMessages) {
    const tk::WindowNumber window = tk::OpenWindow(tk::Any, 0, 0, 320, 200, "Kiv", WS_CAPTION);
    const HWND parent = tk::WindowID(window);  // <windows.h>'s HWND
    ASSERT_NE(parent, nullptr);
    const KivSkin skin = KivSkinCreate(ControlSheet().data, ControlSheet().size);
    ScrollBarSkin bars =
        ScrollBarSkinCreate(LightScrollBarSheet().data, LightScrollBarSheet().size);
    const intptr_t list =
        KivCreate(-1, 0, 0, 320, 200, 200, skin, &bars, 0, nullptr, nullptr, parent);
    ASSERT_NE(list, 0);
    KivAddColumn(list, "Name", 100, 0, 20);
    KivAddItem(list, -1, "Ada", nullptr, 0);

    const HWND canvas = tk::GadgetID(KivFromHandle(list)->canvas);
    HWND up = canvas;
    while (up && up != parent)
        up = tk::winapi::GetParent(up);
    EXPECT_EQ(up, parent);
    EXPECT_NE(tk::winapi::GetWindowLongPtrW(canvas, GWL_STYLE) & WS_VISIBLE, 0);
    tk::winapi::SendMessageW(canvas, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(KivGetEventKey(list).code, VK_DELETE);

    // The system's own functions link beside the toolkit's.
    wchar_t version[64] = {};
    EXPECT_GT(::MultiByteToWideChar(CP_UTF8, 0, KivVersion(), -1, version, 64), 1);
    tk::CloseWindow(window);
}

}  // namespace
