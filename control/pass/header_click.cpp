// Header clicks: a press and a release of the left button on one header cell, reported to the
// header callback once the pass that saw the release is over.
#include <cstdint>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"
#include "control/pass/stages.h"

namespace {

// Only the button messages themselves count: the stored event kind outlives them into later
// passes. A double click's second press is a press, so that two quick clicks are two clicks.
bool IsPress(const KivPass& pass) {
    return pass.message == WM_LBUTTONDOWN || pass.message == WM_LBUTTONDBLCLK;
}

bool InHeaderCell(const KivColumn* column, const KivPass& pass) {
    return column->x1 < pass.mx && pass.mx < column->x2 && column->y1 < pass.my &&
           pass.my < column->y2;
}

bool IsLiveColumn(KivControl* control, const KivColumn* wanted) {
    for (const KivColumn& column : control->columns) {
        if (&column == wanted) return true;
    }
    return false;
}

}  // namespace

void KivSetHeaderCallback(intptr_t handle, KivHeaderCallback callback) {
    KivControl* control = KivLiveControl(handle, "KivSetHeaderCallback");
    if (!control) return;
    control->headerCallback = callback;
    control->pressedHeader = nullptr;
}

// A layout repeated within the pass (handlePointer off) leaves the press to the first one.
void KivHeaderClickBegin(KivControl* control, const KivPass& pass) {
    if (control->headerCallback && pass.handlePointer && IsPress(pass)) {
        control->pressedHeader = nullptr;
    }
}

void KivTrackHeaderClick(KivControl* control, KivPass& pass, KivColumn* column, bool onGrip) {
    if (!control->headerCallback) return;
    const bool inside = !onGrip && InHeaderCell(column, pass);
    if (IsPress(pass)) {
        if (inside && control->mode != KivModeColumnResize) control->pressedHeader = column;
        return;
    }
    if (control->pressedHeader != column) return;
    // Leaving the cell, as a reorder drag does, cancels the click even if the pointer comes back.
    if (!inside) {
        control->pressedHeader = nullptr;
    } else if (pass.message == WM_LBUTTONUP) {
        control->pressedHeader = nullptr;
        pass.clickedHeader = column;
    }
}

void KivReportHeaderClick(KivControl* control, const KivPass& pass) {
    KivColumn* column = pass.clickedHeader;
    // Something the pass called may have deleted the column or dropped the callback.
    if (!column || !control->headerCallback || !IsLiveColumn(control, column)) return;
    control->headerCallback(control->scrollArea, column);
}
