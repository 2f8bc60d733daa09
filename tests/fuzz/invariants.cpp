/*
 * Compares a control's records with each other, and with what the fuzzer knows to be alive, and
 * ends the process through Fail at the first mismatch. Since Fail does not return, each test may
 * build on the ones before it, so the order of tests matters. RowsOf gathers the addresses of the
 * live rows, and the other checks look a pointer up there before they follow it. CheckModel runs
 * the structural checks from the links outwards; the remaining public checks compare the control
 * with the registry, the kept layout, the selection calls and the window tree.
 */
#include "tests/fuzz/invariants.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "control/large_tree/large_tree.h"
#include "control/large_tree/row_sequence.h"
#include "scrolling/scroll_area.h"
#include "toolkit/core/window.h"
#include "toolkit/gadgets.h"
#include "toolkit/winapi.h"

namespace kivfuzz {
namespace {

using RowSet = std::unordered_set<const KivItem*>;

// A second visit to the same address fails at once, so a list whose links loop back ends here
// instead of being walked forever.
RowSet RowsOf(const KivControl& control) {
    RowSet rows;
    for (const KivItem& row : control.items) {
        if (!rows.insert(&row).second) Fail("a row is in items twice");
    }
    return rows;
}

// The row's entry in its parent's children is its parentEntry, and it is there exactly once.
void CheckParentLink(const KivControl& control, const KivItem& row, const RowSet& rows) {
    const KivItem* parent = row.parent;
    if (!parent) Fail("a row has no parent");
    // Must come before parent->children is read, or a stale parent would be followed. The root is
    // not in items and so is let through by name.
    if (parent != &control.root && !rows.count(parent)) Fail("a row's parent is not a live row");
    int found = 0;
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
        if (*it != &row) continue;
        ++found;
        // A row listed by two entries fails here, as only one of them can be parentEntry. The
        // count below then catches a row its parent does not list at all.
        if (it.entry() != row.parentEntry) Fail("a row's parentEntry is not its entry");
    }
    if (found != 1) Fail("a row is %d times among its parent's children", found);
}

// The opposite direction to CheckParentLink: from each children list back to the rows. A child is
// looked up in rows before its parent field is read.
void CheckChildren(const KivControl& control, const RowSet& rows) {
    intptr_t entries = 0;
    const auto check = [&](const KivItem& parent) {
        for (const KivItem* child : parent.children) {
            if (!rows.count(child)) Fail("a children list refers to a row that is not in items");
            if (child->parent != &parent)
                Fail("a row is among the children of a row not its parent");
            ++entries;
        }
    };
    check(control.root);
    for (const KivItem& row : control.items)
        check(row);
    // The root is nobody's child, so the totals must be equal. For rows a, b (b1, b2 (b21)), c, d
    // the lists hold 4 + 2 + 1 = 7 entries for 7 rows.
    if (entries != control.items.size()) {
        Fail("%ld children entries for %ld rows", static_cast<long>(entries),
             static_cast<long>(control.items.size()));
    }
}

// Every row reaches the root by its parents; the depths found are kept, so that each chain is
// climbed once.
void CheckNoCycles(const KivControl& control) {
    // Used as a set: only the presence of a key is tested. The root is put in first so that a
    // climb has somewhere to end.
    std::unordered_map<const KivItem*, bool> reachesRoot{{&control.root, true}};
    // The root never enters a chain, so one without repeats holds at most items.size() rows. With
    // 3 rows the limit is 4, and a cycle fails when the fifth row is pushed.
    const size_t limit = static_cast<size_t>(control.items.size()) + 1;
    std::vector<const KivItem*> chain;
    for (const KivItem& row : control.items) {
        chain.clear();
        const KivItem* at = &row;
        while (!reachesRoot.count(at)) {
            chain.push_back(at);
            if (chain.size() > limit) Fail("a row's parents form a cycle");
            at = at->parent;
            if (!at) Fail("a row's parents end before the root");
        }
        // Marked only once the climb has ended at a known row. Marking during the climb would let
        // a cycle meet its own rows and pass as reaching the root.
        for (const KivItem* on : chain)
            reachesRoot[on] = true;
    }
}

void CheckCells(const KivControl& control) {
    // With no columns this stays -1, and the test below then asks for 0 cells.
    intptr_t maxIndex = -1;
    for (const KivColumn& column : control.columns) {
        if (column.control != control.scrollArea) Fail("a column names another control");
        maxIndex = std::max(maxIndex, column.index);
    }
    for (const KivItem& row : control.items) {
        if (row.control != control.scrollArea) Fail("a row names another control");
        // The highest index counts, not the number of columns: with indexes 0 and 2 a row needs 3
        // cells. Extra cells are accepted.
        if (static_cast<intptr_t>(row.cells.size()) < maxIndex + 1) {
            Fail("a row has %zu cells, a column has index %ld", row.cells.size(),
                 static_cast<long>(maxIndex));
        }
        for (size_t i = 0; i < row.cells.size(); ++i) {
            for (const KivCellWidget& widget : row.cells[i].widgets) {
                if (widget.columnIndex != static_cast<intptr_t>(i)) {
                    Fail("a widget of cell %zu says it is in cell %ld", i,
                         static_cast<long>(widget.columnIndex));
                }
            }
        }
    }
}

void CheckReferences(const KivControl& control, const RowSet& rows) {
    if (control.selectedRowSlot) {
        // The slot is compared with each live row's own reference and not followed. Reading
        // parentEntry relies on CheckParentLink having matched it to a real entry.
        const bool live = std::any_of(rows.begin(), rows.end(), [&](const KivItem* row) {
            return row->parentEntry->ref() == control.selectedRowSlot;
        });
        if (!live) Fail("the selection refers to an entry no row has");
    }
    const KivItem* dragged = control.draggedItem;
    // The root is accepted as the dragged item although it is not in rows.
    if (dragged && dragged != &control.root && !rows.count(dragged)) {
        Fail("draggedItem refers to a removed row");
    }
    if (control.draggedColumn) {
        const bool live =
            std::any_of(control.columns.begin(), control.columns.end(),
                        [&](const KivColumn& c) { return &c == control.draggedColumn; });
        if (!live) Fail("draggedColumn refers to a removed column");
    }
}

// The pointer is looked up and never followed, so it may be one to a row already deleted.
bool IsLiveOrNull(const RowSet& rows, const KivItem* row) {
    return !row || rows.count(row);
}

// The selection's bookkeeping names live rows only; with several selected rows the anchor is
// one of them (or there is none); nothing of a key's work is left over.
void CheckSelection(const KivControl& control, const RowSet& rows) {
    if (!IsLiveOrNull(rows, control.currentRow)) Fail("the current row is not a live row");
    if (!IsLiveOrNull(rows, control.selectedRowSeen)) Fail("the seen selected row is gone");
    if (!IsLiveOrNull(rows, control.pendingSoleRow)) Fail("the pending sole row is gone");
    if (control.editRequestRow) Fail("an editor request outlived its pass");
    // Without multiple selection the rows' flags stay zero even for the selected row, so the
    // anchor test further down would fail wrongly and is left out by the return.
    if (!(control.flags & KivFlagMultiSelect)) {
        for (const KivItem& row : control.items) {
            if (row.selected) Fail("a row is flagged selected without multiple selection");
        }
        return;
    }
    if (!control.selectedRowSlot) return;
    // A slot that matches no row is not reported here; CheckReferences has ruled that out.
    for (const KivItem& row : control.items) {
        if (row.parentEntry->ref() == control.selectedRowSlot && !row.selected) {
            Fail("the anchor is not selected");
        }
    }
}

void CheckState(const KivControl& control) {
    // Each level is loaded once into a local, so the number printed is the one that was tested.
    const intptr_t level = control.fadeLevel.load();
    if (level < 0 || level > 255) Fail("fadeLevel %ld", static_cast<long>(level));
    const intptr_t running = control.fadeRunning.load();
    if (running != 0 && running != 1) Fail("fadeRunning %ld", static_cast<long>(running));
    switch (control.mode) {
        case KivModeIdle:
        case KivModeColumnResize:
        case KivModeColumnDrag:
        case KivModeRowDrag:
        case KivModeEditing:
            break;
        // A mode added to the control must be added to the cases above, or every check made in
        // that mode fails here.
        default:
            Fail("mode %d", control.mode);
    }
    if (control.buttonDown > 1) Fail("buttonDown %d", control.buttonDown);
}

}  // namespace

