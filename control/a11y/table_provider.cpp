/*
 * Answers a screen reader's calls about the control as a tree table, and tells it what changed.
 * Child indexes run row by row over the shown columns, and rowAt and indexOfRow turn rows into
 * positions and back, sharing a row count and a remembered position that countRows drops when the
 * layout changes. Edits arrive between passes through noteChange and forgetRow; refresh then
 * compares the control with what was last reported, raises the events and clears the marks. Acts a
 * client asks for are queued by defer and run later by act. The free functions at the end do
 * nothing until KivAccessibleProvider has made the table.
 */
#include "control/a11y/table_provider.h"

#include <algorithm>

#include "control/a11y/accessible_table.h"
#include "control/draw/render_frame.h"
#include "control/keys/keys.h"
#include "control/large_tree/large_tree.h"
#include "control/model/laid_out.h"
#include "control/model/selection_state.h"
#include "toolkit/accessible.h"
#include "toolkit/gadgets.h"

using namespace tk::a11y;

namespace {

bool Focused(const KivControl* control) {
    return GetFocus() == tk::GadgetID(control->canvas);
}

// The client area's origin, mapped to the screen, gives the corner, and the gadget gives the size.
// On false, out is left as it was.
bool ScreenRectOfGadget(intptr_t gadget, ScreenRect& out) {
    POINT p{0, 0};
    HWND window = tk::GadgetID(gadget);
    if (!window || !ClientToScreen(window, &p)) return false;
    out = {p.x, p.y, tk::GadgetWidth(gadget), tk::GadgetHeight(gadget)};
    return true;
}

}  // namespace

KivAccessibleTable::~KivAccessibleTable() {
    // The cells before the table, whose objects they name as their parent.
    cells_.clear();
    headers_.clear();
}

uint32_t KivAccessibleTable::states() const {
    // Managing descendants means that the focus inside the table is told as an active descendant,
    // which refresh does when the current row changes.
    uint32_t s = StateEnabled | StateSensitive | StateShowing | StateVisible | StateFocusable |
                 StateManagesDescendants;
    if (control_->flags & KivFlagMultiSelect) s |= StateMultiSelectable;
    if (Focused(control_)) s |= StateFocused;
    return s;
}

// The scroll area's pane, which holds the table beside its scroll bars.
Provider* KivAccessibleTable::parent() const {
    return ParentOfWindow(tk::GadgetID(control_->canvas));
}

// Measured on the scroll area, while focus and parent go by the canvas's window.
bool KivAccessibleTable::extents(ScreenRect& out) {
    return ScreenRectOfGadget(control_->scrollArea, out);
}

// Built anew at each call, so a column shown or hidden counts at once. A place in this list is the
// display column, which differs from the column's own index as soon as one before it is hidden.
std::vector<KivColumn*> KivAccessibleTable::shownColumns() const {
    std::vector<KivColumn*> shown;
    for (KivColumn& column : control_->columns)
        if (column.visible) shown.push_back(&column);
    return shown;
}

// With columns 0, 1 and 2 and column 1 hidden, cell index 2 is display column 1, and cell index 1
// gives -1.
int KivAccessibleTable::displayColumnOf(intptr_t cellIndex) const {
    const auto shown = shownColumns();
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i]->index == cellIndex) return static_cast<int>(i);
    return -1;
}

// The kept layout knows its size; without it the count is a walk, once per layout change.
void KivAccessibleTable::countRows() {
    // The stamp starts with all bits set, so that the first call counts.
    if (stamp_ == control_->rowChanges) return;
    stamp_ = control_->rowChanges;
    int count = 0;
    if (KivKeepsLayout(control_)) {
        count = static_cast<int>(control_->largeTree->rows.size());
    } else {
        for (KivItem* row = KivFirstLaidOut(control_); row; row = KivNextLaidOut(control_, row))
            ++count;
    }
    rowCount_ = count;
    // The count a client first learns is what later row events are told against.
    if (reportedCount_ < 0) reportedCount_ = count;
    // Rows may have moved under the new layout, so the remembered position no longer holds.
    anchorIndex_ = -1;
    anchorRow_ = nullptr;
}

int KivAccessibleTable::rowCount() {
    countRows();
    return rowCount_;
}

