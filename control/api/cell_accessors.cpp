// Reading and setting cells and cell widgets.
#include <cstdint>
#include <string>
#include <string_view>

#include "control/a11y/accessible_table.h"
#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"
#include "control/pass/redraw.h"

std::string KivGetCellText(KivItem* row, intptr_t columnIndex) {
    if (!KivLiveRow(row, "KivGetCellText")) return {};
    const KivCell* cell = KivCellAt(row, columnIndex);
    // A missing cell reads as empty text, just like a row that fails the check above, so the
    // caller cannot tell these from an empty cell.
    return cell ? cell->text : std::string();
}

void KivSetCellText(KivItem* row, intptr_t columnIndex, std::string_view text) {
    if (!KivLiveRow(row, "KivSetCellText")) return;
    KivCell* cell = KivCellAt(row, columnIndex);
    // A column without a cell changes nothing, so no redraw is asked for either.
    if (!cell) return;
    cell->text = text;
    KivRedraw(KivControlOf(row));
}

intptr_t KivGetCellData(KivItem* row, intptr_t columnIndex) {
    if (!KivLiveRow(row, "KivGetCellData")) return 0;
    const KivCell* cell = KivCellAt(row, columnIndex);
    return cell ? cell->userData : 0;
}

void KivSetCellData(KivItem* row, intptr_t columnIndex, intptr_t value) {
    if (!KivLiveRow(row, "KivSetCellData")) return;
    // Of the cell setters here, this one alone asks for no redraw.
    if (KivCell* cell = KivCellAt(row, columnIndex)) cell->userData = value;
}

void KivSetCellLocked(KivItem* row, intptr_t columnIndex, uint8_t locked) {
    if (!KivLiveRow(row, "KivSetCellLocked")) return;
    KivCell* cell = KivCellAt(row, columnIndex);
    if (!cell) return;
    cell->locked = locked;
    KivRedraw(KivControlOf(row));
}

namespace {

// Under KivFlagCheckBoxState a check box's tick is its state.
bool TickIsState(const KivControl* control, const KivCellWidget* widget) {
    return widget->kind == KivWidgetCheckBox && (control->flags & KivFlagCheckBoxState);
}

}  // namespace

void KivSetWidgetState(KivCellWidget* widget, uint8_t state) {
    if (!KivLiveWidget(widget, "KivSetWidgetState")) return;
    KivControl* control = KivControlOf(widget);
    if (TickIsState(control, widget)) {
        // Both fields are set together, since KivGetWidgetState reads look for such a check box.
        // Any non-zero value becomes 1, so 5 reads back as 1.
        widget->state = widget->look = state ? 1 : 0;
    } else if (widget->widgetFlags & KivWidgetToggle) {
        // A toggle keeps the value as given, without reducing it to 0 or 1. For other widgets the
        // state is ignored, though the redraw below still runs.
        widget->state = state;
    }
    KivRedraw(control);
}

uint8_t KivGetWidgetState(KivCellWidget* widget) {
    if (!KivLiveWidget(widget, "KivGetWidgetState")) return 0;
    // Mirrors the cases of KivSetWidgetState: look for a check box whose tick is its state, state
    // for a toggle, and 0 for the rest.
    if (TickIsState(KivControlOf(widget), widget)) return widget->look;
    return (widget->widgetFlags & KivWidgetToggle) ? widget->state : 0;
}

void KivSetWidgetImage(KivCellWidget* widget, intptr_t image) {
    if (!KivLiveWidget(widget, "KivSetWidgetImage")) return;
    widget->image = image;
    KivRedraw(KivControlOf(widget));
}

void KivSetWidgetName(KivCellWidget* widget, std::string_view name) {
    if (!KivLiveWidget(widget, "KivSetWidgetName")) return;
    widget->accessibleName = name;
    // Told to assistive technology instead of redrawn; an event follows only if a client already
    // holds the widget's object.
    KivAccessibleWidgetNameChanged(KivControlOf(widget), widget);
}

void KivSetWidgetSize(KivCellWidget* widget, intptr_t pixels) {
    if (!KivLiveWidget(widget, "KivSetWidgetSize")) return;
    widget->size = pixels;
    KivRedraw(KivControlOf(widget));
}
