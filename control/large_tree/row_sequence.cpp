// The laid-out rows of a large-tree control in display order: blocks of rows with their height
// sums and a prefix sum over the blocks.
#include "control/large_tree/row_sequence.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "control/kiv.h"

namespace {

// Blocks are cut to this size and split when they grow past twice of it; a block that shrinks
// below an eighth of it joins its neighbour.
constexpr size_t kBlockRows = 512;
// A block may fill up to 1024 rows before it is cut again, so repeated single inserts at one place
// do not cut blocks each time.
constexpr size_t kMaxBlockRows = 2 * kBlockRows;
constexpr size_t kMinBlockRows = kBlockRows / 8;

// A stored height of 0 means the row takes rowHeight. Any other value, a negative one too, is used
// as it stands.
double HeightOf(const KivItem* row, intptr_t rowHeight) {
    return static_cast<double>(row->height != 0 ? row->height : rowHeight);
}

}  // namespace

// Entry 0 stays null for good, so block numbers start at 1 and a row's keptBlock of 0 can mean
// that the row is not laid out.
KivRowSequence::KivRowSequence() : numbered_(1, nullptr) {}

// The rows may be gone already; nothing of them is touched.
KivRowSequence::~KivRowSequence() = default;

// Reading front() relies on no listed block being empty: eraseIn drops the blocks it empties, and
// replaceBlock makes none without rows.
KivItem* KivRowSequence::first() const {
    return blocks_.empty() ? nullptr : blocks_.front()->rows.front();
}

// Takes a retired number before it lengthens the table, so the table grows with the most blocks
// held at once and not with the number of edits. The caller must put the block into blocks_, as
// the table only points to it.
std::unique_ptr<KivRowBlock> KivRowSequence::newBlock() {
    auto block = std::make_unique<KivRowBlock>();
    if (freeNumbers_.empty()) {
        block->number = static_cast<uint32_t>(numbered_.size());
        numbered_.push_back(block.get());
    } else {
        block->number = freeNumbers_.back();
        freeNumbers_.pop_back();
        numbered_[block->number] = block.get();
    }
    return block;
}

// The rows' numbers are not touched here. Rows that live on must have been given another number or
// 0 first, or they would lead to null, or to whichever block takes the number next.
void KivRowSequence::retire(const KivRowBlock& block) {
    numbered_[block.number] = nullptr;
    freeNumbers_.push_back(block.number);
}

// The row must be laid out: with a keptBlock of 0, blockOf would dereference the null entry. The
// block's position field must also be current, which is why each change to the block list ends in
// renumberFrom.
KivRowSequence::Position KivRowSequence::positionOf(const KivItem* row) const {
    const KivRowBlock& block = blockOf(row);
    const auto at = std::find(block.rows.begin(), block.rows.end(), row);
    return {block.position, static_cast<size_t>(at - block.rows.begin())};
}

KivItem* KivRowSequence::next(const KivItem* row) const {
    const Position p = positionOf(row);
    const KivRowBlock& block = *blocks_[p.block];
    if (p.index + 1 < block.rows.size()) return block.rows[p.index + 1];
    if (p.block + 1 < blocks_.size()) return blocks_[p.block + 1]->rows.front();
    return nullptr;
}

// Blocks before `at` keep their positions, so the loop starts there. Both prefix sums are marked
// stale as a whole, since they hold one entry per block.
void KivRowSequence::renumberFrom(size_t at) {
    for (size_t i = at; i < blocks_.size(); ++i)
        blocks_[i]->position = i;
    offsetsStale_ = true;
    indicesStale_ = true;
}

