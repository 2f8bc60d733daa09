// Columns, rows and cell widgets: KivAddColumn, KivDeleteColumn, KivAddItem, KivAddCellWidget,
// KivRemoveCellWidget, and the redraw rule of every operation.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "control/kiv.h"
#include "tests/control/model_test_support.h"

namespace {

using kivtest::ChildNames;
using kivtest::KivModelTest;

// Failure messages name a case by its name rather than by its bytes.
template <typename Case>
requires requires(const Case& c) {
    // Only types with a `name` member match, so everything else keeps GoogleTest's own printing.
    c.name;
}
// GoogleTest finds this by argument-dependent lookup, because the case structs live in the same
// namespace. A tuple of a case and a bool is printed element by element, so its case goes through
// here as well.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Keeps the cells in index order and leaves none out, so comparing the result with a list checks
// the number of cells along with their texts.
std::vector<std::string> CellTexts(const KivItem* row) {
    std::vector<std::string> texts;
    for (const KivCell& cell : row->cells)
        texts.push_back(cell.text);
    return texts;
}

// One text for KivAddItem and the row it must give under four columns. Each tab ends a field, so
// two tabs between a and c make an empty second field and c lands in cell 2.
struct SplitCase {
    const char* name;
    const char* text;
    std::vector<std::string> cells;  // every cell of the row, the spare one included
};

class KivAddItemSplit : public KivModelTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(KivAddItemSplit, FieldsFillTheCellsInIndexOrder) {
    // Four columns give a row five cells, one for each column and a spare. Six fields therefore
    // fill cells 0 to 3, and the last two are dropped rather than put into the spare cell.
    addColumns({40, 10, 20, 30});
    KivItem* row = add(GetParam().text);
    EXPECT_EQ(CellTexts(row), GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(
    KivAddItem, KivAddItemSplit,
    ::testing::Values(
        SplitCase{"FourFields", "Anna\tBerg\t?\t42", {"Anna", "Berg", "?", "42", ""}},
        SplitCase{"TwoFields", "Anna\tBerg", {"Anna", "Berg", "", "", ""}},
        SplitCase{"NoTab", "Anna", {"Anna", "", "", "", ""}},
        SplitCase{"TabsInARow", "a\t\tc", {"a", "", "c", "", ""}},
        SplitCase{"FieldsBeyondTheColumnsIgnored", "a\tb\tc\td\te\tf", {"a", "b", "c", "d", ""}},
        SplitCase{"Empty", "", {"", "", "", "", ""}}),
    kivtest::CaseName{});

TEST_F(KivModelTest, WithoutColumnsARowHasOneEmptyCell) {
    KivItem* row = add("text\twith\tfields");
    // Without columns the spare cell is the only one, and it takes no text, not even the first
    // field.
    EXPECT_EQ(CellTexts(row), std::vector<std::string>{""});
}

TEST_F(KivModelTest, ColumnsTakeTheirPositionAsIndexAndTheirPadding) {
    // The first two values combine several bits, which shows that the tree bit alone decides the
    // padding and that the flags are stored unchanged.
    const std::vector<intptr_t> flags = {7, 3, 1, 1};
    const std::vector<KivColumn*> columns = addColumns({40, 10, 20, 30}, flags);
    for (size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(i);
        const KivColumn* c = columns[i];
        // Index and position agree here because the columns were only appended; once one is
        // deleted they can differ.
        EXPECT_EQ(c->index, intptr_t(i));
        EXPECT_EQ(c->padLeft, (flags[i] & KivColumnTree) ? 20.0f : 4.0f);
        EXPECT_EQ(c->columnFlags, flags[i]);
        EXPECT_EQ(c->visible, 1);
        EXPECT_EQ(c->control, handle_);
        EXPECT_EQ(c->title, "Column " + std::to_string(i));
        EXPECT_EQ(c->minWidth, 20.0f);
    }
    EXPECT_EQ(columns[0]->width, 40.0f);
    EXPECT_EQ(KivGetColumn(handle_, 3), columns[3]);
}

// Rows added before a column get a cell for it, so every column addresses a cell of every row.
TEST_F(KivModelTest, ColumnsAddedLaterGrowEveryRowsCells) {
    addColumns({30, 30, 40});
    KivItem* early = add("a\tb\tc");
    KivItem* child = add("x", early);
    // Three columns and the spare make four cells, numbered 0 to 3. A column with index 4 has no
    // cell in this row until the row grows.
    EXPECT_EQ(early->cells.size(), 4u);
    KivColumn* fourth = KivAddColumn(handle_, "Fourth", 10, 0, 20);
    KivColumn* fifth = KivAddColumn(handle_, "Fifth", 10, 0, 20);
    EXPECT_EQ(fourth->index, 3);
    EXPECT_EQ(fifth->index, 4);
    // The list is built before the first turn, so `late` is added once, after both new columns.
    // The other two rows were there before them, one at the top level and one nested.
    for (KivItem* row : {early, child, add("late")}) {
        // At least five, since index 4 must exist; how many spare cells follow it is left open.
        EXPECT_GE(row->cells.size(), 5u);
        KivSetCellText(row, fifth->index, "five");
        EXPECT_EQ(KivGetCellText(row, fifth->index), "five");
    }
    // With 0 the call opens the parent, here `early`, and not `child` itself, so the pass that
    // follows lays out both rows.
    KivExpandItem(child, 0);
    pass();
    EXPECT_EQ(early->cells[4].x2, fifth->x2) << "the layout reaches the grown cells";
    EXPECT_EQ(child->cells[4].y1, child->top);
}

TEST_F(KivModelTest, NewRowsHangUnderTheirParentAndStartCollapsed) {
    addColumns({100});
    KivItem* top = add("top");
    KivItem* child = add("child", top);
    EXPECT_EQ(top->parent, root());
    EXPECT_EQ(child->parent, top);
    EXPECT_EQ(top->control, handle_);
    EXPECT_EQ(child->control, handle_);
    // `top` hangs under the root and shows at once; `child` stays hidden because `top` is still
    // collapsed.
    EXPECT_EQ(top->visible, 1);
    EXPECT_EQ(child->visible, 0);
    EXPECT_EQ(top->expanded, 0);
    EXPECT_EQ(child->expanded, 0);
    // The count takes in the hidden child but not the root, while ChildNames below lists direct
    // children only.
    EXPECT_EQ(KivCountItems(handle_), 2);
    EXPECT_EQ(ChildNames(root()), std::vector<std::string>{"top"});
}

// KivAddItem goes after the parent's child cursor: the end after a walk or an add, right after
// the child KivGetChild returned, and the front when KivGetChild found no child.
struct InsertCase {
    const char* name;
    // Runs when a, b and c are in place and just before x is added, so what it does to the
    // parent's cursor decides where x lands.
    std::function<void(KivModelTest&, KivItem*)> before;
    std::vector<std::string> order;
};

class KivAddItemPlace : public KivModelTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(KivAddItemPlace, FollowsTheChildCursor) {
    addColumns({100});
    KivItem* parent = add("p");
    for (const char* name : {"a", "b", "c"})
        add(name, parent);
    GetParam().before(*this, parent);
    add("x", parent);
    EXPECT_EQ(ChildNames(parent), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    KivAddItem, KivAddItemPlace,
    ::testing::Values(
        InsertCase{"AfterAnAdd", [](KivModelTest&, KivItem*) {}, {"a", "b", "c", "x"}},
        InsertCase{"AfterGetChildFirst",
                   [](KivModelTest&, KivItem* p) { KivGetChild(p, 0); },
                   {"a", "x", "b", "c"}},
        InsertCase{"AfterGetChildLast",
                   [](KivModelTest&, KivItem* p) { KivGetChild(p, 2); },
                   {"a", "b", "c", "x"}},
        InsertCase{"FrontAfterGetChildMissed",
                   [](KivModelTest&, KivItem* p) { EXPECT_EQ(KivGetChild(p, 3), nullptr); },
                   {"x", "a", "b", "c"}},
        InsertCase{"EndAfterALayoutWalk",
                   [](KivModelTest& test, KivItem* p) {
                       // The flag is set directly so that the pass has open children to walk.
                       // KivGetChild then puts the cursor on a, which alone would give a, x, b, c
                       // as in AfterGetChildFirst; x at the end therefore shows that the pass
                       // moved the cursor.
                       p->expanded = 1;
                       KivGetChild(p, 0);
                       test.pass();
                   },
                   {"a", "b", "c", "x"}}),
    kivtest::CaseName{});

TEST_F(KivModelTest, PositionOrdersOnlyTheFlatRowList) {
    addColumns({100});
    for (const char* name : {"a", "b", "c"})
        add(name);
    // Position 0 inserts behind the first row: a, after first, b, c. Position 99 does not exist,
    // so that row goes to the front and becomes the list's current one. With -1 the next row
    // follows the current one, which puts it second.
    KivAddItem(handle_, 0, "after first", nullptr, 0);
    KivAddItem(handle_, 99, "front", nullptr, 0);
    KivAddItem(handle_, -1, "after cursor", nullptr, 0);
    std::vector<std::string> flat;
    for (KivItem& row : control_->items)
        flat.push_back(KivGetCellText(&row, 0));
    EXPECT_EQ(flat,
              (std::vector<std::string>{"front", "after cursor", "a", "after first", "b", "c"}));
    // The tree ignores the position: all three rows go behind the root's child cursor, so the
    // children stand in the order they were added.
    EXPECT_EQ(ChildNames(root()),
              (std::vector<std::string>{"a", "b", "c", "after first", "front", "after cursor"}));
}

TEST_F(KivModelTest, DeletingAColumnKeepsTheOthersIndicesAndCells) {
    const std::vector<KivColumn*> columns = addColumns({25, 25, 25, 25});
    KivItem* row = add("a\tb\tc\td");
    // Set by hand, so that the control still refers to the column at the moment it is deleted.
    control_->draggedColumn = columns[1];
    KivDeleteColumn(columns[1]);
    EXPECT_EQ(control_->draggedColumn, nullptr) << "no reference to a deleted column stays";
    // KivGetColumn counts positions, not indices: the columns left have the indices 0, 2 and 3, so
    // position 1 holds the one with index 2. Its index must not move down, because it addresses
    // the cell that holds "c".
    EXPECT_EQ(KivGetColumn(handle_, 1), columns[2]);
    EXPECT_EQ(columns[2]->index, 2);
    EXPECT_EQ(KivGetCellText(row, columns[2]->index), "c");
    EXPECT_EQ(KivGetCellText(row, 1), "b") << "the deleted column's cell stays";
    EXPECT_EQ(control_->columns.size(), 3);
}

TEST_F(KivModelTest, CellWidgetsAreAddedInOrderAndRemovedFromTheirCell) {
    addColumns({50, 50});
    KivItem* row = add("a\tb");
    KivItem* other = add("c\td");
    // Only the low byte of the id is kept, so 0x1FF is read back as 0xFF below.
    KivCellWidget* image = KivAddCellWidget(row, 0x1FF, 1, KivWidgetImage, 0, 77, 0);
    KivCellWidget* box = KivAddCellWidget(row, 2, 1, KivWidgetCheckBox, 0, 0, 0);
    KivCellWidget* button = KivAddCellWidget(row, 3, 1, KivWidgetButton, 30, 78, KivWidgetFlat);
    // Same column as the others but in another row, so the removal from `row` further down can
    // only be refused by looking at which cell owns the widget.
    KivCellWidget* elsewhere = KivAddCellWidget(other, 4, 1, KivWidgetButton, 30, 0, 0);

    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->id, 0xFF) << "ids are bytes";
    EXPECT_EQ(image->image, 77);
    EXPECT_EQ(button->size, 30);
    EXPECT_EQ(button->widgetFlags, KivWidgetFlat);
    EXPECT_EQ(button->kind, KivWidgetButton);
    EXPECT_EQ(box->columnIndex, 1);
    EXPECT_EQ(box->control, handle_);
    EXPECT_EQ(box->state, 0);
    EXPECT_EQ(box->look, 0);
    // Holds addresses rather than ids, so the comparison proves both the order and that each
    // pointer returned by KivAddCellWidget is the widget stored in the cell.
    std::vector<KivCellWidget*> strip;
    for (KivCellWidget& w : row->cells[1].widgets)
        strip.push_back(&w);
    EXPECT_EQ(strip, (std::vector<KivCellWidget*>{image, box, button}));

    // A widget of another row is refused with 0 and both cells stay as they were: three widgets
    // here, one in `other`.
    EXPECT_EQ(KivRemoveCellWidget(row, elsewhere), 0);
    EXPECT_EQ(row->cells[1].widgets.size(), 3);
    EXPECT_EQ(KivRemoveCellWidget(row, box), 1);
    strip.clear();
    for (KivCellWidget& w : row->cells[1].widgets)
        strip.push_back(&w);
    EXPECT_EQ(strip, (std::vector<KivCellWidget*>{image, button}));
    EXPECT_EQ(other->cells[1].widgets.size(), 1);

    // With two columns the row has the cells 0 to 2, so 9 lies past the end and -1 before the
    // start; both give null instead of a widget.
    EXPECT_EQ(KivAddCellWidget(row, 5, 9, KivWidgetImage, 0, 0, 0), nullptr);
    EXPECT_EQ(KivAddCellWidget(row, 5, -1, KivWidgetImage, 0, 0, 0), nullptr);
}

// The redraw rule, counted in passes: an operation marked as redrawing runs exactly one pass,
// and none while redrawLock is set; the others never run one.
struct Scene {
    intptr_t handle;
    std::vector<KivColumn*> columns;
    KivItem* a;
    KivItem* a1;
    KivItem* b;
    // This and `toggle` both sit in cell 0 of `a`; the cell of `b` starts without widgets.
    KivCellWidget* box;
    KivCellWidget* toggle;
};

struct RedrawCase {
    const char* name;
    std::function<void(Scene&)> operation;
    bool redraws;
};

// Each operation is paired with a bool that says whether the control is locked, so every row of
// the table runs twice.
class KivRedrawRule : public KivModelTest,
                      public ::testing::WithParamInterface<std::tuple<RedrawCase, bool>> {};

TEST_P(KivRedrawRule, OperationsRedrawUnlessLocked) {
    const auto& [c, locked] = GetParam();
    Scene scene{handle_, addColumns({50, 50}), nullptr, nullptr, nullptr, nullptr, nullptr};
    scene.a = add("a\t1");
    scene.a1 = add("a1\t2", scene.a);
    // Has no field in Scene. It gives the sort two children to order and leaves `a` a parent after
    // a1 is deleted.
    add("a2\t3", scene.a);
    scene.b = add("b\t4");
    scene.box = KivAddCellWidget(scene.a, 1, 0, KivWidgetCheckBox, 0, 0, 0);
    scene.toggle = KivAddCellWidget(scene.a, 2, 0, KivWidgetButton, 20, 0, KivWidgetToggle);
    // Brings the layout up to date first. The lock and the starting count come after it, so
    // nothing done to build the scene enters the difference.
    pass();
    control_->redrawLock = locked ? 1 : 0;
    const intptr_t before = passes();
    c.operation(scene);
    // The condition reads as (redraws and not locked), then 1 or 0. DeleteColumn must give 1
    // unlocked and 0 locked, and a second pass fails the test just as a missing one does.
    EXPECT_EQ(passes() - before, c.redraws && !locked ? 1 : 0);
}

// A true here does not mean that something changed: an unknown move mode or attribute still costs
// a pass. Moving `a` into its own child a1 is refused and costs none. A new operation needs a row
// here with the answer for the unlocked control.
const RedrawCase redrawCases[] = {
    {"AddItemWithoutFlag", [](Scene& s) { KivAddItem(s.handle, -1, "n", nullptr, 0); }, false},
    {"AddItemWithFlag", [](Scene& s) { KivAddItem(s.handle, -1, "n", nullptr, 1); }, true},
    {"AddColumn", [](Scene& s) { KivAddColumn(s.handle, "n", 10, 0, 20); }, false},
    {"DeleteColumn", [](Scene& s) { KivDeleteColumn(s.columns[1]); }, true},
    {"AddCellWidget", [](Scene& s) { KivAddCellWidget(s.b, 1, 0, 0, 0, 0, 0); }, false},
    {"RemoveCellWidget", [](Scene& s) { KivRemoveCellWidget(s.a, s.box); }, false},
    {"SetEditCallback", [](Scene& s) { KivSetEditCallback(s.handle, nullptr); }, false},
    {"DeleteItem", [](Scene& s) { KivDeleteItem(s.a1); }, true},
    {"ExpandItem", [](Scene& s) { KivExpandItem(s.a1, 1); }, false},
    {"CollapseItem", [](Scene& s) { KivCollapseItem(s.a1, 1); }, false},
    {"CollectItems",
     [](Scene& s) {
         // Lives for this call only; the case counts passes and does not look at the rows
         // collected.
         tk::CursorList<KivItem*> list;
         KivCollectItems(s.a, list, 1, 1);
     },
     false},
    {"SetLocked", [](Scene& s) { KivSetLocked(s.a, 1, 1, -1); }, true},
    {"MoveItem", [](Scene& s) { KivMoveItem(s.b, s.a, KivMoveInto); }, true},
    {"MoveItemRefused", [](Scene& s) { KivMoveItem(s.a, s.a1, KivMoveInto); }, false},
    {"MoveItemUnknownMode", [](Scene& s) { KivMoveItem(s.b, s.a, 7); }, true},
    {"SortChildren", [](Scene& s) { KivSortChildren(s.a, 0, 1, 1); }, false},
    {"SetItemData", [](Scene& s) { KivSetItemData(s.a, 5); }, false},
    {"SetItemHeight", [](Scene& s) { KivSetItemHeight(s.a, 30); }, false},
    {"SetDragTags", [](Scene& s) { KivSetDragTags(s.a, "&x"); }, false},
    {"SetDropFilter", [](Scene& s) { KivSetDropFilter(s.a, "x"); }, false},
    {"ScrollToItem", [](Scene& s) { KivScrollToItem(s.handle, s.b); }, true},
    {"SetDraggedItem", [](Scene& s) { KivSetDraggedItem(s.handle, s.b); }, true},
    {"SetAttribute", [](Scene& s) { KivSetAttribute(s.handle, 5, 25); }, true},
    {"SetAttributeUnknown", [](Scene& s) { KivSetAttribute(s.handle, 9, 25); }, true},
    {"SwapColumns", [](Scene& s) { KivSwapColumns(s.columns[0], s.columns[1]); }, true},
    {"SetColumnWidth", [](Scene& s) { KivSetColumnWidth(s.columns[0], 30); }, true},
    {"SetColumnVisible", [](Scene& s) { KivSetColumnVisible(s.columns[0], 0); }, true},
    {"SetCellText", [](Scene& s) { KivSetCellText(s.a, 1, "t"); }, true},
    {"SetCellData", [](Scene& s) { KivSetCellData(s.a, 1, 3); }, false},
    {"SetCellLocked", [](Scene& s) { KivSetCellLocked(s.a, 1, 1); }, true},
    {"SetWidgetStateOfCheckBox", [](Scene& s) { KivSetWidgetState(s.box, 1); }, true},
    {"SetWidgetStateOfToggle", [](Scene& s) { KivSetWidgetState(s.toggle, 1); }, true},
    {"SetWidgetImage", [](Scene& s) { KivSetWidgetImage(s.box, 9); }, true},
    {"SetWidgetSize", [](Scene& s) { KivSetWidgetSize(s.toggle, 40); }, true},
    {"SetWidgetName", [](Scene& s) { KivSetWidgetName(s.toggle, "Lock"); }, false},
};

INSTANTIATE_TEST_SUITE_P(KivOperations, KivRedrawRule,
                         ::testing::Combine(::testing::ValuesIn(redrawCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<RedrawCase, bool>>& p) {
                             // Test names must be unique within a suite, and every case occurs
                             // twice, hence the suffix: DeleteColumnLocked and
                             // DeleteColumnUnlocked.
                             return std::string(std::get<0>(p.param).name) +
                                    (std::get<1>(p.param) ? "Locked" : "Unlocked");
                         });

}  // namespace
