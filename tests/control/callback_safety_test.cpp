// An item callback may change the tree, the columns or the control itself while the pass that
// called it is walking the rows; the pass must carry on over what is left, or stop, and show
// the new state.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "scrolling/scroll_area.h"
#include "tests/control/control_fixture.h"
#include "toolkit/gadgets.h"

namespace {

using kivtest::ItemCall;
using kivtest::KivInteractionTest;
using kivtest::Shape;

class KivCallbackSafetyTest : public KivInteractionTest {
  public:
    void build() {
        columns_ = addColumns({30, 70}, {KivColumnTree, 0});
        rows_ = KivModelTest::build("a b(b1 b2) c d e");
        KivExpandItem(rows_.at("b1"), 0);
        pass();
        driver_.pump();
    }
    KivItem* row(const std::string& name) { return rows_.at(name); }

    // Every row that is shown starts where the one shown before it ends.
    void expectContiguousLayout() {
        float y = control_->canvasY + float(control_->skin.headerHeight);
        KivWalkSubtree(root(), [&](KivItem* r, KivItem*, intptr_t) {
            EXPECT_EQ(r->top, y) << KivGetCellText(r, 0);
            y = r->bottom;
            return r->expanded ? KivVisit::Descend : KivVisit::Skip;
        });
        EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaContentHeight),
                  tk::Round(y - control_->canvasY));
    }

    std::vector<KivColumn*> columns_;
    std::map<std::string, KivItem*> rows_;
};

struct SafetyCase {
    const char* name;
    const char* clicked;
    bool onExpander;
    // What the callback does when it is told of the press (or the toggle).
    std::function<void(KivCallbackSafetyTest&, KivItem* row)> act;
    const char* shape;
    size_t calls;  // the press, then the release on whatever row lies there now
};

class KivCallbackChanges : public KivCallbackSafetyTest,
                           public ::testing::WithParamInterface<SafetyCase> {};

TEST_P(KivCallbackChanges, ThePassShowsTheNewTree) {
    const SafetyCase& c = GetParam();
    build();
    onItem_ = [this, &c](const ItemCall& call) {
        if (call.kind == KivEventLeftDown || call.kind == KivEventToggle) c.act(*this, call.row);
    };
    KivItem* clicked = row(c.clicked);
    const float x = c.onExpander ? clicked->cells[0].x1 - 4 : cellMiddleX(clicked, 1);
    // Reported again on the release: the content height is reported only by passes whose
    // stored kind has been reset, so that check waits for one.
    clickAt(x, cellMiddleY(clicked));
    EXPECT_EQ(Shape(root()), c.shape);
    EXPECT_EQ(calls_.size(), c.calls);
    control_->eventKind = KivEventNone;
    pass();
    expectContiguousLayout();
}

INSTANTIATE_TEST_SUITE_P(
    KivCallbacks, KivCallbackChanges,
    ::testing::Values(
        SafetyCase{"DeletesTheRowItWasCalledFor", "c", false,
                   [](KivCallbackSafetyTest&, KivItem* r) { KivDeleteItem(r); }, "a b(b1 b2) d e",
                   2},
        SafetyCase{"DeletesItsParent", "b1", false,
                   [](KivCallbackSafetyTest&, KivItem* r) { KivDeleteItem(r->parent); }, "a c d e",
                   2},
        SafetyCase{"DeletesEveryRow", "b2", false,
                   [](KivCallbackSafetyTest& f, KivItem*) { KivDeleteItem(f.root()); }, "", 1},
        SafetyCase{
            "MovesIt", "b1", false,
            [](KivCallbackSafetyTest& f, KivItem* r) { KivMoveItem(r, f.row("e"), KivMoveAfter); },
            "a b(b2) c d e b1", 2},
        // New children go after the list's cursor, which stands on the row being walked.
        SafetyCase{"AddsRows", "b1", false,
                   [](KivCallbackSafetyTest& f, KivItem* r) {
                       KivAddItem(f.handle_, -1, "x", r->parent, 1);
                       KivAddItem(f.handle_, -1, "y", nullptr, 0);
                   },
                   "a b(b1 x b2) c d e y", 2},
        SafetyCase{"ChangesTheTreeUnderItsOwnLock", "b1", false,
                   [](KivCallbackSafetyTest& f, KivItem* r) {
                       f.control_->redrawLock = 1;
                       KivDeleteItem(r->parent);
                       KivAddItem(f.handle_, -1, "x", f.row("a"), 0);
                       KivExpandItem(f.row("a"), 0);
                       f.control_->redrawLock = 0;
                   },
                   "a(x) c d e", 2},
        SafetyCase{"DeletesAColumn", "c", false,
                   [](KivCallbackSafetyTest& f, KivItem*) { KivDeleteColumn(f.columns_[0]); },
                   "a b(b1 b2) c d e", 2},
        SafetyCase{"DeletesTheRowItToggled", "b", true,
                   [](KivCallbackSafetyTest&, KivItem* r) { KivDeleteItem(r); }, "a c d e", 2},
        SafetyCase{"RedrawsWhileItIsToldOfTheToggle", "b", true,
                   [](KivCallbackSafetyTest&, KivItem* r) { KivSetCellText(r, 1, "toggled"); },
                   "a b(b1 b2) c d e", 2}),
    kivtest::CaseName{});

