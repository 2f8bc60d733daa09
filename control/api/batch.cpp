// Batches: many operations, one pass at the end.
#include <cstdint>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"

void KivBeginUpdate(intptr_t handle) {
    if (!KivLiveControl(handle, "KivBeginUpdate")) return;
    if (KivControl* control = KivFromHandle(handle)) ++control->batchDepth;
}

void KivEndUpdate(intptr_t handle) {
    if (!KivLiveControl(handle, "KivEndUpdate")) return;
    KivControl* control = KivFromHandle(handle);
    if (!control || control->batchDepth == 0) return;
    if (--control->batchDepth > 0) return;
    KivRowsMayHaveChanged(control);
    KivUpdate(handle, KivUpdateRedraw, WM_NULL, 0);
}
