// Reading and setting columns, and their place in the column list.
#include <cstdint>
#include <string_view>

#include "control/changes/changes.h"
#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"
#include "control/pass/redraw.h"
#include "toolkit/basics.h"

// Looks columns up by position and reads or changes their fields. Each call first checks its
// handle or column and, when that fails, returns null or 0 or changes nothing. The setters store a
// value in the column record and then ask for a redraw of the owning control. KivGetColumn and
// KivGetColumnIndex move the column list's own cursor, and KivAddColumn adds its new column after
// that cursor.
KivColumn* KivGetColumn(intptr_t handle, intptr_t position) {
    KivControl* control = KivLiveControl(handle, "KivGetColumn");
    return control ? control->columns.select(position) : nullptr;
}

// Gives the place in the list, not the stored column->index. The search leaves the cursor on the
// column it finds. A failed check also gives 0, the same value as the first position.
intptr_t KivGetColumnIndex(KivColumn* column) {
    if (!KivLiveColumn(column, "KivGetColumnIndex")) return 0;
    KivControl* control = KivControlOf(column);
    control->columns.reset();
    while (control->columns.next()) {
        if (control->columns.current() == column) return control->columns.index();
    }
    return 0;
}

void KivSwapColumns(KivColumn* a, KivColumn* b) {
    if (!KivLiveColumn(a, "KivSwapColumns")) return;
    if (!KivLiveColumn(b, "KivSwapColumns")) return;
    KivSwapColumnsWithoutRedraw(a, b);
    KivRedraw(KivControlOf(a));
}

void KivSetColumnWidth(KivColumn* column, intptr_t percent) {
    if (!KivLiveColumn(column, "KivSetColumnWidth")) return;
    column->width = static_cast<float>(percent);
    KivRedraw(KivControlOf(column));
}

// With x1 at 20 and x2 at 120, which 0 gives 100, the extent of the last layout, even when the
// width set, which 1 gives, is 50.
intptr_t KivGetColumnWidth(KivColumn* column, intptr_t which) {
    if (!KivLiveColumn(column, "KivGetColumnWidth")) return 0;
    switch (which) {
        case 0:
            return tk::Round(column->x2 - column->x1);
        case 1:
            return tk::Round(column->width);
        case 2:
            return tk::Round(column->minWidth);
        default:
            return 0;
    }
}

void KivSetColumnVisible(KivColumn* column, uint8_t visible) {
    if (!KivLiveColumn(column, "KivSetColumnVisible")) return;
    column->visible = visible;
    KivRedraw(KivControlOf(column));
}

uint8_t KivGetColumnVisible(KivColumn* column) {
    if (!KivLiveColumn(column, "KivGetColumnVisible")) return 0;
    return column->visible;
}

void KivSetColumnTitle(KivColumn* column, std::string_view title) {
    if (!KivLiveColumn(column, "KivSetColumnTitle")) return;
    column->title = title;
    KivRedraw(KivControlOf(column));
}

void KivSetSortIndicator(KivColumn* column, uint8_t direction) {
    if (!KivLiveColumn(column, "KivSetSortIndicator")) return;
    // Any other direction is stored as KivSortIndicatorNone, so this call leaves one of three
    // values.
    const bool known =
        direction == KivSortIndicatorAscending || direction == KivSortIndicatorDescending;
    column->sortIndicator = known ? direction : KivSortIndicatorNone;
    KivRedraw(KivControlOf(column));
}

uint8_t KivGetSortIndicator(KivColumn* column) {
    if (!KivLiveColumn(column, "KivGetSortIndicator")) return 0;
    return column->sortIndicator;
}
