// Walking rows without side effects: KivChildren and KivRows visit rows in a range-for and
// leave every child cursor where it was, so a KivAddItem afterwards still lands where it would
// have.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "tests/control/model_test_support.h"

namespace {

using kivtest::KivModelTest;

class KivRangesTest : public KivModelTest {
  public:
    void SetUp() override {
        KivModelTest::SetUp();
        addColumns({100});
        rows_ = build("a(a1(a11) a2) b c(c1)");
    }
    static std::vector<std::string> Names(auto range) {
        std::vector<std::string> names;
        for (KivItem* row : range)
            names.push_back(KivGetCellText(row, 0));
        return names;
    }
    std::map<std::string, KivItem*> rows_;
};

TEST_F(KivRangesTest, ChildrenAreTheDirectChildrenInOrder) {
    EXPECT_EQ(Names(KivChildren(root())), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Names(KivChildren(rows_["a"])), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_TRUE(Names(KivChildren(rows_["b"])).empty());
    EXPECT_TRUE(Names(KivChildren(nullptr)).empty());
}

TEST_F(KivRangesTest, RowsAreEveryRowInTreeOrderCollapsedOrNot) {
    EXPECT_EQ(Names(KivRows(handle_)),
              (std::vector<std::string>{"a", "a1", "a11", "a2", "b", "c", "c1"}));
    KivItem* c = rows_["c"];
    KivDeleteItem(c);
    EXPECT_EQ(Names(KivRows(handle_)), (std::vector<std::string>{"a", "a1", "a11", "a2", "b"}));
    KivDeleteItem(root());
    EXPECT_TRUE(Names(KivRows(handle_)).empty());
}

// KivGetChild moves the cursor, so a read followed by an add inserts after the row read; the
// ranges must not.
TEST_F(KivRangesTest, WalkingLeavesTheChildCursorsAlone) {
    KivGetChild(root(), 0);  // the root's cursor now stands on a
    for (KivItem* row : KivRows(handle_))
        (void)row;
    for (KivItem* row : KivChildren(rows_["a"]))
        (void)row;
    add("after a");
    add("a3", rows_["a"]);  // a's cursor stood on a2 after the build
    EXPECT_EQ(kivtest::ChildNames(root()), (std::vector<std::string>{"a", "after a", "b", "c"}));
    EXPECT_EQ(kivtest::ChildNames(rows_["a"]), (std::vector<std::string>{"a1", "a2", "a3"}));
}

TEST_F(KivRangesTest, ADeadControlHasNoRows) {
    const intptr_t handle = handle_;
    freeControl();
    EXPECT_TRUE(Names(KivRows(handle)).empty());
    EXPECT_TRUE(Names(KivRows(0)).empty());
}

}  // namespace
