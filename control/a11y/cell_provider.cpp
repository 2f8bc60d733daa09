/*
 * Answers an accessibility client's questions about column headers, cells and the widgets inside
 * cells, reading the control's current rows on each call. A cell makes a provider for a widget
 * when one is first asked for and keeps it; that provider looks its widget up through the cell
 * again before each use. Acts are not carried out here: cells and widgets both pass the chosen one
 * to the table's defer. For events, refreshWidgets compares each widget's states with those last
 * recorded.
 */
#include <algorithm>

#include "control/a11y/table_provider.h"
#include "control/draw/render_frame.h"
#include "control/model/kiv_internal.h"
#include "control/model/laid_out.h"
#include "control/model/selection_state.h"
#include "toolkit/gadgets.h"

using namespace tk::a11y;

namespace {

// The first check box stands for the cell. An index outside the row's cells gives null, so a row
// with fewer cells than columns can be asked.
const KivCellWidget* CheckBoxOf(const KivItem* row, intptr_t cellIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<intptr_t>(row->cells.size())) return nullptr;
    for (const KivCellWidget& widget : row->cells[static_cast<size_t>(cellIndex)].widgets)
        if (widget.kind == KivWidgetCheckBox) return &widget;
    return nullptr;
}

// A locked row locks all its cells; an index without a cell counts as unlocked unless the row is
// locked.
bool Locked(const KivItem* row, intptr_t cellIndex) {
    if (row->locked) return true;
    return cellIndex >= 0 && cellIndex < static_cast<intptr_t>(row->cells.size()) &&
           row->cells[static_cast<size_t>(cellIndex)].locked;
}

// Matched by the column's own index, not by its place in the list, which may differ.
const KivColumn* ColumnOf(const KivControl* control, intptr_t cellIndex) {
    for (const KivColumn& column : control->columns)
        if (column.index == cellIndex) return &column;
    return nullptr;
}

// The kinds the strip draws; others are kept but neither drawn nor hit.
bool Shown(const KivCellWidget& widget) {
    return widget.kind == KivWidgetImage || widget.kind == KivWidgetCheckBox ||
           widget.kind == KivWidgetButton;
}

// Position and size are each cut to whole pixels: left 10.6 and right 30.4 give x 10 and width 19.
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

// Only the cell in the tree column of a row with children qualifies, so the row's other cells
// never offer the expander.
bool KivCellProvider::expandable() const {
    const KivColumn* column = ColumnOf(table_.control(), cellIndex_);
    return column && (column->columnFlags & KivColumnTree) && !row_->children.empty();
}

uint32_t KivCellProvider::states() const {
    KivControl* control = table_.control();
    uint32_t s = StateSelectable | StateFocusable | StateVisible;
    if (!Locked(row_, cellIndex_)) s |= StateEnabled | StateSensitive;
    if (KivRowIsSelected(control, row_)) s |= StateSelected;
    // Focus belongs to the row here: each cell of the current row reports it.
    if (KivKeyboardOn(control) && KivCurrentRow(control) == row_) s |= StateFocused;
    if (expandable()) {
        s |= StateExpandable;
        if (row_->expanded) s |= StateExpanded;
    }
    if (const KivCellWidget* box = CheckBoxOf(row_, cellIndex_)) {
        s |= StateCheckable;
        // Same test as in KivWidgetProvider::states, so the cell and its check box agree.
        if (box->state || box->look) s |= StateChecked;
    }
    const KivColumn* column = ColumnOf(control, cellIndex_);
    // The control, the column and the lock must all allow editing; acts() offers Edit on the
    // strength of this bit.
    if ((control->flags & KivFlagEditable) && column && (column->columnFlags & KivColumnEditable) &&
        !Locked(row_, cellIndex_))
        s |= StateEditable;
    // Showing: some of the cell lies on the canvas.
    KivRect r;
    KivGetCellRect(row_, cellIndex_, &r, KivRectCanvas);
    const float height = static_cast<float>(tk::GadgetHeight(control->canvas));
    const float width = static_cast<float>(tk::GadgetWidth(control->canvas));
    // Strict comparisons: on a canvas 400 high, a cell whose top is exactly 400 is not showing.
    if (r.bottom > 0 && r.top < height && r.right > 0 && r.left < width) s |= StateShowing;
    return s;
}

Provider* KivCellProvider::parent() const {
    return &table_;
}

// Counts row by row in display order: with 4 columns, row 2 and column 1 give 9.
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

// The order defines the action numbers for actions() and doAction(), so both build on this list. A
// childless row's cell with a check box has Toggle 0, Click 1, Activate 2.
std::vector<KivCellAct> KivCellProvider::acts() const {
    std::vector<KivCellAct> list;
    if (expandable()) list.push_back(KivCellAct::ExpandOrContract);
    if (CheckBoxOf(row_, cellIndex_)) list.push_back(KivCellAct::Toggle);
    list.push_back(KivCellAct::Click);
    list.push_back(KivCellAct::Activate);
    if (states() & StateEditable) list.push_back(KivCellAct::Edit);
    return list;
}

std::vector<std::string> KivCellProvider::actions() {
    std::vector<std::string> names;
    for (KivCellAct act : acts())
        names.push_back(KivCellActName(act));
    return names;
}

bool KivCellProvider::doAction(int index) {
    const auto list = acts();
    if (index < 0 || index >= static_cast<int>(list.size())) return false;
    const KivCellAct act = list[static_cast<size_t>(index)];
    // The cell's own toggle is a click on its check box.
    const KivCellWidget* widget =
        act == KivCellAct::Toggle ? CheckBoxOf(row_, cellIndex_) : nullptr;
    // True tells the client that the act was handed over, not that it has already taken effect.
    table_.defer(row_, cellIndex_, act, widget);
    return true;
}

