#include "tests/fuzz/registry.h"

#include <algorithm>
#include <unordered_set>

namespace kivfuzz {

void Registry::clear() {
    rows_.clear();
    rowIndex_.clear();
    deletedAt_.clear();
    columns_.clear();
    widgets_.clear();
}

void Registry::addRow(KivItem* row, uint64_t deletionsBefore) {
    if (hasRow(row)) return;  // a row made later at the same address is registered already
    const auto gone = deletedAt_.find(row);
    if (gone != deletedAt_.end() && gone->second > deletionsBefore) return;
    rowIndex_[row] = rows_.size();
    rows_.push_back(row);
}

void Registry::forgetRow(const KivItem* row) {
    const auto it = rowIndex_.find(row);
    if (it == rowIndex_.end()) return;
    // The last row takes the place of the gone one.
    const size_t index = it->second;
    rowIndex_.erase(it);
    KivItem* last = rows_.back();
    rows_.pop_back();
    if (index < rows_.size()) {
        rows_[index] = last;
        rowIndex_[last] = index;
    }
    deletedAt_[row] = ++deletions_;
    std::erase_if(widgets_, [row](const LiveWidget& w) { return w.row == row; });
}

// Iterating a list does not move its cursor, which the operations depend on. A cycle (which
// the invariants report) is walked once.
void Registry::forgetSubtree(KivItem* row, const KivItem* root) {
    std::vector<KivItem*> pending{row};
    std::unordered_set<const KivItem*> seen;
    while (!pending.empty()) {
        KivItem* next = pending.back();
        pending.pop_back();
        if (!seen.insert(next).second) continue;
        if (next != root) forgetRow(next);
        for (KivItem* child : next->children)
            pending.push_back(child);
    }
}

KivItem* Registry::row(uint8_t pick) const {
    return rows_.empty() ? nullptr : rows_[pick % rows_.size()];
}

void Registry::forgetColumn(const KivColumn* column) {
    std::erase(columns_, column);
}

KivColumn* Registry::column(uint8_t pick) const {
    return columns_.empty() ? nullptr : columns_[pick % columns_.size()];
}

void Registry::forgetWidget(const KivCellWidget* widget) {
    std::erase_if(widgets_, [widget](const LiveWidget& w) { return w.widget == widget; });
}

LiveWidget Registry::widget(uint8_t pick) const {
    return widgets_.empty() ? LiveWidget{nullptr, nullptr} : widgets_[pick % widgets_.size()];
}

}  // namespace kivfuzz
