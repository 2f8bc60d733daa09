// The sheet files the artwork programs write: the control sheet and the light and dark
// scroll-bar sheets, at 1x under their plain names and at every other scale the program
// carries as <name>_<percent>.png (control_sheet_150.png is the control sheet at 1.5).
#pragma once

#include <array>
#include <string>

#include "skins/art/raster.h"

namespace art {

// The scales besides 1 at which the sheets are drawn; the build embeds the same list.
constexpr std::array<double, 6> kSheetScales{1.25, 1.5, 1.75, 2, 2.5, 3};

// "control_sheet.png" at 1, "control_sheet_125.png" at 1.25.
std::string SheetFileName(const std::string& stem, Scale scale);

// Writes the three sheets at `scale` into `folder`; false (with a message) when one cannot be
// written.
bool WriteSheets(const std::string& folder, Scale scale);

}  // namespace art
