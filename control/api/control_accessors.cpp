// Reading and setting control-wide fields, the skin copy, and the rectangle queries.
#include <cstdint>

#include "control/a11y/accessible_table.h"
#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"
#include "control/pass/redraw.h"
#include "toolkit/basics.h"
#include "toolkit/gadgets.h"

namespace {

// Answers questions about a whole control and changes its control-wide state: the dragged row, its
// skin, its accessible name. The calls resolve the handle, row or column first and fall back to 0,
// null or an empty result when that fails. The rectangle queries take the coordinates kept in
// column and cell records and shift them by an origin, which depends on whether the caller wants
// them relative to the control, to its parent or to the screen.
struct Origin {
    float x = 0;
    float y = 0;
};

// The control's position is its scroll area's: relative to the area's parent, or on screen.
Origin OriginOf(const KivControl* control, intptr_t which) {
    // Any other value of which leaves the origin at 0, 0, so the rectangle keeps the control's own
    // coordinates.
    if (which != KivRectParent && which != KivRectScreen) return {};
    POINT p{tk::GadgetX(control->scrollArea), tk::GadgetY(control->scrollArea)};
    // The gadget position is relative to the parent window, so it is the parent that converts it.
    // An area at 10, 20 in a parent whose client area starts at 300, 200 on screen gives 310, 220.
    if (which == KivRectScreen) ClientToScreen(GetParent(tk::GadgetID(control->scrollArea)), &p);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Both corners move by the same origin, so the size stays as it was.
void FillRect(KivRect* rect, Origin o, float x1, float y1, float x2, float y2) {
    *rect = {o.x + x1, o.y + y1, o.x + x2, o.y + y2};
}

}  // namespace

intptr_t KivCountItems(intptr_t handle) {
    const KivControl* control = KivLiveControl(handle, "KivCountItems");
    return control ? control->items.size() : 0;
}
// The root is a member of the control record, so the pointer ends with the control.
KivItem* KivGetRoot(intptr_t handle) {
    KivControl* control = KivLiveControl(handle, "KivGetRoot");
    return control ? &control->root : nullptr;
}
KivItem* KivGetDraggedItem(intptr_t handle) {
    const KivControl* control = KivLiveControl(handle, "KivGetDraggedItem");
    return control ? control->draggedItem : nullptr;
}

// A null row is accepted and clears the dragged row. The ownership test keeps a control from
// holding a row that is released with another control.
void KivSetDraggedItem(intptr_t handle, KivItem* row) {
    if (!KivLiveControl(handle, "KivSetDraggedItem")) return;
    if (row && !KivLiveRow(row, "KivSetDraggedItem")) return;
    if (row && row->control != handle) {
        KivReportMisuse("KivSetDraggedItem", "the row belongs to another control");
        return;
    }
    KivControl* control = KivFromHandle(handle);
    control->draggedItem = row;
    KivRedraw(control);
}

// canvasX is bound to the scroll area when the control is made, so this reads the area's offset
// without asking it.
intptr_t KivGetOffsetX(intptr_t handle) {
    const KivControl* control = KivLiveControl(handle, "KivGetOffsetX");
    return control ? tk::Round(control->canvasX) : 0;
}
intptr_t KivGetOffsetY(intptr_t handle) {
    const KivControl* control = KivLiveControl(handle, "KivGetOffsetY");
    return control ? tk::Round(control->canvasY) : 0;
}

// Changes the control's own copy of the skin, so the skin handed to KivCreate stays as it was. An
// unknown attribute changes nothing but still redraws.
void KivSetAttribute(intptr_t handle, intptr_t which, intptr_t value) {
    KivControl* control = KivLiveControl(handle, "KivSetAttribute");
    if (!control) return;
    KivSkin& skin = control->skin;
    switch (which) {
        case KivAttributeBackColour:
            skin.backColour = value;
            break;
        case KivAttributeLineColour:
            skin.lineColour = value;
            break;
        case KivAttributeTextColour:
            skin.textColour = value;
            break;
        case KivAttributeHighlightColour:
            skin.highlightColour = value;
            break;
        case KivAttributeHeaderHeight:
            skin.headerHeight = value;
            break;
        case KivAttributeRowHeight:
            skin.rowHeight = value;
            // A new row height moves the rows below, so the layout kept for a large tree has to be
            // told before the redraw.
            KivNoteRowsChanged(control);
            break;
        case KivAttributeWidgetGap:
            skin.widgetGap = value;
            break;
        case KivAttributeHeaderFont:
            skin.headerFont = value;
            break;
        case KivAttributeItemFont:
            skin.itemFont = value;
            break;
        default:
            break;
    }
    KivRedraw(control);
}

KivRowRange KivRows(intptr_t handle) {
    const KivControl* control = KivLiveControl(handle, "KivRows");
    return KivRowRange(control ? &control->root : nullptr);
}

KivKey KivGetEventKey(intptr_t handle) {
    const KivControl* control = KivLiveControl(handle, "KivGetEventKey");
    if (!control) return {};
    // Outside a key event the caller gets an empty key instead of the one left from an earlier
    // event.
    const bool keyKind =
        control->eventKind == KivEventKeyDown || control->eventKind == KivEventKeyUp;
    return keyKind ? control->eventKey : KivKey{};
}

void KivGetColumnRect(KivColumn* column, KivRect* rect, intptr_t which) {
    if (!KivLiveColumn(column, "KivGetColumnRect")) return;
    if (!rect) return;
    const Origin o = OriginOf(KivControlOf(column), which);
    FillRect(rect, o, column->x1, column->y1, column->x2, column->y2);
}

// A failed check leaves the rectangle untouched, while a row without a cell at that index sets it
// to zero.
void KivGetCellRect(KivItem* row, intptr_t columnIndex, KivRect* rect, intptr_t which) {
    if (!KivLiveRow(row, "KivGetCellRect")) return;
    if (!rect) return;
    const KivCell* cell = KivCellAt(row, columnIndex);
    if (!cell) {
        *rect = {};
        return;
    }
    // The row's geometry may be out of date, so it is placed before the cell's edges are read. The
    // cell pointer was taken earlier, so placing must not resize row->cells.
    KivPlaceRowForReading(KivControlOf(row), row);
    const Origin o = OriginOf(KivControlOf(row), which);
    FillRect(rect, o, cell->x1, cell->y1, cell->x2, cell->y2);
}

void KivSetControlName(intptr_t handle, std::string_view name) {
    if (!KivLiveControl(handle, "KivSetControlName")) return;
    KivControl* control = KivFromHandle(handle);
    control->accessibleName = name;
    KivAccessibleNameChanged(control);
}
