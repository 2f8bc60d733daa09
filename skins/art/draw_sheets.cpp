// Draws the three sprite sheets into a folder:
//     kiv_draw_sheets <folder>
// writes control_sheet.png, scrollbar_light.png and scrollbar_dark.png there. The output is
// the same, byte for byte, on every run.
#include <cstdio>
#include <string>

#include "skins/art/control_sheet.h"
#include "skins/art/png_file.h"
#include "skins/art/scrollbar_sheet.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const bool written = art::WritePng(art::DrawControlSheet(), folder + "/control_sheet.png") &&
                         art::WritePng(art::DrawScrollBarSheet(art::LightScrollBarPalette()),
                                       folder + "/scrollbar_light.png") &&
                         art::WritePng(art::DrawScrollBarSheet(art::DarkScrollBarPalette()),
                                       folder + "/scrollbar_dark.png");
    return written ? 0 : 1;
}
