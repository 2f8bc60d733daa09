// A chain of a million nested rows goes through every walk without exhausting the stack.
#include <gtest/gtest.h>

#include <string>

#include "control/kiv.h"
#include "scrolling/scroll_area.h"
#include "tests/control/model_test_support.h"

namespace {

using kivtest::KivModelTest;

// Even 16 bytes of stack per level would take 16 MB here, against the 1 MB a Windows thread gets
// by default.
constexpr intptr_t kDepth = 1000000;

TEST_F(KivModelTest, AMillionNestedRowsWalkWithoutRecursion) {
    addColumns({100}, {KivColumnTree});
    KivItem* top = nullptr;
    KivItem* deepest = nullptr;
    for (intptr_t i = 0; i < kDepth; ++i) {
        // Each new row becomes the parent of the next. The first has a null parent and so lands at
        // the top level.
        deepest = KivAddItem(handle_, -1, i % 2 ? "b" : "a", deepest, 0);
        if (!top) top = deepest;
    }
    ASSERT_EQ(KivCountItems(handle_), kDepth);

    tk::CursorList<KivItem*> collected;
    KivCollectItems(top, collected, 1, 1);
    ASSERT_EQ(collected.size(), kDepth);
    EXPECT_EQ(collected.firstEntry()->value, top);
    EXPECT_EQ(collected.lastEntry()->value, deepest);

    KivExpandItem(deepest, 1);
    EXPECT_EQ(top->expanded, 1);
    EXPECT_EQ(deepest->parent->expanded, 1);
    EXPECT_EQ(deepest->visible, 1);

    KivSetLocked(top, 1, 1, -1);
    EXPECT_EQ(deepest->locked, 1);
    EXPECT_TRUE(KivIsInSubtree(deepest, top));

    KivSortChildren(root(), 0, KivSortNoCase, 1);
    EXPECT_EQ(deepest->parent->children.size(), 1);

    pass();
    EXPECT_EQ(deepest->level, kDepth - 1);
    // Rows start at y 24 and are 20 high, so the last top is 24 + 20 * 999999 = 20000004. A float
    // holds that exactly, since it is even and below 2^25.
    EXPECT_EQ(deepest->top, 24.0f + 20.0f * float(kDepth - 1));
    EXPECT_EQ(deepest->cells[0].x1, 20.0f + 20.0f * float(kDepth - 1));
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaContentHeight), 24 + 20 * kDepth);

    KivCollapseItem(top, 1);
    EXPECT_EQ(deepest->visible, 0);
    EXPECT_EQ(deepest->parent->expanded, 0);

    // Half the chain goes with one delete; the control frees the other half.
    KivItem* middle = deepest;
    // 499999 steps up from the deepest row reach row 500001 of the chain, whose subtree holds
    // 500000 rows. Its parent must be read before the delete.
    for (intptr_t i = 0; i < kDepth / 2 - 1; ++i)
        middle = middle->parent;
    KivItem* keptBottom = middle->parent;
    KivDeleteItem(middle);
    EXPECT_EQ(KivCountItems(handle_), kDepth / 2);
    EXPECT_EQ(keptBottom->children.size(), 0);
    freeControl();
}

}  // namespace
