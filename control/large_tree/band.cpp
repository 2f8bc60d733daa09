// The band: the rows on the canvas that the last row stage visited, as the drawing and the
// readings see it, and the readings that address a row outside it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/large_tree/row_sequence.h"
#include "control/model/kiv_internal.h"

void KivPlaceRowForReading(KivControl* control, KivItem* row) {
    if (!KivKeepsLayout(control) || control->largeTree->everyRowLaidOut) return;
    if (row == &control->root || !control->largeTree->rows.contains(row)) return;
    const float origin = control->largeTree->lastOrigin;
    if (std::isnan(origin)) return;
    const double offset = control->largeTree->rows.offsetOf(row, control->skin.rowHeight);
    row->top = KivKeptPlace(origin, offset);
    row->bottom = row->top + KivKeptRowHeight(control, row);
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

bool KivInBand(const KivControl* control, const KivItem* row) {
    const std::vector<KivItem*>& band = control->largeTree->bandByAddress;
    return std::binary_search(band.begin(), band.end(), row);
}

KivItem::ChildEntry* KivBandStart(const KivControl* control, const KivItem* parent) {
    const KivLargeTree& tree = *control->largeTree;
    const auto& byAddress = tree.ancestorsByAddress;
    const auto at = std::lower_bound(
        byAddress.begin(), byAddress.end(), parent,
        [](const std::pair<KivItem*, size_t>& a, const KivItem* p) { return a.first < p; });
    if (at == byAddress.end() || at->first != parent) return parent->children.firstEntry();
    const size_t next = at->second + 1;
    const KivItem* child =
        next < tree.bandAncestors.size() ? tree.bandAncestors[next] : tree.band.front();
    return child->parentEntry;
}

bool KivIsBandAncestor(const KivControl* control, const KivItem* row) {
    const auto& byAddress = control->largeTree->ancestorsByAddress;
    const auto at = std::lower_bound(
        byAddress.begin(), byAddress.end(), row,
        [](const std::pair<KivItem*, size_t>& a, const KivItem* p) { return a.first < p; });
    return at != byAddress.end() && at->first == row;
}
