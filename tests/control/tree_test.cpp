// Tree operations: delete, expand, collapse, collect, lock, move, sort, the subtree test.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "tests/control/model_test_support.h"
#include "toolkit/gadgets.h"

namespace {

using kivtest::KivModelTest;
using kivtest::Names;
using kivtest::Shape;

// Failure messages name a case by its name rather than by its bytes.
template <typename Case>
requires requires(const Case& c) {
    // Limits the template to case structs with a name member; SubtreeCase has none and keeps
    // GoogleTest's default output.
    c.name;
}
// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as the case structs.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Base of the tree tests. A test builds rows from a shape string, runs one operation on them and
// mostly compares the result with another shape. In a shape, spaces separate siblings and
// parentheses hold children: "a(a1 a2) b" is two top-level rows, the first with two children.
class KivTreeTest : public KivModelTest {
  public:
    // The base set-up has to run first, as the columns are added to the control it prepares. Two
    // columns are needed because the lock and sort tests work on cells[1].
    void SetUp() override {
        KivModelTest::SetUp();
        addColumns({60, 40});
    }
    // The word "root" stands for the control's own root row, which no shape lists. Any other name
    // must occur in the last shape built; at() throws for an unknown one, which fails the test
    // instead of passing on a null row.
    KivItem* row(const std::string& name) {
        if (name == "root") return root();
        return rows_.at(name);
    }
    // Replaces the whole map, so names refer to the rows of the latest build. The base class must
    // be named in the call, or the function would call itself.
    void build(const char* shape) { rows_ = KivModelTest::build(shape); }

