// Draws the three sprite sheets at every scale besides 1 into a folder:
//     kiv_draw_scaled_sheets <folder>
// writes control_sheet_125.png, scrollbar_light_125.png, scrollbar_dark_125.png and so on for
// each scale of art::kSheetScales. The output is the same, byte for byte, on every run.
#include <cstdio>

#include "skins/art/sheet_files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    for (double factor : art::kSheetScales)
        if (!art::WriteSheets(argv[1], art::Scale(factor))) return 1;
    return 0;
}
