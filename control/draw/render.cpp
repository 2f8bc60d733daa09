// The frame: the whole canvas repainted from the layout of the same pass, in a fixed order
// (column stripes with their cells, row drop feedback, header, column lines, header drag
// feedback, credit line). Nothing is kept from the previous frame, except under KivFlagLargeTree
// by a frame that shows only a key's new selection (partial_frame.cpp).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "control/draw/partial_frame.h"
#include "control/draw/render.h"
#include "control/draw/render_frame.h"
#include "control/gestures/drag_drop.h"
#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "toolkit/basics.h"
#include "toolkit/gadgets.h"
#include "toolkit/painter.h"
#include "toolkit/surface.h"
#include "toolkit/thread.h"

namespace {

constexpr int kFrameDelayMs = 20;
constexpr const char* kCredit = "Kiv grid, tree and list control";
constexpr tk::Colour kCreditColour = 0x44000000;
constexpr int kCreditX = 20;
constexpr float kCreditAboveBottom = 30;

// A visible column's stripe: the pixels [left, right) across the canvas's whole height.
struct Stripe {
    int left;
    int right;
};

Stripe StripeOf(const KivColumn& column) {
    const int left = KivPixel(column.x1);
    return {left, KivClampToInt(int64_t{left} + std::max(KivSpan(column.x1, column.x2), 0))};
}

void PaintStripe(const KivFrame& frame, Stripe stripe) {
    tk::Painter& p = frame.painter;
    p.box(stripe.left, 0, KivClampToInt(int64_t{stripe.right} - stripe.left),
          KivPixel(frame.height), KivOpaque(frame.control->skin.backColour));
}

// Every pixel of the canvas is painted in every frame, also where no column lies (right of the
// columns, or a hidden last column) and after a resize, so nothing of an earlier frame shows
// through. The stripes paint the same colour over the whole height before anything else lands
// on them, so the ground is painted only between them: each pixel is filled once.
void DrawBackground(const KivFrame& frame, std::vector<Stripe> stripes) {
    std::sort(stripes.begin(), stripes.end(), [](Stripe a, Stripe b) { return a.left < b.left; });
    int x = 0;
    const int width = frame.painter.outputWidth();
    for (const Stripe stripe : stripes) {
        if (stripe.left > x) PaintStripe(frame, {x, std::min(stripe.left, width)});
        x = std::max(x, stripe.right);
        if (x >= width) return;
    }
    PaintStripe(frame, {x, width});
}

// Each column's stripe covers whatever the previous column's cells ran into it; the stripes
// meet at the columns' rounded edges. Every column paints the same rows in the same order, so
// the tree is walked once for all of them. A walk that a callback ended leaves the stripes of
// the columns after it plain, from the places they had before the callback.
void DrawColumns(KivFrame& frame, const std::vector<Stripe>& stripes,
                 const std::vector<KivItem*>& paintings) {
    tk::CursorList<KivColumn>& columns = frame.control->columns;
    columns.reset();
    bool ended = false;
    for (const Stripe stripe : stripes) {
        PaintStripe(frame, stripe);
        if (ended) continue;
        do {
            columns.next();
        } while (!columns.current()->visible);
        frame.column = columns.current();
        ended = !KivDrawListedCells(frame, paintings);
        // The control went with the callback: nothing of it may be read any more.
        if (frame.controlGone) return;
    }
}

void DrawCredit(const KivFrame& frame) {
    if (frame.control->flags & KivFlagNoCredit) return;
    tk::Painter& p = frame.painter;
    p.setMode(KivDefaultDrawMode);
    p.setFont(frame.control->skin.headerFont);
    p.text(kCreditX, KivPixel(frame.height - kCreditAboveBottom), kCredit, kCreditColour);
}

// Gives an edit field opened in this frame the focus, now that no row of the frame is held.
// False when the window that lost the focus freed the control.
bool FocusOpenedField(KivFrame& frame) {
    if (frame.fieldToFocus == -1) return true;
    KivControl* control = frame.control;
    const KivControlIdentity identity(control);
    tk::SetActiveGadget(frame.fieldToFocus);
    if (!identity.alive()) {
        frame.controlGone = frame.pass.controlGone = true;
        return false;
    }
    KivRowsMayHaveChanged(control);
    return true;
}

}  // namespace

void KivDrawOverRows(KivFrame& frame) {
    KivControl* control = frame.control;
    tk::Painter& painter = frame.painter;
    KivDrawFocusFrame(control, painter, frame.height);
    KivDrawRowDrop(control, frame.pass, painter);
    painter.setFont(control->skin.headerFont);
    KivDrawHeaders(frame);
    KivDrawHeaderDrop(control, frame.pass, painter);
    DrawCredit(frame);
}

void KivDrawRows(KivFrame& frame, const std::vector<KivItem*>& paintings) {
    tk::Painter& painter = frame.painter;
    painter.setMode(KivDefaultDrawMode);
    painter.setFont(frame.control->skin.itemFont);
    std::vector<Stripe> stripes;
    for (const KivColumn& column : frame.control->columns) {
        if (column.visible) stripes.push_back(StripeOf(column));
    }
    DrawBackground(frame, stripes);
    DrawColumns(frame, stripes, paintings);
}

void KivRender(KivControl* control, KivPass& pass) {
    // Under the large-tree flag a key's frame may redraw only the rows whose look changed.
    if (KivDrawChangedRows(control, pass)) return;
    // A column edge that follows the pointer must not lag behind it.
    // Under the large-tree flag passes coalesce instead.
    if (control->mode != KivModeColumnResize && !KivIsLargeTree(control)) {
        tk::Delay(kFrameDelayMs);
    }
    const KivFrameOpen open(control);
    // The background covers the whole canvas first, so the held last frame needs no copy.
    tk::Painter painter(tk::WholeCanvasOutput(control->canvas));
    KivFrame frame{
        control, pass, painter, control->scrollArea, static_cast<float>(painter.outputHeight()),
        nullptr};
    frame.highlightAlpha = KivHighlightAlpha(control);
    KivWalkStackLease stack(control);
    KivWalkStackLease paintings(control);
    KivListPaintings(control, frame.height, &control->root, false, stack.stack(),
                     paintings.stack());
    KivToggleClickedCheckBoxes(control, pass, paintings.stack());
    KivDrawRows(frame, paintings.stack());
    // A widget callback that freed the control leaves nothing to draw on.
    if (frame.controlGone) return;
    KivStowUnplacedEditField(frame);
    if (!FocusOpenedField(frame)) return;
    KivDrawOverRows(frame);
    // Only a frame that no callback interrupted shows the rows the list names.
    if (!frame.cellsEnded) open.complete(frame, paintings.stack());
}
