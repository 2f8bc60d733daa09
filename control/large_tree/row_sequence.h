// The laid-out rows of a large-tree control in display order, with their vertical offsets.
//
// The rows sit in blocks of a few hundred, in order; each row carries its block's number
// (KivItem::keptBlock), which a table of the blocks by number turns into the block. A block
// keeps the sum of its rows' explicit heights and how many rows take the skin's row height, so that
// a change of that height costs nothing per row. The blocks' start offsets are a prefix sum
// over the blocks, brought up to date on the first reading after a change. So, with n rows in
// blocks of B:
// - the row at an offset: a binary search over the blocks, then a scan of one block, O(log n + B);
// - the offset of a row: its block's start plus a scan of the block, O(B);
// - inserting or erasing k rows: O(k + B), plus O(n / B) to renumber the blocks;
// - a row's height: O(1), plus the O(n / B) prefix sum at the next reading;
// - the row at a position, or a row's position: like offsets, from a prefix sum of the blocks'
//   row counts, brought up to date on the first lookup after rows came or went.
// Heights are whole pixels, so offsets are exact integers (held in doubles, so that absurd
// heights cannot overflow them) up to 2^53.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "control/kiv.h"

struct KivRowBlock {
    uint32_t number = 0;  // what its rows carry; 0 is no block's
    std::vector<KivItem*> rows;
    size_t position = 0;  // in the sequence's block list
    double explicitSum = 0;
    int64_t defaultCount = 0;
    int64_t negativeCount = 0;
    bool sumsStale = true;
};

class KivRowSequence {
  public:
    KivRowSequence();
    ~KivRowSequence();
    KivRowSequence(const KivRowSequence&) = delete;
    KivRowSequence& operator=(const KivRowSequence&) = delete;

    bool contains(const KivItem* row) const { return row->keptBlock != 0; }

    KivItem* first() const;
    KivItem* next(const KivItem* row) const;  // null after the last row
    size_t size() const { return size_; }

    // Inserts rows directly before `following` (null: at the end), in their order.
    void insertBefore(KivItem* following, const std::vector<KivItem*>& rows);
    // Erases the rows that follow `row` while their level is above `level`: row's laid-out
    // descendants when level is row's level. Returns how many went.
    size_t eraseFollowing(KivItem* row, intptr_t level);
    // Erases `row` and its laid-out descendants.
    void eraseWithDescendants(KivItem* row);
    void eraseRow(KivItem* row);
    void clear();

    // The row's height changed: its block's sums are counted again at the next reading.
    void heightChanged(const KivItem* row);

    // Offsets take rowHeight for rows of height 0.
    double offsetOf(const KivItem* row, intptr_t rowHeight);
    double total(intptr_t rowHeight);
    bool hasNegativeHeights(intptr_t rowHeight);
    // The first row whose bottom (origin + its end offset) is at least 0, with its start
    // offset; null when every row ends above 0. Needs heights of at least 0.
    KivItem* firstEndingBelow(double origin, intptr_t rowHeight, double& startOffset);

    // The row at a position in display order (null past the end), and a row's position.
    KivItem* at(size_t index);
    size_t indexOf(const KivItem* row);

  private:
    struct Position {
        size_t block;
        size_t index;
    };
    Position positionOf(const KivItem* row) const;
    void refreshSums(KivRowBlock& block);
    void refreshOffsets(intptr_t rowHeight);
    void refreshFirstIndices();
    double blockHeight(const KivRowBlock& block, intptr_t rowHeight) const;
    void replaceBlock(size_t at, std::vector<KivItem*>&& rows);
    void eraseIn(Position from, size_t count);
    void renumberFrom(size_t at);
    KivRowBlock& blockOf(const KivItem* row) const { return *numbered_[row->keptBlock]; }
    std::unique_ptr<KivRowBlock> newBlock();
    // The block is about to go: its number is free again.
    void retire(const KivRowBlock& block);

    // By number; entry 0 and the free numbers hold null. Declared before the blocks, so that
    // it outlives them.
    std::vector<KivRowBlock*> numbered_;
    std::vector<uint32_t> freeNumbers_;
    std::vector<std::unique_ptr<KivRowBlock>> blocks_;
    std::vector<double> starts_;  // per block, valid unless offsetsStale_
    bool offsetsStale_ = true;
    std::vector<size_t> firstIndices_;  // per block, and the size; valid unless indicesStale_
    bool indicesStale_ = true;
    intptr_t offsetsRowHeight_ = 0;
    bool negativeHeights_ = false;
    size_t size_ = 0;
};
