// The smallest Kiv program: one window, one control, three columns, a few rows.
#include <cstdio>
#include <string>
#include <string_view>

#include "control/kiv.h"
#include "skins/sheets.h"
#include "toolkit/app.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"

int main(int argc, char** argv) {
    // --headless runs on the virtual screen: it builds everything, reports and ends.
    const bool headless = argc > 1 && std::string_view(argv[1]) == "--headless";
    std::string error;
    if (!tk::Init(headless ? tk::BackendKind::Headless : tk::BackendKind::Sdl, &error)) {
        std::fprintf(stderr, "hello: %s\n", error.c_str());
        return 1;
    }
    const tk::WindowNumber window = tk::OpenWindow(tk::Any, 0, 0, 420, 260, "Hello, Kiv",
                                                   tk::WindowCentred | WS_CAPTION | WS_SYSMENU);

    // The control copies its skin; the scroll-bar skin must outlive it.
    const KivSkin skin = KivSkinCreate(ControlSheet().data, ControlSheet().size);
    ScrollBarSkin bars =
        ScrollBarSkinCreate(LightScrollBarSheet().data, LightScrollBarSheet().size);
    const intptr_t list = KivCreate(-1, 10, 10, 400, 240, 300, skin, &bars,
                                    KivFlagRowSelect | KivFlagColumnLines, nullptr, nullptr, 0);
    if (list == 0) {  // no window to put it in: every operation on 0 would do nothing
        std::fprintf(stderr, "hello: the control cannot be made\n");
        return 1;
    }
    KivAddColumn(list, "Name", 50, KivColumnTree, 20);
    KivAddColumn(list, "Age", 20, KivColumnCentred, 20);
    KivAddColumn(list, "City", 30, 0, 20);
    KivItem* ada = KivAddItem(list, -1, "Ada\t36\tLondon", nullptr, 0);
    KivAddItem(list, -1, "Byron\t8\tLondon", ada, 0);
    KivAddItem(list, -1, "Charles\t23\tTeignmouth", nullptr, 0);
    KivExpandItem(ada, 1);

    if (headless) {
        std::printf("%d rows\n", static_cast<int>(KivCountItems(list)));
    } else {
        while (tk::WaitWindowEvent() != tk::EventCloseWindow) {
        }
    }
    // Closing the window frees the control; Shutdown frees the skins' images.
    tk::CloseWindow(window);
    tk::Shutdown();
    return 0;
}