    // Rows by name. Deleting a row does not take it out of the map, so a deleted row's name must
    // not be looked up for use until the next build.
    std::map<std::string, KivItem*> rows_;
};

// ---- delete ---------------------------------------------------------------------------------

struct DeleteCase {
    const char* name;
    const char* shape;
    const char* target;
    const char* after;
    // Counts the target and everything below it: 4 for p in "p(c1(g1) c2)". For the root it is the
    // number of rows under it, since the root itself stays.
    intptr_t removed;
    // Then a row "z" is added under this row, to show where the parent's cursor was left.
    const char* addUnder;
    const char* afterAdd;
};

class KivDelete : public KivTreeTest, public ::testing::WithParamInterface<DeleteCase> {};

// Checks the shape and the row count after the delete, then adds a row to make the parent's child
// cursor visible, which the shape alone does not show.
TEST_P(KivDelete, RemovesTheSubtreeAndLeavesTheRestInOrder) {
    const DeleteCase& c = GetParam();
    build(c.shape);
    const intptr_t before = KivCountItems(handle_);
    // Has to be a row that survives the delete, because z is added under it afterwards.
    KivItem* under = row(c.addUnder);
    KivDeleteItem(row(c.target));
    EXPECT_EQ(Shape(root()), c.after);
    EXPECT_EQ(KivCountItems(handle_), before - c.removed);
    add("z", under);
    EXPECT_EQ(Shape(root()), c.afterAdd);
}

// In MiddleChild, a2, x and y go (3 rows) and the cursor falls back to a1, so z lands between a1
// and a3. With the first child gone there is no entry to fall back to, and z becomes the first
// child. At the top level z still goes last.
INSTANTIATE_TEST_SUITE_P(
    KivDeleteItem, KivDelete,
    ::testing::Values(
        DeleteCase{"RowWithChildrenAndGrandchild", "p(c1(g1) c2) q", "p", "q", 4, "root", "q z"},
        DeleteCase{"TopLevelRowKeepsSiblingOrder", "a b c d", "b", "a c d", 1, "root", "a c d z"},
        DeleteCase{"MiddleChild", "a(a1 a2(x y) a3) b", "a2", "a(a1 a3) b", 3, "a", "a(a1 z a3) b"},
        DeleteCase{"FirstChildLeavesTheCursorNowhere", "a(a1 a2)", "a1", "a(a2)", 1, "a",
                   "a(z a2)"},
        DeleteCase{"RootEmptiesTheControl", "a(a1) b(b1(b2))", "root", "", 5, "root", "z"}),
    kivtest::CaseName{});

// Covers both outcomes for each reference: first the selected row goes and the dragged one stays,
// then the other way round.
TEST_F(KivTreeTest, DeleteClearsReferencesToRemovedRows) {
    build("a(a1 a2) b");
    control_->draggedItem = row("a2");
    // The selection refers to the row's entry in its parent's child list, not to the row directly.
    control_->selectedRowSlot = row("a1")->parentEntry->ref();
    KivDeleteItem(row("a1"));
    EXPECT_FALSE(control_->selectedRowSlot) << "the selected row went";
    EXPECT_EQ(control_->draggedItem, row("a2")) << "a row that stays keeps its references";

    control_->selectedRowSlot = row("b")->parentEntry->ref();
    // The dragged row a2 is not the target but a child of it, so references have to be cleared for
    // the whole subtree.
    KivDeleteItem(row("a"));
    EXPECT_EQ(control_->draggedItem, nullptr);
    EXPECT_EQ(control_->selectedRowSlot, row("b")->parentEntry->ref());
}

// Deletes a twice, once with the field on b, which stays, and once with it on a1, which goes along
// with its parent.
TEST_F(KivTreeTest, DeleteClosesAnEditFieldOnARemovedRow) {
    build("a(a1) b");
    for (const char* edited : {"b", "a1"}) {
        SCOPED_TRACE(edited);
        // Makes the control the parent of the gadget created next; the list has to be closed again
        // afterwards.
        tk::OpenGadgetList(handle_);
        const tk::Gadget field = tk::StringGadget(tk::Any, 0, 0, 50, 12, "text");
        tk::CloseGadgetList();
        // The window property ties the field to the row it edits, which is what separates the two
        // rounds.
        SetPropW(tk::GadgetID(field), "KIVITEM", reinterpret_cast<HANDLE>(row(edited)));
        control_->editGadget = field;
        KivDeleteItem(row("a"));
        const bool removed = std::string(edited) == "a1";
        EXPECT_EQ(tk::IsGadget(field), !removed);
        EXPECT_EQ(control_->editGadget, removed ? -1 : field);
        if (!removed) {
            // The field outlived the delete, so the test frees it and resets editGadget to -1, the
            // value for no open field. The second round needs a new a and a1, since a was deleted.
            tk::FreeGadget(field);
            control_->editGadget = -1;
            build("a(a1) b");
        }
    }
}

// ---- expand and collapse --------------------------------------------------------------------

// Each row as name:XY, X = E expanded or e not, Y = V visible or v not.
std::string Flags(const std::vector<std::pair<std::string, KivItem*>>& rows) {
    std::string out;
    for (const auto& [name, r] : rows) {
        if (!out.empty()) out += ' ';
        // The parentheses are needed because ?: binds more loosely than +. A closed but visible
        // row g gives "g:eV".
        out += name + ':' + (r->expanded ? 'E' : 'e') + (r->visible ? 'V' : 'v');
    }
    return out;
}

struct ShowCase {
    const char* name;
    // True expands a freshly built tree; false collapses one that the test has opened by hand
    // first.
    bool expand;
    const char* target;
    uint8_t wholeSubtree;
    const char* flags;  // root t c g h s u, after the operation
};

class KivShow : public KivTreeTest, public ::testing::WithParamInterface<ShowCase> {};

// Compares the flags of all seven rows, so that changes outside the path and the subtree show up
// too.
TEST_P(KivShow, WalksThePathAndOptionallyTheSubtree) {
    const ShowCase& c = GetParam();
    build("t(c(g(h)) s) u");
    if (!c.expand) {
        for (const char* name : {"t", "c", "g", "h", "s"}) {
            // Sets the flags directly, so that the collapse cases do not depend on KivExpandItem.
            // Rows without children, h and s, stay unexpanded.
            row(name)->expanded = !row(name)->children.empty();
            row(name)->visible = 1;
        }
    }
    (c.expand ? KivExpandItem : KivCollapseItem)(row(c.target), c.wholeSubtree);
    // The order root, t, c, g, h, s, u has to match the expected strings.
    std::vector<std::pair<std::string, KivItem*>> rows{{"root", root()}};
    for (const char* name : {"t", "c", "g", "h", "s", "u"})
        rows.emplace_back(name, row(name));
    EXPECT_EQ(Flags(rows), c.flags);
}

// Without the subtree flag both calls change the path above the target and not its own expanded
// flag. Expanding g alone opens root, t and c, so g shows but stays closed. Collapsing c alone
// closes root and t and hides their children, while c keeps its E and g and h keep their V.
INSTANTIATE_TEST_SUITE_P(KivExpandCollapse, KivShow,
                         ::testing::Values(ShowCase{"ExpandGrandchildWithSubtree", true, "g", 1,
                                                    "root:EV t:EV c:EV g:EV h:eV s:eV u:eV"},
                                           ShowCase{"ExpandGrandchildAlone", true, "g", 0,
                                                    "root:EV t:EV c:EV g:eV h:ev s:eV u:eV"},
                                           ShowCase{"ExpandTopLevel", true, "t", 0,
                                                    "root:EV t:eV c:ev g:ev h:ev s:ev u:eV"},
                                           ShowCase{"CollapseChildOfTopLevel", false, "c", 0,
                                                    "root:ev t:ev c:Ev g:EV h:eV s:ev u:ev"},
                                           ShowCase{"CollapseChildWithSubtree", false, "c", 1,
                                                    "root:ev t:ev c:ev g:ev h:ev s:ev u:ev"}),
                         kivtest::CaseName{});

TEST_F(KivTreeTest, SubtreeVisibilityReachesEveryDepth) {
    build("t(c(g(h)) s) u");
    KivSetSubtreeVisible(row("t"), 1);
    for (const char* name : {"c", "g", "h", "s"})
        EXPECT_EQ(row(name)->visible, 1) << name;
    EXPECT_EQ(row("t")->expanded, 0) << "expanded flags are not touched";
    // The first call made c visible, so its flag still being 1 afterwards shows that only the rows
    // below c were changed.
    KivSetSubtreeVisible(row("c"), 0);
    for (const char* name : {"g", "h"})
        EXPECT_EQ(row(name)->visible, 0) << name;
    EXPECT_EQ(row("c")->visible, 1) << "the row itself is not touched";
}

// ---- collect --------------------------------------------------------------------------------

struct CollectCase {
    const char* name;
    const char* target;
    // With this set and wholeSubtree 0 the row is collected alone, without its children; with both
    // 0 the direct children are collected. The root is never put into the list, even when asked
    // for.
    uint8_t includeRow;
    uint8_t wholeSubtree;
    std::vector<std::string> collected;
};

class KivCollect : public KivTreeTest, public ::testing::WithParamInterface<CollectCase> {};

// Depth first means that a row's descendants come before its next sibling: a, a1, a11, then b.
TEST_P(KivCollect, FillsTheListDepthFirst) {
    const CollectCase& c = GetParam();
    build("r(a(a1(a11)) b) s");
    tk::CursorList<KivItem*> list;
    KivCollectItems(row(c.target), list, c.includeRow, c.wholeSubtree);
    EXPECT_EQ(Names(list), c.collected);
}

INSTANTIATE_TEST_SUITE_P(
    KivCollectItems, KivCollect,
    ::testing::Values(CollectCase{"Subtree", "r", 0, 1, {"a", "a1", "a11", "b"}},
                      CollectCase{"Children", "r", 0, 0, {"a", "b"}},
                      CollectCase{"RowAlone", "r", 1, 0, {"r"}},
                      CollectCase{"RowAndSubtree", "r", 1, 1, {"r", "a", "a1", "a11", "b"}},
                      CollectCase{"RootAloneIsNothing", "root", 1, 0, {}},
                      CollectCase{"RootSubtree", "root", 1, 1, {"r", "a", "a1", "a11", "b", "s"}},
                      CollectCase{"Leaf", "a11", 0, 1, {}}),
    kivtest::CaseName{});

TEST_F(KivTreeTest, CollectAddsAfterTheListsCursor) {
    build("r(a b)");
    tk::CursorList<KivItem*> list;
    list.addAfter(row("r"));
    list.addAfter(row("r"));
    // Puts the cursor on the first of the two entries, so the collected rows go between them. Each
    // collected row becomes the new cursor position; otherwise b would end up before a.
    list.select(0);
    KivCollectItems(row("r"), list, 0, 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"r", "a", "b", "r"}));
}

