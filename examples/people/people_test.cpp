// kivpeople against the installed package, headless, driven as a user drives it: a batch of
// 10,000 deletes, check boxes read and set, a comparator sort, and handles that are not live.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/kiv.h"
#include "people/people.h"
#include "toolkit/app.h"
#include "toolkit/testing.h"

namespace {

class PeopleTest : public ::testing::Test {
  public:
    void SetUp() override {
        ASSERT_TRUE(tk::Init(tk::BackendKind::Headless));
        ASSERT_TRUE(people_.open());
        driver_.pump();
    }
    void TearDown() override {
        people_.close();
        tk::Shutdown();
    }
    KivItem* row(intptr_t n) { return KivGetChild(KivGetRoot(people_.control()), n); }
    tk::Gadget canvas() { return KivFromHandle(people_.control())->canvas; }
    std::vector<int> ages() {
        std::vector<int> found;
        for (KivItem* r : KivChildren(KivGetRoot(people_.control())))
            found.push_back(std::stoi(KivGetCellText(r, 1)));
        return found;
    }

    PeopleList people_;
    tk::testing::Driver driver_;
};

// Ctrl+A, then the deletes in one batch: one pass, where one pass per delete would wait 20 ms
// each, more than three minutes in all.
TEST_F(PeopleTest, TenThousandDeletesInABatchTakeWellUnderASecond) {
    people_.fill(10000);
    driver_.pump();
    ASSERT_EQ(KivCountItems(people_.control()), 10000);
    KivRect first{};
    KivGetCellRect(row(0), 1, &first, 0);
    driver_.moveTo(canvas(), static_cast<int>(first.left + 5), static_cast<int>(first.top + 5));
    driver_.click();
    driver_.keyDown(VK_CONTROL);
    driver_.key('A');
    driver_.keyUp(VK_CONTROL);
    driver_.pump();
    const int64_t start = driver_.now();
    people_.deleteSelected();
    driver_.pump();
    EXPECT_EQ(KivCountItems(people_.control()), 0);
    EXPECT_LT(driver_.now() - start, 200);
}

TEST_F(PeopleTest, CheckBoxesAreReadSetAndHeard) {
    people_.fill(3);
    driver_.pump();
    EXPECT_EQ(people_.countInvited(), 0);
    people_.setInvited(row(1), true);
    EXPECT_TRUE(people_.invited(row(1)));
    EXPECT_EQ(people_.countInvited(), 1);
    // A click on the first row's box ticks it, and the list hears of it.
    KivRect cell{};
    KivGetCellRect(row(0), 0, &cell, 0);
    driver_.moveTo(canvas(), static_cast<int>(cell.left + 6),
                   static_cast<int>((cell.top + cell.bottom) / 2));
    driver_.click();
    driver_.pump();
    EXPECT_TRUE(people_.invited(row(0)));
    EXPECT_EQ(people_.countInvited(), 2);
    EXPECT_EQ(people_.checksHeard(), 1);
}

TEST_F(PeopleTest, AgesSortByNumberThroughTheComparator) {
    people_.fill(12);
    people_.sortBy(PeopleColumn::Age);
    const std::vector<int> up = ages();
    ASSERT_EQ(up.size(), 12u);
    for (size_t i = 1; i < up.size(); ++i)
        EXPECT_LE(up[i - 1], up[i]);
    EXPECT_EQ(KivGetSortIndicator(KivGetColumn(people_.control(), 1)), KivSortIndicatorAscending);
    EXPECT_EQ(KivGetSortIndicator(KivGetColumn(people_.control(), 0)), KivSortIndicatorNone);
    people_.sortBy(PeopleColumn::Age);
    const std::vector<int> down = ages();
    for (size_t i = 1; i < down.size(); ++i)
        EXPECT_GE(down[i - 1], down[i]);
    EXPECT_EQ(KivGetSortIndicator(KivGetColumn(people_.control(), 1)), KivSortIndicatorDescending);
}

// A control that could not be made (0) or is gone: every call does nothing and gives nothing.
TEST_F(PeopleTest, HandlesThatAreNotLiveDoNothing) {
    EXPECT_EQ(KivAddColumn(0, "Name", 50, 0, 20), nullptr);
    EXPECT_EQ(KivAddItem(0, -1, "Ada", nullptr, 1), nullptr);
    const intptr_t gone = people_.control();
    people_.close();
    EXPECT_EQ(KivCountItems(gone), 0);
    EXPECT_EQ(KivGetRoot(gone), nullptr);
    EXPECT_EQ(KivGetColumn(gone, 0), nullptr);
    KivDeleteItem(nullptr);
    EXPECT_EQ(KivGetCellText(nullptr, 0), "");
    const kiv::Batch batch(gone);
}

}  // namespace