// Callers continue without a return after it: CheckParentLink, for one, reads parent->children
// right after its null test. It must therefore never come back.
void Fail(const char* format, ...) {
    std::fputs("kiv_fuzz: invariant violated: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::abort();
}

// Walks the tree depth first and the kept sequence beside it, one row of each per turn, so the
// first difference in order, level or length stops the check.
void CheckKeptLayout(KivControl& control) {
    if (!control.largeTree) return;
    KivRowSequence& kept = control.largeTree->rows;
    if (!control.largeTree->keeping) {
        if (kept.size() != 0) Fail("the layout is kept before the first pass");
        return;
    }
    // The next entry to visit in one children list, and the level of the rows in that list. The
    // stack holds one frame for each list still open.
    struct Frame {
        const KivItem::ChildEntry* entry;
        intptr_t level;
    };
    std::vector<Frame> stack{{control.root.children.firstEntry(), 0}};
    const KivItem* at = kept.first();
    double height = 0;
    size_t count = 0;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (!top.entry) {
            stack.pop_back();
            continue;
        }
        KivItem* row = top.entry->value;
        const intptr_t level = top.level;
        // The level is copied and the entry moved on before children are pushed, because push_back
        // can move the frames and leave top dangling.
        top.entry = top.entry->next();
        // If the kept sequence is too short, at is null here and fails as well.
        if (at != row) Fail("the kept layout is not the laid-out rows in display order");
        if (row->level != level)
            Fail("a kept row's level is %ld, not %ld", long(row->level), long(level));
        // A height of 0 stands for the skin's row height: with 20 there, rows of 0, 40 and 0 add
        // up to 80.
        height += static_cast<double>(row->height != 0 ? row->height : control.skin.rowHeight);
        ++count;
        at = kept.next(row);
        // The new frame lies above its siblings' frame, so children come before the next sibling:
        // a 0, b 0, b1 1, b2 1, c 0 with b expanded. An expanded row without children pushes a
        // null entry, which the next turn pops.
        if (row->expanded) stack.push_back({row->children.firstEntry(), level + 1});
    }
    if (at) Fail("the kept layout holds rows that are not laid out");
    if (count != kept.size()) Fail("the kept layout counts %zu rows for %zu", kept.size(), count);
    // Compared without tolerance; whole-number heights add up exactly in a double, in whatever
    // order they are added.
    if (kept.total(control.skin.rowHeight) != height) Fail("the kept offsets do not add up");
    const RowSet rows = RowsOf(control);
    for (const KivItem* row : control.largeTree->notedCursors) {
        if (row != &control.root && !rows.count(row))
            Fail("a noted child cursor belongs to a row that is gone");
    }
    // A row waiting aside shows no children: one that shows them again must be back among the
    // noted ones, or its cursor would part from the default mode's.
    for (KivItem* row : control.largeTree->hiddenCursors) {
        if (!rows.count(row)) Fail("a hidden child cursor belongs to a row that is gone");
        // Being expanded is not enough to fail: b2 expanded inside a collapsed b is not in the
        // kept layout and may go on waiting.
        if (row->expanded && kept.contains(row))
            Fail("a row that shows its children again waits among the hidden cursors");
    }
}