// ---- lock -----------------------------------------------------------------------------------

struct LockCase {
    const char* name;
    uint8_t includeRow;
    // -1 locks the rows themselves; any other value locks that column's cell in each row and
    // leaves the row flags alone.
    intptr_t columnIndex;
    std::vector<std::string> rowsLocked;   // r a a1 b
    std::vector<std::string> cellsLocked;  // cell 1 of r a a1 b
};

class KivLock : public KivTreeTest, public ::testing::WithParamInterface<LockCase> {};

// The sibling s lies outside the subtree and is checked along with the others, so a lock that
// spreads too far fails every case.
TEST_P(KivLock, LocksTheSubtreeOrOneColumnOfIt) {
    const LockCase& c = GetParam();
    build("r(a(a1) b) s");
    KivSetLocked(row("r"), 1, c.includeRow, c.columnIndex);
    std::vector<std::string> rowsLocked, cellsLocked;
    for (const char* name : {"r", "a", "a1", "b", "s"}) {
        if (row(name)->locked) rowsLocked.push_back(name);
        if (row(name)->cells[1].locked) cellsLocked.push_back(name);
    }
    EXPECT_EQ(rowsLocked, c.rowsLocked);
    EXPECT_EQ(cellsLocked, c.cellsLocked);
    // Cell 0 stays unlocked in every case: a row lock is not copied to the cells, and a lock on
    // column 1 does not touch its neighbour.
    for (const char* name : {"r", "a", "a1", "b", "s"})
        EXPECT_EQ(row(name)->cells[0].locked, 0);
}

