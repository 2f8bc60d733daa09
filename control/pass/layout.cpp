// The layout pass: columns side by side, rows stacked in pre-order, cells from both, and the
// content height for the scroll area. Nothing is cached and nothing is allocated once the tree
// has been walked before.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/pass/redraw.h"
#include "control/pass/stages.h"
#include "scrolling/scroll_area.h"
#include "toolkit/basics.h"
#include "toolkit/gadgets.h"

namespace {

float HeaderBottom(const KivSkin& skin) {
    return skin.headerShown ? static_cast<float>(skin.headerHeight) : 0.0f;
}

}  // namespace

// The column list is walked with its cursor, which the pointer handling saves and restores
// around callbacks.
void KivPlaceRowCells(KivControl* control, KivPass& pass, KivItem* row, KivItem* parent) {
    const float indentStep = static_cast<float>(control->indent) * static_cast<float>(row->level);
    tk::CursorList<KivColumn>& columns = control->columns;
    columns.reset();
    while (columns.next()) {
        KivColumn* column = columns.current();
        if (!column->visible) continue;
        KivCell* cell = KivCellAt(row, column->index);
        if (!cell) continue;
        cell->x1 = column->x1 + column->padLeft;
        if (column->columnFlags & KivColumnTree) cell->x1 += indentStep;
        cell->y1 = row->top;
        cell->x2 = column->x2;
        cell->y2 = row->bottom;
        if (cell->y2 > 0 && cell->y1 < pass.canvasHeight) {
            KivCellPointer(control, pass, cell, row, parent, column);
            // A callback changed what the walk holds: the row may be gone.
            if (pass.walkStopped) return;
        }
    }
}

namespace {

// The visible columns' extents as the cells take them. Most rows lie outside the visible band,
// where no pointer handling runs and so nothing can change the columns: their cells are placed
// from this copy, without walking the column list. It is taken again after every row in the
// band, whose pointer handling may call back.
class CellColumns {
  public:
    void take(const tk::CursorList<KivColumn>& columns) {
        count_ = 0;
        complete_ = true;
        for (const KivColumn& column : columns) {
            if (!column.visible) continue;
            if (count_ == kMax) {
                complete_ = false;
                return;
            }
            extents_[count_++] = {column.index, column.x1 + column.padLeft, column.x2,
                                  (column.columnFlags & KivColumnTree) != 0};
        }
    }
    // False when there are too many visible columns for the copy; the column walk places them.
    bool complete() const { return complete_; }

    // The same rectangles as PlaceCells, for a row outside the visible band.
    void place(const KivControl* control, KivItem* row) const {
        const float indentStep =
            static_cast<float>(control->indent) * static_cast<float>(row->level);
        const auto cellCount = static_cast<intptr_t>(row->cells.size());
        KivCell* cells = row->cells.data();
        for (size_t i = 0; i < count_; ++i) {
            const Extent& e = extents_[i];
            if (e.index < 0 || e.index >= cellCount) continue;
            KivCell& cell = cells[e.index];
            cell.x1 = e.tree ? e.left + indentStep : e.left;
            cell.y1 = row->top;
            cell.x2 = e.right;
            cell.y2 = row->bottom;
        }
    }

  private:
    struct Extent {
        intptr_t index;
        float left;  // the column's x1 plus its padLeft
        float right;
        bool tree;
    };
    static constexpr size_t kMax = 32;
    Extent extents_[kMax];
    size_t count_ = 0;
    bool complete_ = false;
};

void RowLayout(KivControl* control, KivPass& pass, KivItem* parent, float& y, intptr_t level) {
    const intptr_t rowHeight = control->skin.rowHeight;
    KivWalkStackLease lease(control);
    pass.rowPath = &lease.stack();
    tk::CursorList<KivColumn>& columns = control->columns;
    CellColumns cellColumns;
    cellColumns.take(columns);
    // Rows placed from the copy leave the column list's cursor where the last walk over it
    // would: on the last column.
    bool columnCursorBehind = false;
    KivWalkSubtree(parent, lease.stack(), [&](KivItem* row, KivItem* rowParent, intptr_t depth) {
        const intptr_t height = row->height != 0 ? row->height : rowHeight;
        if (height < 0) control->rowsInLayoutOrder = false;
        row->level = level + depth;
        row->top = y;
        row->bottom = y + static_cast<float>(height);
        if (cellColumns.complete() && !(row->bottom > 0 && row->top < pass.canvasHeight)) {
            cellColumns.place(control, row);
            columnCursorBehind = true;
        } else {
            KivPlaceRowCells(control, pass, row, rowParent);
            columnCursorBehind = false;
            if (pass.walkStopped) return KivVisit::Stop;
            cellColumns.take(columns);
        }
        y = row->bottom;
        // Read after the pointer handling, which may just have toggled it.
        return row->expanded ? KivVisit::Descend : KivVisit::Skip;
    });
    if (columnCursorBehind) columns.selectLast();
    pass.rowPath = nullptr;
}

}  // namespace