// Cuts the rows into blocks that take the place of block `at` (or go at the end when `at` is
// the block count).
void KivRowSequence::replaceBlock(size_t at, std::vector<KivItem*>&& rows) {
    std::vector<std::unique_ptr<KivRowBlock>> made;
    // 1100 rows become blocks of 512, 512 and 76; the last one may be small.
    for (size_t begin = 0; begin < rows.size(); begin += kBlockRows) {
        auto block = newBlock();
        const size_t end = std::min(rows.size(), begin + kBlockRows);
        block->rows.assign(rows.begin() + static_cast<ptrdiff_t>(begin),
                           rows.begin() + static_cast<ptrdiff_t>(end));
        // The rows get their new numbers while the old block still holds its own, so newBlock
        // cannot have handed out that same number, and retiring it below leaves no row pointing at
        // it.
        for (KivItem* row : block->rows)
            row->keptBlock = block->number;
        made.push_back(std::move(block));
    }
    const auto where = blocks_.begin() + static_cast<ptrdiff_t>(at);
    if (at < blocks_.size()) {
        retire(**where);
        blocks_.erase(where);
    }
    // The position is computed again from begin(), because the erase above invalidates `where`.
    blocks_.insert(blocks_.begin() + static_cast<ptrdiff_t>(at),
                   std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
    renumberFrom(at);
}

// `following` must be laid out and the new rows must not be: a row inserted twice would stand in
// the sequence twice, while its keptBlock names just one place.
void KivRowSequence::insertBefore(KivItem* following, const std::vector<KivItem*>& rows) {
    if (rows.empty()) return;
    size_ += rows.size();
    // This start value survives only when the sequence is empty, and then replaceBlock adds blocks
    // without removing one.
    Position at{blocks_.size(), 0};
    if (following) {
        at = positionOf(following);
    } else if (!blocks_.empty()) {
        // Rows for the end go into the last block while it has room, so appending one row at a
        // time does not make a block for each.
        at = {blocks_.size() - 1, blocks_.back()->rows.size()};
    }
    if (at.block == blocks_.size()) {
        replaceBlock(at.block, std::vector<KivItem*>(rows));
        return;
    }
    KivRowBlock& block = *blocks_[at.block];
    // A block of 1000 rows takes 24 more in place; with 25 it would hold 1025 and is cut anew. In
    // place, no block moves, so positions stay right and only the sums and prefix sums go stale.
    if (block.rows.size() + rows.size() <= kMaxBlockRows) {
        block.rows.insert(block.rows.begin() + static_cast<ptrdiff_t>(at.index), rows.begin(),
                          rows.end());
        for (KivItem* row : rows)
            row->keptBlock = block.number;
        block.sumsStale = true;
        offsetsStale_ = true;
        indicesStale_ = true;
        return;
    }
    std::vector<KivItem*> joined;
    joined.reserve(block.rows.size() + rows.size());
    joined.insert(joined.end(), block.rows.begin(),
                  block.rows.begin() + static_cast<ptrdiff_t>(at.index));
    joined.insert(joined.end(), rows.begin(), rows.end());
    joined.insert(joined.end(), block.rows.begin() + static_cast<ptrdiff_t>(at.index),
                  block.rows.end());
    replaceBlock(at.block, std::move(joined));
}

// Erases `count` rows from `from` on, across blocks; emptied blocks go, and a block left small
// joins the one after it.
void KivRowSequence::eraseIn(Position from, size_t count) {
    // At least `count` rows must follow from `from` on, that one included, as the loop does not
    // check for the end of the block list.
    size_ -= count;
    size_t b = from.block;
    size_t index = from.index;
    const size_t firstTouched = b;
    while (count > 0) {
        KivRowBlock& block = *blocks_[b];
        // Erasing 600 rows from index 500 across blocks of 512 takes 12, then 512, then 76 rows.
        // Only the first block starts at an index other than 0.
        const size_t take = std::min(count, block.rows.size() - index);
        const auto begin = block.rows.begin() + static_cast<ptrdiff_t>(index);
        for (auto it = begin; it != begin + static_cast<ptrdiff_t>(take); ++it)
            (*it)->keptBlock = 0;
        block.rows.erase(begin, begin + static_cast<ptrdiff_t>(take));
        block.sumsStale = true;
        count -= take;
        index = 0;
        ++b;
    }
    // Drop the emptied blocks among those touched.
    const auto touchedEnd = blocks_.begin() + static_cast<ptrdiff_t>(b);
    // Numbers are given back before remove_if, which may already destroy emptied blocks as it
    // moves the others forward.
    for (auto it = blocks_.begin() + static_cast<ptrdiff_t>(firstTouched); it != touchedEnd; ++it) {
        if ((*it)->rows.empty()) retire(**it);
    }
    blocks_.erase(std::remove_if(blocks_.begin() + static_cast<ptrdiff_t>(firstTouched), touchedEnd,
                                 [](const std::unique_ptr<KivRowBlock>& block) {
                                     return block->rows.empty();
                                 }),
                  touchedEnd);
    // The index now names the block where erasing began or, if that one was emptied, the block
    // that moved into its place.
    if (firstTouched < blocks_.size() && firstTouched + 1 < blocks_.size()) {
        KivRowBlock& small = *blocks_[firstTouched];
        KivRowBlock& after = *blocks_[firstTouched + 1];
        // 60 rows join a following block of 900, but not one of 1000, since 1060 would pass the
        // limit.
        if (small.rows.size() < kMinBlockRows &&
            small.rows.size() + after.rows.size() <= kMaxBlockRows) {
            for (KivItem* row : after.rows)
                row->keptBlock = small.number;
            small.rows.insert(small.rows.end(), after.rows.begin(), after.rows.end());
            small.sumsStale = true;
            // Its rows already carry the other block's number, so the number can be freed; this
            // must come before the erase that destroys the block.
            retire(after);
            blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(firstTouched) + 1);
        }
    }
    renumberFrom(firstTouched);
}

