// The large-tree mode's kept layout on its own, against a plain vector doing the same: rows
// inserted and erased across many blocks, their order, positions, offsets and the row at an
// offset; and the number by which a row finds its block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "control/kiv.h"
#include "control/large_tree/row_sequence.h"

namespace {

// This is the height of a row whose own height is 0. It is handed to each query that needs it, so
// a test can ask the same sequence about another default.
constexpr intptr_t kRowHeight = 20;

class RowSequenceTest : public ::testing::Test {
  protected:
    KivItem* fresh(intptr_t height = 0, intptr_t level = 0) {
        // The deque owns the rows and keeps their addresses valid as it grows, which the raw
        // pointers in the sequence and the model rely on. Erased rows stay in it, so contains()
        // can still be asked about them.
        KivItem& row = pool_.emplace_back();
        row.height = height;
        row.level = level;
        return &row;
    }

    // Order, count, every row's offset and the total agree with the vector.
    void expectSameAsModel() {
        ASSERT_EQ(sequence_.size(), model_.size());
        const KivItem* at = sequence_.first();
        double offset = 0;
        for (size_t i = 0; i < model_.size(); ++i) {
            const KivItem* row = model_[i];
            ASSERT_EQ(at, row);
            ASSERT_TRUE(sequence_.contains(row));
            ASSERT_EQ(sequence_.at(i), row);
            ASSERT_EQ(sequence_.indexOf(row), i);
            ASSERT_EQ(sequence_.offsetOf(row, kRowHeight), offset);
            offset += static_cast<double>(row->height != 0 ? row->height : kRowHeight);
            at = sequence_.next(row);
        }
        EXPECT_EQ(at, nullptr);
        EXPECT_EQ(sequence_.at(model_.size()), nullptr);
        EXPECT_EQ(sequence_.total(kRowHeight), offset);
    }

    void insertBefore(size_t at, const std::vector<KivItem*>& rows) {
        // A null position stands for the end, so at may equal the size. The sequence goes first
        // because model_[at] must still be the row that was there before the insertion.
        sequence_.insertBefore(at < model_.size() ? model_[at] : nullptr, rows);
        model_.insert(model_.begin() + static_cast<ptrdiff_t>(at), rows.begin(), rows.end());
    }