// The control has columns 0 and 1 only, so column 9 finds no cell and must not fall back to
// locking the rows.
INSTANTIATE_TEST_SUITE_P(
    KivSetLocked, KivLock,
    ::testing::Values(LockCase{"DescendantsNotTheRow", 0, -1, {"a", "a1", "b"}, {}},
                      LockCase{"RowAndDescendants", 1, -1, {"r", "a", "a1", "b"}, {}},
                      LockCase{"OneColumn", 1, 1, {}, {"r", "a", "a1", "b"}},
                      LockCase{"OneColumnOfDescendants", 0, 1, {}, {"a", "a1", "b"}},
                      LockCase{"ColumnWithoutCellsChangesNothing", 1, 9, {}, {}}),
    kivtest::CaseName{});

TEST_F(KivTreeTest, UnlockingUndoesALock) {
    build("r(a(a1))");
    KivSetLocked(row("r"), 1, 1, -1);
    // includeRow is 0 here, so the lock is lifted from a and a1 while r keeps its own.
    KivSetLocked(row("r"), 0, 0, -1);
    EXPECT_EQ(row("r")->locked, 1);
    EXPECT_EQ(row("a")->locked, 0);
    EXPECT_EQ(row("a1")->locked, 0);
}

// ---- move -----------------------------------------------------------------------------------

struct MoveCase {
    const char* name;
    const char* shape;
    const char* a;
    const char* b;
    // 0 moves a into b as a child, 1 puts it before b and 2 after b. A higher value moves nothing.
    intptr_t mode;
    const char* after;
    // True where the move is turned down without a redraw. An unknown mode does not count as
    // refused: the tree stays the same, but a pass still runs.
    bool refused;
    // Optional: KivGetChild(cursorRow, cursorChild) first, to place a child cursor.
    const char* cursorRow = nullptr;
    intptr_t cursorChild = 0;
};

class KivMove : public KivTreeTest, public ::testing::WithParamInterface<MoveCase> {};

// Besides the shape, checks the links that the shape does not show: the parent pointer, the entry
// in the child list and the way back from the row to that entry.
TEST_P(KivMove, MovesTheRowWithItsSubtreeOrRefuses) {
    const MoveCase& c = GetParam();
    build(c.shape);
    // Called for its side effect of setting the parent's child cursor, after which a row moved in
    // from elsewhere is inserted.
    if (c.cursorRow) KivGetChild(row(c.cursorRow), c.cursorChild);
    KivItem* a = row(c.a);
    KivItem* b = row(c.b);
    KivItem* oldParent = a->parent;
    const uint8_t visible = a->visible;
    const intptr_t before = passes();

    KivMoveItem(a, b, c.mode);

    EXPECT_EQ(Shape(root()), c.after);
    EXPECT_EQ(passes() - before, c.refused ? 0 : 1) << "a refused move does not redraw";
    EXPECT_EQ(a->visible, visible) << "a move leaves visible alone";
    if (c.refused) {
        EXPECT_EQ(a->parent, oldParent);
        return;
    }
    // Refused moves have returned by now, so b->parent is not needed for the root, which is a
    // valid target only for a move into it. With an unknown mode the row stays where it was.
    KivItem* expectedParent = c.mode == KivMoveInto ? b : c.mode > 2 ? oldParent : b->parent;
    EXPECT_EQ(a->parent, expectedParent);
    const auto& siblings = a->parent->children;
    // Exactly one entry, so a move within the same parent leaves no second entry behind.
    EXPECT_EQ(std::count(siblings.begin(), siblings.end(), a), 1);
    // References such as the selection are taken through parentEntry, so it has to lead to the
    // entry that now holds the row.
    EXPECT_EQ(a->parentEntry->value, a);
}

