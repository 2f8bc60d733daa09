// The large-tree mode against the default mode: each scenario runs once on a control without
// KivFlagLargeTree and once on one with it, and after each of its steps (the event loop run dry)
// both must give the same readings and the same pixels. Then what the mode promises of its own:
// passes that touch only the rows on the canvas, coalesced redraws, no wait before drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <deque>

#include "control/kiv.h"
#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "scrolling/scrollbar_skin.h"
#include "skins/sheets.h"
#include "tests/control/render_fixture.h"
#include "tests/support/control_readings.h"
#include "toolkit/surface.h"
#include "toolkit/thread.h"

namespace {

using rendertest::KivRenderTest;

// With 4 children under each of the 40 top-level rows the tree holds 200 rows. Rows t0, t3 up to
// t39 are expanded, 14 in number, so 40 + 14 * 4 = 96 rows are shown at the start.
constexpr int kTopRows = 40;
constexpr int kChildren = 4;

// Top-level rows t0..t39, each with children t<i>c0..c3; every third top-level row expanded.
std::string TreeShape() {
    // The text nests children in parentheses, beginning "t0(t0c0 t0c1 t0c2 t0c3 ) t1(". The names
    // are unique, which the lookup by name in rows_ relies on.
    std::string shape;
    for (int i = 0; i < kTopRows; ++i) {
        const std::string top = "t" + std::to_string(i);
        shape += top + "(";
        for (int c = 0; c < kChildren; ++c)
            shape += top + "c" + std::to_string(c) + " ";
        shape += ") ";
    }
    return shape;
}

// Holds the control, its rows by name and the states noted so far. The members are public because
// the scenarios are free functions and lambdas that work on the fixture through a reference.
class LargeTreeTest : public KivRenderTest {
  public:
    // The state after one step. Readings and pixels are kept apart so that a failure tells whether
    // the model or the drawing differs.
    struct Checkpoint {
        std::string readings;
        std::vector<tk::Colour> pixels;
    };

    // A fresh control with the flags, three columns and the tree, scrolled to the top.
    void build(intptr_t flags) {
        make(flags, sheetSkin_);
        KivAddColumn(handle_, "Name", 40, KivColumnTree, 20);
        KivAddColumn(handle_, "Value", 30, 0, 20);
        KivAddColumn(handle_, "Notes", 30, 0, 20);
        // The qualified name is needed because build(intptr_t) hides the inherited build that
        // takes a tree shape.
        rows_ = kivtest::KivModelTest::build(TreeShape());
        for (int i = 0; i < kTopRows; i += 3)
            KivExpandItem(row("t" + std::to_string(i)), 1);
        pass();
        settle();
        // The settle above has noted the starting state. Dropping it makes step 1 in a failure
        // message the first settle of the scenario itself.
        checkpoints_.clear();
    }

    // A name that was not in the shape throws. Entries stay when a scenario deletes a row, so a
    // deleted row must not be looked up again.
    KivItem* row(const std::string& name) { return rows_.at(name); }

    // The event loop runs dry; then the readings and the window's pixels are noted.
    void settle() {
        // Pumping comes first, so that a posted redraw has run before anything is noted; the
        // large-tree mode would otherwise be compared in an older state.
        driver_.pump();
        checkpoints_.push_back(
            {kivtest::ControlReadings(handle_), driver_.capture(window_).pixels});
    }

    void scrollTo(const std::string& name) {
        KivScrollToItem(handle_, row(name));
        settle();
    }

    void clickExpander(const std::string& name) {
        KivRect cell;
        KivGetCellRect(row(name), 0, &cell, KivRectCanvas);
        // The arrow is taken to end where the cell of the tree column begins, so half an arrow to
        // the left is its middle: with a cell at x 40 and an arrow of 9 the click goes to 35.5.
        // The row has to be on the canvas for the click to hit it.
        clickAt(cell.left - control_->skin.arrowSize / 2, (cell.top + cell.bottom) / 2);
        settle();
    }

