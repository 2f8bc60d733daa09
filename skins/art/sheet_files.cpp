/*
 * Draws the three sheets at one scale and writes each as a PNG whose name carries that scale.
 */
#include "skins/art/sheet_files.h"

#include <cmath>

#include "skins/art/control_sheet.h"
#include "skins/art/png_file.h"
#include "skins/art/scrollbar_sheet.h"

namespace art {

std::string SheetFileName(const std::string& stem, Scale scale) {
    if (scale.factor() == 1) return stem + ".png";
    // Rounded to a whole percent, so 1.25 gives "_125".
    return stem + "_" + std::to_string(std::lround(scale.factor() * 100)) + ".png";
}

bool WriteSheets(const std::string& folder, Scale scale) {
    const auto path = [&](const char* stem) { return folder + "/" + SheetFileName(stem, scale); };
    // The first failed write ends the chain: later sheets are not even drawn, and files already
    // written stay.
    return WritePng(DrawControlSheet(scale), path("control_sheet")) &&
           WritePng(DrawScrollBarSheet(LightScrollBarPalette(), scale), path("scrollbar_light")) &&
           WritePng(DrawScrollBarSheet(DarkScrollBarPalette(), scale), path("scrollbar_dark"));
}

}  // namespace art
