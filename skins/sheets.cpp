/*
 * Looks up an embedded sheet by kind and whole percent, scanning the generated table.
 */
#include "skins/sheets.h"

#include <cmath>

#include "skins/internal/embedded_table.h"

EmbeddedSheet SheetAtScale(SheetKind kind, double scale) {
    const double percent = scale * 100;
    // The range test is negated so that NaN fails too; it also keeps the int cast below in range.
    if (!(percent >= 100 && percent <= 1000) || percent != std::round(percent)) return {nullptr, 0};
    for (size_t i = 0; i < kiv::skins::kEmbeddedSheetCount; ++i) {
        const kiv::skins::EmbeddedSheetEntry& entry = kiv::skins::kEmbeddedSheets[i];
        if (entry.kind == kind && entry.percent == static_cast<int>(percent)) return entry.sheet;
    }
    return {nullptr, 0};
}