// The kept layout finds a position through its blocks. Without it, from the nearest of the first
// row, the last row and the last position found: reading rows near each other, or near either
// end, walks only the rows between.
KivItem* KivAccessibleTable::rowAt(int index) {
    // Must come first: it refreshes the count checked below and drops a remembered position from
    // an older layout.
    countRows();
    if (index < 0 || index >= rowCount_) return nullptr;
    if (KivKeepsLayout(control_)) return control_->largeTree->rows.at(static_cast<size_t>(index));
    int at = 0;
    KivItem* row = KivFirstLaidOut(control_);
    // Of 100 rows, index 80 is 19 steps from the last row and 80 from the first, so the walk
    // starts at the end. A position remembered at 75 is nearer still and wins below with 5 steps.
    if (rowCount_ - 1 - index < index) {
        at = rowCount_ - 1;
        row = KivLastLaidOut(control_);
    }
    if (anchorRow_ && std::abs(anchorIndex_ - index) < std::abs(at - index)) {
        at = anchorIndex_;
        row = anchorRow_;
    }
    while (row && at < index) {
        row = KivNextLaidOut(control_, row);
        ++at;
    }
    while (row && at > index) {
        row = KivPreviousLaidOut(control_, row);
        --at;
    }
    // If the walk ran out of rows, row is null here, and a null anchorRow_ makes the next lookup
    // ignore the index.
    anchorIndex_ = at;
    anchorRow_ = row;
    return row;
}

int KivAccessibleTable::indexOfRow(KivItem* target) {
    countRows();
    // Tested before the search, since looking for a row that is not laid out would walk the whole
    // table in vain.
    if (!target || !KivIsLaidOut(control_, target)) return -1;
    if (KivKeepsLayout(control_)) {
        KivRowSequence& rows = control_->largeTree->rows;
        return rows.contains(target) ? static_cast<int>(rows.indexOf(target)) : -1;
    }
    if (anchorRow_ == target) return anchorIndex_;
    // Outwards from the last position found, both ways at once.
    KivItem* up = anchorRow_ ? anchorRow_ : KivFirstLaidOut(control_);
    KivItem* down = up;
    const int from = anchorRow_ ? anchorIndex_ : 0;
    for (int step = 0; up || down; ++step) {
        if (down == target || up == target) {
            // Both walks are step rows away from the start: from 10, a target met going down at
            // step 3 is at 13, one met going up is at 7.
            anchorIndex_ = down == target ? from + step : from - step;
            anchorRow_ = target;
            return anchorIndex_;
        }
        if (down) down = KivNextLaidOut(control_, down);
        if (up) up = KivPreviousLaidOut(control_, up);
    }
    return -1;
}

KivCellProvider* KivAccessibleTable::cell(KivItem* row, intptr_t cellIndex) {
    if (!row) return nullptr;
    // This makes an entry for a row not seen before, so a null row has to be turned away first.
    auto& list = cells_[row];
    for (auto& made : list)
        if (made->cellIndex() == cellIndex) return made.get();
    // Held by pointer, so that objects already handed to a client stay where they are when the
    // list grows.
    list.push_back(std::make_unique<KivCellProvider>(*this, row, cellIndex));
    // Starting from the present states, the next refresh tells only what changes after the client
    // got the object.
    list.back()->reported = list.back()->states();
    return list.back().get();
}

size_t KivAccessibleTable::cellObjectCount() const {
    size_t count = 0;
    for (const auto& [row, list] : cells_)
        count += list.size();
    return count;
}

// The column is checked here; a row out of range comes back null from rowAt, and cell passes that
// on.
Provider* KivAccessibleTable::cellAt(int row, int column) {
    const auto shown = shownColumns();
    if (column < 0 || column >= static_cast<int>(shown.size())) return nullptr;
    return cell(rowAt(row), shown[static_cast<size_t>(column)]->index);
}

Provider* KivAccessibleTable::child(int index) {
    const int columns = columnCount();
    if (columns == 0 || index < 0) return nullptr;
    // With 3 shown columns, child 7 is row 2, column 1. The test for no columns above also keeps
    // this from dividing by zero.
    return cellAt(index / columns, index % columns);
}

Provider* KivAccessibleTable::columnHeader(int column) {
    const auto shown = shownColumns();
    // Headers of columns deleted since are dropped before any is handed out.
    std::erase_if(headers_, [&](const auto& entry) {
        // A hidden column counts as gone too: its header object is destroyed, and another is made
        // if the column is shown again.
        return std::find(shown.begin(), shown.end(), entry.first) == shown.end();
    });
    if (column < 0 || column >= static_cast<int>(shown.size())) return nullptr;
    KivColumn* c = shown[static_cast<size_t>(column)];
    auto& header = headers_[c];
    if (!header) header = std::make_unique<KivColumnHeaderProvider>(*this, c);
    return header.get();
}

// ---- selection ----