// An operation called from the callback runs a pass inside it; with the event kind still
// stored, that pass would report the same press again, and again, without end.
TEST_F(KivCallbackSafetyTest, ACallbackThatRedrawsIsCalledOncePerEvent) {
    build();
    int depth = 0;
    int deepest = 0;
    onItem_ = [&](const ItemCall& call) {
        ++depth;
        deepest = std::max(deepest, depth);
        KivSetCellText(call.row, 1, "seen " + std::to_string(calls_.size()));
        --depth;
    };
    clickAt(cellMiddleX(row("c"), 1), cellMiddleY(row("c")));
    EXPECT_EQ(calls_.size(), 2u);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(KivGetCellText(row("c"), 1), "seen 2");
    EXPECT_EQ(control_->selectedRowSlot, row("c")->parentEntry->ref());
}

// Toggled once, not back again by the pass the callback's operation runs.
TEST_F(KivCallbackSafetyTest, AToggleIsNotRepeatedByAPassInsideItsCallback) {
    build();
    onItem_ = [](const ItemCall& call) { KivSetCellText(call.row, 1, "toggled"); };
    clickAt(row("b")->cells[0].x1 - 4, cellMiddleY(row("b")));
    EXPECT_EQ(row("b")->expanded, 0);
    EXPECT_EQ(row("b1")->visible, 0);
    EXPECT_EQ(row("c")->top, row("b")->bottom);
}

TEST_F(KivCallbackSafetyTest, ACallbackMayFreeTheControl) {
    build();
    const tk::Gadget canvasGadget = canvas();
    onItem_ = [this](const ItemCall&) {
        KivFree(handle_);
        control_ = nullptr;
    };
    moveTo(cellMiddleX(row("c"), 1), cellMiddleY(row("c")));
    driver_.press();
    driver_.pump();
    driver_.release();
    driver_.pump();
    EXPECT_EQ(calls_.size(), 1u);
    EXPECT_FALSE(tk::IsGadget(canvasGadget));
    EXPECT_EQ(KivFromHandle(handle_), nullptr);
}

// A control freed in a callback and made anew under its number often gets the freed record's
// address; the walks of the pass that made the call must leave the new control's depth alone.
TEST_F(KivCallbackSafetyTest, ACallbackMayMakeTheControlAnewUnderItsNumber) {
    build();
    const intptr_t number = handle_;
    bool remade = false;
    onItem_ = [&](const ItemCall&) {
        if (remade) return;
        remade = true;
        KivFree(number);
        KivCreate(number, kControlX, kControlY, kControlWidth, kControlHeight, 0,
                  kivtest::VisibleSkin(), &barSkin_, KivFlagRowSelect, nullptr, nullptr,
                  tk::WindowID(window_));
        control_ = KivFromHandle(number);
    };
    moveTo(cellMiddleX(row("c"), 1), cellMiddleY(row("c")));
    driver_.press();
    driver_.pump();
    ASSERT_TRUE(remade);
    ASSERT_NE(control_, nullptr);
    EXPECT_EQ(control_->walkDepth, 0);
    // The new control lays out and draws.
    KivAddColumn(number, "new", 100, 0, 20);
    KivItem* fresh = KivAddItem(number, -1, "fresh", nullptr, 1);
    driver_.release();
    driver_.pump();
    EXPECT_EQ(control_->walkDepth, 0);
    EXPECT_GT(fresh->bottom, fresh->top);
}

// A chain a million rows deep is laid out, drawn and clicked with the walks' depth on the heap;
// a callback deep down checks the whole path back to the root.
TEST_F(KivInteractionTest, AMillionNestedRowsCanBeClickedAndCollapsed) {
    constexpr intptr_t kDepth = 1000000;
    addColumns({100}, {KivColumnTree});
    KivItem* top = nullptr;
    KivItem* deepest = nullptr;
    for (intptr_t i = 0; i < kDepth; ++i) {
        deepest = KivAddItem(handle_, -1, "row", deepest, 0);
        if (!top) top = deepest;
    }
    KivExpandItem(deepest, 1);
    pass();
    const intptr_t contentHeight = ScrollAreaGetAttribute(handle_, ScrollAreaContentHeight);
    ASSERT_EQ(contentHeight, 24 + 20 * kDepth);
    ScrollAreaSetAttribute(handle_, ScrollAreaY, contentHeight, 1);
    pass();
    driver_.pump();
    KivItem* parent = deepest->parent;
    onItem_ = [&](const ItemCall& call) {
        if (call.kind == KivEventLeftDown && call.row == deepest) KivDeleteItem(deepest);
    };
    clickAt(100, cellMiddleY(deepest));
    EXPECT_EQ(KivCountItems(handle_), kDepth - 1);
    EXPECT_EQ(parent->children.size(), 0);
    ASSERT_GE(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].row, deepest);

    ScrollAreaSetAttribute(handle_, ScrollAreaY, 0, 1);
    pass();
    onItem_ = nullptr;
    driver_.advance(1000);
    clickAt(top->cells[0].x1 - 4, cellMiddleY(top));
    EXPECT_EQ(top->expanded, 0);
    EXPECT_EQ(parent->visible, 0);
    control_->eventKind = KivEventNone;
    pass();
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaContentHeight), 24 + 20);
}

}  // namespace
