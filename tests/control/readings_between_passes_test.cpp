// Readings made after an operation that ran no pass (a quiet one, one under redrawLock, a
// redraw the large-tree mode has only posted): KivScrollToItem, KivGetCellRect and
// KivGetItemLevel answer from the tree as it is now, in both layouts, and the next pass
// confirms them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "scrolling/scroll_area.h"
#include "tests/control/control_fixture.h"
#include "tests/support/control_readings.h"

namespace {

constexpr int kRows = 60;
constexpr float kHeader = 24;  // the plain skin's header and row heights
constexpr float kRowHeight = 20;

struct Layout {
    const char* name;
    intptr_t flags;
};

class ReadingsBetweenPassesTest : public kivtest::KivInteractionTest,
                                  public ::testing::WithParamInterface<Layout> {
  public:
    void SetUp() override {
        KivInteractionTest::SetUp();
        build();
    }

    // A new control with rows r0..r59 of 20 pixels, drawn once, the event loop run dry.
    void build() {
        make(KivFlagRowSelect | GetParam().flags);
        addColumns({60, 40}, {KivColumnTree, 0});
        rows_.clear();
        for (int i = 0; i < kRows; ++i)
            rows_.push_back(add("r" + std::to_string(i)));
        settle();
    }

    void settle() { driver_.pump(); }
    intptr_t scrollY() const { return ScrollAreaGetAttribute(handle_, ScrollAreaY); }
    KivRect cellRect(KivItem* row) {
        KivRect rect;
        KivGetCellRect(row, 0, &rect, KivRectCanvas);
        return rect;
    }
    // The rows' lines of the readings (levels and cell rectangles among them), without the
    // child cursors, which a pass moves.
    std::string rowReadings() const {
        std::istringstream all(kivtest::ControlReadings(handle_));
        std::string rows, line;
        while (std::getline(all, line)) {
            if (line.rfind("row ", 0) != 0) continue;
            const size_t cursor = line.find(" cursor ");
            line.erase(cursor, line.find(" height ") - cursor);
            rows += line + "\n";
        }
        return rows;
    }
    // Where the readings placed the rows before the pass, the pass must place them too.
    void expectThePassAgrees() {
        const std::string before = rowReadings();
        pass();
        settle();
        EXPECT_EQ(kivtest::FirstDifference(before, rowReadings()), "");
    }

    std::vector<KivItem*> rows_;
};

// The row is scrolled from the place the next pass gives it, whatever the last pass saw.
TEST_P(ReadingsBetweenPassesTest, ScrollToItemUsesTheCurrentGeometry) {
    struct Case {
        const char* name;
        std::function<void(ReadingsBetweenPassesTest&)> change;
        int row;
        intptr_t position;
        float headerBottom;
    };
    const std::vector<Case> cases = {
        // A scroll still waiting for its pass (the large-tree mode posts it).
        {"AfterAnotherScroll", [](auto& t) { KivScrollToItem(t.handle_, t.rows_[10]); }, 20, 400,
         kHeader},
        {"AfterAHeaderChange",
         [](auto& t) { KivSetAttribute(t.handle_, KivAttributeHeaderHeight, 40); }, 10, 200, 40},
        {"AfterAQuietAddAbove", [](auto& t) { KivAddItem(t.handle_, -1, "new", t.rows_[3], 0); },
         10, 200, kHeader},
        {"AfterAQuietAddAboveThatShows",
         [](auto& t) {
             KivAddItem(t.handle_, -1, "new", t.rows_[3], 0);
             t.control_->redrawLock = 1;
             KivExpandItem(t.rows_[3]->children.firstEntry()->value, 0);
             t.control_->redrawLock = 0;
         },
         10, 220, kHeader},
        {"AfterAQuietHeightAbove", [](auto& t) { KivSetItemHeight(t.rows_[0], 50); }, 10, 230,
         kHeader},
        {"AfterAMoveUnderRedrawLock",
         [](auto& t) {
             t.control_->redrawLock = 1;
             KivMoveItem(t.rows_[30], t.rows_[0], KivMoveBefore);
             t.control_->redrawLock = 0;
         },
         10, 220, kHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        c.change(*this);
        KivScrollToItem(handle_, rows_[static_cast<size_t>(c.row)]);
        EXPECT_EQ(scrollY(), c.position);
        settle();
        EXPECT_EQ(cellRect(rows_[static_cast<size_t>(c.row)]).top, c.headerBottom);
    }
}

// The readings a caller places things by, after changes that ran no pass.
TEST_P(ReadingsBetweenPassesTest, RectanglesAndLevelsFollowTheTree) {
    KivSetItemHeight(rows_[0], 50);
    EXPECT_EQ(cellRect(rows_[3]).top, kHeader + 50 + 2 * kRowHeight);
    expectThePassAgrees();

    // r2 shows its children: a row added there quietly lies right below it, one level deeper.
    KivItem* child = KivAddItem(handle_, -1, "c", rows_[2], 0);
    control_->redrawLock = 1;
    KivExpandItem(child, 0);
    control_->redrawLock = 0;
    KivItem* quiet = KivAddItem(handle_, -1, "quiet", rows_[2], 0);
    EXPECT_EQ(KivGetItemLevel(quiet), 1);
    const KivRect rect = cellRect(quiet);
    EXPECT_EQ(rect.top, kHeader + 50 + 3 * kRowHeight);
    EXPECT_EQ(rect.bottom, rect.top + kRowHeight);
    EXPECT_GT(rect.left, cellRect(rows_[2]).left);
    expectThePassAgrees();

    control_->redrawLock = 1;
    KivMoveItem(quiet, rows_[0], KivMoveBefore);
    EXPECT_EQ(KivGetItemLevel(quiet), 0);
    EXPECT_EQ(cellRect(quiet).top, kHeader);
    control_->redrawLock = 0;
    expectThePassAgrees();

    // The default row height changes every row that takes it.
    control_->redrawLock = 1;
    KivSetAttribute(handle_, KivAttributeRowHeight, 30);
    control_->redrawLock = 0;
    EXPECT_EQ(cellRect(rows_[1]).top, kHeader + 30 + 50);
    expectThePassAgrees();
}

// A callback inside the pass changes a row's height quietly and reads a row below it: the
// reading already counts the change, and so do the readings after the pass.
TEST_P(ReadingsBetweenPassesTest, ACallbackReadsWhatItChanged) {
    float seen = 0;
    onItem_ = [&](const kivtest::ItemCall& call) {
        if (call.kind != KivEventLeftDown) return;
        KivSetItemHeight(rows_[0], 50);
        seen = cellRect(rows_[10]).top;
        onItem_ = nullptr;
    };
    moveTo(cellMiddleX(rows_[5], 0), cellMiddleY(rows_[5]));
    driver_.press();
    settle();
    // The pass that made the callback went on placing the rows below by its own sum.
    const float expected = kHeader + 50 + 9 * kRowHeight;
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(cellRect(rows_[10]).top, expected);
    driver_.release();
    expectThePassAgrees();
}

// The rows themselves unchanged, the readings keep the last pass's places, even after a scroll
// that no pass has laid out yet.
TEST_P(ReadingsBetweenPassesTest, ReadingsKeepTheLastPassesOriginUntilTheNextPass) {
    control_->redrawLock = 1;
    KivScrollToItem(handle_, rows_[10]);
    EXPECT_EQ(cellRect(rows_[10]).top, kHeader + 10 * kRowHeight);
    control_->redrawLock = 0;
}

INSTANTIATE_TEST_SUITE_P(Layouts, ReadingsBetweenPassesTest,
                         ::testing::Values(Layout{"Default", 0},
                                           Layout{"LargeTree", KivFlagLargeTree}),
                         [](const ::testing::TestParamInfo<Layout>& layout) {
                             return std::string(layout.param.name);
                         });

}  // namespace
