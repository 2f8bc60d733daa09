// The cell walk: every laid-out row's cell in the current column, with its highlight, arrow,
// widgets, edit field, text, grid line, locked veil and drag tint.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "control/draw/render_frame.h"
#include "control/gestures/drag_drop.h"
#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/model/selection_state.h"
#include "toolkit/basics.h"

namespace {

constexpr tk::Colour kLockedVeil = tk::Rgba(255, 255, 255, 128);
constexpr tk::Colour kDragTint = tk::Rgba(192, 192, 192, 64);

bool HasShownChildren(const KivItem* row) {
    return row->expanded && !row->children.empty();
}

// A box from the column's left edge (not the indented cell start) to the cell's right edge,
// both rounded as the stripe's, so that a highlighted row has no seam at a column edge.
void RowBox(const KivFrame& frame, const KivCell* cell, int widthLess, int heightLess,
            tk::Colour colour) {
    frame.painter.box(KivPixel(frame.column->x1), KivPixel(cell->y1),
                      KivClampToInt(int64_t{KivSpan(frame.column->x1, cell->x2)} - widthLess),
                      KivClampToInt(int64_t{KivSpan(cell->y1, cell->y2)} - heightLess), colour);
}

void DrawArrow(const KivFrame& frame, const KivItem* row, const KivCell* cell) {
    if (!(frame.column->columnFlags & KivColumnTree) || row->children.empty()) return;
    const KivSkin& skin = frame.control->skin;
    const float a = skin.arrowSize;
    const float h = cell->y2 - cell->y1;
    frame.painter.image(row->expanded ? skin.arrowExpanded : skin.arrowCollapsed,
                        KivPixel(cell->x1 - a), KivPixel(cell->y1 + std::floor(h / 2 - a / 2)));
}

void DrawText(const KivFrame& frame, const KivCell* cell, float v) {
    if (cell->text.empty()) return;
    const float h = cell->y2 - cell->y1;
    const auto th = static_cast<float>(frame.painter.textHeight(cell->text));
    frame.painter.text(KivPixel(cell->x1 + v), KivPixel(cell->y1 + std::floor(h / 2 - th / 2)),
                       cell->text, KivOpaque(frame.control->skin.textColour));
}

void DrawGridLine(const KivFrame& frame, const KivCell* cell) {
    if (!(frame.control->flags & KivFlagGridLines)) return;
    const int y = KivPixel(cell->y2 - 1);
    frame.painter.line(KivPixel(frame.column->x1), y, KivPixel(frame.column->x2), y,
                       KivOpaque(frame.control->skin.lineColour));
}

// One row's cell in the current column. Returns false when a callback ended the frame's cell
// walks; nothing of the row may be touched then.
bool PaintRow(KivFrame& frame, KivItem* row, KivItem* parent, bool tint) {
    KivCell* cell = KivCellAt(row, frame.column->index);
    if (!cell) return true;
    KivControl* control = frame.control;
    const bool locked = row->locked || cell->locked;
    if ((!locked || KivSelectsLockedRows(control)) && KivRowHighlighted(control, row)) {
        RowBox(frame, cell, 0, 0,
               tk::WithAlpha(KivOpaque(control->skin.highlightColour), frame.highlightAlpha));
    }
    DrawArrow(frame, row, cell);
    float v = 0;
    if (!KivDrawWidgetStrip(frame, row, parent, cell, locked, v)) return false;
    if (!KivEditFieldStep(frame, row, cell, locked, v)) return false;
    DrawText(frame, cell, v);
    DrawGridLine(frame, cell);
    if (locked) RowBox(frame, cell, 1, 1, kLockedVeil);
    if (tint) RowBox(frame, cell, 0, 0, kDragTint);
    return true;
}

// The walk's stack holds the rows whose subtree is being painted, from `parent` down. A row that
// stands on it twice is in its tinted painting; once, in its untinted one. So the tint of the
// innermost painting is whether the top row is doubled.
bool TintedPainting(const std::vector<KivItem*>& stack) {
    const size_t n = stack.size();
    return n >= 2 && stack[n - 1] == stack[n - 2];
}

}  // namespace

bool KivRowHighlighted(const KivControl* control, const KivItem* row) {
    return KivHighlightsSelection(control) && KivRowIsSelected(control, row);
}

