#include "control/a11y/cell_acts.h"

#include <algorithm>
#include <cmath>

#include "control/draw/render_frame.h"
#include "control/keys/keys.h"
#include "control/model/kiv_internal.h"
#include "control/model/laid_out.h"
#include "control/model/selection_state.h"
#include "toolkit/gadgets.h"

namespace {

bool InCell(const KivCell* cell, const KivCellWidget* widget) {
    return widget && std::any_of(cell->widgets.begin(), cell->widgets.end(),
                                 [widget](const KivCellWidget& w) { return &w == widget; });
}

const KivColumn* ColumnOf(const KivControl* control, intptr_t cellIndex) {
    for (const KivColumn& column : control->columns)
        if (column.index == cellIndex) return &column;
    return nullptr;
}

// The row in view and the cell where the pass that follows puts it.
void BringIntoView(KivControl* control, KivItem* row) {
    KivScrollRowIntoView(control, row);
    KivUpdate(control->scrollArea, KivUpdateRedraw, WM_NULL, 0);
}

// Where a click on the widget (or, for null, on the cell's text) lands, in canvas coordinates;
// false when that place is not on the canvas.
bool ClickPoint(KivControl* control, KivItem* row, intptr_t cellIndex, const KivCellWidget* widget,
                POINT& at) {
    const KivCell* cell = KivCellAt(row, cellIndex);
    const KivColumn* column = ColumnOf(control, cellIndex);
    if (!cell || !column) return false;
    KivRect r;
    KivGetCellRect(row, cellIndex, &r, KivRectCanvas);
    float width = 0;
    const float offset = KivWidgetStripSpan(control->skin, cell, widget, &width);
    float x = r.left + offset + width / 2;
    // The text: just after the strip, inside the column.
    if (!widget) x = std::min(r.left + offset + 2, (r.left + offset + column->x2) / 2);
    at.x = static_cast<int32_t>(std::floor(x));
    at.y = static_cast<int32_t>(std::floor((r.top + r.bottom) / 2));
    return at.x > 0 && at.y > 0 && at.x < tk::GadgetWidth(control->canvas) &&
           at.y < tk::GadgetHeight(control->canvas);
}

// The left button pressed and released there (twice for a double click), as the toolkit hands
// a user's click to the canvas: the focus first, where the canvas takes it.
void ClickAt(KivControl* control, POINT at, bool twice) {
    const KivControlIdentity identity(control);
    if (KivKeyboardOn(control)) tk::SetActiveGadget(control->canvas);
    if (!identity.alive()) return;
    const HWND canvas = tk::GadgetID(control->canvas);
    const UINT messages[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    const size_t count = twice ? 4 : 2;
    control->actPointer = at;
    control->actPointerSet = true;
    for (size_t i = 0; i < count && identity.alive(); ++i) {
        const WPARAM keys = messages[i] == WM_LBUTTONUP ? 0 : MK_LBUTTON;
        SendMessageW(canvas, messages[i], keys, MAKELPARAM(at.x, at.y));
    }
    if (identity.alive()) control->actPointerSet = false;
}

}  // namespace

std::string KivCellActName(KivCellAct act) {
    switch (act) {
        case KivCellAct::ExpandOrContract:
            return "expand or contract";
        case KivCellAct::Toggle:
            return "toggle";
        case KivCellAct::Click:
            return "click";
        case KivCellAct::Activate:
            return "activate";
        case KivCellAct::Edit:
            return "edit";
    }
    return {};
}

void KivRunCellAct(KivControl* control, KivItem* row, intptr_t cellIndex, KivCellAct act,
                   const KivCellWidget* widget) {
    if (act == KivCellAct::ExpandOrContract) {
        KivToggleExpander(control, row);
        return;
    }
    if (act == KivCellAct::Edit) {
        KivOpenEditorOn(control, row, cellIndex);
        return;
    }
    const KivCell* cell = KivCellAt(row, cellIndex);
    if (!cell || !KivIsLaidOut(control, row)) return;
    // A widget removed since the client chose it is not clicked.
    if (widget && !InCell(cell, widget)) return;
    const KivControlIdentity identity(control);
    BringIntoView(control, row);
    // The pass may have run callbacks that changed the rows.
    if (!identity.alive() || !KivRowIsLive(control, row) || !KivIsLaidOut(control, row)) return;
    cell = KivCellAt(row, cellIndex);
    if (!cell || (widget && !InCell(cell, widget))) return;
    POINT at{};
    if (ClickPoint(control, row, cellIndex, widget, at))
        ClickAt(control, at, act == KivCellAct::Activate);
}
