// The pointer in the column pass: the resize grip at a column's right edge, the header grip
// that starts a header drag, and the edge that follows the pointer while a column is resized.
#include <algorithm>
#include <cstdint>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/pass/stages.h"
#include "toolkit/gadgets.h"

namespace {

// Half the width of the grip around a column's right edge.
constexpr float kGripHalfWidth = 2;

// The grip runs along the whole height of the canvas, not only the header.
void ResizeGrip(KivControl* control, const KivPass& pass, KivColumn* column, bool& cursorTaken) {
    if (column->x2 - kGripHalfWidth < pass.mx && pass.mx < column->x2 + kGripHalfWidth) {
        if (pass.newInput && control->eventKind == KivEventLeftDown) {
            control->mode = KivModeColumnResize;
            column->resizing = 1;
        }
        KivSetCursor(control, tk::CursorLeftRight);
        cursorTaken = true;
    } else if (!control->buttonDown) {
        KivSetCursor(control, tk::CursorArrow);
    }
}

// With the header hidden the header rectangle has no height, so no header grip exists.
void HeaderGrip(KivControl* control, const KivPass& pass, KivColumn* column, bool& cursorTaken) {
    if (control->draggedColumn || !(control->flags & KivFlagColumnReorder)) return;
    const bool inside = column->x1 < pass.mx && pass.mx < column->x2 && column->y1 < pass.my &&
                        pass.my < column->y2;
    if (!inside) return;
    if (pass.newInput && control->eventKind == KivEventLeftDown) {
        control->mode = KivModeColumnDrag;
        control->draggedColumn = column;
    }
    KivSetCursor(control, tk::CursorHand);
    cursorTaken = true;
}

// The room the visible columns right of this one need inside the layout: their own widths,
// and the last column of the list, which takes whatever is left, at least its minimum.
float RoomOnTheRight(const KivControl* control, const KivColumn* column) {
    const float layoutWidth = control->layoutWidth;
    const KivColumn* last = nullptr;
    for (const KivColumn& c : control->columns)
        last = &c;
    float room = 0;
    bool right = false;
    for (const KivColumn& c : control->columns) {
        if (&c == column) {
            right = true;
            continue;
        }
        if (!right || !c.visible) continue;
        room += &c == last ? c.minWidth : layoutWidth / 100.0f * c.width;
    }
    return room;
}

// The edge follows the pointer, but keeps the column at least minWidth wide and stops where the
// columns to its right still fit into the layout with their minimums, so none of them can be
// pushed out of reach. The width percentage is written once, at the release; until then only
// the edge moves, and the last column absorbs the difference.
void TrackWidth(KivControl* control, const KivPass& pass, KivColumn* column) {
    const float narrowest = column->x1 + column->minWidth;
    const float widest = control->canvasX + control->layoutWidth - RoomOnTheRight(control, column);
    column->x2 = std::max(narrowest, std::min(pass.mx, widest));
    if (control->eventKind != KivEventLeftUp) return;
    KivSetCursor(control, tk::CursorArrow);
    control->mode = KivModeIdle;
    column->resizing = 0;
    if (control->layoutWidth > 0) {
        column->width = 100.0f / control->layoutWidth * (column->x2 - column->x1);
    }
}

}  // namespace

// The first column that claims the pointer ends the grip tests of the pass, so where a grip and
// a header cell overlap the grip wins.
void KivColumnPointer(KivControl* control, KivPass& pass, KivColumn* column, bool isLastColumn,
                      bool& cursorTaken) {
    // A layout repeated within the pass leaves the pointer to the first one.
    if (pass.handlePointer) {
        // The last column always ends at the content's right edge, so it has no grip.
        if (!cursorTaken && !isLastColumn) ResizeGrip(control, pass, column, cursorTaken);
        KivTrackHeaderClick(control, pass, column, cursorTaken);
        if (!cursorTaken) HeaderGrip(control, pass, column, cursorTaken);
    }
    if (column->resizing == 1) TrackWidth(control, pass, column);
}