// The loop over the rows must run before the later checks: CheckNoCycles climbs parents and
// CheckReferences reads parentEntry, and both count on these having been verified.
void CheckModel(const KivControl& control) {
    if (control.root.parent) Fail("the root has a parent");
    const RowSet rows = RowsOf(control);
    if (rows.count(&control.root)) Fail("the root is in items");
    for (const KivItem& row : control.items) {
        // The items list stores the row itself inside its entry, so addresses are compared; a
        // children entry holds only a pointer.
        if (&row.itemsEntry->value != &row) Fail("a row's itemsEntry is not its entry");
        CheckParentLink(control, row, rows);
    }
    CheckChildren(control, rows);
    CheckNoCycles(control);
    CheckCells(control);
    CheckReferences(control, rows);
    CheckSelection(control, rows);
    CheckState(control);
}

void CheckAtRest(const KivControl& control, const Registry& registry) {
    if (control.walkDepth != 0) Fail("walkDepth %ld between steps", long(control.walkDepth));
    if (control.redrawLock != 0) Fail("redrawLock left set");
    const RowSet rows = RowsOf(control);
    if (rows.size() != registry.rows().size()) {
        Fail("the control has %zu rows, %zu were added and not deleted", rows.size(),
             registry.rows().size());
    }
    // With equal sizes, one registered row missing from the control shows a swap: a, b, x against
    // a, b, c has 3 rows each, and c fails.
    for (const KivItem* row : registry.rows()) {
        if (!rows.count(row)) Fail("a row that was not deleted is gone");
    }
    if (static_cast<size_t>(control.columns.size()) != registry.columns().size()) {
        Fail("the control has %ld columns, %zu were added and not deleted",
             static_cast<long>(control.columns.size()), registry.columns().size());
    }
    for (const KivColumn* column : registry.columns()) {
        const bool live = std::any_of(control.columns.begin(), control.columns.end(),
                                      [&](const KivColumn& c) { return &c == column; });
        if (!live) Fail("a column that was not deleted is gone");
    }
    size_t widgets = 0;
    for (const KivItem& row : control.items) {
        for (const KivCell& cell : row.cells)
            widgets += static_cast<size_t>(cell.widgets.size());
    }
    // The root can hold widgets in its cells too, and the loop over items does not reach it. Only
    // the totals are compared, not which widget is where.
    for (const KivCell& cell : control.root.cells)
        widgets += static_cast<size_t>(cell.widgets.size());
    if (widgets != registry.widgets().size()) {
        Fail("the rows hold %zu widgets, %zu were added and not removed", widgets,
             registry.widgets().size());
    }
}

