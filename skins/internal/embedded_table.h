// The table of every embedded sheet, filled by the source that embed_sheets.cmake generates.
#pragma once

#include <cstddef>

#include "skins/sheets.h"

namespace kiv::skins {

struct EmbeddedSheetEntry {
    SheetKind kind;
    int percent;  // the scale times 100
    EmbeddedSheet sheet;
};

extern const EmbeddedSheetEntry kEmbeddedSheets[];
extern const size_t kEmbeddedSheetCount;

}  // namespace kiv::skins
