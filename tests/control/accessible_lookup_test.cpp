// A client reading rows by position in a big tree: the cell at a position is the row laid out
// there, a cell tells the position it stands at, both still after a collapse in the middle, and
// the table holds objects only for the cells the client asked for. In both layouts, up to a
// million rows.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "control/a11y/table_provider.h"
#include "control/kiv.h"
#include "tests/control/model_test_support.h"
#include "toolkit/accessible.h"
#include "toolkit/gadgets.h"

namespace {

using kivtest::KivModelTest;

// Parents of this many rows each: the parent, then its children.
constexpr size_t kGroup = 100;

class KivAccessibleLookup : public KivModelTest,
                            public ::testing::WithParamInterface<std::tuple<size_t, bool>> {
  protected:
    // Expanded parents with their children, in display order.
    void buildGroups(size_t rows) {
        for (size_t g = 0; g < rows / kGroup; ++g) {
            KivItem* parent = add("p" + std::to_string(g));
            shown_.push_back(parent);
            for (size_t c = 1; c < kGroup; ++c)
                shown_.push_back(add("c" + std::to_string(g) + "." + std::to_string(c), parent));
            KivExpandItem(parent, 1);
        }
    }

    KivAccessibleTable* table() {
        return static_cast<KivAccessibleTable*>(reinterpret_cast<tk::a11y::Provider*>(
            SendMessageW(tk::GadgetID(control_->canvas), tk::a11y::WM_GETPROVIDER, 0, 0)));
    }

    // The cell at each position holds the expected row and tells that position back.
    void expectRowsAt(KivAccessibleTable& t, const std::vector<size_t>& positions,
                      const std::vector<KivItem*>& expected) {
        for (size_t at : positions) {
            SCOPED_TRACE("position " + std::to_string(at));
            auto* cell = static_cast<KivCellProvider*>(t.cellAt(static_cast<int>(at), 0));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->row(), expected[at]);
            EXPECT_EQ(cell->name(), KivGetCellText(expected[at], 0));
            int row = -1, column = -1;
            ASSERT_TRUE(cell->cellPosition(row, column));
            EXPECT_EQ(row, static_cast<int>(at));
            EXPECT_EQ(column, 0);
        }
        EXPECT_EQ(t.cellAt(static_cast<int>(expected.size()), 0), nullptr);
    }

    std::vector<KivItem*> shown_;
};

TEST_P(KivAccessibleLookup, FindsTheRowAtAPositionAndThePositionOfARow) {
    const auto& [rows, largeTree] = GetParam();
    recreate(KivFlagRowSelect | (largeTree ? KivFlagLargeTree : 0));
    addColumns({100}, {KivColumnTree});
    buildGroups(rows);
    pass();
    KivAccessibleTable& t = *table();
    ASSERT_EQ(t.rowCount(), static_cast<int>(rows));

    // The last row's cell first, as a client jumping to the end reads it: one object.
    const size_t last = rows - 1;
    expectRowsAt(t, {last}, shown_);
    EXPECT_EQ(t.cellObjectCount(), 1u);

    const size_t middle = rows / 2;
    const std::vector<size_t> positions{
        0, 1, kGroup - 1, kGroup, middle - 1, middle, middle + 1, last - kGroup, last - 1, last, 3};
    expectRowsAt(t, positions, shown_);
    EXPECT_EQ(t.cellObjectCount(), positions.size()) << "only the cells asked for are held";

    // Collapsing the middle group's parent takes its children out of the positions after it.
    KivItem* parent = shown_[middle / kGroup * kGroup];
    KivCollapseItem(parent, 1);
    pass();
    std::vector<KivItem*> after;
    after.reserve(rows);
    for (KivItem* row : shown_)
        if (row->parent != parent) after.push_back(row);
    ASSERT_EQ(t.rowCount(), static_cast<int>(after.size()));
    expectRowsAt(t, {0, middle - kGroup, middle, after.size() - 1}, after);
}

INSTANTIATE_TEST_SUITE_P(Sizes, KivAccessibleLookup,
                         ::testing::Combine(::testing::Values(size_t{1000}, size_t{100000},
                                                              size_t{1000000}),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, bool>>& p) {
                             return std::to_string(std::get<0>(p.param)) + "Rows" +
                                    (std::get<1>(p.param) ? "LargeTree" : "");
                         });

}  // namespace
