// Exchanging two columns in the display order; each keeps its index, and with it its cells.
#include "control/changes/changes.h"
#include "control/kiv.h"
#include "control/model/kiv_internal.h"

namespace {

KivColumn::ColumnsEntry* EntryOf(KivControl* control, const KivColumn* column) {
    for (auto it = control->columns.begin(); it != control->columns.end(); ++it) {
        if (&*it == column) return it.entry();
    }
    return nullptr;
}

}  // namespace

void KivSwapColumnsWithoutRedraw(KivColumn* a, KivColumn* b) {
    KivControl* control = KivControlOf(a);
    KivColumn::ColumnsEntry* first = EntryOf(control, a);
    KivColumn::ColumnsEntry* second = EntryOf(control, b);
    if (first && second) control->columns.swap(first, second);
    KivRowsMayHaveChanged(control);
}
