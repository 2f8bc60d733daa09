// Dragging a row and dropping it above, below or onto another, as the tags and the tree allow.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "control/gestures/drag_drop.h"
#include "control/kiv.h"
#include "tests/control/control_fixture.h"
#include "toolkit/draw/blend.h"
#include "toolkit/gadgets.h"

namespace {

using kivtest::KivInteractionTest;
using kivtest::Shape;

constexpr const char* kTree = "a b c d(d1 d2) e";

class KivRowDragTest : public KivInteractionTest {
  public:
    void build(intptr_t flags = KivFlagRowSelect | KivFlagRowDragDrop) {
        make(flags);
        addColumns({30, 70}, {KivColumnTree, 0});
        rows_ = KivModelTest::build(kTree);
        KivExpandItem(row("d1"), 0);
        pass();
        driver_.pump();
    }
    KivItem* row(const std::string& name) { return rows_.at(name); }
    // Holds the row and moves the pointer to the given offset below a target row's top.
    void dragOnto(const std::string& dragged, const std::string& target, float offset) {
        // Long enough after an earlier press not to make a double click of it.
        driver_.advance(1000);
        dragRow(row(dragged), 200, cellMiddleY(row(dragged)) + 1);
        ASSERT_EQ(control_->mode, KivModeRowDrag);
        moveTo(200, row(target)->top + offset);
    }
    void release() {
        driver_.release();
        driver_.pump();
    }
    intptr_t followUps() const { return control_->passCounts.byRedrawMode[KivUpdateFollowUp]; }

