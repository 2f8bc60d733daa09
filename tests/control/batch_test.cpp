// Batches: between KivBeginUpdate and KivEndUpdate no pass runs, nothing waits and no callback
// is called; the outermost end runs one pass. In both layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "tests/control/control_fixture.h"
#include "toolkit/winapi.h"

namespace {

using kivtest::KivInteractionTest;

class KivBatchTest : public KivInteractionTest, public ::testing::WithParamInterface<intptr_t> {
  public:
    void SetUp() override {
        KivInteractionTest::SetUp();
        make(KivFlagRowSelect | GetParam());
        addColumns({50, 50});
    }
    // Every operation in the batch that redraws outside one.
    void redrawingOperations() {
        KivItem* a = add("a\t1");
        KivItem* b = add("b\t2");
        KivAddItem(handle_, -1, "c\t3", nullptr, 1);
        KivSetCellText(a, 1, "one");
        KivSetCellLocked(b, 0, 1);
        KivSetAttribute(handle_, KivAttributeRowHeight, 24);
        KivSetColumnWidth(KivGetColumn(handle_, 0), 60);
        KivSetSelected(a, 1);
        KivScrollToItem(handle_, b);
        KivMoveItem(b, a, KivMoveBefore);
        KivDeleteItem(a);
    }
};

TEST_P(KivBatchTest, NestedBatchRunsOnePassAtItsOutermostEnd) {
    pass();
    driver_.pump();
    const intptr_t passesBefore = passes();
    const intptr_t drawnBefore = drawnPasses();
    const int64_t clockBefore = driver_.now();
    KivBeginUpdate(handle_);
    KivBeginUpdate(handle_);
    redrawingOperations();
    KivEndUpdate(handle_);
    driver_.pump();
    EXPECT_EQ(passes(), passesBefore) << "the inner end runs nothing";
    redrawingOperations();
    driver_.pump();
    EXPECT_EQ(passes(), passesBefore) << "a posted pass waits for the batch too";
    EXPECT_EQ(driver_.now(), clockBefore) << "nothing waits";
    KivEndUpdate(handle_);
    EXPECT_EQ(passes(), passesBefore + 1);
    EXPECT_EQ(drawnPasses(), drawnBefore + 1);
    // What the operations changed is laid out by that pass.
    KivItem* b = KivGetChild(root(), 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(KivGetCellText(b, 0), "b");
    EXPECT_FLOAT_EQ(b->bottom - b->top, 24.0f);
}

// Input that arrives while a batch is open (a program that pumps its loop inside one) is not
// acted on: no pass, no selection, no callback.
TEST_P(KivBatchTest, InputInsideABatchCallsNoCallback) {
    KivItem* row = add("row\tx");
    pass();
    const float x = cellMiddleX(row, 0);
    const float y = cellMiddleY(row);
    const intptr_t passesBefore = passes();
    {
        kiv::Batch batch(handle_);
        clickAt(x, y);
        driver_.keyDown(VK_DOWN);
        driver_.pump();
        EXPECT_EQ(passes(), passesBefore);
        EXPECT_TRUE(calls_.empty());
        EXPECT_EQ(KivIsSelected(row), 0);
    }
    EXPECT_EQ(passes(), passesBefore + 1);
    EXPECT_TRUE(calls_.empty()) << "the end's pass acts on no stored input";
    driver_.advance(1000);  // not the second click of a double click
    clickAt(x, y);
    EXPECT_EQ(KivIsSelected(row), 1) << "input after the batch works as before";
}

TEST_P(KivBatchTest, EndWithoutBeginRunsNothing) {
    pass();
    const intptr_t passesBefore = passes();
    KivEndUpdate(handle_);
    EXPECT_EQ(passes(), passesBefore);
    // The unmatched end did not unbalance a later batch.
    KivBeginUpdate(handle_);
    KivSetCellText(add("a"), 0, "b");
    EXPECT_EQ(passes(), passesBefore);
    KivEndUpdate(handle_);
    EXPECT_EQ(passes(), passesBefore + 1);
}

// The case users hit: select everything, then delete row by row.
TEST_P(KivBatchTest, TenThousandDeletesTakeWellUnderASecond) {
    constexpr int kRows = 10000;
    {
        kiv::Batch batch(handle_);
        for (int i = 0; i < kRows; ++i)
            add("row " + std::to_string(i) + "\tx");
    }
    const int64_t start = driver_.now();
    {
        kiv::Batch batch(handle_);
        while (KivItem* first = KivGetChild(root(), 0))
            KivDeleteItem(first);
    }
    driver_.pump();
    EXPECT_EQ(KivCountItems(handle_), 0);
    EXPECT_LT(driver_.now() - start, 100);
}

// A callback may free the control inside a batch; the guard's end then does nothing.
TEST_P(KivBatchTest, GuardOutlivingItsControlDoesNothing) {
    {
        kiv::Batch batch(handle_);
        freeControl();
    }
    EXPECT_EQ(KivFromHandle(handle_), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, KivBatchTest, ::testing::Values(0, KivFlagLargeTree),
                         [](const ::testing::TestParamInfo<intptr_t>& layout) {
                             return std::string(layout.param ? "LargeTree" : "Default");
                         });

}  // namespace
