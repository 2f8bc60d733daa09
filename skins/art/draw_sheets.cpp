// Draws the three sprite sheets into a folder:
//     kiv_draw_sheets <folder>
// writes control_sheet.png, scrollbar_light.png and scrollbar_dark.png there. The output is
// the same, byte for byte, on every run.
#include <cstdio>

#include "skins/art/sheet_files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    return art::WriteSheets(argv[1], art::Scale()) ? 0 : 1;
}
