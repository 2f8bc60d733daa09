// Adding and removing columns, rows and cell widgets.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"
#include "control/pass/redraw.h"
#include "toolkit/text.h"

namespace {

// Builds and takes apart the content of a control: columns, rows, and the widgets inside cells. A
// row keeps its cells by column index, so adding a column lengthens the existing rows and adding a
// row sizes its cells for the columns there are. New records are entered in the live register that
// the checks consult, and they leave it just before their list entry is removed. The lists insert
// at their cursor, so the order of rows and columns depends on where earlier calls left it.
constexpr float kTreePadLeft = 20;
constexpr float kPadLeft = 4;

// Every row must have a cell for every column index, also for columns added after the row.
void GrowCells(KivControl* control, size_t cellCount) {
    // Rows only grow here, so text already set in later cells is kept.
    for (KivItem& row : control->items) {
        if (row.cells.size() < cellCount) row.cells.resize(cellCount);
    }
}

// One cell per column and the spare one; after a column has been deleted, the index of a later
// column can reach past that count, and a row without its cell would lose what is set there.
size_t CellsForNewRow(const KivControl* control) {
    // With columns 0, 1 and 2, deleting the first two leaves one column. The count alone would
    // give 2 cells, but the column with index 2 needs 3.
    intptr_t cells = control->columns.size() + 1;
    for (const KivColumn& column : control->columns)
        cells = std::max(cells, column.index + 1);
    return static_cast<size_t>(cells);
}

}  // namespace

KivColumn* KivAddColumn(intptr_t handle, std::string_view title, intptr_t width,
                        intptr_t columnFlags, intptr_t minWidth) {
    KivControl* control = KivLiveControl(handle, "KivAddColumn");
    if (!control) return nullptr;
    KivColumn& column = control->columns.addAfter();
    column.control = handle;
    // addAfter leaves the cursor on the new column, so this is its position now. Later deletions
    // do not renumber it.
    column.index = control->columns.index();
    column.title = title;
    column.width = static_cast<float>(width);
    column.minWidth = static_cast<float>(minWidth);
    column.columnFlags = static_cast<int32_t>(columnFlags);
    column.visible = 1;
    // A column with KivColumnTree gets 20, any other gets 4.
    column.padLeft = (column.columnFlags & KivColumnTree) ? kTreePadLeft : kPadLeft;
    KivRecordLive(&column);
    // Adding a third column gives each row at least 4 cells.
    GrowCells(control, static_cast<size_t>(control->columns.size()) + 1);
    return &column;
}

namespace {

// A drag of the column's header or a resize of its edge ends with the column.
void EndGestureOn(KivControl* control, const KivColumn* column) {
    // The mode is tested too, because draggedColumn may still name a column when no column drag is
    // running.
    const bool dragged = control->draggedColumn == column && control->mode == KivModeColumnDrag;
    const bool resized = column->resizing && control->mode == KivModeColumnResize;
    if (dragged || resized) KivEndGesture(control);
    if (control->draggedColumn == column) control->draggedColumn = nullptr;
}

// Two columns can share an index: with 0, 1 and 2, deleting the first and adding one at the end
// gives the new column position 2 again.
bool SomeColumnHasIndex(const KivControl* control, intptr_t index) {
    return std::any_of(control->columns.begin(), control->columns.end(),
                       [index](const KivColumn& c) { return c.index == index; });
}

}  // namespace

// An edit of a cell that no column shows any more has nowhere to go: the field closes without
// handing its text over, as it does when its row is deleted.
void KivDeleteColumn(KivColumn* column) {
    if (!KivLiveColumn(column, "KivDeleteColumn")) return;
    KivControl* control = KivControlOf(column);
    // Read now, because the record is gone after remove().
    const intptr_t index = column->index;
    control->columns.reset();
    while (control->columns.next()) {
        if (control->columns.current() != column) continue;
        // Gestures and the pressed header let go of the column while its record still exists.
        EndGestureOn(control, column);
        if (control->pressedHeader == column) control->pressedHeader = nullptr;
        KivRecordGone(column);
        control->columns.remove();
        // The pointer is no longer valid here, so the walk must not compare against it again.
        break;
    }
    if (KivEditedColumnIndex(control) == index && !SomeColumnHasIndex(control, index)) {
        KivCloseEditField(control);
    }
    KivRedraw(control);
}

