// The rows' places for readings made between passes. An operation that ran no pass (a quiet one,
// one under redrawLock, one inside a callback) may have added, removed, moved, expanded or
// resized rows; a reading that places a row then finds it where the next pass will put it, not
// where the last one did.
#include <cmath>
#include <cstdint>
#include <vector>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"

namespace {

float HeightOf(const KivControl* control, const KivItem* row) {
    return static_cast<float>(row->height != 0 ? row->height : control->skin.rowHeight);
}

// Every laid-out row in display order from the origin, as the layout's walk stacks them: the
// same running float sum, so that the places equal the next pass's.
void PlaceEveryRow(KivControl* control) {
    float y = control->rowOrigin;
    std::vector<KivItem::ChildEntry*> stack;
    intptr_t level = 0;
    KivItem::ChildEntry* entry = control->root.children.firstEntry();
    while (entry) {
        KivItem* row = entry->value;
        row->level = level;
        row->top = y;
        row->bottom = y + HeightOf(control, row);
        KivPlaceCellsForReading(control, row);
        y = row->bottom;
        if (row->expanded && row->children.firstEntry()) {
            stack.push_back(entry);
            entry = row->children.firstEntry();
            ++level;
            continue;
        }
        entry = entry->next();
        while (!entry && !stack.empty()) {
            entry = stack.back()->next();
            stack.pop_back();
            --level;
        }
    }
}

}  // namespace

void KivPlaceCellsForReading(const KivControl* control, KivItem* row) {
    const float indentStep = static_cast<float>(control->indent) * static_cast<float>(row->level);
    for (const KivColumn& column : control->columns) {
        if (!column.visible) continue;
        KivCell* cell = KivCellAt(row, column.index);
        if (!cell) continue;
        cell->x1 = column.x1 + column.padLeft;
        if (column.columnFlags & KivColumnTree) cell->x1 += indentStep;
        cell->y1 = row->top;
        cell->x2 = column.x2;
        cell->y2 = row->bottom;
    }
}

void KivPlaceRowsForReading(KivControl* control) {
    if (std::isnan(control->rowOrigin) || control->rowChangesPlaced == control->rowChanges) return;
    PlaceEveryRow(control);
    // A pass walking the rows right now goes on placing them by its own sum, which may not
    // include the change; its end says what the records then hold.
    if (control->walkDepth == 0) control->rowChangesPlaced = control->rowChanges;
}
