// The cell walk: selection highlight, expand arrows, grid lines, the locked veil, the drag tint
// and the order in which rows under a dragged row are painted, and which rows are painted at all.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "control/draw/render_frame.h"
#include "control/kiv.h"
#include "scrolling/scroll_area.h"
#include "tests/control/render_fixture.h"

namespace {

using rendertest::KivRenderTest;
using rendertest::Opaque;
using rendertest::Over;
using rendertest::Px;

constexpr tk::Colour kVeil = tk::Rgba(255, 255, 255, 128);
constexpr tk::Colour kTint = tk::Rgba(192, 192, 192, 64);
constexpr tk::Colour kGrey = tk::Rgb(128, 128, 128);

tk::Colour Highlight(const KivControl* control, unsigned alpha) {
    return tk::WithAlpha(Opaque(control->skin.highlightColour), alpha);
}

struct HighlightCase {
    const char* name;
    intptr_t flags;
    intptr_t fadeLevel;  // -1: as created
    bool rowLocked;
    bool cellLocked;
    unsigned alpha;  // 0: not highlighted
};

class KivHighlight : public KivRenderTest, public ::testing::WithParamInterface<HighlightCase> {};

// From the column's left edge, not the indented cell start, to the cell's right edge.
TEST_P(KivHighlight, SelectedRowIsFilledWithTheFadeLevelAsAlpha) {
    const HighlightCase& hc = GetParam();
    make(hc.flags, sheetSkin_);
    const std::vector<KivColumn*> columns = addColumns({50, 50}, {KivColumnTree, 0});
    KivItem* parent = add("");
    KivItem* row = add("", parent);
    KivExpandItem(row, 0);
    if (hc.fadeLevel >= 0) control_->fadeLevel = hc.fadeLevel;
    row->locked = hc.rowLocked;
    row->cells[0].locked = hc.cellLocked;
    select(row);
    draw();
    const int y = Px(row->top) + 2;
    const tk::Colour lit = hc.alpha ? Over(back(), Highlight(control_, hc.alpha)) : back();
    const tk::Colour veiled = Over(lit, kVeil);
    const bool locked = hc.rowLocked || hc.cellLocked;
    expectPixels({{"column start", Px(columns[0]->x1), y, locked ? Over(back(), kVeil) : lit},
                  {"cell end", Px(columns[0]->x2) - 2, y, locked ? Over(back(), kVeil) : lit},
                  {"other column", Px(columns[1]->x1) + 2, y, hc.rowLocked ? veiled : lit},
                  {"parent row", Px(columns[0]->x1) + 2, Px(parent->top) + 2, back()}});
}

INSTANTIATE_TEST_SUITE_P(
    Highlights, KivHighlight,
    ::testing::Values(HighlightCase{"WithoutFade", KivFlagRowSelect, -1, false, false, 128},
                      HighlightCase{"FadeLevel20", KivFlagRowSelect, 20, false, false, 20},
                      HighlightCase{"FadeLevel255", KivFlagRowSelect, 255, false, false, 255},
                      HighlightCase{"SelectionOff", 0, -1, false, false, 0},
                      HighlightCase{"LockedRow", KivFlagRowSelect, -1, true, false, 0},
                      HighlightCase{"LockedCellOnly", KivFlagRowSelect, -1, false, true, 128}),
    kivtest::CaseName());

struct ArrowCase {
    const char* name;
    bool hasChild;
    bool expanded;
    bool locked;
};

class KivArrows : public KivRenderTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(KivArrows, ArrowLeftOfTheIndentedCellShowsTheState) {
    const ArrowCase& ac = GetParam();
    addColumns({60, 40}, {KivColumnTree, 0});
    KivItem* row = add("");
    KivItem* child = ac.hasChild ? add("", row) : nullptr;
    if (ac.expanded) KivExpandItem(child, 0);
    row->locked = ac.locked;
    draw();
    const KivCell& cell = row->cells[0];
    const float h = cell.y2 - cell.y1;
    const int x = Px(cell.x1 - 9);
    const int y = Px(cell.y1 + std::floor(h / 2 - 4.5f));
    const tk::Colour veil = ac.locked ? kVeil : 0;
    if (!ac.hasChild) {
        const tk::Colour plain = ac.locked ? Over(back(), kVeil) : back();
        EXPECT_TRUE(inkBox(x, y, x + 9, y + 9, plain).empty());
        return;
    }
    const KivSkin& skin = control_->skin;
    expectImageAt(ac.expanded ? skin.arrowExpanded : skin.arrowCollapsed, x, y, back(), veil);
}

INSTANTIATE_TEST_SUITE_P(Arrows, KivArrows,
                         ::testing::Values(ArrowCase{"Collapsed", true, false, false},
                                           ArrowCase{"Expanded", true, true, false},
                                           ArrowCase{"LockedRowToo", true, true, true},
                                           ArrowCase{"NoChildren", false, false, false}),
                         kivtest::CaseName());

TEST_F(KivRenderTest, GridLineLiesOnePixelAboveTheRowBottom) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        make(on ? KivFlagGridLines : 0, sheetSkin_);
        const std::vector<KivColumn*> columns = addColumns({50, 50});
        KivSetAttribute(handle_, KivAttributeLineColour, tk::Rgb(250, 40, 30));
        KivItem* row = add("");
        add("");
        draw();
        const int y = Px(row->bottom) - 1;
        const tk::Colour line = on ? Opaque(tk::Rgb(250, 40, 30)) : back();
        for (KivColumn* c : columns) {
            expectPixels({{"left end", Px(c->x1), y, line},
                          {"right end", Px(c->x2) - 1, y, line},
                          {"above", Px(c->x1) + 5, y - 1, back()},
                          {"next row", Px(c->x1) + 5, y + 1, back()}});
        }
    }
}