    std::map<std::string, KivItem*> rows_;
};

struct DropCase {
    const char* name;
    const char* dragged;
    const char* target;
    float offset;  // below the target's top; rows are 20 high
    const char* shape;
    bool followUp;  // a move or a refusal; not when the target is not eligible
};

class KivRowDrop : public KivRowDragTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(KivRowDrop, TheReleaseMovesTheRowWhereTheTreeAllows) {
    const DropCase& c = GetParam();
    build();
    dragOnto(c.dragged, c.target, c.offset);
    const intptr_t followUps = this->followUps();
    release();
    EXPECT_EQ(Shape(root()), c.shape);
    EXPECT_EQ(this->followUps() - followUps, c.followUp ? 1 : 0);
    EXPECT_EQ(control_->draggedItem, nullptr);
    EXPECT_EQ(control_->mode, KivModeIdle);
    EXPECT_EQ(cursor(), tk::CursorArrow);
    KivItem* moved = row(c.dragged);
    EXPECT_EQ(moved->parent->children.size(), KivCountChildren(moved->parent));
    bool listed = false;
    for (KivItem* child : moved->parent->children)
        listed = listed || child == moved;
    EXPECT_TRUE(listed);
    EXPECT_EQ(KivCountItems(handle_), 7);
}

INSTANTIATE_TEST_SUITE_P(
    KivRowDrag, KivRowDrop,
    ::testing::Values(
        DropCase{"AboveARow", "e", "b", 2, "a e b c d(d1 d2)", true},
        DropCase{"BelowARow", "e", "b", 18, "a b e c d(d1 d2)", true},
        DropCase{"OntoARowAppendsToItsChildren", "e", "d", 10, "a b c d(d1 d2 e)", true},
        DropCase{"AboveTheFirstRow", "e", "a", 1, "e a b c d(d1 d2)", true},
        DropCase{"AboveAChildJoinsItsSiblings", "e", "d1", 2, "a b c d(e d1 d2)", true},
        DropCase{"BelowAChildOutOfItsParent", "d2", "e", 18, "a b c d(d1) e d2", true},
        DropCase{"OntoItsOwnParentGoesToTheEnd", "d1", "d", 10, "a b c d(d2 d1) e", true},
        DropCase{"AboveItsNextSiblingKeepsTheOrder", "b", "c", 2, "a b c d(d1 d2) e", true},
        DropCase{"BelowItsNextSiblingSwaps", "b", "c", 18, "a c b d(d1 d2) e", true},
        DropCase{"OntoItsOwnChildIsRefused", "d", "d1", 10, kTree, true},
        DropCase{"BesideItsOwnChildIsRefused", "d", "d2", 18, kTree, true},
        DropCase{"OntoItselfIsNotEligible", "b", "b", 10, kTree, false},
        // The line where b ends and c begins is c's first line.
        DropCase{"OnARowBoundaryIsAboveTheLowerRow", "e", "c", 0, "a b e c d(d1 d2)", true}),
    kivtest::CaseName{});

struct ZoneCase {
    const char* name;
    float offset;  // below the top of a row 30 pixels high
    const char* shape;
};

class KivDropZone : public KivRowDragTest, public ::testing::WithParamInterface<ZoneCase> {};

// Thirds of the row's height; a pointer exactly on a border between thirds is onto the row.
TEST_P(KivDropZone, ThirdsOfTheRowChooseAboveOntoOrBelow) {
    const ZoneCase& c = GetParam();
    build();
    KivSetItemHeight(row("c"), 30);
    pass();
    dragOnto("e", "c", c.offset);
    release();
    EXPECT_EQ(Shape(root()), c.shape);
}

INSTANTIATE_TEST_SUITE_P(
    KivRowDrag, KivDropZone,
    ::testing::Values(ZoneCase{"TopPixel", 1, "a b e c d(d1 d2)"},
                      ZoneCase{"JustAboveTheFirstThird", 9, "a b e c d(d1 d2)"},
                      ZoneCase{"OnTheFirstThird", 10, "a b c(e) d(d1 d2)"},
                      ZoneCase{"OnTheSecondThird", 20, "a b c(e) d(d1 d2)"},
                      ZoneCase{"JustBelowTheSecondThird", 21, "a b c e d(d1 d2)"},
                      ZoneCase{"BottomPixel", 29, "a b c e d(d1 d2)"}),
    kivtest::CaseName{});

struct TagCase {
    const char* name;
    const char* tags;
    const char* filter;
    bool accepted;
};

class KivDropTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(KivDropTags, AFieldOfTheTagsMustOccurInTheFilter) {
    const TagCase& c = GetParam();
    KivItem dragged;
    KivItem receiver;
    dragged.dragTags = c.tags;
    receiver.dropFilter = c.filter;
    EXPECT_EQ(KivAcceptsDrop(&dragged, &receiver), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    KivRowDrag, KivDropTags,
    ::testing::Values(TagCase{"EmptyFilterAcceptsEveryRow", "", "", true},
                      TagCase{"EmptyFilterAcceptsTaggedRows", "&files", "", true},
                      TagCase{"UntaggedRowIsRefusedByAFilter", "", "files", false},
                      TagCase{"MatchingField", "&files", "files", true},
                      TagCase{"FieldInsideALongerWord", "&file", "profiles", true},
                      TagCase{"AnyOfSeveralFields", "a&b&c", "xbx", true},
                      TagCase{"NoFieldMatches", "a&b", "xyz", false},
                      TagCase{"EmptyFieldsNeverMatch", "&&", "x", false},
                      TagCase{"TheFilterIsNotSplit", "&x&y", "y&z", true},
                      TagCase{"CaseMatters", "&Files", "files", false}),
    kivtest::CaseName{});

TEST_F(KivRowDragTest, TheReceiversFilterDecidesOntoAndBeside) {
    build();
    KivSetDropFilter(row("d"), "&images");
    KivSetDragTags(row("e"), "&files");
    dragOnto("e", "d", 10);
    release();
    dragOnto("e", "d1", 2);
    release();
    EXPECT_EQ(Shape(root()), kTree);
    // A top-level row lies beside rows of the root, whose filter is empty.
    dragOnto("e", "b", 2);
    release();
    EXPECT_EQ(Shape(root()), "a e b c d(d1 d2)");
    KivSetDragTags(row("e"), "&images");
    dragOnto("e", "d1", 2);
    release();
    EXPECT_EQ(Shape(root()), "a b c d(e d1 d2)");
}

TEST_F(KivRowDragTest, ALockedRowShowsNotAllowedAndTakesNothing) {
    build();
    KivSetLocked(row("c"), 1, 1, -1);
    dragOnto("e", "c", 10);
    EXPECT_EQ(cursor(), tk::CursorDenied);
    moveTo(200, row("b")->top + 10);
    EXPECT_EQ(cursor(), tk::CursorSizeAll);
    moveTo(200, row("c")->top + 10);
    release();
    EXPECT_EQ(Shape(root()), kTree);
    EXPECT_EQ(control_->draggedItem, nullptr);
}

// The moved row and its subtree are hidden until the receiver is expanded.
TEST_F(KivRowDragTest, OntoACollapsedRowHidesTheSubtree) {
    build();
    dragOnto("d", "c", 10);
    release();
    EXPECT_EQ(Shape(root()), "a b c(d(d1 d2)) e");
    EXPECT_EQ(row("c")->expanded, 0);
    EXPECT_EQ(row("d1")->visible, 0);
    EXPECT_EQ(row("d2")->visible, 0);
    EXPECT_EQ(row("e")->top, row("c")->bottom);
}

TEST_F(KivRowDragTest, TheMovedRowLosesTheSelection) {
    build();
    clickAt(200, cellMiddleY(row("e")));
    ASSERT_EQ(control_->selectedRowSlot, row("e")->parentEntry->ref());
    dragOnto("e", "b", 2);
    ASSERT_EQ(control_->selectedRowSlot, row("e")->parentEntry->ref());
    release();
    EXPECT_FALSE(control_->selectedRowSlot);
}

// Without drag and drop the row is still dragged (tinted, with the move cursor), but the release
// drops nothing.
TEST_F(KivRowDragTest, WithoutDragAndDropNothingIsDropped) {
    build(KivFlagRowSelect);
    dragOnto("e", "b", 2);
    EXPECT_EQ(control_->draggedItem, row("e"));
    EXPECT_EQ(cursor(), tk::CursorSizeAll);
    const intptr_t followUps = this->followUps();
    release();
    EXPECT_EQ(Shape(root()), kTree);
    EXPECT_EQ(this->followUps(), followUps);
    EXPECT_EQ(control_->draggedItem, nullptr);
    EXPECT_EQ(control_->mode, KivModeIdle);
}

struct FeedbackCase {
    const char* name;
    float offset;
    int x;
    std::vector<int> marked;    // rows below the target's top that are darkened at x
    std::vector<int> unmarked;  // and rows that are not
};

class KivDropFeedback : public KivRowDragTest,
                        public ::testing::WithParamInterface<FeedbackCase> {};

// A line across the canvas at the row's top or bottom edge, or a mark at its left end.
TEST_P(KivDropFeedback, ShowsWhereTheRowWouldGo) {
    const FeedbackCase& c = GetParam();
    build();
    const float top = row("b")->top;
    std::vector<tk::Colour> before;
    for (int dy : c.marked)
        before.push_back(pixel(c.x, tk::RoundToInt(top) + dy));
    std::vector<tk::Colour> untouched;
    for (int dy : c.unmarked)
        untouched.push_back(pixel(c.x, tk::RoundToInt(top) + dy));
    dragOnto("e", "b", c.offset);
    for (size_t i = 0; i < c.marked.size(); ++i) {
        SCOPED_TRACE(c.marked[i]);
        EXPECT_EQ(pixel(c.x, tk::RoundToInt(top) + c.marked[i]),
                  tk::detail::Over(before[i], tk::Rgba(0, 0, 0, 100), true));
    }
    for (size_t i = 0; i < c.unmarked.size(); ++i) {
        SCOPED_TRACE(c.unmarked[i]);
        EXPECT_EQ(pixel(c.x, tk::RoundToInt(top) + c.unmarked[i]), untouched[i]);
    }
    release();
}

INSTANTIATE_TEST_SUITE_P(
    KivRowDrag, KivDropFeedback,
    ::testing::Values(FeedbackCase{"AboveIsALineAtTheTop", 2, 390, {0, 1}, {-1, 2, 10}},
                      FeedbackCase{"BelowIsALineAtTheBottom", 18, 390, {18, 19}, {17, 20, 10}},
                      FeedbackCase{"OntoMarksTheLeftEnd", 10, 5, {0, 10, 19}, {-1, 20}},
                      FeedbackCase{"OntoMarksOnlyTwentyPixels", 10, 20, {}, {0, 10, 19}}),
    kivtest::CaseName{});

}  // namespace

namespace {

// Deleting the dragged row ends the drag at once; the button still held drags nothing else.
TEST_F(KivRowDragTest, DeletingTheDraggedRowEndsTheDrag) {
    build();
    dragOnto("e", "b", 2);
    KivDeleteItem(row("e"));
    EXPECT_EQ(control_->mode, KivModeIdle);
    EXPECT_EQ(control_->draggedItem, nullptr);
    moveTo(200, row("c")->top + 10);
    EXPECT_EQ(control_->mode, KivModeIdle);
    EXPECT_EQ(control_->draggedItem, nullptr);
    release();
    EXPECT_EQ(Shape(root()), "a b c d(d1 d2)");
}

struct RefusalCase {
    const char* name;
    const char* dragged;
    const char* target;
    float offset;
};

class KivRefusedDrop : public KivRowDragTest, public ::testing::WithParamInterface<RefusalCase> {};

// Where the release would drop nothing, the drag shows no mark and the not-allowed cursor, as
// over a locked row: the target looks as it does while the pointer is on an allowed place.
TEST_P(KivRefusedDrop, ShowsNoMarkAndNotAllowed) {
    const RefusalCase& c = GetParam();
    build();
    KivSetDropFilter(row("d"), "&images");
    KivSetDragTags(row("e"), "&files");
    const KivItem* target = row(c.target);
    // Where the mark would lie: the line at the row's top edge, or the left end of the row.
    const int y = tk::RoundToInt(c.offset < 20.0f / 3 ? target->top : target->top + c.offset);
    dragOnto(c.dragged, c.target, c.offset);
    EXPECT_EQ(cursor(), tk::CursorDenied);
    const tk::Colour left = pixel(5, y);
    const tk::Colour right = pixel(390, y);
    moveTo(200, row("a")->top + 10);
    EXPECT_EQ(cursor(), tk::CursorSizeAll) << "onto a top-level row is allowed";
    EXPECT_EQ(pixel(5, y), left);
    EXPECT_EQ(pixel(390, y), right);
    moveTo(200, target->top + c.offset);
    release();
    EXPECT_EQ(Shape(root()), kTree);
}

INSTANTIATE_TEST_SUITE_P(KivRowDrag, KivRefusedDrop,
                         ::testing::Values(RefusalCase{"TheFilterRefusesOnto", "e", "d", 10},
                                           RefusalCase{"TheFilterRefusesBeside", "e", "d1", 2},
                                           RefusalCase{"IntoItsOwnSubtree", "d", "d1", 10},
                                           RefusalCase{"OntoItself", "c", "c", 10}),
                         kivtest::CaseName{});

}  // namespace

namespace {

// The rows of d's subtree are tinted while d is dragged.
bool SubtreeTinted(KivRowDragTest& f) {
    return f.pixel(390, static_cast<int>(f.cellMiddleY(f.row("d1")))) !=
           tk::Rgba(255, 255, 255, 255);
}

// Whatever the release meets, the frame it draws shows the drag over: no tinted subtree stays
// until the pointer moves again.
TEST_F(KivRowDragTest, EveryReleaseRedrawsWithoutTheTint) {
    build();
    KivSetLocked(row("b"), 1, 1, -1);
    const std::vector<std::pair<const char*, float>> releases = {
        {"onto a locked row", cellMiddleY(row("b"))},
        {"onto the dragged row", cellMiddleY(row("d"))},
        {"below every row", row("e")->bottom + 20},
        {"on the header", 10},
    };
    for (const auto& [where, y] : releases) {
        SCOPED_TRACE(where);
        driver_.advance(1000);
        dragRow(row("d"), 200, cellMiddleY(row("d")) - 1);
        moveTo(200, y);
        ASSERT_TRUE(SubtreeTinted(*this));
        release();
        EXPECT_FALSE(SubtreeTinted(*this));
        EXPECT_EQ(Shape(root()), kTree);
    }
}

// A row dropped onto a collapsed row is hidden with it: where it was drawn lies nothing that
// takes a drop, and the second drag released there moves nothing.
TEST_F(KivRowDragTest, ARowDroppedOntoACollapsedRowTakesNoDropWhereItWasDrawn) {
    make(KivFlagRowSelect | KivFlagRowDragDrop);
    addColumns({30, 70}, {KivColumnTree, 0});
    rows_ = KivModelTest::build("a b(b1) c d");
    pass();
    driver_.pump();
    const float wasAt = cellMiddleY(row("c"));
    dragOnto("c", "b", 10);
    release();
    ASSERT_EQ(Shape(root()), "a b(b1 c) d");
    dragOnto("a", "d", 10);
    moveTo(200, wasAt + 20);  // where c was drawn, now below d
    EXPECT_EQ(cursor(), tk::CursorSizeAll) << "over no row";
    release();
    EXPECT_EQ(Shape(root()), "a b(b1 c) d");
}

// A row that an operation moved under a collapsed row keeps the place it was last drawn at;
// hidden deeper than its parent, which stays expanded, it takes no drop there either.
TEST_F(KivRowDragTest, ARowHiddenDeeperThanItsParentTakesNoDrop) {
    make(KivFlagRowSelect | KivFlagRowDragDrop);
    addColumns({30, 70}, {KivColumnTree, 0});
    rows_ = KivModelTest::build("a b(b1(b11)) c d");
    KivExpandItem(row("b11"), 0);  // b and b1 expanded
    pass();
    driver_.pump();
    clickAt(row("b")->cells[0].x1 - control_->skin.arrowSize / 2, cellMiddleY(row("b")));
    ASSERT_EQ(row("b")->expanded, 0);
    const float wasAt = cellMiddleY(row("d"));
    KivMoveItem(row("d"), row("b1"), KivMoveInto);
    pass();
    driver_.pump();
    ASSERT_EQ(Shape(root()), "a b(b1(b11 d)) c");
    ASSERT_EQ(row("d")->visible, 1);
    ASSERT_EQ(row("b1")->expanded, 1);
    ASSERT_EQ(cellMiddleY(row("d")), wasAt);
    dragOnto("a", "c", 10);
    moveTo(200, wasAt);
    release();
    EXPECT_EQ(Shape(root()), "a b(b1(b11 d)) c");
}

}  // namespace