// The fade thread writes the level; whatever value is current is drawn.
unsigned KivHighlightAlpha(const KivControl* control) {
    const intptr_t level = control->fadeLevel.load(std::memory_order_relaxed);
    return static_cast<unsigned>(std::clamp<intptr_t>(level, 0, 255));
}

bool KivRowIsLive(KivControl* control, const KivItem* row) {
    if (row == &control->root) return true;
    return std::any_of(control->items.begin(), control->items.end(),
                       [row](const KivItem& live) { return &live == row; });
}

// The order is that of the recursive walk: for each child, its subtree tinted (when it is the
// dragged row or the painting is tinted) and then untinted, then the child itself.
//
// When the rows lie in the layout's order (see KivControl::rowsInLayoutOrder), every row that
// follows a row in that order starts no higher, so the walk leaves out what cannot reach the
// canvas: the rest of a child list from its first row below the canvas, and an expanded row
// whose next sibling still starts above the canvas, with its subtree, all of which end there.
//
// Under the large-tree flag only the band's rows have current geometry. They follow one another
// in display order, so the walk goes down the first band row's ancestors, paints band rows only,
// and ends a child list at its first row that is neither in the band nor on that chain.
void KivListPaintings(KivControl* control, float height, KivItem* parent, bool tint,
                      std::vector<KivItem*>& stack, std::vector<KivItem*>& paintings) {
    KivItem* root = &control->root;
    // The frame of the release already shows the drag over, whether or not it drops.
    const bool dragShown = control->draggedItem && control->eventKind != KivEventLeftUp;
    const KivItem* dragged = dragShown ? control->draggedItem : nullptr;
    const bool banded = KivIsLargeTree(control) && !control->largeTree->everyRowLaidOut;
    const bool ordered = control->rowsInLayoutOrder && !banded;
    const auto paint = [&](KivItem* row, bool tinted) {
        if (row->bottom < 0 || row->top > height) return;
        if (banded && !KivInBand(control, row)) return;
        if (tinted) paintings.push_back(root);
        paintings.push_back(row);
    };
    const auto firstChild = [&](const KivItem* row) {
        return banded ? KivBandStart(control, row) : row->children.firstEntry();
    };
    const auto pastBand = [&](const KivItem* row) {
        return banded && !KivInBand(control, row) && !KivIsBandAncestor(control, row);
    };
    paintings.clear();
    stack.clear();
    stack.push_back(parent);
    if (tint) stack.push_back(parent);
    const size_t base = stack.size();
    KivItem::ChildEntry* entry = firstChild(parent);
    for (;;) {
        if (entry && ordered && entry->value->top > height) entry = nullptr;
        if (entry && pastBand(entry->value)) entry = nullptr;
        if (entry) {
            KivItem* row = entry->value;
            const bool tinted = TintedPainting(stack);
            if (HasShownChildren(row)) {
                KivItem::ChildEntry* following = entry->next();
                if (ordered && following && following->value->top < 0) {
                    entry = following;
                    continue;
                }
                stack.push_back(row);
                if (tinted || row == dragged || (dragShown && KivDraggedAlong(control, row))) {
                    stack.push_back(row);
                }
                entry = firstChild(row);
                continue;
            }
            paint(row, tinted);
            entry = entry->next();
            continue;
        }
        // The painting of the top row's subtree is complete.
        if (stack.size() == base) return;
        KivItem* row = stack.back();
        stack.pop_back();
        if (stack.back() == row) {
            entry = firstChild(row);  // now the untinted painting
            continue;
        }
        paint(row, TintedPainting(stack));
        entry = row->parentEntry->next();
    }
}

bool KivDrawListedCells(KivFrame& frame, const std::vector<KivItem*>& paintings) {
    const KivItem* root = &frame.control->root;
    bool tinted = false;
    for (KivItem* row : paintings) {
        if (row == root) {
            tinted = true;
            continue;
        }
        if (!PaintRow(frame, row, row->parent, tinted)) return false;
        tinted = false;
    }
    return true;
}

void KivDrawCells(KivFrame& frame, KivItem* parent, bool tint) {
    KivWalkStackLease stack(frame.control);
    KivWalkStackLease paintings(frame.control);
    KivListPaintings(frame.control, frame.height, parent, tint, stack.stack(), paintings.stack());
    KivDrawListedCells(frame, paintings.stack());
}