    // Starts from a fresh control, so nothing carries over from the run before. The checkpoints
    // are returned as a copy because the next build clears the member.
    std::vector<Checkpoint> runIn(intptr_t flags, const std::function<void(LargeTreeTest&)>& s) {
        build(flags);
        s(*this);
        return checkpoints_;
    }

    void expectSameInBothModes(const std::function<void(LargeTreeTest&)>& scenario) {
        const intptr_t flags = KivFlagRowSelect | KivFlagGridLines | KivFlagColumnLines;
        const std::vector<Checkpoint> plain = runIn(flags, scenario);
        const std::vector<Checkpoint> large = runIn(flags | KivFlagLargeTree, scenario);
        // The loop indexes both lists by the same step, so unequal lengths have to stop the test
        // first.
        ASSERT_EQ(plain.size(), large.size());
        // A scenario that forgot to settle would compare nothing and pass.
        ASSERT_FALSE(plain.empty());
        for (size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(kivtest::FirstDifference(plain[i].readings, large[i].readings), "")
                << "after step " << i + 1;
            // Compared as a plain truth value, so a failure names the step instead of printing
            // colours.
            EXPECT_TRUE(plain[i].pixels == large[i].pixels) << "frames differ after step " << i + 1;
        }
    }

    std::map<std::string, KivItem*> rows_;
    std::vector<Checkpoint> checkpoints_;
};

// ---------------------------------------------------------------------------------------------
// Same readings and pixels

struct Scenario {
    std::string name;
    std::function<void(LargeTreeTest&)> run;
    // GoogleTest calls this to print a parameter; without it a failure would show the bytes of the
    // struct.
    friend void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }
};

// The band starts at t10 after the scroll: t3 lies above it, t12 inside, t30 below.
void ScrolledToMiddle(LargeTreeTest& t) {
    t.scrollTo("t10");
}