// The position refers to the control's list of all rows, and -1 inserts after that list's cursor.
// Among its siblings the row goes after the parent's own child cursor, whatever the position. A
// null parent means the root.
KivItem* KivAddItem(intptr_t handle, intptr_t position, std::string_view text, KivItem* parent,
                    uint8_t redraw) {
    KivControl* control = KivLiveControl(handle, "KivAddItem");
    if (!control) return nullptr;
    if (parent && !KivLiveRow(parent, "KivAddItem")) return nullptr;
    if (parent && parent->control != handle) {
        KivReportMisuse("KivAddItem", "the parent row belongs to another control");
        return nullptr;
    }
    if (control->columns.empty() && !text.empty()) {
        KivReportMisuse("KivAddItem",
                        "the control has no columns yet, so the text is dropped "
                        "(add the columns first)");
    }
    if (position != -1) control->items.select(position);
    KivItem& row = control->items.addAfter();
    row.itemsEntry = control->items.currentEntry();
    KivRecordLive(&row);

    const intptr_t columnCount = control->columns.size();
    // The cells must exist before the text is split, since the fields are stored without a bounds
    // check. "a\tb" puts a in cell 0 and b in cell 1.
    row.cells.resize(CellsForNewRow(control));
    row.parent = parent ? parent : &control->root;
    row.control = handle;
    row.expanded = 0;
    // A new row starts visible only directly under the root.
    row.visible = row.parent == &control->root ? 1 : 0;

    size_t cell = 0;
    tk::ForEachField(text, "\t", columnCount,
                     [&](std::string_view field) { row.cells[cell++].text = field; });

    row.parent->children.addAfter(&row);
    // Taken right after the insertion, while the child cursor still stands on the new row.
    row.parentEntry = row.parent->children.currentEntry();
    KivNoteChildCursor(control, row.parent);
    KivKeepRowPlaced(control, &row);
    if (redraw) KivRedraw(control);
    return &row;
}

// The id and kind keep their low eight bits, so an id of 257 is stored as 1. Nothing is redrawn
// here.
KivCellWidget* KivAddCellWidget(KivItem* row, intptr_t id, intptr_t columnIndex, intptr_t kind,
                                intptr_t size, intptr_t image, intptr_t widgetFlags) {
    if (!KivLiveRow(row, "KivAddCellWidget")) return nullptr;
    KivCell* cell = KivCellAt(row, columnIndex);
    if (!cell) return nullptr;
    KivCellWidget& widget = cell->widgets.addAfter();
    widget.id = static_cast<uint8_t>(id);
    widget.control = row->control;
    widget.columnIndex = columnIndex;
    widget.kind = static_cast<uint8_t>(kind);
    widget.size = size;
    widget.image = image;
    widget.widgetFlags = widgetFlags;
    KivRecordLive(&widget);
    return &widget;
}

// Returns 1 only when the widget was found in this row's cell. A live widget that sits in another
// row gives 0 and stays.
intptr_t KivRemoveCellWidget(KivItem* row, KivCellWidget* widget) {
    if (!KivLiveRow(row, "KivRemoveCellWidget")) return 0;
    if (!KivLiveWidget(widget, "KivRemoveCellWidget")) return 0;
    KivCell* cell = KivCellAt(row, widget->columnIndex);
    if (!cell) return 0;
    cell->widgets.reset();
    while (cell->widgets.next()) {
        if (cell->widgets.current() != widget) continue;
        KivRecordGone(widget);
        cell->widgets.remove();
        return 1;
    }
    return 0;
}

void KivSetEditCallback(intptr_t handle, KivEditCallback callback) {
    if (KivControl* control = KivLiveControl(handle, "KivSetEditCallback")) {
        control->editCallback = callback;
    }
}
