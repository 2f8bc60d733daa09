// The redraw rule of both modes: an operation's redraw runs a pass at once, or, under the
// large-tree flag, marks the control and posts one pass; the pass that runs next, posted or
// not, shows every change made before it. Inside the drawing (redrawLock) nothing runs.
#include <cstdint>

#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/pass/redraw.h"
#include "toolkit/gadgets.h"

void KivRedraw(KivControl* control) {
    KivRowsMayHaveChanged(control);
    if (control->redrawLock != 0 || control->batchDepth > 0) return;
    if (KivIsLargeTree(control)) {
        KivPostPass(control);
    } else {
        KivUpdate(control->scrollArea, KivUpdateRedraw, WM_NULL, 0);
    }
}

void KivPostPass(KivControl* control) {
    control->passPending = true;
    ++control->passCounts.asked;
    if (control->passPosted) return;
    control->passPosted = true;
    PostMessageW(tk::GadgetID(control->canvas), KivMessagePostedPass, 0, 0);
}

intptr_t KivFoldPendingPass(KivControl* control, intptr_t redrawMode) {
    if (!control->passPending) return redrawMode;
    control->passPending = false;
    return redrawMode == KivUpdateInput ? KivUpdateRedraw : redrawMode;
}

void KivRunPostedPass(KivControl* control) {
    control->passPosted = false;
    // A pass that ran since the request was posted has shown it already.
    if (control->passPending) KivUpdate(control->scrollArea, KivUpdateRedraw, WM_NULL, 0);
}