void CheckSelectionReadings(KivControl& control) {
    const bool multi = (control.flags & KivFlagMultiSelect) != 0;
    std::unordered_set<const KivItem*> selected;
    for (KivItem& row : control.items) {
        const bool is = KivIsSelected(&row) != 0;
        // Compared only under multiple selection, since without it CheckSelection requires the
        // flag to be zero even for a selected row.
        if (multi && is != (row.selected != 0)) Fail("KivIsSelected disagrees with the row's flag");
        if (is) selected.insert(&row);
    }
    if (!multi && selected.size() > 1)
        Fail("%zu rows selected in single selection", selected.size());
    tk::CursorList<KivItem*> list;
    KivCollectSelected(control.scrollArea, list);
    std::unordered_set<const KivItem*> collected;
    // Each collected row is a selected one and none comes twice, so equal counts below prove the
    // two sets the same. The order is not checked.
    for (const KivItem* row : list) {
        if (!selected.count(row)) Fail("KivCollectSelected gave a row that is not selected");
        if (!collected.insert(row).second) Fail("KivCollectSelected gave a row twice");
    }
    if (collected.size() != selected.size()) {
        Fail("KivCollectSelected gave %zu of %zu selected rows", collected.size(), selected.size());
    }
}

void CheckEditField(const KivControl& control) {
    const ScrollArea* area = ScrollAreaFromHandle(control.scrollArea);
    if (!area) Fail("the control's scroll area is gone");
    const tk::detail::Window* container = tk::detail::FindWindow(tk::GadgetID(area->container));
    if (!container) Fail("the control's container is gone");
    std::vector<intptr_t> fields;
    // Only the container's direct children are searched, and a child without a window record is
    // passed over.
    for (const HWND child : container->children) {
        const tk::detail::Window* w = tk::detail::FindWindow(child);
        if (w && w->kind == tk::detail::WindowKind::TextField) fields.push_back(w->gadget);
    }
    const intptr_t field = control.editGadget;
    if (field == -1) {
        if (!fields.empty()) Fail("editGadget is -1 while an edit field exists");
        return;
    }
    // The count is tested first, so fields[0] is not read when there is no field.
    if (fields.size() != 1 || fields[0] != field) {
        Fail("editGadget %ld, %zu edit fields", static_cast<long>(field), fields.size());
    }
    // The window property holds the owning control's address. A field without the property gives
    // null, which differs from the address and fails too.
    if (GetPropW(tk::GadgetID(field), "KIV") != reinterpret_cast<HANDLE>(&control)) {
        Fail("the edit field belongs to another control");
    }
}

}  // namespace kivfuzz