    std::deque<KivItem> pool_;
    KivRowSequence sequence_;
    std::vector<KivItem*> model_;
};

TEST_F(RowSequenceTest, InsertsAndErasesAcrossBlocksLikeAVector) {
    // The fixed seed repeats the same steps on every run, so a failure can be reproduced.
    std::mt19937 random(16);
    std::vector<KivItem*> batch;
    for (int step = 0; step < 300; ++step) {
        batch.clear();
        // Steps 0, 7, 14 and so on insert 1500 rows at once and the others 1 to 40, which mixes
        // large insertions with small ones.
        const int count = step % 7 == 0 ? 1500 : 1 + static_cast<int>(random() % 40);
        // The heights are 0, 7 or 14, where 0 counts as the default of 20.
        for (int i = 0; i < count; ++i)
            batch.push_back(fresh(static_cast<intptr_t>(random() % 3) * 7));
        // The extra 1 lets the position equal the size, which appends, and keeps the modulus above
        // zero while the model is empty.
        insertBefore(random() % (model_.size() + 1), batch);
        if (step % 3 == 0 && !model_.empty()) {
            const size_t from = random() % model_.size();
            KivItem* row = model_[from];
            sequence_.eraseRow(row);
            model_.erase(model_.begin() + static_cast<ptrdiff_t>(from));
            EXPECT_FALSE(sequence_.contains(row));
        }
    }
    expectSameAsModel();
}

TEST_F(RowSequenceTest, ErasesARowWithTheDeeperRowsAfterIt) {
    KivItem* parent = fresh(0, 0);
    insertBefore(0, {fresh(0, 0), parent});
    std::vector<KivItem*> subtree;
    // The levels run 1, 2, 3, 1, 2, 3, so all of these rows are deeper than the parent at level 0
    // although their depth keeps falling back.
    for (int i = 0; i < 3000; ++i)
        subtree.push_back(fresh(0, 1 + i % 3));
    insertBefore(2, subtree);
    KivItem* after = fresh(0, 0);
    insertBefore(model_.size(), {after});

    // Only the rows after the parent go; the parent stays, and the erasure stops at the following
    // row because its level is 0 again.
    EXPECT_EQ(sequence_.eraseFollowing(parent, parent->level), 3000u);
    model_.erase(model_.begin() + 2, model_.begin() + 3002);
    expectSameAsModel();
    // The descendants are already gone, so this takes out the parent alone and must not touch the
    // next row of the same level.
    sequence_.eraseWithDescendants(parent);
    model_.erase(model_.begin() + 1);
    expectSameAsModel();
    EXPECT_EQ(sequence_.next(model_.front()), after);
}

TEST_F(RowSequenceTest, FindsTheFirstRowEndingAtOrBelowTheOrigin) {
    std::vector<KivItem*> rows;
    for (int i = 0; i < 5000; ++i)
        rows.push_back(fresh(i % 10 == 0 ? 35 : 0));
    insertBefore(0, rows);
    // Every tenth row is 35 high, so ten rows take 215. Origin -35 still finds row 0, which ends
    // exactly there; -12345 finds row 573, which spans 12330 to 12350.
    for (const double origin : {0.0, -1.0, -19.0, -20.0, -35.0, -12345.0, -99999.0}) {
        // No row starts at -1, so a start that was never written is noticed.
        double start = -1;
        KivItem* found = sequence_.firstEndingBelow(origin, kRowHeight, start);
        // The model: the first row whose end, shifted by the origin, is at least 0.
        double offset = 0;
        KivItem* expected = nullptr;
        double expectedStart = 0;
        for (KivItem* row : model_) {
            const double end = offset + static_cast<double>(row->height ? row->height : kRowHeight);
            if (origin + end >= 0) {
                expected = row;
                expectedStart = offset;
                break;
            }
            offset = end;
        }
        EXPECT_EQ(found, expected) << "origin " << origin;
        if (expected) {
            EXPECT_EQ(start, expectedStart) << "origin " << origin;
        }
    }
    double start = 0;
    // The origin lies beyond the end of the last row, so no row qualifies.
    EXPECT_EQ(sequence_.firstEndingBelow(-1e9, kRowHeight, start), nullptr);
}

TEST_F(RowSequenceTest, HeightsAndTheRowHeightChangeTheOffsets) {
    std::vector<KivItem*> rows;
    for (int i = 0; i < 2000; ++i)
        rows.push_back(fresh());
    insertBefore(0, rows);
    EXPECT_EQ(sequence_.total(kRowHeight), 2000 * 20);
    model_[700]->height = 50;
    // The sequence has to be told after each direct write to a row's height, or its sums would
    // still hold the old one.
    sequence_.heightChanged(model_[700]);
    // Row 700 grew from 20 to 50, so every later row moves down by 30: row 1500 starts at 30030.
    EXPECT_EQ(sequence_.offsetOf(model_[1500], kRowHeight), 1500 * 20 + 30);
    EXPECT_EQ(sequence_.total(30), 1999 * 30 + 50);
    EXPECT_FALSE(sequence_.hasNegativeHeights(kRowHeight));
    model_[3]->height = -5;
    sequence_.heightChanged(model_[3]);
    EXPECT_TRUE(sequence_.hasNegativeHeights(kRowHeight));
    model_[3]->height = 0;
    sequence_.heightChanged(model_[3]);
    // No row has a negative height of its own any more, but the rows of height 0 take the default,
    // here -1.
    EXPECT_TRUE(sequence_.hasNegativeHeights(-1));
}

// Blocks come and go as rows are erased in random order and inserted again: every row still
// finds its block (the number it carries), and a row that left finds none.
TEST_F(RowSequenceTest, EveryRowFindsItsBlockAfterManyErasures) {
    std::vector<KivItem*> rows;
    for (int i = 0; i < 20000; ++i)
        rows.push_back(fresh());
    insertBefore(0, rows);
    std::vector<KivItem*> order = rows;
    std::shuffle(order.begin(), order.end(), std::mt19937(16));
    order.resize(order.size() / 2);
    for (KivItem* row : order) {
        sequence_.eraseRow(row);
        model_.erase(std::find(model_.begin(), model_.end(), row));
    }
    for (KivItem* row : order)
        EXPECT_FALSE(sequence_.contains(row));
    expectSameAsModel();
    // The freed numbers go to new blocks without mixing them up with the old ones.
    insertBefore(model_.size() / 2, std::vector<KivItem*>(order.begin(), order.begin() + 3000));
    expectSameAsModel();
    sequence_.clear();
    model_.clear();
    for (KivItem* row : rows)
        EXPECT_FALSE(sequence_.contains(row));
}

}  // namespace
