#include "control/large_tree/row_block_map.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr size_t kFirstCapacity = 64;

}  // namespace

// Fibonacci hashing of the address; rows lie at least 16 bytes apart.
size_t KivRowBlockMap::home(const KivItem* row) const {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(row) >> 4);
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 20) & (slots_.size() - 1);
}

size_t KivRowBlockMap::indexOf(const KivItem* row) const {
    const size_t mask = slots_.size() - 1;
    size_t i = home(row);
    while (slots_[i].row && slots_[i].row != row)
        i = (i + 1) & mask;
    return i;
}

KivRowBlock* KivRowBlockMap::find(const KivItem* row) const {
    if (slots_.empty()) return nullptr;
    return slots_[indexOf(row)].block;
}

void KivRowBlockMap::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? kFirstCapacity : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
        if (slot.row) slots_[indexOf(slot.row)] = slot;
    }
}

void KivRowBlockMap::set(const KivItem* row, KivRowBlock* block) {
    if (4 * (size_ + 1) > 3 * slots_.size()) grow();
    Slot& slot = slots_[indexOf(row)];
    if (!slot.row) ++size_;
    slot = {row, block};
}

void KivRowBlockMap::erase(const KivItem* row) {
    if (slots_.empty()) return;
    const size_t mask = slots_.size() - 1;
    size_t hole = indexOf(row);
    if (!slots_[hole].row) return;
    --size_;
    // Each following entry moves into the hole unless its home lies cyclically after the hole
    // and up to its own place, where a lookup would then miss it.
    for (size_t j = (hole + 1) & mask; slots_[j].row; j = (j + 1) & mask) {
        const size_t k = home(slots_[j].row);
        const bool stays = hole <= j ? (hole < k && k <= j) : (hole < k || k <= j);
        if (stays) continue;
        slots_[hole] = slots_[j];
        hole = j;
    }
    slots_[hole] = Slot{};
}

void KivRowBlockMap::clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    size_ = 0;
}
