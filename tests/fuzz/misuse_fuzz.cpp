// libFuzzer entry of the misuse fuzzer: every input is a program of operations on live, null
// and stale records (misuse_program.h), run against the control built with assertions on.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "control/kiv.h"
#include "skins/sheets.h"
#include "tests/fuzz/misuse_program.h"
#include "toolkit/app.h"
#include "toolkit/gadgets.h"

namespace {

// Made once: the toolkit runs for the whole process, and the skins and the window with it.
KivSkin* skin = nullptr;
ScrollBarSkin* barSkin = nullptr;
HWND window = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string error;
    if (!tk::Init(tk::BackendKind::Headless, &error)) {
        std::fprintf(stderr, "kiv_misuse_fuzz: the toolkit does not start: %s\n", error.c_str());
        std::abort();
    }
    skin = new KivSkin(KivSkinCreate(ControlSheet().data, ControlSheet().size));
    barSkin = new ScrollBarSkin(
        ScrollBarSkinCreate(LightScrollBarSheet().data, LightScrollBarSheet().size));
    window = tk::WindowID(tk::OpenWindow(tk::Any, 0, 0, 400, 300, "misuse", 0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kivfuzz::RunMisuse(*skin, barSkin, window, data, size);
    return 0;
}