struct VeilCase {
    const char* name;
    bool rowLocked;
    bool cellLocked;
};

class KivLockedVeil : public KivRenderTest, public ::testing::WithParamInterface<VeilCase> {};

// One pixel short of the cell's right and bottom edges.
TEST_P(KivLockedVeil, LockedCellsAreWashedWhite) {
    const VeilCase& vc = GetParam();
    const std::vector<KivColumn*> columns = addColumns({50, 50});
    KivSetAttribute(handle_, KivAttributeBackColour, kGrey);
    KivItem* row = add("");
    row->locked = vc.rowLocked;
    row->cells[static_cast<size_t>(columns[0]->index)].locked = vc.cellLocked;
    draw();
    const int y1 = Px(row->top), y2 = Px(row->bottom);
    const tk::Colour veiled = Over(back(), kVeil);
    for (size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(i);
        const bool locked = vc.rowLocked || (vc.cellLocked && i == 0);
        const int x1 = Px(columns[i]->x1), x2 = Px(columns[i]->x2);
        const tk::Colour inside = locked ? veiled : back();
        expectPixels({{"top left", x1, y1, inside},
                      {"bottom right", x2 - 2, y2 - 2, inside},
                      {"right edge", x2 - 1, y1 + 5, back()},
                      {"bottom edge", x1 + 5, y2 - 1, back()}});
    }
}

INSTANTIATE_TEST_SUITE_P(Veils, KivLockedVeil,
                         ::testing::Values(VeilCase{"Row", true, false},
                                           VeilCase{"Cell", false, true},
                                           VeilCase{"None", false, false}),
                         kivtest::CaseName());

// The painting order as the recursive walk gives it: for each child, its subtree tinted (when
// it is the dragged row or the painting is tinted), then untinted, then the child.
void RecordPaintings(KivItem* parent, bool tint, const KivItem* dragged,
                     std::map<const KivItem*, std::vector<bool>>& paintings) {
    for (KivItem* child : parent->children) {
        if (child->expanded && !child->children.empty()) {
            if (child == dragged || tint) RecordPaintings(child, true, dragged, paintings);
            RecordPaintings(child, false, dragged, paintings);
        }
        paintings[child].push_back(tint);
    }
}

struct TintCase {
    const char* name;
    const char* shape;
    const char* dragged;  // empty: none
};

class KivDragTint : public KivRenderTest, public ::testing::WithParamInterface<TintCase> {};