// In display order a row's descendants are the run of deeper rows right after it. With levels 1,
// 2, 3, 2, 1 and a level of 1, starting at the first row, three rows go and the last one ends the
// run.
size_t KivRowSequence::eraseFollowing(KivItem* row, intptr_t level) {
    Position p = positionOf(row);
    Position start{p.block, p.index + 1};
    // When the row ends its block, the run starts in the next one. After the very last row that
    // block does not exist, but then the count stays 0 and eraseIn is not called.
    if (start.index == blocks_[p.block]->rows.size()) start = {p.block + 1, 0};
    size_t count = 0;
    bool ended = false;
    for (size_t b = start.block; b < blocks_.size() && !ended; ++b) {
        const std::vector<KivItem*>& rows = blocks_[b]->rows;
        for (size_t i = b == start.block ? start.index : 0; i < rows.size(); ++i) {
            // This reads the levels stored in the rows, so the old descendants must be erased
            // before new levels are written into them.
            ended = rows[i]->level <= level;
            if (ended) break;
            ++count;
        }
    }
    if (count > 0) eraseIn(start, count);
    return count;
}

// The descendants go first because they are found from the row's own place, which is lost once the
// row is erased.
void KivRowSequence::eraseWithDescendants(KivItem* row) {
    eraseFollowing(row, row->level);
    eraseIn(positionOf(row), 1);
}

// Descendants that are laid out stay in the sequence.
void KivRowSequence::eraseRow(KivItem* row) {
    eraseIn(positionOf(row), 1);
}

// The rows are still there: they leave the layout.
void KivRowSequence::clear() {
    for (const auto& block : blocks_) {
        for (KivItem* row : block->rows)
            row->keptBlock = 0;
    }
    // Numbering can start again at 1 because no row carries an old number any more.
    numbered_.assign(1, nullptr);
    freeNumbers_.clear();
    blocks_.clear();
    starts_.clear();
    size_ = 0;
    offsetsStale_ = true;
    indicesStale_ = true;
}

// The old height is not needed, as the block is counted afresh. Row counts do not change, so the
// position index stays valid.
void KivRowSequence::heightChanged(const KivItem* row) {
    blockOf(row).sumsStale = true;
    offsetsStale_ = true;
}

void KivRowSequence::refreshSums(KivRowBlock& block) {
    if (!block.sumsStale) return;
    block.explicitSum = block.defaultCount = block.negativeCount = 0;
    for (const KivItem* row : block.rows) {
        // Rows of height 0 are counted and not summed, so these figures hold for whatever row
        // height is asked for later.
        if (row->height == 0) {
            ++block.defaultCount;
        } else {
            block.explicitSum += static_cast<double>(row->height);
            if (row->height < 0) ++block.negativeCount;
        }
    }
    block.sumsStale = false;
}

// Heights 0, 30 and 0 with a row height of 20 give 30 + 2 * 20 = 70.
double KivRowSequence::blockHeight(const KivRowBlock& block, intptr_t rowHeight) const {
    return block.explicitSum +
           static_cast<double>(block.defaultCount) * static_cast<double>(rowHeight);
}

