// Setting callbacks after creation, and callbacks with a context. The call sites of the pass
// know only the plain callbacks, so a callback with a context is reached through a relay of the
// plain signature that finds the control, and with it the callback and its context, from the
// control handle every callback receives.
#include <cstdint>
#include <string>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"

namespace {

// Looks the control up by handle at each call, so the callback and context used are those set at
// that moment.
void RelayItem(intptr_t handle, KivItem* row, intptr_t columnIndex, intptr_t kind) {
    const KivControl* control = KivFromHandle(handle);
    if (control && control->itemContextCallback) {
        control->itemContextCallback(handle, row, columnIndex, kind, control->itemContext);
    }
}

intptr_t RelayWidget(intptr_t handle, KivItem* row, intptr_t columnIndex, KivCellWidget* widget,
                     intptr_t id) {
    const KivControl* control = KivFromHandle(handle);
    // With no control or no callback the answer is 0.
    if (!control || !control->widgetContextCallback) return 0;
    return control->widgetContextCallback(handle, row, columnIndex, widget, id,
                                          control->widgetContext);
}

std::string RelayEdit(intptr_t handle, KivItem* row, intptr_t columnIndex,
                      const std::string& oldText, const std::string& newText, intptr_t reason) {
    const KivControl* control = KivFromHandle(handle);
    // Without a callback to ask, the new text is returned unchanged.
    if (!control || !control->editContextCallback) return newText;
    return control->editContextCallback(handle, row, columnIndex, oldText, newText, reason,
                                        control->editContext);
}

void RelayHeader(intptr_t handle, KivColumn* column) {
    const KivControl* control = KivFromHandle(handle);
    if (control && control->headerContextCallback) {
        control->headerContextCallback(handle, column, control->headerContext);
    }
}

}  // namespace

void KivSetItemCallback(intptr_t handle, KivItemCallback callback) {
    KivControl* control = KivLiveControl(handle, "KivSetItemCallback");
    if (!control) return;
    control->itemCallback = callback;
    // The context pair is cleared along with the change, so that no context from an earlier call
    // stays behind the plain callback.
    control->itemContextCallback = nullptr;
    control->itemContext = nullptr;
}

// Stores the pair and puts the relay in the plain slot, which is the one the pass calls. Setting
// either form replaces the other, as both use that slot.
void KivSetItemCallback(intptr_t handle, KivItemContextCallback callback, void* context) {
    KivControl* control = KivLiveControl(handle, "KivSetItemCallback");
    if (!control) return;
    control->itemContextCallback = callback;
    control->itemContext = context;
    // A null callback empties the plain slot too, so the pass sees no callback at all rather than
    // a relay with nothing to call.
    control->itemCallback = callback ? &RelayItem : nullptr;
}

void KivSetWidgetCallback(intptr_t handle, KivWidgetCallback callback) {
    KivControl* control = KivLiveControl(handle, "KivSetWidgetCallback");
    if (!control) return;
    control->widgetCallback = callback;
    // As for items, a plain callback leaves no context pair behind.
    control->widgetContextCallback = nullptr;
    control->widgetContext = nullptr;
}

void KivSetWidgetCallback(intptr_t handle, KivWidgetContextCallback callback, void* context) {
    KivControl* control = KivLiveControl(handle, "KivSetWidgetCallback");
    if (!control) return;
    control->widgetContextCallback = callback;
    // Only the pointer is stored. What it points to stays the caller's and must outlive its use by
    // the callback.
    control->widgetContext = context;
    control->widgetCallback = callback ? &RelayWidget : nullptr;
}

void KivSetEditCallback(intptr_t handle, KivEditContextCallback callback, void* context) {
    KivControl* control = KivLiveControl(handle, "KivSetEditCallback");
    if (!control) return;
    control->editContextCallback = callback;
    control->editContext = context;
    // The relay hands back the callback's string as its own result, so the context form has the
    // same say over the text as the plain one.
    control->editCallback = callback ? &RelayEdit : nullptr;
}

void KivSetHeaderCallback(intptr_t handle, KivHeaderContextCallback callback, void* context) {
    KivControl* control = KivLiveControl(handle, "KivSetHeaderCallback");
    if (!control) return;
    control->headerContextCallback = callback;
    control->headerContext = context;
    // Goes through the plain setter instead of assigning the slot as the others do. The pair is
    // stored before, so the relay finds it as soon as it is installed.
    KivSetHeaderCallback(handle, callback ? &RelayHeader : nullptr);
}
