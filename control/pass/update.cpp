// KivUpdate: the one processing pass for everything that can change what the control shows.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "control/a11y/accessible_table.h"
#include "control/draw/render.h"
#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"
#include "control/pass/redraw.h"
#include "control/pass/stages.h"
#include "toolkit/gadgets.h"

namespace {

bool WantsDrawing(const KivControl* control, const KivPass& pass) {
    return pass.redrawMode == KivUpdateRedraw || pass.redrawMode == KivUpdateFollowUp ||
           control->mode != KivModeIdle || pass.message == WM_USER;
}

void CountPass(KivControl* control, intptr_t redrawMode) {
    if (redrawMode >= 0 && redrawMode <= KivUpdateFollowUp) {
        ++control->passCounts.byRedrawMode[redrawMode];
    }
}

// A release seen by a drawing pass ends a row drag, dropped or not.
void EndRelease(KivControl* control) {
    if (control->eventKind != KivEventLeftUp) return;
    control->mode = KivModeIdle;
    control->draggedItem = nullptr;
}

bool WantsFollowUp(const KivControl* control, const KivPass& pass) {
    return pass.followUpWanted || control->widgetCallbackResult != 0;
}

// The structure changed in the drawing (a drop, the end of a header drag) or a widget callback
// asked for it: lay out and draw the new state at once.
void FollowUp(KivControl* control) {
    control->mode = KivModeIdle;
    control->draggedItem = nullptr;
    control->widgetCallbackResult = 0;
    KivUpdate(control->scrollArea, KivUpdateFollowUp, 0, 0);
}

void RunStages(KivControl* control, KivPass& pass, const KivControlIdentity& identity) {
    KivTrackInput(control, pass);
    KivLayoutColumns(control, pass);
    KivLayoutAndReport(control, pass);
    if (pass.controlGone || !identity.alive()) return;
    if (!WantsDrawing(control, pass)) return;
    ++control->passCounts.drawn;
    KivRender(control, pass);
    if (pass.controlGone || !identity.alive()) return;
    EndRelease(control);
    if (WantsFollowUp(control, pass)) FollowUp(control);
}

}  // namespace

void KivUpdate(intptr_t handle, intptr_t redrawMode, UINT message, intptr_t wheelNotches) {
    KivControl* control = KivLiveControl(handle, "KivUpdate");
    if (!control) return;
    // A key's request holds for the pass it runs at once, and for no other.
    const bool lookOnly =
        KivIsLargeTree(control) && std::exchange(control->largeTree->lookOnlyAsked, false);
    // A batch runs its one pass at its end.
    if (control->batchDepth > 0) return;
    CountPass(control, redrawMode);
    // Callbacks run inside the pass; any of them may free the control.
    const KivControlIdentity identity(control);

    KivPass pass;
    pass.redrawMode = redrawMode;
    pass.message = message;
    pass.wheelNotches = wheelNotches;
    pass.lookOnly = lookOnly;
    pass.canvasWidth = static_cast<float>(tk::GadgetWidth(control->canvas));
    pass.canvasHeight = static_cast<float>(tk::GadgetHeight(control->canvas));
    control->layoutWidth = std::max(pass.canvasWidth, static_cast<float>(control->minContentWidth));
    if (message == WM_MOUSELEAVE) return;
    // Under the large-tree flag this pass shows whatever redraw is still posted.
    if (KivIsLargeTree(control)) pass.redrawMode = KivFoldPendingPass(control, pass.redrawMode);

    RunStages(control, pass, identity);
    if (!pass.controlGone && identity.alive()) KivReportHeaderClick(control, pass);
    if (!pass.controlGone && identity.alive()) KivReportCheckClick(control, pass);
    if (!pass.controlGone && identity.alive()) KivAccessibleRefresh(control);
}
