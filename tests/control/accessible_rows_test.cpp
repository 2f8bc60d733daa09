// The rows a client of assistive technology hears inserted and deleted: at the place where the
// laid-out rows changed (after an expanded or collapsed row, at a row added or deleted), with
// their number, in both layouts.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "tests/control/model_test_support.h"
#include "tests/support/recording_platform.h"
#include "toolkit/accessible.h"
#include "toolkit/gadgets.h"
#include "toolkit/testing.h"

namespace {

using kivtest::KivModelTest;
using Rows = std::map<std::string, KivItem*>;

struct RowsCase {
    const char* name;
    std::function<void(intptr_t control, Rows& rows)> change;
    std::vector<std::string> told;
};

class KivAccessibleRows : public KivModelTest,
                          public ::testing::WithParamInterface<std::tuple<RowsCase, bool>> {
  protected:
    void TearDown() override {
        tk::a11y::detail::SetPlatform(nullptr);
        KivModelTest::TearDown();
    }
    a11y_test::RecordingPlatform platform;
};

void PrintTo(const RowsCase& c, std::ostream* os) {
    *os << c.name;
}

// Laid out at first: a b c d (a and b collapsed).
TEST_P(KivAccessibleRows, AreToldWhereTheyChanged) {
    const auto& [c, largeTree] = GetParam();
    recreate(KivFlagRowSelect | (largeTree ? KivFlagLargeTree : 0));
    addColumns({100}, {KivColumnTree});
    Rows rows = build("a(a1 a2 a3) b(b1 b2) c d");
    KivUpdate(handle_, KivUpdateRedraw, WM_NULL, 0);
    tk::testing::Driver driver;
    driver.pump();
    tk::a11y::detail::SetPlatform(&platform);
    auto* table = reinterpret_cast<tk::a11y::Provider*>(
        SendMessageW(tk::GadgetID(control_->canvas), tk::a11y::WM_GETPROVIDER, 0, 0));
    ASSERT_EQ(table->rowCount(), 4) << "a client counts the rows";
    c.change(handle_, rows);
    KivUpdate(handle_, KivUpdateRedraw, WM_NULL, 0);
    driver.pump();
    EXPECT_EQ(platform.told, c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KivAccessibleRows,
    ::testing::Combine(
        ::testing::Values(
            RowsCase{"ExpandInTheMiddle",
                     [](intptr_t, Rows& r) { KivExpandItem(r["b"], 1); },
                     {"rows inserted 2 2"}},
            RowsCase{"ExpandTheFirst",
                     [](intptr_t, Rows& r) { KivExpandItem(r["a"], 1); },
                     {"rows inserted 1 3"}},
            RowsCase{"DeleteInTheMiddle",
                     [](intptr_t, Rows& r) { KivDeleteItem(r["c"]); },
                     {"rows deleted 2 1"}},
            RowsCase{"DeleteTheFirst",
                     [](intptr_t, Rows& r) { KivDeleteItem(r["a"]); },
                     {"rows deleted 0 1"}},
            RowsCase{
                "AddAfterTheSecond",
                [](intptr_t control, Rows&) {
                    KivGetChild(KivGetRoot(control), 1);
                    KivAddItem(control, -1, "new", nullptr, 1);
                },
                {"rows inserted 2 1"}},
            RowsCase{"AddAtTheEnd",
                     [](intptr_t control, Rows&) { KivAddItem(control, -1, "new", nullptr, 1); },
                     {"rows inserted 4 1"}},
            RowsCase{"MoveTheLastToTheTop",
                     [](intptr_t, Rows& r) { KivMoveItem(r["d"], r["a"], KivMoveBefore); },
                     {}}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<RowsCase, bool>>& p) {
        return std::string(std::get<0>(p.param).name) + (std::get<1>(p.param) ? "LargeTree" : "");
    });

// A collapse after the client has seen the expanded rows.
TEST_F(KivModelTest, ACollapseIsToldAfterItsRow) {
    a11y_test::RecordingPlatform platform;
    addColumns({100}, {KivColumnTree});
    Rows rows = build("a b(b1 b2) c");
    KivExpandItem(rows["b"], 1);
    pass();
    tk::a11y::detail::SetPlatform(&platform);
    auto* table = reinterpret_cast<tk::a11y::Provider*>(
        SendMessageW(tk::GadgetID(control_->canvas), tk::a11y::WM_GETPROVIDER, 0, 0));
    ASSERT_EQ(table->rowCount(), 5);
    KivCollapseItem(rows["b"], 1);
    pass();
    tk::a11y::detail::SetPlatform(nullptr);
    EXPECT_EQ(platform.told, std::vector<std::string>{"rows deleted 2 2"});
}

}  // namespace