// ---- the widgets of the strip ----

const KivCell* KivCellProvider::cell() const {
    return KivCellAt(row_, cellIndex_);
}

// Child numbers count drawn widgets only: with an image, an undrawn kind and a button, the button
// is child 1.
std::vector<const KivCellWidget*> KivCellProvider::shownWidgets() const {
    std::vector<const KivCellWidget*> list;
    if (const KivCell* c = cell())
        for (const KivCellWidget& widget : c->widgets)
            if (Shown(widget)) list.push_back(&widget);
    return list;
}

// Compares addresses without reading through the pointer, so it may be asked about a widget that
// has since been removed.
int KivCellProvider::indexOfWidget(const KivCellWidget* widget) const {
    const auto list = shownWidgets();
    const auto it = std::find(list.begin(), list.end(), widget);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int KivCellProvider::childCount() {
    return static_cast<int>(shownWidgets().size());
}

Provider* KivCellProvider::child(int index) {
    const auto list = shownWidgets();
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return widgetProvider(list[static_cast<size_t>(index)]);
}

KivWidgetProvider* KivCellProvider::madeWidgetProvider(const KivCellWidget* widget) const {
    for (const auto& made : widgets_)
        if (made->address() == widget) return made.get();
    return nullptr;
}

KivWidgetProvider* KivCellProvider::widgetProvider(const KivCellWidget* widget) {
    if (KivWidgetProvider* made = madeWidgetProvider(widget)) return made;
    widgets_.push_back(std::make_unique<KivWidgetProvider>(*this, widget));
    // Sets the baseline, so that the first refresh reports only what changed after the client got
    // the provider.
    widgets_.back()->reported = widgets_.back()->states();
    return widgets_.back().get();
}

void KivCellProvider::refreshWidgets() {
    // Must come first: a vanished widget's states() is 0, which would look like a checked box
    // being cleared.
    std::erase_if(widgets_, [](const auto& made) { return made->widget() == nullptr; });
    for (auto& made : widgets_) {
        const uint32_t now = made->states();
        const uint32_t changed = now ^ made->reported;
        made->reported = now;
        // Other differences only become the new baseline; no event is raised for them here.
        if (changed & StateChecked) StateChanged(*made, StateChecked, (now & StateChecked) != 0);
    }
}

// The stored pointer may be stale, so it is handed out only while the cell still lists it. The
// methods below must go through this and handle null.
const KivCellWidget* KivWidgetProvider::widget() const {
    return cell_.indexOfWidget(widget_) >= 0 ? widget_ : nullptr;
}

Role KivWidgetProvider::role() const {
    const KivCellWidget* w = widget();
    if (!w) return Role::Filler;
    if (w->kind == KivWidgetCheckBox) return Role::CheckBox;
    if (w->kind == KivWidgetImage) return Role::Image;
    return (w->widgetFlags & KivWidgetToggle) ? Role::ToggleButton : Role::PushButton;
}

std::string KivWidgetProvider::name() const {
    const KivCellWidget* w = widget();
    return w ? w->accessibleName : std::string();
}

uint32_t KivWidgetProvider::states() const {
    const KivCellWidget* w = widget();
    if (!w) return 0;
    // Selection, focus and expansion stay with the cell. A locked cell makes its widgets
    // insensitive, and showing is judged by the cell's rectangle, not the widget's.
    uint32_t s = cell_.states() & (StateEnabled | StateSensitive | StateShowing | StateVisible);
    if (w->kind == KivWidgetCheckBox) {
        s |= StateCheckable;
        if (w->state || w->look) s |= StateChecked;
    } else if (w->kind == KivWidgetButton && (w->widgetFlags & KivWidgetToggle)) {
        s |= StateCheckable;
        if (w->state) s |= StateChecked;
    }
    return s;
}

Provider* KivWidgetProvider::parent() const {
    return &cell_;
}

int KivWidgetProvider::indexInParent() {
    return cell_.indexOfWidget(widget_);
}

bool KivWidgetProvider::extents(ScreenRect& out) {
    const KivCellWidget* w = widget();
    if (!w) return false;
    KivRect r;
    KivGetCellRect(cell_.row(), cell_.cellIndex(), &r, KivRectScreen);
    float width = 0;
    const float offset = KivWidgetStripSpan(cell_.table().control()->skin, cell_.cell(), w, &width);
    // The offset runs from the cell's left edge: left 100, offset 20 and width 16 span 120 to 136,
    // at the cell's full height.
    out = ToScreenRect({r.left + offset, r.top, r.left + offset + width, r.bottom});
    return true;
}

std::vector<std::string> KivWidgetProvider::actions() {
    const KivCellWidget* w = widget();
    if (!w || w->kind == KivWidgetImage) return {};
    // One action at most, hence doAction takes only index 0; images have none.
    return {KivCellActName(w->kind == KivWidgetCheckBox ? KivCellAct::Toggle : KivCellAct::Click)};
}

bool KivWidgetProvider::doAction(int index) {
    const KivCellWidget* w = widget();
    if (!w || w->kind == KivWidgetImage || index != 0) return false;
    const KivCellAct act = w->kind == KivWidgetCheckBox ? KivCellAct::Toggle : KivCellAct::Click;
    cell_.table().defer(cell_.row(), cell_.cellIndex(), act, w);
    return true;
}
