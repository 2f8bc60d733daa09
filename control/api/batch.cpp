// Batches: many operations, one pass at the end.
#include <cstdint>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"

void KivBeginUpdate(intptr_t handle) {
    if (KivControl* control = KivLiveControl(handle, "KivBeginUpdate")) ++control->batchDepth;
}

void KivEndUpdate(intptr_t handle) {
    KivControl* control = KivLiveControl(handle, "KivEndUpdate");
    if (!control) return;
    // An end without a begin is ignored, keeping the depth from falling below zero.
    if (control->batchDepth == 0) return;
    // Batches nest: after two begins, the first end returns here and the second runs the pass.
    if (--control->batchDepth > 0) return;
    KivRowsMayHaveChanged(control);
    KivUpdate(handle, KivUpdateRedraw, WM_NULL, 0);
}
