// The report of a check-box click under KivFlagCheckBoxState, made once the pass that saw the
// click is over, so that the item callback may change anything.
#include <cstdint>

#include "control/draw/render_frame.h"
#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/pass/stages.h"

void KivReportCheckClick(KivControl* control, const KivPass& pass) {
    KivItem* row = pass.checkedRow;
    // Something the pass called may have deleted the row or dropped the callback.
    if (!row || !control->itemCallback || !KivRowIsLive(control, row)) return;
    control->itemCallback(control->scrollArea, row, pass.checkedColumn, KivEventCheck);
}