void KivRowSequence::refreshOffsets(intptr_t rowHeight) {
    // The offsets are kept for one row height. Asking with another rebuilds them from the block
    // sums, and only stale blocks have their rows read again.
    if (!offsetsStale_ && offsetsRowHeight_ == rowHeight && starts_.size() == blocks_.size() + 1) {
        return;
    }
    starts_.resize(blocks_.size() + 1);
    double offset = 0;
    int64_t negatives = 0, defaults = 0;
    for (size_t i = 0; i < blocks_.size(); ++i) {
        KivRowBlock& block = *blocks_[i];
        refreshSums(block);
        // Blocks 100, 50 and 70 high give starts of 0, 100, 150 and, as the closing entry, the
        // total 220.
        starts_[i] = offset;
        offset += blockHeight(block, rowHeight);
        negatives += block.negativeCount;
        defaults += block.defaultCount;
    }
    // Rows without a height of their own are negative only through rowHeight, so they are judged
    // here and not in the block's count.
    negativeHeights_ = negatives > 0 || (rowHeight < 0 && defaults > 0);
    starts_[blocks_.size()] = offset;
    offsetsStale_ = false;
    offsetsRowHeight_ = rowHeight;
}

double KivRowSequence::offsetOf(const KivItem* row, intptr_t rowHeight) {
    refreshOffsets(rowHeight);
    const KivRowBlock& block = blockOf(row);
    double offset = starts_[block.position];
    for (const KivItem* before : block.rows) {
        if (before == row) break;
        offset += HeightOf(before, rowHeight);
    }
    return offset;
}

double KivRowSequence::total(intptr_t rowHeight) {
    refreshOffsets(rowHeight);
    // The closing entry exists even without blocks, so an empty sequence gives 0.
    return starts_.back();
}

bool KivRowSequence::hasNegativeHeights(intptr_t rowHeight) {
    refreshOffsets(rowHeight);
    return negativeHeights_;
}

KivItem* KivRowSequence::firstEndingBelow(double origin, intptr_t rowHeight, double& startOffset) {
    refreshOffsets(rowHeight);
    // The first block whose end lies at or below 0; ends grow with the block.
    const auto ends = starts_.begin() + 1;
    // With starts 0, 100, 150, 220 and an origin of -120, the first block ends at -20 and the
    // second at 30, so the second is scanned from offset 100. Negative heights could make the ends
    // fall again, and the binary search would not hold.
    const auto found = std::partition_point(ends, starts_.end(),
                                            [origin](double end) { return origin + end < 0; });
    // startOffset is left as it was when no row is found.
    if (found == starts_.end()) return nullptr;
    const auto b = static_cast<size_t>(found - ends);
    double offset = starts_[b];
    for (KivItem* row : blocks_[b]->rows) {
        const double end = offset + HeightOf(row, rowHeight);
        // A row whose bottom lies exactly at 0 counts as found, as in the block search above.
        if (origin + end >= 0) {
            startOffset = offset;
            return row;
        }
        offset = end;
    }
    return nullptr;
}

void KivRowSequence::refreshFirstIndices() {
    if (!indicesStale_) return;
    firstIndices_.resize(blocks_.size() + 1);
    size_t index = 0;
    for (size_t i = 0; i < blocks_.size(); ++i) {
        firstIndices_[i] = index;
        index += blocks_[i]->rows.size();
    }
    // The closing entry is the row count; at() leaves it out of its search.
    firstIndices_[blocks_.size()] = index;
    indicesStale_ = false;
}

KivItem* KivRowSequence::at(size_t index) {
    if (index >= size_) return nullptr;
    refreshFirstIndices();
    // The last block that starts at or before the index.
    const auto after = std::upper_bound(firstIndices_.begin(), firstIndices_.end() - 1, index);
    // With blocks of 512 and 300 rows the first indices are 0, 512 and 812. Index 600 falls in the
    // second block, at its row 88. The first entry is 0, so the subtraction cannot go below zero.
    const auto b = static_cast<size_t>(after - firstIndices_.begin()) - 1;
    return blocks_[b]->rows[index - firstIndices_[b]];
}

// The inverse of at(), for a row that is laid out: the rows in earlier blocks plus the row's place
// in its own.
size_t KivRowSequence::indexOf(const KivItem* row) {
    refreshFirstIndices();
    const Position p = positionOf(row);
    return firstIndices_[p.block] + p.index;
}
