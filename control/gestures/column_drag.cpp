// Header reordering inside the drawing: the dragged header's tint, the outline of the header
// under the pointer, and the exchange of two columns on the release.
#include <cstdint>

#include "control/changes/changes.h"
#include "control/gestures/drag_drop.h"
#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "toolkit/basics.h"
#include "toolkit/painter.h"

namespace {

constexpr tk::Colour kDraggedTint = tk::Rgba(0, 0, 0, 32);
constexpr tk::Colour kTargetOutline = tk::Rgba(0, 0, 0, 128);

void HeaderBox(tk::Painter& painter, const KivColumn& column, tk::Colour colour) {
    painter.box(tk::RoundToInt(column.x1), tk::RoundToInt(column.y1),
                tk::RoundToInt(column.x2 - column.x1), tk::RoundToInt(column.y2 - column.y1),
                colour);
}

void Outline(tk::Painter& painter, const KivColumn& column) {
    const unsigned mode = painter.mode();
    painter.setMode(tk::DrawAlphaBlend | tk::DrawOutlined);
    HeaderBox(painter, column, kTargetOutline);
    painter.setMode(mode);
}

bool UnderPointer(const KivColumn& column, const KivPass& pass) {
    return column.x1 < pass.mx && pass.mx < column.x2 && column.y1 < pass.my && pass.my < column.y2;
}

bool DropWanted(const KivControl* control, const KivPass& pass) {
    return control->draggedColumn && control->skin.headerShown &&
           pass.redrawMode != KivUpdateFollowUp && (control->flags & KivFlagColumnReorder);
}

void EndDrag(KivControl* control, KivPass& pass) {
    control->mode = KivModeIdle;
    control->draggedColumn = nullptr;
    pass.followUpWanted = true;
}

// Only the display order changes: each column keeps its index, and with it its cells.
void Exchange(KivControl* control, KivColumn* target) {
    const KivRedrawLockScope quiet(control);
    KivSwapColumnsWithoutRedraw(target, control->draggedColumn);
}

}  // namespace

void KivDrawHeaderDrop(KivControl* control, KivPass& pass, tk::Painter& painter) {
    if (!DropWanted(control, pass)) return;
    const bool released = control->eventKind == KivEventLeftUp;
    // Walked without the column list's cursor, which an exchange would leave standing elsewhere.
    for (KivColumn& column : control->columns) {
        if (!column.visible) continue;
        if (&column == control->draggedColumn) HeaderBox(painter, column, kDraggedTint);
        if (!UnderPointer(column, pass)) continue;
        Outline(painter, column);
        if (released) {
            Exchange(control, &column);
            break;
        }
    }
    // Released elsewhere, the drag ends without a change.
    if (released) EndDrag(control, pass);
}