void KivLayoutColumns(KivControl* control, KivPass& pass) {
    const float layoutWidth = control->layoutWidth;
    const float headerBottom = HeaderBottom(control->skin);
    tk::CursorList<KivColumn>& columns = control->columns;
    bool cursorTaken = false;
    float x = control->canvasX;
    KivHeaderClickBegin(control, pass);
    columns.reset();
    while (columns.next()) {
        KivColumn* column = columns.current();
        if (!column->visible) continue;
        const bool isLast = columns.currentEntry() == columns.lastEntry();
        // The last column of the list ends at the content's right edge, whatever the others
        // take; scrolled, that edge lies canvasX further left.
        if (isLast && layoutWidth > 0) {
            column->width = 100.0f / layoutWidth * (control->canvasX + layoutWidth - x);
        }
        column->x1 = x;
        column->y1 = 0;
        column->x2 = x + layoutWidth / 100.0f * column->width;
        column->y2 = headerBottom;
        KivColumnPointer(control, pass, column, isLast, cursorTaken);
        x += column->x2 - column->x1;
    }
}

void KivLayoutRows(KivControl* control, KivItem* parent, float& y, intptr_t level) {
    // Laying out part of the tree leaves the rest where it was.
    KivRowsMayHaveChanged(control);
    KivPass pass;
    pass.canvasHeight = static_cast<float>(tk::GadgetHeight(control->canvas));
    RowLayout(control, pass, parent, y, level);
}

namespace {

// Under the large-tree flag the band's rows are done: the child cursors go where a complete walk
// leaves them, and the redraws the stage's callbacks asked for are shown by this pass.
void FinishLargeTreeStage(KivControl* control, KivPass& pass) {
    KivSettleChildCursors(control);
    pass.redrawMode = KivFoldPendingPass(control, pass.redrawMode);
}

// The rows from the root at the current vertical offset (under the large-tree flag the rows on
// the canvas); returns the content height. When a callback changed the tree under the walk, the
// tree as it is now is laid out once more without handling the pointer again.
float LayOutRowsFromRoot(KivControl* control, KivPass& pass) {
    float y = control->canvasY + HeaderBottom(control->skin);
    control->rowOrigin = y;
    // A change made from inside the walk (a callback's) is not in every row's place.
    const uint64_t changesBefore = control->rowChanges;
    if (KivIsLargeTree(control) && KivLayoutBand(control, pass, y)) {
        if (pass.controlGone) return 0;
        FinishLargeTreeStage(control, pass);
        return y - control->canvasY;
    }
    control->rowsInLayoutOrder = true;
    RowLayout(control, pass, &control->root, y, 0);
    if (pass.controlGone) return 0;
    if (pass.walkStopped) {
        pass.walkStopped = false;
        pass.handlePointer = false;
        y = control->canvasY + HeaderBottom(control->skin);
        control->rowsInLayoutOrder = true;
        RowLayout(control, pass, &control->root, y, 0);
    }
    control->rowChangesPlaced = changesBefore;
    if (KivIsLargeTree(control)) FinishLargeTreeStage(control, pass);
    return y - control->canvasY;
}

// Tells the scroll area the content height whenever it changed, so that the range and the bar
// follow the rows at once, and brings the view back to the top when everything fits.
void ReportContentHeight(KivControl* control, float contentHeight) {
    const intptr_t area = control->scrollArea;
    const intptr_t height = tk::Round(contentHeight);
    if (ScrollAreaGetAttribute(area, ScrollAreaContentHeight) != height) {
        ScrollAreaSetAttribute(area, ScrollAreaContentHeight, height, 1);
    }
    const auto canvasHeight = static_cast<float>(tk::GadgetHeight(control->canvas));
    const bool scrolled = ScrollAreaGetAttribute(area, ScrollAreaY) != 0 || control->canvasY != 0;
    if (canvasHeight > contentHeight && scrolled) ScrollAreaSetAttribute(area, ScrollAreaY, 0, 1);
}

}  // namespace

void KivLayoutAndReport(KivControl* control, KivPass& pass) {
    const float laidOutAtY = control->canvasY;
    const float contentHeight = LayOutRowsFromRoot(control, pass);
    if (pass.controlGone) return;
    ReportContentHeight(control, contentHeight);
    // The report may have moved the view (a shorter range, the return to the top) or resized
    // the canvas (a bar shown or hidden): this pass shows the geometry it leaves, laid out once
    // more without the pointer.
    const auto width = static_cast<float>(tk::GadgetWidth(control->canvas));
    const auto height = static_cast<float>(tk::GadgetHeight(control->canvas));
    if (control->canvasY == laidOutAtY && width == pass.canvasWidth &&
        height == pass.canvasHeight) {
        return;
    }
    pass.canvasWidth = width;
    pass.canvasHeight = height;
    pass.handlePointer = false;
    control->layoutWidth = std::max(width, static_cast<float>(control->minContentWidth));
    KivLayoutColumns(control, pass);
    LayOutRowsFromRoot(control, pass);
}
