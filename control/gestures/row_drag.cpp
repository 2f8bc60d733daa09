// Row drag and drop inside the drawing: the drop feedback under the pointer and the move of the
// dragged row on the release.
#include <cstdint>

#include "control/changes/changes.h"
#include "control/gestures/drag_drop.h"
#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/model/laid_out.h"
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
// behind after moves, hence both the flag and the row's place in the tree: every ancestor
// expanded, not only its parent, for a row moved under a collapsed row keeps its flag.
bool Shown(const KivControl* control, const KivItem& row, float canvasHeight) {
    return row.bottom >= 0 && row.top <= canvasHeight && row.visible && KivIsLaidOut(control, &row);
}

// The release would move the dragged row here: the target is a row of the tree other than the
// dragged one and unlocked, the receiver's tags accept the row, and the row would not go into
// its own subtree.
intptr_t MoveModeOf(Zone zone) {
    switch (zone) {
        case Zone::Onto:
            return KivMoveInto;
        case Zone::Above:
            return KivMoveBefore;
        default:
            return KivMoveAfter;
    }
}

// With several selected rows dragged, each of them must be allowed there.
bool DropAllowed(KivControl* control, KivItem* dragged, KivItem* target, Zone zone) {
    if (!target->parent || target == dragged || target->locked) return false;
    if (KivDragsSelection(control, dragged)) {
        return KivDraggedRowsWouldDrop(control, target, MoveModeOf(zone));
    }
    KivItem* receiver = zone == Zone::Onto ? target : target->parent;
    return KivAcceptsDrop(dragged, receiver) && !KivIsInSubtree(target, dragged);
}

// Moves the dragged row with its subtree. Of the dragged row's two entries in a shared list the
// old one goes, never the new one, and its entry is found by identity, so changes to the list
// during the drag cannot misdirect it.
void Move(KivControl* control, KivItem* dragged, KivItem* target, Zone zone) {
    if (KivDragsSelection(control, dragged)) {
        KivMoveDraggedRows(control, target, MoveModeOf(zone));
        return;
    }
    // The frame is being drawn: the follow-up pass shows the move.
    const KivRedrawLockScope quiet(control);
    if (zone == Zone::Onto) {
        target->children.selectLast();
        KivMoveItemWithoutRedraw(dragged, target, KivMoveInto);
        KivSetSubtreeVisible(dragged, target->expanded);
    } else {
        KivMoveItemWithoutRedraw(dragged, target,
                                 zone == Zone::Above ? KivMoveBefore : KivMoveAfter);
    }
}

// A release performs at most one drop, and ends the drag whether or not it dropped. It drops
// where the feedback of the same pointer promised it, from the same check.
void Release(KivControl* control, KivPass& pass, KivItem* target, Zone zone, bool allowed) {
    KivItem* dragged = control->draggedItem;
    if (target->parent && target != dragged && !target->locked) {
        // Moved or refused, the follow-up pass shows the tree as it now is.
        if (allowed) Move(control, dragged, target, zone);
        pass.followUpWanted = true;
    }
    control->draggedItem = nullptr;
    control->mode = KivModeIdle;
    KivSetCursor(control, tk::CursorArrow);
}

}  // namespace

namespace {

// The drop feedback for one row; true when the release dropped and the walk must end.
bool DropOnto(KivControl* control, KivPass& pass, tk::Painter& painter, KivItem& row,
              float canvasHeight) {
    const float my = pass.my;
    if (!Shown(control, row, canvasHeight) || !KivInRowBand(row.top, row.bottom, tk::Round(my))) {
        return false;
    }
    const Zone zone = ZoneOf(row, my);
    // Only a place that would take the row promises it.
    const bool allowed = DropAllowed(control, control->draggedItem, &row, zone);
    if (allowed) {
        DrawZone(painter, row, zone);
        KivSetCursor(control, tk::CursorSizeAll);
    } else {
        KivSetCursor(control, tk::CursorDenied);
    }
    if (control->eventKind != KivEventLeftUp) return false;
    Release(control, pass, &row, zone, allowed);
    return true;
}

}  // namespace

void KivDrawRowDrop(KivControl* control, KivPass& pass, tk::Painter& painter) {
    if (!DropWanted(control, pass)) return;
    const auto canvasHeight = static_cast<float>(painter.outputHeight());
    if (KivIsLargeTree(control) && !control->largeTree->everyRowLaidOut) {
        // Only the band's rows have current geometry, and only they can lie under the pointer.
        for (KivItem* row : control->largeTree->band) {
            if (DropOnto(control, pass, painter, *row, canvasHeight)) break;
        }
    } else {
        // Walked without its cursor, which places the rows that are added later.
        for (KivItem& row : control->items) {
            if (DropOnto(control, pass, painter, row, canvasHeight)) break;
        }
    }
    if (control->mode == KivModeIdle) KivSetCursor(control, tk::CursorArrow);
}
