// The dotted frame inside the current row while the canvas has the keyboard focus.
#include <cstdint>

#include "control/draw/render_frame.h"
#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/laid_out.h"
#include "control/model/selection_state.h"
#include "toolkit/gadgets.h"

namespace {

struct Span {
    int left;
    int right;  // exclusive
};

// Across the visible columns, as the rows' highlight runs.
Span ColumnsSpan(const KivControl* control, int canvasWidth) {
    bool any = false;
    float left = 0, right = 0;
    for (const KivColumn& column : control->columns) {
        if (!column.visible) continue;
        if (!any) left = column.x1;
        right = column.x2;
        any = true;
    }
    if (!any) return {0, canvasWidth};
    return {KivPixel(left), KivPixel(right)};
}

// Every other pixel, starting on the corner, so that the frame reads as dotted.
void DottedRect(tk::Painter& painter, int x1, int y1, int x2, int y2, tk::Colour colour) {
    for (int x = x1; x <= x2; x += 2) {
        painter.plot(x, y1, colour);
        painter.plot(x, y2, colour);
    }
    for (int y = y1; y <= y2; y += 2) {
        painter.plot(x1, y, colour);
        painter.plot(x2, y, colour);
    }
}

}  // namespace

const KivItem* KivFocusFramedRow(KivControl* control, float canvasHeight) {
    if (!KivKeyboardOn(control) || tk::GetActiveGadget() != control->canvas) return nullptr;
    KivItem* row = KivCurrentRow(control);
    if (!row || !KivIsLaidOut(control, row)) return nullptr;
    // The kept layout writes only the rows on the canvas: a row outside them may hold stale
    // offsets that fall inside it.
    if (KivKeepsLayout(control) && !KivInBand(control, row)) return nullptr;
    // A laid-out row on the canvas was placed by this pass's layout.
    if (row->bottom < 0 || row->top > canvasHeight) return nullptr;
    return row;
}

void KivDrawFocusFrame(KivControl* control, tk::Painter& painter, float canvasHeight) {
    const KivItem* row = KivFocusFramedRow(control, canvasHeight);
    if (!row) return;
    const Span span = ColumnsSpan(control, painter.outputWidth());
    const int top = KivPixel(row->top);
    const int bottom = KivPixel(row->bottom) - 1;
    if (span.right - 1 <= span.left || bottom <= top) return;
    // In the text's colour, which every skin sets apart from both the rows' ground and the
    // highlight; the lines' colour may lie as close to the ground as a grid line should.
    DottedRect(painter, span.left, top, span.right - 1, bottom,
               KivOpaque(control->skin.textColour));
}
