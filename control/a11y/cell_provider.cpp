#include <algorithm>

#include "control/a11y/table_provider.h"
#include "control/model/laid_out.h"
#include "control/model/selection_state.h"
#include "toolkit/gadgets.h"

using namespace tk::a11y;

namespace {

const KivCellWidget* CheckBoxOf(const KivItem* row, intptr_t cellIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<intptr_t>(row->cells.size())) return nullptr;
    for (const KivCellWidget& widget : row->cells[static_cast<size_t>(cellIndex)].widgets)
        if (widget.kind == KivWidgetCheckBox) return &widget;
    return nullptr;
}

bool Locked(const KivItem* row, intptr_t cellIndex) {
    if (row->locked) return true;
    return cellIndex >= 0 && cellIndex < static_cast<intptr_t>(row->cells.size()) &&
           row->cells[static_cast<size_t>(cellIndex)].locked;
}

const KivColumn* ColumnOf(const KivControl* control, intptr_t cellIndex) {
    for (const KivColumn& column : control->columns)
        if (column.index == cellIndex) return &column;
    return nullptr;
}

ScreenRect ToScreenRect(const KivRect& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
            static_cast<int>(r.bottom - r.top)};
}

}  // namespace

// ---- headers ----

uint32_t KivColumnHeaderProvider::states() const {
    return StateEnabled | StateSensitive | StateShowing | StateVisible;
}

Provider* KivColumnHeaderProvider::parent() const {
    return &table_;
}

bool KivColumnHeaderProvider::extents(ScreenRect& out) {
    KivRect r;
    KivGetColumnRect(column_, &r, KivRectScreen);
    out = ToScreenRect(r);
    return true;
}

// ---- cells ----

std::string KivCellProvider::name() const {
    return KivGetCellText(row_, cellIndex_);
}

bool KivCellProvider::expandable() const {
    const KivColumn* column = ColumnOf(table_.control(), cellIndex_);
    return column && (column->columnFlags & KivColumnTree) && !row_->children.empty();
}

uint32_t KivCellProvider::states() const {
    KivControl* control = table_.control();
    uint32_t s = StateSelectable | StateFocusable | StateVisible;
    if (!Locked(row_, cellIndex_)) s |= StateEnabled | StateSensitive;
    if (KivRowIsSelected(control, row_)) s |= StateSelected;
    if (KivKeyboardOn(control) && KivCurrentRow(control) == row_) s |= StateFocused;
    if (expandable()) {
        s |= StateExpandable;
        if (row_->expanded) s |= StateExpanded;
    }
    if (const KivCellWidget* box = CheckBoxOf(row_, cellIndex_)) {
        s |= StateCheckable;
        if (box->state || box->look) s |= StateChecked;
    }
    const KivColumn* column = ColumnOf(control, cellIndex_);
    if ((control->flags & KivFlagEditable) && column && (column->columnFlags & KivColumnEditable))
        s |= StateEditable;
    // Showing: some of the cell lies on the canvas.
    KivRect r;
    KivGetCellRect(row_, cellIndex_, &r, KivRectCanvas);
    const float height = static_cast<float>(tk::GadgetHeight(control->canvas));
    const float width = static_cast<float>(tk::GadgetWidth(control->canvas));
    if (r.bottom > 0 && r.top < height && r.right > 0 && r.left < width) s |= StateShowing;
    return s;
}

Provider* KivCellProvider::parent() const {
    return &table_;
}

int KivCellProvider::indexInParent() {
    int row = -1, column = -1;
    if (!cellPosition(row, column)) return -1;
    return row * table_.columnCount() + column;
}

bool KivCellProvider::cellPosition(int& row, int& column) {
    row = table_.indexOfRow(row_);
    column = table_.displayColumnOf(cellIndex_);
    return row >= 0 && column >= 0;
}

bool KivCellProvider::extents(ScreenRect& out) {
    KivRect r;
    KivGetCellRect(row_, cellIndex_, &r, KivRectScreen);
    out = ToScreenRect(r);
    return true;
}

std::vector<std::string> KivCellProvider::actions() {
    std::vector<std::string> names;
    if (expandable()) names.emplace_back("expand or contract");
    return names;
}

bool KivCellProvider::doAction(int index) {
    const auto names = actions();
    if (index < 0 || index >= static_cast<int>(names.size())) return false;
    table_.defer(row_, cellIndex_, names[static_cast<size_t>(index)]);
    return true;
}
