// Shared by the control's own files: record helpers, the tree walk, and the processing pass's
// context and stages.
#pragma once

#include <cstdint>
#include <vector>

#include "control/kiv.h"

// ---------------------------------------------------------------------------------------------
// Records

// The control that owns a row, column or widget (through its control handle).
inline KivControl* KivControlOf(const KivItem* row) {
    return KivFromHandle(row->control);
}
inline KivControl* KivControlOf(const KivColumn* column) {
    return KivFromHandle(column->control);
}
inline KivControl* KivControlOf(const KivCellWidget* widget) {
    return KivFromHandle(widget->control);
}

// The row's cell for a column index, or null when the row has none.
inline KivCell* KivCellAt(KivItem* row, intptr_t columnIndex) {
    if (columnIndex < 0 || columnIndex >= static_cast<intptr_t>(row->cells.size())) return nullptr;
    return &row->cells[static_cast<size_t>(columnIndex)];
}

// KivFree for a record already found: ends the fade thread, releases the records, frees the
// scroll area.
void KivFreeControl(KivControl* control);

// Applies the redraw rule: a pass in redraw mode 1 unless redrawLock is set.
void KivRedraw(KivControl* control);

// Unlinks one entry of parent's children (as deleting it at the cursor would: the cursor goes
// back one) and drops the selection when the entry held it.
void KivUnlinkChildEntry(KivControl* control, KivItem* parent, KivItem::ChildEntry* entry);

// Removes a row from items and releases it with its cells and widgets, after clearing every
// reference the control holds to it. The row must already be unlinked from its parent.
void KivReleaseRow(KivControl* control, KivItem* row);

// Frees an open in-place edit field; editGadget is -1 before the field goes, so the field's
// own loss-of-focus handling finds no edit in progress.
void KivCloseEditField(KivControl* control);

// ---------------------------------------------------------------------------------------------
// Walking the tree

enum class KivVisit {
    Skip,     // do not walk this row's children
    Descend,  // walk this row's children next
    Stop,     // end the whole walk here
};

// Pre-order walk over the descendants of top: visit(child, parent, level) for a row, then its
// subtree when asked, then its next sibling; level is 0 for top's children. Each children list
// is walked with its own cursor (reset, then next), so a complete walk leaves every list it
// walked on its last element and a stopped walk leaves the lists on the path on the match.
// The depth lives in `stack`, not on the call stack, so any depth is fine. Returns true when
// visit stopped the walk.
template <typename Visit>
bool KivWalkSubtree(KivItem* top, std::vector<KivItem*>& stack, Visit&& visit) {
    stack.clear();
    top->children.reset();
    stack.push_back(top);
    while (!stack.empty()) {
        KivItem* parent = stack.back();
        if (!parent->children.next()) {
            stack.pop_back();
            continue;
        }
        KivItem* child = *parent->children.current();
        const KivVisit next = visit(child, parent, static_cast<intptr_t>(stack.size()) - 1);
        if (next == KivVisit::Stop) return true;
        if (next == KivVisit::Descend) {
            child->children.reset();
            stack.push_back(child);
        }
    }
    return false;
}

template <typename Visit>
bool KivWalkSubtree(KivItem* top, Visit&& visit) {
    std::vector<KivItem*> stack;
    return KivWalkSubtree(top, stack, visit);
}

// ---------------------------------------------------------------------------------------------
// The processing pass

// What one run of KivUpdate knows besides the records.
struct KivPass {
    intptr_t redrawMode = KivUpdateInput;
    UINT message = 0;
    intptr_t wheelNotches = 0;
    float canvasWidth = 0;
    float canvasHeight = 0;
    // The pointer in canvas coordinates, as the input stage reads it.
    float mx = 0;
    float my = 0;
    // Set by the drawing when the structure changed and one more pass must lay it out.
    bool followUpWanted = false;
};

// Column pass: lays the visible columns out side by side from canvasX.
void KivLayoutColumns(KivControl* control, KivPass& pass);
// Row layout from the root, then the content-height report to the scroll area.
void KivLayoutAndReport(KivControl* control, KivPass& pass);

// The stages of the pass that react to the pointer, the wheel and the keys, and that draw.
// Each is called at its place in KivUpdate and in the layout.

// Reads the pointer, translates the message into eventKind, tracks the left button and the
// press, scrolls for the wheel and for a row drag near the edges; raises pass.redrawMode where
// the input asks for a redraw.
void KivTrackInput(KivControl* control, KivPass& pass);
// Column resize grip, header grip and width tracking for one visible column, right after its
// header rectangle has been computed. cursorTaken is shared by the columns of one pass.
void KivColumnPointer(KivControl* control, KivPass& pass, KivColumn* column, bool isLastColumn,
                      bool& cursorTaken);
// The pointer handling of one cell in the visible band: expander, drag start, selection, item
// callback. Callbacks made from here save and restore the positions of parent's children and of
// the column list around the call.
void KivCellPointer(KivControl* control, KivPass& pass, KivCell* cell, KivItem* row,
                    KivItem* parent, KivColumn* column);
// Draws the whole canvas, then ends a release and runs the follow-up pass when asked for.
void KivRender(KivControl* control, KivPass& pass);