std::vector<KivItem*> KivAccessibleTable::selectedRows() {
    std::vector<KivItem*> rows;
    // In either mode a selected row counts only while it is laid out, as other rows have no
    // position a client could ask for.
    if (KivMultiSelectOn(control_)) {
        tk::CursorList<KivItem*> list;
        KivCollectSelected(control_->scrollArea, list);
        for (KivItem* row : list)
            if (KivIsLaidOut(control_, row)) rows.push_back(row);
    } else if (KivItem* row = KivSelectedRow(control_); row && KivIsLaidOut(control_, row)) {
        rows.push_back(row);
    }
    return rows;
}

// A selected row counts with each of its shown cells: 2 rows in 3 columns make 6 selected
// children.
int KivAccessibleTable::selectedCount() {
    return static_cast<int>(selectedRows().size()) * columnCount();
}

Provider* KivAccessibleTable::selectedChild(int index) {
    const int columns = columnCount();
    const auto rows = selectedRows();
    if (columns == 0 || index < 0 || index / columns >= static_cast<int>(rows.size()))
        return nullptr;
    const auto shown = shownColumns();
    // Index 4 with 3 columns is the second selected row's second shown cell.
    return cell(rows[static_cast<size_t>(index / columns)],
                shown[static_cast<size_t>(index % columns)]->index);
}

// Selection goes by rows, so naming one cell selects its whole row. An index past the last row
// fails through rowAt.
bool KivAccessibleTable::selectChild(int index) {
    const int columns = columnCount();
    KivItem* row = columns > 0 && index >= 0 ? rowAt(index / columns) : nullptr;
    if (!row) return false;
    KivSetSelected(row, 1);
    return true;
}

bool KivAccessibleTable::deselectChild(int index) {
    // ATK counts here among the selected children.
    Provider* chosen = selectedChild(index);
    if (!chosen) return false;
    // The cast holds because selectedChild returns nothing but objects made by cell. The whole row
    // is deselected, not just the one cell.
    KivSetSelected(static_cast<KivCellProvider*>(chosen)->row(), 0);
    return true;
}

bool KivAccessibleTable::clearSelection() {
    KivClearSelection(control_->scrollArea);
    return true;
}

// The index counts over all cells of the table, unlike the one deselectChild takes.
bool KivAccessibleTable::isChildSelected(int index) {
    const int columns = columnCount();
    KivItem* row = columns > 0 && index >= 0 ? rowAt(index / columns) : nullptr;
    return row && KivRowIsSelected(control_, row);
}

// ---- changes ----

void KivAccessibleTable::forgetRow(KivItem* row) {
    // Clears the table's pointers to a row about to go. Nulling them also keeps a later row at the
    // same address from passing for one already reported.
    if (anchorRow_ == row) anchorRow_ = nullptr;
    if (reportedCurrent_ == row) reportedCurrent_ = nullptr;
    if (reportedSelectedRow_ == row) reportedSelectedRow_ = nullptr;
    std::erase_if(deferred_, [row](const Deferred& d) { return d.row == row; });
    std::erase_if(marks_, [row](const ChangeMark& m) { return m.row == row; });
    cells_.erase(row);
}

void KivAccessibleTable::noteChange(KivItem* row, KivRowsChange change) {
    // Until a client has counted the rows there is nothing to tell it.
    if (reportedCount_ < 0 || marksOverflowed_) return;
    constexpr size_t kMostMarks = 16;
    // A seventeenth change sets the overflow flag, and changePosition then ignores the marks until
    // refresh resets them.
    if (marks_.size() == kMostMarks) {
        marksOverflowed_ = true;
        return;
    }
    // The root stands for the whole table and has no position of its own.
    const bool root = row == &control_->root;
    if (!root && !KivIsLaidOut(control_, row)) return;
    switch (change) {
        case KivRowsChange::Placed:
            marks_.push_back({row, 0});
            break;
        case KivRowsChange::Leaving: {
            // The row will have no position by the next refresh, so the one before it is marked.
            // If row 5 leaves, row 4 with offset 1 still points to 5; with no row before it, the
            // mark is the top.
            KivItem* before = root ? nullptr : KivPreviousLaidOut(control_, row);
            marks_.push_back({before, before ? 1 : 0});
            break;
        }
        case KivRowsChange::SubtreeRelaid:
            // The row itself stays, and the change starts just below it.
            marks_.push_back({root ? nullptr : row, root ? 0 : 1});
            break;
    }
}

// The first place where rows changed, as far as the marks tell it; else the end of the shorter
// table.
int KivAccessibleTable::changePosition(int before, int count) {
    const int end = std::min(before, count);
    if (marks_.empty() || marksOverflowed_) return end;
    int first = end;
    for (const ChangeMark& mark : marks_) {
        // A marked row no longer laid out gives -1 and is passed over.
        const int at = mark.row ? indexOfRow(mark.row) : 0;
        if (at >= 0) first = std::min(first, at + mark.offset);
    }
    return std::clamp(first, 0, end);
}

