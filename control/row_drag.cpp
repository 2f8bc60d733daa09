// Row drag and drop inside the drawing: the drop feedback under the pointer and the move of the
// dragged row on the release.
#include <cstdint>

#include "control/drag_drop.h"
#include "control/kiv.h"
#include "control/kiv_internal.h"
#include "control/selection.h"
#include "toolkit/basics.h"
#include "toolkit/gadgets.h"
#include "toolkit/painter.h"

namespace {

constexpr tk::Colour kFeedbackColour = tk::Rgba(0, 0, 0, 100);
constexpr int kLineThickness = 2;
constexpr int kOntoMarkWidth = 20;

enum class Zone { Above, Below, Onto };

// Thirds of the row's height; a pointer exactly on a third's border is onto the row.
Zone ZoneOf(const KivItem& row, float my) {
    const float h = row.bottom - row.top;
    if (my < row.top + h / 3) return Zone::Above;
    if (my > row.bottom - h / 3) return Zone::Below;
    return Zone::Onto;
}

void DrawZone(tk::Painter& painter, const KivItem& row, Zone zone) {
    const int width = tk::RoundToInt(static_cast<float>(painter.outputWidth()));
    switch (zone) {
        case Zone::Above:
            painter.box(0, tk::RoundToInt(row.top), width, kLineThickness, kFeedbackColour);
            break;
        case Zone::Below:
            painter.box(0, tk::RoundToInt(row.bottom - kLineThickness), width, kLineThickness,
                        kFeedbackColour);
            break;
        case Zone::Onto:
            painter.box(0, tk::RoundToInt(row.top), kOntoMarkWidth,
                        tk::RoundToInt(row.bottom - row.top), kFeedbackColour);
            break;
    }
}

bool DropWanted(const KivControl* control, const KivPass& pass) {
    return control->draggedItem && (control->flags & KivFlagRowDragDrop) &&
           pass.redrawMode != KivUpdateFollowUp && control->mode == KivModeRowDrag &&
           control->pressY != control->pointerY;
}

// On the canvas and shown. Rows below a collapsed row keep stale geometry, and visible can lag
// behind after moves, hence both flags.
bool Shown(const KivItem& row, float canvasHeight) {
    return row.bottom >= 0 && row.top <= canvasHeight && row.visible && row.parent->expanded;
}

// Moves the dragged row with its subtree; false when the tags or the tree refuse. Of the
// dragged row's two entries in a shared list the old one goes, never the new one, and its
// entry is found by identity, so changes to the list during the drag cannot misdirect it.
bool Move(KivControl* control, KivItem* dragged, KivItem* target, Zone zone) {
    if (KivDragsSelection(control, dragged)) {
        const intptr_t mode = zone == Zone::Onto    ? KivMoveInto
                              : zone == Zone::Above ? KivMoveBefore
                                                    : KivMoveAfter;
        return KivMoveDraggedRows(control, target, mode);
    }
    KivItem* receiver = zone == Zone::Onto ? target : target->parent;
    if (!KivAcceptsDrop(dragged, receiver) || KivIsInSubtree(target, dragged)) return false;
    // The frame is being drawn: the follow-up pass shows the move.
    const KivRedrawLockScope quiet(control);
    if (zone == Zone::Onto) {
        target->children.selectLast();
        KivMoveItem(dragged, target, KivMoveInto);
        KivSetSubtreeVisible(dragged, target->expanded);
    } else {
        KivMoveItem(dragged, target, zone == Zone::Above ? KivMoveBefore : KivMoveAfter);
    }
    return true;
}

// A release performs at most one drop, and ends the drag whether or not it dropped.
void Release(KivControl* control, KivPass& pass, KivItem* target, Zone zone) {
    KivItem* dragged = control->draggedItem;
    if (target->parent && target != dragged && !target->locked) {
        // Moved or refused, the follow-up pass shows the tree as it now is.
        Move(control, dragged, target, zone);
        pass.followUpWanted = true;
    }
    control->draggedItem = nullptr;
    control->mode = KivModeIdle;
    KivSetCursor(control, tk::CursorArrow);
}

}  // namespace

void KivDrawRowDrop(KivControl* control, KivPass& pass, tk::Painter& painter) {
    if (!DropWanted(control, pass)) return;
    const auto canvasHeight = static_cast<float>(painter.outputHeight());
    const float my = pass.my;
    // Walked without its cursor, which places the rows that are added later.
    for (KivItem& row : control->items) {
        if (!Shown(row, canvasHeight) || !(row.top < my && my < row.bottom)) continue;
        const Zone zone = ZoneOf(row, my);
        if (row.locked) {
            KivSetCursor(control, tk::CursorDenied);
        } else {
            DrawZone(painter, row, zone);
            KivSetCursor(control, tk::CursorSizeAll);
        }
        if (control->eventKind == KivEventLeftUp) {
            Release(control, pass, &row, zone);
            break;
        }
    }
    if (control->mode == KivModeIdle) KivSetCursor(control, tk::CursorArrow);
}