// Each painting of a row blends its highlight (when selected) and, when tinted, the tint; so a
// row's colour tells how often and in which order it was painted.
TEST_P(KivDragTint, RowsBelowTheDraggedRowArePaintedTintedThenUntinted) {
    const TintCase& tc = GetParam();
    const std::vector<KivColumn*> columns = addColumns({50, 50});
    std::map<std::string, KivItem*> rows = build(tc.shape);
    // Expanding the path to every row expands every row that has children.
    for (auto& [name, row] : rows)
        KivExpandItem(row, 0);
    KivItem* dragged = *tc.dragged ? rows.at(tc.dragged) : nullptr;
    control_->draggedItem = dragged;
    std::map<const KivItem*, std::vector<bool>> paintings;
    RecordPaintings(root(), false, dragged, paintings);
    const tk::Colour highlight = Highlight(control_, 128);
    for (auto& [selectedName, selected] : rows) {
        SCOPED_TRACE("selected " + selectedName);
        select(selected);
        draw();
        for (auto& [name, row] : rows) {
            tk::Colour expected = back();
            for (const bool tinted : paintings[row]) {
                if (row == selected) expected = Over(expected, highlight);
                if (tinted) expected = Over(expected, kTint);
            }
            // The second column holds no text.
            EXPECT_EQ(at(Px(columns[1]->x1) + 3, Px(row->top) + 3), expected) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Trees, KivDragTint,
    ::testing::Values(TintCase{"DraggedParent", "a(a1(a11 a12(a121)) a2) b(b1)", "a"},
                      TintCase{"DraggedInner", "a(a1(a11 a12(a121)) a2) b(b1)", "a1"},
                      TintCase{"DraggedLeaf", "a(a1(a11 a12(a121)) a2) b(b1)", "a11"},
                      TintCase{"DeepChain", "c(c1(c2(c3(c4(c5)))))", "c"},
                      TintCase{"NoDrag", "a(a1(a11) a2) b", ""}),
    kivtest::CaseName());

TEST_F(KivRenderTest, ChildrenOfARowScrolledAboveTheCanvasArePainted) {
    addColumns({100});
    KivItem* parent = add("");
    std::vector<KivItem*> children;
    for (int i = 0; i < 30; ++i)
        children.push_back(add("", parent));
    KivExpandItem(children[0], 0);
    draw();
    ScrollAreaSetAttribute(handle_, ScrollAreaY, 60, 1);
    KivItem* child = children[3];
    select(child);
    draw();
    ASSERT_LT(parent->bottom, 0);
    ASSERT_GT(child->top, 24);
    EXPECT_EQ(at(10, Px(child->top) + 5), Over(back(), Highlight(control_, 128)));
}

struct EdgeCase {
    const char* name;
    int scroll;      // vertical scroll position
    int firstExtra;  // added to the first row's height, relative to the canvas height
    bool useSecond;  // the row looked at is the second one
    bool painted;
};

class KivEdgeRows : public KivRenderTest, public ::testing::WithParamInterface<EdgeCase> {};

// A row off the canvas is not painted, so a check box in it does not see the release; one that
// just touches the canvas is.
TEST_P(KivEdgeRows, RowsTouchingTheCanvasEdgeArePainted) {
    const EdgeCase& ec = GetParam();
    make(0, sheetSkin_);
    addColumns({100});
    draw();
    const int h = height();
    KivItem* first = add("");
    KivItem* second = add("");
    for (int i = 0; i < 40; ++i)
        add("");
    if (ec.useSecond) KivSetItemHeight(first, h - 24 + ec.firstExtra);
    draw();
    ScrollAreaSetAttribute(handle_, ScrollAreaY, ec.scroll, 1);
    draw();
    KivItem* row = ec.useSecond ? second : first;
    KivCellWidget* box = KivAddCellWidget(row, 0, 0, KivWidgetCheckBox, 0, 0, 0);
    // A release whose press lay on the box (where no pointer can press: the row may lie above
    // the canvas).
    control_->buttonDown = 1;
    control_->pressX = Px(row->cells[0].x1) + 6;
    control_->pressY = Px((row->top + row->bottom) / 2);
    KivUpdate(handle_, KivUpdateInput, WM_LBUTTONUP, 0);
    EXPECT_EQ(box->state, ec.painted ? 1 : 0) << "top " << row->top << " bottom " << row->bottom;
}

INSTANTIATE_TEST_SUITE_P(Edges, KivEdgeRows,
                         ::testing::Values(EdgeCase{"BottomAtZero", 44, 0, false, true},
                                           EdgeCase{"BottomAboveZero", 45, 0, false, false},
                                           EdgeCase{"TopAtCanvasHeight", 0, 0, true, true},
                                           EdgeCase{"TopBelowCanvas", 0, 1, true, false}),
                         kivtest::CaseName());

}  // namespace

namespace {

// The walk keeps its depth on a stack of its own: a chain of a million rows is painted to its
// deepest row, and a row dragged near the bottom tints the rows below it.
TEST_F(KivRenderTest, MillionDeepChainIsPaintedToTheBottom) {
    constexpr int kDepth = 1000000;
    const std::vector<KivColumn*> columns = addColumns({50, 50}, {KivColumnTree, 0});
    KivItem* deepest = nullptr;
    for (int i = 0; i < kDepth; ++i)
        deepest = KivAddItem(handle_, -1, "", deepest, 0);
    KivExpandItem(deepest, 0);
    draw();
    ScrollAreaSetAttribute(handle_, ScrollAreaY,
                           ScrollAreaGetAttribute(handle_, ScrollAreaContentHeight), 1);
    draw();
    ASSERT_LE(deepest->bottom, static_cast<float>(height()));
    ASSERT_GT(deepest->top, 24);
    KivItem* dragged = deepest->parent->parent->parent;
    control_->draggedItem = dragged;
    select(deepest);
    draw();
    std::map<const KivItem*, std::vector<bool>> paintings;
    RecordPaintings(dragged->parent, false, dragged, paintings);
    const tk::Colour highlight = Highlight(control_, 128);
    for (KivItem* row = deepest; row != dragged->parent; row = row->parent) {
        tk::Colour expected = back();
        for (const bool tinted : paintings[row]) {
            if (row == deepest) expected = Over(expected, highlight);
            if (tinted) expected = Over(expected, kTint);
        }
        EXPECT_EQ(at(Px(columns[1]->x1) + 3, Px(row->top) + 3), expected) << "level " << row->level;
    }
}

}  // namespace

namespace {

// "n(n0(n00 n01) n1(...))": `fanOut` children to a row, `depth` levels below the top rows.
std::string TreeShape(const std::string& name, int fanOut, int depth) {
    std::string shape = name;
    if (depth == 0) return shape;
    shape += "(";
    for (int i = 0; i < fanOut; ++i)
        shape += (i ? " " : "") + TreeShape(name + char('a' + i), fanOut, depth - 1);
    return shape + ")";
}

struct ListingCase {
    const char* name;
    int scroll;           // vertical scroll position
    const char* dragged;  // the row whose subtree is tinted, or ""
    const char* tall;     // a row given the canvas's height and more, or ""
    const char* collapsed;
};

class KivPaintListing : public KivRenderTest, public ::testing::WithParamInterface<ListingCase> {};

}  // namespace

// The paint listing leaves out rows that cannot reach the canvas when the rows lie in the
// layout's order; what it lists, and in which order and tint, must be what the whole walk lists.
TEST_P(KivPaintListing, LeavingOutRowsOffTheCanvasListsWhatTheWholeWalkLists) {
    const ListingCase& lc = GetParam();
    addColumns({60, 40}, {KivColumnTree, 0});
    std::string shape;
    for (const char* top : {"p", "q", "r"})
        shape += TreeShape(top, 5, 3) + " ";
    std::map<std::string, KivItem*> rows = build(shape);
    KivExpandItem(KivGetRoot(handle_), 1);
    if (*lc.collapsed) KivCollapseItem(rows.at(lc.collapsed), 0);
    if (*lc.tall) KivSetItemHeight(rows.at(lc.tall), height() + 45);
    draw();
    ScrollAreaSetAttribute(handle_, ScrollAreaY, lc.scroll, 1);
    if (*lc.dragged) control_->draggedItem = rows.at(lc.dragged);
    draw();
    ASSERT_TRUE(control_->rowsInLayoutOrder);

    const auto canvasHeight = static_cast<float>(height());
    std::vector<KivItem*> stack, shortened, whole;
    KivListPaintings(control_, canvasHeight, &control_->root, false, stack, shortened);
    control_->rowsInLayoutOrder = false;
    KivListPaintings(control_, canvasHeight, &control_->root, false, stack, whole);
    EXPECT_FALSE(whole.empty());
    EXPECT_EQ(shortened, whole);
}

INSTANTIATE_TEST_SUITE_P(
    Scrolls, KivPaintListing,
    ::testing::Values(ListingCase{"Top", 0, "", "", ""}, ListingCase{"Middle", 3000, "", "", ""},
                      ListingCase{"Bottom", 9000, "", "", ""},
                      ListingCase{"DraggedAboveTheCanvas", 3000, "pb", "", ""},
                      ListingCase{"DraggedAcrossTheCanvas", 3000, "q", "", ""},
                      ListingCase{"DraggedInTheCanvas", 0, "pa", "", ""},
                      ListingCase{"TallRowAcrossTheCanvas", 3000, "", "pe", ""},
                      ListingCase{"CollapsedRowAboveTheCanvas", 2500, "", "", "pa"}),
    kivtest::CaseName());

// The listing trusts the order only when nothing can have moved a row since a complete layout.
TEST_F(KivRenderTest, RowOrderIsNotTrustedAfterANegativeHeightOrACallback) {
    addColumns({100});
    std::map<std::string, KivItem*> rows = build("a b c");
    draw();
    EXPECT_TRUE(control_->rowsInLayoutOrder);
    KivSetItemHeight(rows["b"], -30);
    draw();
    EXPECT_FALSE(control_->rowsInLayoutOrder) << "a negative height";
    KivSetItemHeight(rows["b"], 0);
    draw();
    ASSERT_TRUE(control_->rowsInLayoutOrder);

    // A press on a row calls the item callback from inside the layout's walk.
    clickAt(cellMiddleX(rows["a"], 0), cellMiddleY(rows["a"]));
    ASSERT_FALSE(calls_.empty());
    onItem_ = [&](const kivtest::ItemCall&) { control_->rowsInLayoutOrder = true; };
    clickAt(cellMiddleX(rows["c"], 0), cellMiddleY(rows["c"]));
    EXPECT_FALSE(control_->rowsInLayoutOrder) << "a callback made from the walk";
}
