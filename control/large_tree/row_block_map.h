// Which block of the kept layout holds a row: a flat hash table from row to block, kept by the
// large-tree mode only, so that rows of a control without the flag carry nothing for it. Open
// addressing with linear probing, at most three quarters full; erasing shifts the following
// entries back, so no tombstones build up. 21 to 43 bytes per laid-out row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct KivItem;
struct KivRowBlock;

class KivRowBlockMap {
  public:
    KivRowBlock* find(const KivItem* row) const;
    void set(const KivItem* row, KivRowBlock* block);  // inserts or replaces
    void erase(const KivItem* row);
    void clear();
    size_t size() const { return size_; }

  private:
    struct Slot {
        const KivItem* row = nullptr;
        KivRowBlock* block = nullptr;
    };
    size_t home(const KivItem* row) const;
    size_t indexOf(const KivItem* row) const;  // the row's slot, or the empty slot it would take
    void grow();

    std::vector<Slot> slots_;
    size_t size_ = 0;
};