void KivAccessibleTable::refresh() {
    // Cells of rows collapsed away go; the others tell their changed states.
    std::erase_if(cells_,
                  [this](const auto& entry) { return !KivIsLaidOut(control_, entry.first); });
    for (auto& [row, list] : cells_) {
        for (auto& c : list) {
            const uint32_t now = c->states();
            // The exclusive or leaves the bits that differ. Four states are told; a change in
            // another is recorded without an event.
            const uint32_t changed = now ^ c->reported;
            c->reported = now;
            for (State s : {StateSelected, StateExpanded, StateChecked, StateFocused})
                if (changed & s) StateChanged(*c, s, (now & s) != 0);
            c->refreshWidgets();
        }
    }
    if (reportedCount_ >= 0) {
        const int before = reportedCount_;
        const int count = rowCount();
        const int at = changePosition(before, count);
        // Only the net change is told: 3 rows added and 1 removed since the last refresh are one
        // insertion of 2.
        if (count > before) RowsInserted(*this, at, count - before);
        if (count < before) RowsDeleted(*this, at, before - count);
        reportedCount_ = count;
    }
    // Cleared only now, as changePosition has just read them.
    marks_.clear();
    marksOverflowed_ = false;
    const auto selected = selectedRows();
    KivItem* first = selected.empty() ? nullptr : selected.front();
    if (selected.size() != reportedSelected_ || first != reportedSelectedRow_) {
        reportedSelected_ = selected.size();
        reportedSelectedRow_ = first;
        SelectionChanged(*this);
    }
    // With the keyboard off the current row counts as none, so it is told anew once the keyboard
    // is on again.
    KivItem* current = KivKeyboardOn(control_) ? KivCurrentRow(control_) : nullptr;
    if (current != reportedCurrent_) {
        reportedCurrent_ = current;
        const auto shown = shownColumns();
        if (current && !shown.empty() && KivIsLaidOut(control_, current))
            ActiveDescendantChanged(*this, *cell(current, shown.front()->index));
    }
}

void KivAccessibleTable::defer(KivItem* row, intptr_t cellIndex, KivCellAct act,
                               const KivCellWidget* widget) {
    deferred_.push_back({row, cellIndex, act, widget});
    // Each act posts a message, but the first to arrive runs the whole queue, and the later ones
    // find it empty.
    PostMessageW(tk::GadgetID(control_->canvas), WM_PROVIDERACT, 0, 0);
}

void KivAccessibleTable::act() {
    // The queue is moved out so that an act that defers another does not change the list being
    // walked; the new one waits for its own message.
    auto acts = std::move(deferred_);
    deferred_.clear();
    // Kept in a local because an act may free the control, and this table with it.
    const intptr_t handle = control_->scrollArea;
    for (const Deferred& d : acts) {
        // An earlier act may have released the row or the control.
        KivControl* control = KivFromHandle(handle);
        if (!control || control != control_ || !KivRowIsLive(control, d.row)) return;
        KivRunCellAct(control, d.row, d.cellIndex, d.act, d.widget);
    }
}

// Cells are searched for objects already made; a widget no client has asked about raises no event.
void KivAccessibleTable::widgetRenamed(const KivCellWidget* widget) {
    for (auto& [row, list] : cells_)
        for (auto& c : list)
            if (KivWidgetProvider* made = c->madeWidgetProvider(widget)) NameChanged(*made);
}

// ---- what the rest of the control calls ----

Provider* KivAccessibleProvider(KivControl* control) {
    if (!control->accessible) control->accessible.reset(new KivAccessibleTable(control));
    return control->accessible.get();
}

void KivAccessibleDeleter::operator()(KivAccessibleTable* table) const {
    // The type is complete here, which delete needs to run the destructor.
    delete table;
}

void KivAccessibleForgetRow(KivControl* control, KivItem* row) {
    if (control->accessible) control->accessible->forgetRow(row);
}

void KivAccessibleRefresh(KivControl* control) {
    if (control->accessible) control->accessible->refresh();
}

void KivAccessibleAct(KivControl* control) {
    if (control->accessible) control->accessible->act();
}

void KivAccessibleNameChanged(KivControl* control) {
    if (control->accessible) NameChanged(*control->accessible);
}

void KivAccessibleRowsChange(KivControl* control, KivItem* row, KivRowsChange change) {
    if (control->accessible) control->accessible->noteChange(row, change);
}

void KivAccessibleWidgetNameChanged(KivControl* control, const KivCellWidget* widget) {
    if (control->accessible) control->accessible->widgetRenamed(widget);
}