// IntoAfterGetChild puts the cursor on a1, so b lands between a1 and a2. Moved into its own
// parent, a row goes last instead: a3 stays at the end although the cursor was on a1. Refused are
// moves of the root, moves beside the root, and moves of a row to itself or into its own subtree.
INSTANTIATE_TEST_SUITE_P(
    KivMoveItem, KivMove,
    ::testing::Values(
        MoveCase{"IntoAnotherRow", "a(a1(x)) b(b1)", "a1", "b", 0, "a b(b1 a1(x))", false},
        MoveCase{"IntoOwnParentGoesLast", "a(a1 a2 a3)", "a1", "a", 0, "a(a2 a3 a1)", false},
        MoveCase{"IntoOwnParentBeforeItselfTheFirstEntryGoes", "a(a1 a2 a3)", "a3", "a", 0,
                 "a(a1 a2 a3)", false, "a", 0},
        MoveCase{"IntoAfterGetChild", "a(a1 a2) b", "b", "a", 0, "a(a1 b a2)", false, "a", 0},
        MoveCase{"BeforeNextSiblingChangesNothing", "a b c", "a", "b", 1, "a b c", false},
        MoveCase{"BeforePreviousSiblingSwaps", "a b c", "b", "a", 1, "b a c", false},
        MoveCase{"AfterLastSibling", "a b c", "a", "c", 2, "b c a", false},
        MoveCase{"AfterNextSiblingSwaps", "a b c", "a", "b", 2, "b a c", false},
        MoveCase{"BeforeRowOfAnotherParent", "a(a1 a2) b(b1)", "a2", "b1", 1, "a(a1) b(a2 b1)",
                 false},
        MoveCase{"AfterOwnParent", "a(a1(x)) b", "a1", "a", 2, "a a1(x) b", false},
        MoveCase{"IntoOwnDescendantRefused", "a(a1(x)) b", "a", "x", 0, "a(a1(x)) b", true},
        MoveCase{"BesideOwnChildRefused", "a(a1) b", "a", "a1", 1, "a(a1) b", true},
        MoveCase{"IntoItselfRefused", "a(a1) b", "a", "a", 0, "a(a1) b", true},
        MoveCase{"BesideItselfRefused", "a b", "a", "a", 2, "a b", true},
        MoveCase{"TheRootRefused", "a b", "root", "a", 0, "a b", true},
        MoveCase{"BeforeTheRootRefused", "a(a1) b", "a1", "root", 1, "a(a1) b", true},
        MoveCase{"AfterTheRootRefused", "a(a1) b", "a1", "root", 2, "a(a1) b", true},
        MoveCase{"IntoTheRoot", "a(a1) b", "a1", "root", 0, "a b a1", false},
        MoveCase{"UnknownModeChangesNothingButRedraws", "a(a1) b", "a1", "b", 7, "a(a1) b", false}),
    kivtest::CaseName{});

TEST_F(KivTreeTest, AMovedRowLosesTheSelectionAndKeepsItsLevelUntilTheNextPass) {
    build("a(a1) b");
    // Opens the path down to a1 but leaves a1 itself closed, which the check after the second pass
    // relies on.
    KivExpandItem(row("a1"), 0);
    pass();
    control_->selectedRowSlot = row("b")->parentEntry->ref();
    // Holds back the pass that a move otherwise runs, so the level can be read before it is worked
    // out again.
    control_->redrawLock = 1;
    KivMoveItem(row("b"), row("a1"), KivMoveInto);
    EXPECT_NE(control_->selectedRowSlot, row("b")->parentEntry->ref());
    EXPECT_EQ(row("b")->level, 0);
    control_->redrawLock = 0;
    pass();
    EXPECT_EQ(row("b")->level, 0) << "a1 is collapsed, so b is not laid out";
    // Opens a1 as part of the path to b. The next pass then lays b out two levels down: a is 0, a1
    // is 1 and b is 2.
    KivExpandItem(row("b"), 0);
    pass();
    EXPECT_EQ(row("b")->level, 2);
}

// ---- sort -----------------------------------------------------------------------------------