const std::vector<Scenario> kScenarios = {
    {"ExpandAboveTheBand",
     [](LargeTreeTest& t) {
         ScrolledToMiddle(t);
         // t4 starts collapsed, since 4 is no multiple of 3. Opening it puts four rows above the
         // band, which moves the rows below by 4 * 20 = 80 pixels.
         KivExpandItem(t.row("t4"), 1);
         t.pass();
         t.settle();
     }},
    {"ExpandInsideTheBand",
     [](LargeTreeTest& t) {
         ScrolledToMiddle(t);
         t.clickExpander("t11");
     }},
    {"ExpandBelowTheBand",
     [](LargeTreeTest& t) {
         ScrolledToMiddle(t);
         // With 0 as the last argument the call opens the way to the named row, so it is t31,
         // collapsed until now, that expands.
         KivExpandItem(t.row("t31c2"), 0);
         t.pass();
         t.settle();
     }},
    {"CollapseAboveTheBand",
     [](LargeTreeTest& t) {
         ScrolledToMiddle(t);
         // In the same way, naming a child with 0 closes its parent t3, which the build had
         // expanded.
         KivCollapseItem(t.row("t3c1"), 0);
         t.pass();
         t.settle();
     }},
    {"CollapseInsideTheBand",
     [](LargeTreeTest& t) {
         ScrolledToMiddle(t);
         // The first click closes t12 and the second opens it again. Both settle, so the closed
         // state is compared too.
         t.clickExpander("t12");
         t.clickExpander("t12");
     }},
    {"CollapseBelowTheBand",
     [](LargeTreeTest& t) {
         ScrolledToMiddle(t);
         KivCollapseItem(t.row("t30"), 1);
         t.pass();
         t.settle();
     }},
    {"DeleteTheRowTheBandStartsWith",
     [](LargeTreeTest& t) {
         ScrolledToMiddle(t);
         KivDeleteItem(t.row("t10"));
         t.settle();
         // After t10 is gone the band has to start with another row; deleting t11 as well repeats
         // that on the repaired state.
         KivDeleteItem(t.row("t11"));
         t.settle();
     }},
    {"MoveASubtreeAcrossTheBand",
     [](LargeTreeTest& t) {
         ScrolledToMiddle(t);
         // First an expanded subtree goes from above the band to below it, then t33 goes from
         // below into t11, inside the band and collapsed at the start.
         KivMoveItem(t.row("t3"), t.row("t33"), KivMoveAfter);
         t.settle();
         KivMoveItem(t.row("t33"), t.row("t11"), KivMoveInto);
         t.settle();
     }},
    {"SortAnExpandedParent",
     [](LargeTreeTest& t) {
         ScrolledToMiddle(t);
         KivSortChildren(t.row("t12"), 0, KivSortDescending, 0);
         t.pass();
         t.settle();
         // The first sort stays within one row of the band. Sorting from the root can also move
         // the row the band starts with.
         KivSortChildren(t.root(), 0, KivSortDescending, 1);
         t.pass();
         t.settle();
     }},
    {"ChangeOneRowsHeight",
     [](LargeTreeTest& t) {
         ScrolledToMiddle(t);
         // One change lies above the band and adds 45 - 20 = 25 pixels there; the other lies
         // inside and adds 13.
         KivSetItemHeight(t.row("t3c2"), 45);
         KivSetItemHeight(t.row("t12c0"), 33);
         t.pass();
         t.settle();
     }},
    {"RowHeightAttribute",
     [](LargeTreeTest& t) {
         ScrolledToMiddle(t);
         KivSetAttribute(t.handle_, KivAttributeRowHeight, 27);
         t.settle();
         KivSetAttribute(t.handle_, KivAttributeHeaderHeight, 40);
         t.settle();
     }},
    {"ScrollToTheEndAndBack",
     [](LargeTreeTest& t) {
         t.scrollTo("t39c3");
         for (int i = 0; i < 3; ++i) {
             // The wheel call takes no position, so the pointer is first put over the rows.
             t.moveTo(100, 150);
             t.driver_.wheel(-3);
             t.settle();
         }
         t.scrollTo("t0");
         t.driver_.wheel(-1);
         t.settle();
     }},
    {"ACallbackAddsAndDeletesRowsDuringThePass",
     [](LargeTreeTest& t) {
         ScrolledToMiddle(t);
         t.onItem_ = [&t](const kivtest::ItemCall& call) {
             if (call.kind != KivEventLeftDown) return;
             KivAddItem(t.handle_, -1, "added", call.row, 1);
             KivDeleteItem(t.row("t13"));
             // This stays the last statement, because clearing onItem_ may destroy the running
             // lambda together with its captured reference. It also limits the callback to one
             // run, so t13 is not deleted twice.
             t.onItem_ = nullptr;
         };
         KivRect cell;
         // Column 1 is not the tree column, so the click lands on a plain cell and not on an
         // expander.
         KivGetCellRect(t.row("t12c1"), 1, &cell, KivRectCanvas);
         t.clickAt((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
         t.settle();
     }},
    {"ThousandsOfRowsAcrossBlocks",
     [](LargeTreeTest& t) {
         // The rows go in while t7 is collapsed. Opening it through t7c0 then brings 4 + 2500 =
         // 2504 rows into view at once, 50080 pixels at 20 each.
         for (int i = 0; i < 2500; ++i)
             KivAddItem(t.handle_, -1, "many " + std::to_string(i), t.row("t7"), 0);
         KivExpandItem(t.row("t7c0"), 0);
         t.pass();
         t.settle();
         t.scrollTo("t8");
         t.clickExpander("t9");
         KivDeleteItem(t.row("t7c2"));
         t.settle();
         // Closes t7 through its child, which takes the remaining 2503 rows out again while the
         // view stands far below them.
         KivCollapseItem(t.row("t7c1"), 0);
         t.pass();
         t.settle();
     }},
    // An expanded row inside a collapsed one, below the canvas: KivGetChild moves its cursor,
    // passes run while it is hidden, then its parent opens (which walks only the parent's own
    // list). The next pass walks the row's children, so a row added there goes at the end.
    {"ACursorMovedInAHiddenRowSettlesWhenItShowsItsChildren",
     [](LargeTreeTest& t) {
         KivItem* middle = t.row("t20c1");
         KivAddItem(t.handle_, -1, "deep0", middle, 0);
         KivItem* deep = KivAddItem(t.handle_, -1, "deep1", middle, 0);
         KivExpandItem(deep, 0);
         KivCollapseItem(middle, 0);
         t.pass();
         t.settle();
         KivGetChild(middle, 0);
         t.pass();
         t.settle();
         KivExpandItem(middle, 0);
         t.pass();
         KivAddItem(t.handle_, -1, "deep2", middle, 1);
         t.settle();
     }},
    {"DragARowOntoAnother",
     [](LargeTreeTest& t) {
         ScrolledToMiddle(t);
         KivRect from, to;
         KivGetCellRect(t.row("t11"), 1, &from, KivRectCanvas);
         KivGetCellRect(t.row("t12c2"), 1, &to, KivRectCanvas);
         t.dragRow(t.row("t11"), (to.left + to.right) / 2, (to.top + to.bottom) / 2);
         t.settle();
         // The settle before this notes the frame with the button still down; the one after it
         // notes the result of the drop.
         t.driver_.release();
         t.settle();
     }},
};

class LargeTreeScenarioTest : public LargeTreeTest,
                              public ::testing::WithParamInterface<Scenario> {};

TEST_P(LargeTreeScenarioTest, GivesTheDefaultModesReadingsAndPixels) {
    expectSameInBothModes(GetParam().run);
}

INSTANTIATE_TEST_SUITE_P(Cases, LargeTreeScenarioTest, ::testing::ValuesIn(kScenarios),
                         kivtest::CaseName());

// ---------------------------------------------------------------------------------------------
// What the mode promises of its own

class LargeTreeModeTest : public LargeTreeTest {
  protected:
    void SetUp() override {
        // The base has to be set up before build makes a control. The tests below then start with
        // the large-tree control already drawn once.
        LargeTreeTest::SetUp();
        build(KivFlagRowSelect | KivFlagLargeTree);
    }
};

// A pointer move lays out only the rows on the canvas: the others keep what was in them.
TEST_F(LargeTreeModeTest, APointerMoveTouchesOnlyTheRowsOnTheCanvas) {
    scrollTo("t10");
    // A marker far from the positions this tree can give a row on the canvas. A float holds it
    // exactly, so the comparison below is reliable.
    constexpr float kUntouched = -12345;
    for (auto& [name, r] : rows_)
        r->top = kUntouched;
    moveTo(100, 100);
    moveTo(110, 120);
    int touched = 0;
    for (auto& [name, r] : rows_) {
        if (r->top != kUntouched) ++touched;
    }
    // One row more than fit, because the first and last may both be cut off: a canvas 200 high can
    // show parts of 11 rows, and ceil(200 / 20) + 1 = 11.
    const int onCanvas = static_cast<int>(std::ceil(canvasHeight() / 20)) + 1;
    // Without this the test would pass even if the moves had caused no pass.
    EXPECT_GT(touched, 0);
    EXPECT_LE(touched, onCanvas);
}

TEST_F(LargeTreeModeTest, RedrawingOperationsPostOnePass) {
    const intptr_t before = drawnPasses();
    for (int i = 0; i < 1000; ++i)
        KivSetCellText(row("t1"), 1, "text " + std::to_string(i));
    // A thousand changes have drawn nothing yet; the pending redraw runs once the event loop is
    // pumped.
    EXPECT_EQ(drawnPasses(), before);
    driver_.pump();
    EXPECT_EQ(drawnPasses(), before + 1);
}

TEST_F(LargeTreeModeTest, KivUpdateRunsAtOnceAndTakesThePostedRedrawAlong) {
    // The deletion leaves a redraw posted. The direct update draws at once, and the later pump
    // must not find that redraw still pending.
    KivDeleteItem(row("t2"));
    const intptr_t before = drawnPasses();
    KivUpdate(handle_, KivUpdateRedraw, WM_NULL, 0);
    EXPECT_EQ(drawnPasses(), before + 1);
    driver_.pump();
    EXPECT_EQ(drawnPasses(), before + 1);
}

TEST_F(LargeTreeModeTest, DrawingDoesNotWait) {
    const int64_t before = tk::ElapsedMilliseconds();
    for (int i = 0; i < 10; ++i)
        KivUpdate(handle_, KivUpdateRedraw, WM_NULL, 0);
    // Exact equality: ten redraws in a row may not move this clock on by a single millisecond.
    EXPECT_EQ(tk::ElapsedMilliseconds(), before);
}

TEST_F(LargeTreeModeTest, ReadingsAddressRowsOutsideTheBand) {
    scrollTo("t20");
    KivItem* far = row("t39c3");
    // Wiping the stored position shows that the reading is worked out from the tree and not taken
    // from what an earlier pass left in the row.
    far->top = far->bottom = 0;
    KivRect rect;
    KivGetCellRect(far, 0, &rect, KivRectCanvas);
    // Every row is 20 high: t39c3 is the last of 40 + 14 * 4 rows.
    const float offset = static_cast<float>((kTopRows + 14 * kChildren - 1) * 20);
    // The last of 96 rows has 95 rows above it, so offset is 95 * 20 = 1900. The header adds 24,
    // and the scroll offset is added because it is negative once the view has moved down.
    EXPECT_EQ(rect.top, static_cast<float>(KivGetOffsetY(handle_)) + 24 + offset);
    EXPECT_EQ(rect.bottom - rect.top, 20);
    EXPECT_EQ(KivGetItemLevel(far), 1);
}

// Rows loaded one row at a time into the shown tree, with a KivUpdate after each, as a program
// that loads lazily does: the frame after each load is the one a bar drawn from nothing gives
// (the bar skips drawing a picture it already shows), at the top and scrolled.
TEST_F(LargeTreeModeTest, LazyLoadsShowTheFrameOfABarDrawnFromNothing) {
    std::deque<KivItem*> pending;
    for (int i = 0; i < kTopRows; ++i)
        pending.push_back(row("t" + std::to_string(i)));
    const intptr_t bar = ScrollAreaFromHandle(control_->scrollArea)->verticalBar;
    // A skin whose thumb shows, unlike the fixture's imageless one.
    const EmbeddedSheet sheet = LightScrollBarSheet();
    ScrollBarSkin barSkin = ScrollBarSkinCreate(sheet.data, sheet.size);
    ScrollBarSetSkin(bar, &barSkin);
    for (int load = 0; load < 300; ++load) {
        KivItem* parent = pending.front();
        pending.pop_front();
        for (int c = 0; c < kChildren; ++c)
            pending.push_back(KivAddItem(handle_, -1, "lazy\t" + std::to_string(load), parent, 0));
        control_->redrawLock = 1;
        KivExpandItem(parent, 1);
        control_->redrawLock = 0;
        if (load == 150) KivScrollToItem(handle_, pending.back());
        KivUpdate(handle_, KivUpdateInput, WM_NULL, 0);
        const std::vector<tk::Colour> shown = driver_.capture(window_).pixels;
        ScrollBarFromHandle(bar)->drawn = {};
        ScrollBarUpdate(bar, UpdateRedraw, 0);
        ASSERT_EQ(shown, driver_.capture(window_).pixels) << "after load " << load;
    }
    // The loads reached a thumb at its smallest, and moved it.
    const ScrollBar& record = *ScrollBarFromHandle(bar);
    EXPECT_EQ(record.thumbLength, 2 * record.skin->capSize);
    EXPECT_GT(record.thumbOffset, 0);
    ScrollBarSetSkin(bar, &barSkin_);
    ScrollBarSkinFree(&barSkin);
}

}  // namespace
