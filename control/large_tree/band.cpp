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
#include "control/model/laid_out.h"

namespace {

// The kept layout answers for the rows' places: it is kept and its offsets grow with the rows.
bool KeptLayoutPlaces(KivControl* control) {
    // The order matters: largeTree is null without the flag, and the first test keeps the second
    // from dereferencing it.
    return KivKeepsLayout(control) &&
           !control->largeTree->rows.hasNegativeHeights(control->skin.rowHeight);
}

}  // namespace

void KivPlaceRowForReading(KivControl* control, KivItem* row) {
    if (!KeptLayoutPlaces(control)) {
        KivPlaceRowsForReading(control);
        return;
    }
    // The root and rows outside the sequence have no offset to look up, so they keep the
    // coordinates they hold.
    if (row == &control->root || !control->largeTree->rows.contains(row)) return;
    const float origin = control->rowOrigin;
    if (std::isnan(origin)) return;
    // With origin 10.5, offset 300, a row height of 0 and a skin row height of 20, top becomes
    // 310.5 and bottom 330.5.
    const double offset = control->largeTree->rows.offsetOf(row, control->skin.rowHeight);
    row->top = KivKeptPlace(origin, offset);
    row->bottom = row->top + KivKeptRowHeight(control, row);
    KivPlaceCellsForReading(control, row);
}

bool KivReadingOffset(KivControl* control, KivItem* row, double& offset) {
    if (std::isnan(control->rowOrigin) || !KivIsLaidOut(control, row)) return false;
    if (KeptLayoutPlaces(control)) {
        offset = control->largeTree->rows.offsetOf(row, control->skin.rowHeight);
        return true;
    }
    KivPlaceRowsForReading(control);
    // Here top is a canvas coordinate, so taking off the origin leaves the distance from the top
    // of the rows, computed in double like the kept offsets.
    offset = static_cast<double>(row->top) - static_cast<double>(control->rowOrigin);
    return true;
}

bool KivInBand(const KivControl* control, const KivItem* row) {
    // The binary search relies on bandByAddress being sorted by pointer; band itself is in display
    // order and would not do.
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
    // The chain runs from the root down, so the entry after parent is its child on the way to the
    // band. With ancestors root, A, B, parent A gives B; parent B is last, so its child is the
    // first band row, which requires a non-empty band.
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
    // lower_bound stops at the first address not below row, which may belong to another ancestor,
    // hence the equality test.
    return at != byAddress.end() && at->first == row;
}