struct SortCase {
    const char* name;
    const char* shape;  // rows named by cell 0; cell 1 holds the sort text "k:<text>" below
    // Needs at least one text per direct child of r, since at() throws when they run out. Cases
    // that sort by column 0 leave them empty.
    std::vector<std::string> keys;  // cell 1 of r's children, in order
    intptr_t column;
    uint8_t flags;
    uint8_t wholeSubtree;
    const char* after;
};

class KivSort : public KivTreeTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(KivSort, SortsChildrenByTheirCellText) {
    const SortCase& c = GetParam();
    build(c.shape);
    size_t i = 0;
    // Writes to cell 1 only. Cell 0 holds the name that the shape is made from, so the order stays
    // readable whichever column is sorted.
    for (KivItem* child : row("r")->children)
        child->cells[1].text = c.keys.at(i++);
    KivSortChildren(row("r"), c.column, c.flags, c.wholeSubtree);
    EXPECT_EQ(Shape(root()), c.after);
}

// With case, "A" sorts before "b" because capitals have lower codes. Rows with equal keys keep
// their order when descending too: without case, "a B A b" becomes "B b a A" and not the reversed
// ascending order "b B A a". Column 7 does not exist, so there is nothing to compare and the order
// stays.
INSTANTIATE_TEST_SUITE_P(
    KivSortChildren, KivSort,
    ::testing::Values(
        SortCase{"WithCaseAscending", "r(b A c)", {"", "", ""}, 0, 0, 0, "r(A b c)"},
        SortCase{"Descending", "r(b A c)", {"", "", ""}, 0, KivSortDescending, 0, "r(c b A)"},
        SortCase{"NoCase", "r(b A c a)", {"", "", "", ""}, 0, KivSortNoCase, 0, "r(A a b c)"},
        SortCase{"NoCaseDescendingKeepsEqualKeysInOrder",
                 "r(a B A b)",
                 {"", "", "", ""},
                 0,
                 KivSortNoCase | KivSortDescending,
                 0,
                 "r(B b a A)"},
        SortCase{"EqualKeysKeepTheirOrder",
                 "r(one two three four)",
                 {"x", "y", "x", "x"},
                 1,
                 0,
                 0,
                 "r(one three four two)"},
        SortCase{"ByAnotherColumn", "r(a b c)", {"3", "1", "2"}, 1, 0, 0, "r(b c a)"},
        SortCase{"ColumnWithoutCellsKeepsTheOrder", "r(c a b)", {"", "", ""}, 7, 0, 0, "r(c a b)"},
        SortCase{"OneLevelOnly", "r(b(z y) a)", {"", ""}, 0, 0, 0, "r(a b(z y))"},
        SortCase{"WholeSubtree", "r(b(z y(q p)) a)", {"", ""}, 0, 0, 1, "r(a b(y(p q) z))"}),
    kivtest::CaseName{});

// Sorting has to leave the child cursor on the last row. Were it still on b, the row added last by
// the build, z would end up between b and c.
TEST_F(KivTreeTest, SortedChildrenTakeNewRowsAtTheEnd) {
    build("r(c a b)");
    KivSortChildren(row("r"), 0, 0, 0);
    add("z", row("r"));
    EXPECT_EQ(Shape(root()), "r(a b c z)");
}

// ---- subtree test ---------------------------------------------------------------------------

struct SubtreeCase {
    const char* t;
    const char* d;
    // True when the first row lies anywhere below the second. A row is not in its own subtree, and
    // a parent is not in its child's.
    bool inside;
};

class KivSubtree : public KivTreeTest, public ::testing::WithParamInterface<SubtreeCase> {};

TEST_P(KivSubtree, FindsDescendantsAtAnyDepth) {
    build("a(a1(a11(a111)) a2) b(b1)");
    EXPECT_EQ(KivIsInSubtree(row(GetParam().t), row(GetParam().d)), GetParam().inside);
}

// Covers a child, a deeper descendant, the row itself, the reversed pair, another branch, the root
// and two siblings. The cases have no names, so GoogleTest numbers them.
INSTANTIATE_TEST_SUITE_P(
    KivIsInSubtree, KivSubtree,
    ::testing::Values(SubtreeCase{"a1", "a", true}, SubtreeCase{"a111", "a", true},
                      SubtreeCase{"a2", "a", true}, SubtreeCase{"a", "a", false},
                      SubtreeCase{"a", "a1", false}, SubtreeCase{"b1", "a", false},
                      SubtreeCase{"b1", "root", true}, SubtreeCase{"a2", "a1", false}));

}  // namespace
