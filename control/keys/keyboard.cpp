// The keys of KivFlagKeyboard: moving the selection over the laid-out rows, expanding and
// collapsing, the check box under Space, the editor under F2, Ctrl+A.
#include <cstdint>
#include <vector>

#include "control/keys/keys.h"
#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/model/laid_out.h"
#include "control/model/selection_state.h"
#include "scrolling/scroll_area.h"
#include "toolkit/basics.h"
#include "toolkit/gadgets.h"

namespace {

bool Held(int vk) {
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

float HeaderHeight(const KivControl* control) {
    return control->skin.headerShown ? static_cast<float>(control->skin.headerHeight) : 0.0f;
}

// The rows' area: the canvas below the header.
float PageHeight(const KivControl* control) {
    return static_cast<float>(tk::GadgetHeight(control->canvas)) - HeaderHeight(control);
}

// The scroll position: how far the first row lies above the top of the rows' area.
float ViewTop(const KivControl* control) {
    return -control->canvasY;
}

// Draws the state the keys left, without handling the pointer again: the stored kind is a key.
void Redraw(KivControl* control) {
    KivUpdate(control->scrollArea, KivUpdateRedraw, WM_NULL, 0);
}

// The same after a key that changed only the selection or the current row: under the large-tree
// flag its frame may redraw just the rows whose look changed.
void RedrawLooks(KivControl* control) {
    if (KivIsLargeTree(control)) control->largeTree->lookOnlyAsked = true;
    Redraw(control);
}

intptr_t SelectedCount(KivControl* control) {
    // Without several selected rows the one the slot names is the selection.
    if (!KivMultiSelectOn(control)) return KivSelectedRow(control) ? 1 : 0;
    intptr_t count = 0;
    for (const KivItem& row : control->items)
        count += KivRowIsSelected(control, &row) ? 1 : 0;
    return count;
}

// Selects the row a key moved to: alone, or with Shift under KivFlagMultiSelect from the anchor
// to it. Scrolls it into view, restarts the fade and reports a change.
bool MoveTo(KivControl* control, KivItem* row, bool extend) {
    if (!row) return false;
    const KivItem* before = KivCurrentRow(control);
    const intptr_t countBefore = SelectedCount(control);
    const bool wasSelected = KivRowIsSelected(control, row);
    if (extend && KivMultiSelectOn(control)) {
        KivSelectRangeTo(control, row);
    } else {
        KivSelectSole(control, row);
    }
    const bool changed = before != row || !wasSelected || SelectedCount(control) != countBefore;
    KivFadeRestart(control);
    KivScrollRowIntoView(control, row);
    if (changed && !KivReportSelection(control, row)) return true;
    RedrawLooks(control);
    return true;
}

// A laid-out row with its top and bottom from the first row's top.
struct Placed {
    KivItem* row;
    float top;
    float bottom;
};

std::vector<Placed> PlaceLaidOut(KivControl* control) {
    std::vector<Placed> rows;
    float y = 0;
    for (KivItem* r = KivFirstLaidOut(control); r; r = KivNextLaidOut(control, r)) {
        const float bottom = y + KivLaidOutHeight(control, r);
        rows.push_back({r, y, bottom});
        y = bottom;
    }
    return rows;
}

size_t IndexOf(const std::vector<Placed>& rows, const KivItem* row) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].row == row) return i;
    }
    return 0;
}

// With the kept layout (KivFlagLargeTree) a page key places the current row from the layout's
// block sums and walks at most the rows of a page or two from it, instead of placing every row.
bool PagesInKeptLayout(const KivControl* control, const KivItem* current) {
    return KivKeepsLayout(control) && (!current || control->largeTree->rows.contains(current));
}

// A laid-out row with its exact top and bottom from the first row's top.
struct KeptPlace {
    KivItem* row = nullptr;
    double top = 0;
    double bottom = 0;
};

KeptPlace PlaceInKeptLayout(KivControl* control, KivItem* row) {
    const double top = control->largeTree->rows.offsetOf(row, control->skin.rowHeight);
    return {row, top, top + KivLaidOutHeight(control, row)};
}

KeptPlace KeptBelow(KivControl* control, const KeptPlace& place) {
    KivItem* row = KivNextLaidOut(control, place.row);
    if (!row) return {};
    return {row, place.bottom, place.bottom + KivLaidOutHeight(control, row)};
}

KeptPlace KeptAbove(KivControl* control, const KeptPlace& place) {
    KivItem* row = KivPreviousLaidOut(control, place.row);
    if (!row) return {};
    return {row, place.top - KivLaidOutHeight(control, row), place.top};
}

// The rules of PageDownTarget and PageUpTarget below, with the same comparisons in float.
KivItem* PageDownInKeptLayout(KivControl* control, KivItem* current) {
    if (!current) return KivFirstLaidOut(control);
    const float page = PageHeight(control);
    const float viewBottom = ViewTop(control) + page;
    const KeptPlace at = PlaceInKeptLayout(control, current);
    KeptPlace lastInView = at;
    for (KeptPlace p = KeptBelow(control, at); p.row && static_cast<float>(p.bottom) <= viewBottom;
         p = KeptBelow(control, p)) {
        lastInView = p;
    }
    if (lastInView.row != at.row) return lastInView.row;
    KeptPlace target = KeptBelow(control, at);
    if (!target.row) target = at;
    const float limit = static_cast<float>(at.top) + page;
    for (KeptPlace p = KeptBelow(control, target); p.row && static_cast<float>(p.bottom) <= limit;
         p = KeptBelow(control, p)) {
        target = p;
    }
    return target.row;
}

KivItem* PageUpInKeptLayout(KivControl* control, KivItem* current) {
    if (!current) return KivFirstLaidOut(control);
    const float page = PageHeight(control);
    const float viewTop = ViewTop(control);
    const KeptPlace at = PlaceInKeptLayout(control, current);
    KeptPlace firstInView = at;
    for (KeptPlace p = KeptAbove(control, at); p.row && static_cast<float>(p.top) >= viewTop;
         p = KeptAbove(control, p)) {
        firstInView = p;
    }
    if (firstInView.row != at.row) return firstInView.row;
    KeptPlace target = KeptAbove(control, at);
    if (!target.row) target = at;
    const float limit = static_cast<float>(at.bottom) - page;
    for (KeptPlace p = KeptAbove(control, target); p.row && static_cast<float>(p.top) >= limit;
         p = KeptAbove(control, p)) {
        target = p;
    }
    return target.row;
}

// Page Down goes first to the last row fully in view, and from there one rows' area further
// down: to the last row that ends within one page below the current row's top.
KivItem* PageDownTarget(KivControl* control, KivItem* current) {
    if (PagesInKeptLayout(control, current)) return PageDownInKeptLayout(control, current);
    const std::vector<Placed> rows = PlaceLaidOut(control);
    if (rows.empty()) return nullptr;
    if (!current) return rows.front().row;
    const size_t at = IndexOf(rows, current);
    const float page = PageHeight(control);
    const float viewBottom = ViewTop(control) + page;
    size_t lastInView = at;
    while (lastInView + 1 < rows.size() && rows[lastInView + 1].bottom <= viewBottom)
        ++lastInView;
    if (lastInView > at) return rows[lastInView].row;
    size_t target = at + 1 < rows.size() ? at + 1 : at;
    while (target + 1 < rows.size() && rows[target + 1].bottom <= rows[at].top + page)
        ++target;
    return rows[target].row;
}

// The mirror image: first to the first row fully in view, then one rows' area further up.
KivItem* PageUpTarget(KivControl* control, KivItem* current) {
    if (PagesInKeptLayout(control, current)) return PageUpInKeptLayout(control, current);
    const std::vector<Placed> rows = PlaceLaidOut(control);
    if (rows.empty()) return nullptr;
    if (!current) return rows.front().row;
    const size_t at = IndexOf(rows, current);
    const float page = PageHeight(control);
    const float viewTop = ViewTop(control);
    size_t firstInView = at;
    while (firstInView > 0 && rows[firstInView - 1].top >= viewTop)
        --firstInView;
    if (firstInView < at) return rows[firstInView].row;
    size_t target = at > 0 ? at - 1 : 0;
    while (target > 0 && rows[target - 1].top >= rows[at].bottom - page)
        --target;
    return rows[target].row;
}

// The first visible tree column in display order, else the first visible column.
KivColumn* TreeColumn(KivControl* control) {
    KivColumn* first = nullptr;
    for (KivColumn& column : control->columns) {
        if (!column.visible) continue;
        if (column.columnFlags & KivColumnTree) return &column;
        if (!first) first = &column;
    }
    return first;
}

// The expander's own condition: a locked row or tree cell does not toggle.
bool CanToggle(KivControl* control, KivItem* row) {
    if (row->children.empty() || row->locked) return false;
    const KivColumn* tree = TreeColumn(control);
    const KivCell* cell = tree ? KivCellAt(row, tree->index) : nullptr;
    return !(cell && cell->locked);
}

// After a toggle, as after the expander click: the item callback hears of it and the stored
// kind is reset, so that the pass reports the new content height.
bool ReportToggleAndRedraw(KivControl* control, KivItem* row) {
    if (control->itemCallback) {
        const KivColumn* tree = TreeColumn(control);
        const KivControlIdentity identity(control);
        control->itemCallback(control->scrollArea, row, tree ? tree->index : -1, KivEventToggle);
        if (!identity.alive()) return true;
        KivRowsMayHaveChanged(control);
        control->eventKind = KivEventNone;
    }
    Redraw(control);
    return true;
}

// As the expander click: the subtree's visibility follows.
bool Toggle(KivControl* control, KivItem* row) {
    row->expanded = row->expanded ? 0 : 1;
    KivSetSubtreeVisible(row, row->expanded);
    KivKeepSubtreeRelaid(control, row);
    return ReportToggleAndRedraw(control, row);
}

bool Right(KivControl* control, KivItem* current) {
    if (!current) return false;
    if (!current->expanded) return CanToggle(control, current) && Toggle(control, current);
    if (current->children.empty()) return false;
    return MoveTo(control, current->children.firstEntry()->value, false);
}

bool Left(KivControl* control, KivItem* current) {
    if (!current) return false;
    if (current->expanded && CanToggle(control, current)) return Toggle(control, current);
    if (current->parent == &control->root) return false;
    return MoveTo(control, current->parent, false);
}

// The row's first check box, in display order, whose cell is not locked.
KivCellWidget* FirstCheckBox(KivControl* control, KivItem* row) {
    for (const KivColumn& column : control->columns) {
        KivCell* cell = column.visible ? KivCellAt(row, column.index) : nullptr;
        if (!cell || cell->locked) continue;
        for (KivCellWidget& widget : cell->widgets) {
            if (widget.kind == KivWidgetCheckBox) return &widget;
        }
    }
    return nullptr;
}

// As a click on the box: no callback, except KivEventCheck under KivFlagCheckBoxState, after
// the change and before the redraw that shows it, since the callback may change that.
bool ToggleCheckBox(KivControl* control, KivItem* current) {
    // A space inside a type-ahead prefix is part of the text being looked for.
    if (KivTypeAheadActive(control)) return true;
    if (!current || current->locked) return false;
    KivCellWidget* box = FirstCheckBox(control, current);
    if (!box) return false;
    box->look ^= 1;
    box->state = box->look;
    if ((control->flags & KivFlagCheckBoxState) && control->itemCallback) {
        const KivControlIdentity identity(control);
        control->itemCallback(control->scrollArea, current, box->columnIndex, KivEventCheck);
        if (!identity.alive()) return true;
        KivRowsMayHaveChanged(control);
    }
    Redraw(control);
    return true;
}

bool CanEdit(const KivControl* control, KivItem* row, const KivColumn& column) {
    if (!(control->flags & KivFlagEditable) || !row || row->locked) return false;
    if (control->editGadget != -1) return false;
    if (!column.visible || !(column.columnFlags & KivColumnEditable)) return false;
    const KivCell* cell = KivCellAt(row, column.index);
    return cell && !cell->locked;
}

// The drawing opens the editor on the cell.
void RequestEditor(KivControl* control, KivItem* row, const KivColumn& column) {
    KivScrollRowIntoView(control, row);
    control->editRequestRow = row;
    control->editRequestColumn = column.index;
    const KivControlIdentity identity(control);
    Redraw(control);
    if (identity.alive()) control->editRequestRow = nullptr;
}

// The first editable, unlocked column of the row.
bool OpenEditor(KivControl* control, KivItem* current) {
    for (const KivColumn& column : control->columns) {
        if (!CanEdit(control, current, column)) continue;
        RequestEditor(control, current, column);
        return true;
    }
    return false;
}

// Ctrl with a movement key among several selected rows: the current row and its focus frame
// move, the selection stays, so that Ctrl+Space can pick rows that do not lie together.
bool MoveCurrent(KivControl* control, KivItem* row) {
    if (!row) return false;
    control->currentRow = row;
    KivScrollRowIntoView(control, row);
    RedrawLooks(control);
    return true;
}

// A movement key's target: selected (a range with Shift), or only made current with Ctrl.
bool Go(KivControl* control, KivItem* row, bool shift, bool currentOnly) {
    return currentOnly ? MoveCurrent(control, row) : MoveTo(control, row, shift);
}

// Ctrl+Space: the current row's selection flips, as a Ctrl+click on it would.
bool ToggleCurrentSelected(KivControl* control, KivItem* current) {
    if (!current) return false;
    KivToggleSelected(control, current);
    KivFadeRestart(control);
    if (!KivReportSelection(control, current)) return true;
    RedrawLooks(control);
    return true;
}

// Keypad + and - expand and collapse the row, as its expander does; * shows its whole subtree,
// as KivExpandItem with the whole subtree does. The character each key also types is theirs.
bool KeypadTreeKey(KivControl* control, KivItem* current, int vk) {
    control->keypadCharacter = vk == VK_ADD ? U'+' : vk == VK_SUBTRACT ? U'-' : U'*';
    if (!current || !CanToggle(control, current)) return false;
    if (vk == VK_ADD) return !current->expanded && Toggle(control, current);
    if (vk == VK_SUBTRACT) return current->expanded && Toggle(control, current);
    const bool toggles = current->expanded == 0;
    KivExpandItem(current, 1);
    if (toggles) return ReportToggleAndRedraw(control, current);
    Redraw(control);
    return true;
}

}  // namespace

bool KivSelectAllByKey(KivControl* control) {
    if (!KivMultiSelectOn(control) || !KivFirstLaidOut(control)) return false;
    KivSelectAllLaidOut(control);
    KivItem* current = KivCurrentRow(control);
    KivFadeRestart(control);
    if (KivKeyboardOn(control) &&
        !KivReportSelection(control, current ? current : KivFirstLaidOut(control))) {
        return true;
    }
    Redraw(control);
    return true;
}

namespace {

KivItem* StepFrom(KivControl* control, KivItem* current, bool down) {
    if (!current) return KivFirstLaidOut(control);
    return down ? KivNextLaidOut(control, current) : KivPreviousLaidOut(control, current);
}

}  // namespace

bool KivToggleExpander(KivControl* control, KivItem* row) {
    return CanToggle(control, row) && Toggle(control, row);
}

bool KivKeyDown(KivControl* control, int vk) {
    // The pass stores every key as a kind, so that no earlier pointer kind is acted on again.
    control->eventKind = KivEventKeyDown;
    control->keypadCharacter = 0;
    const bool shift = Held(VK_SHIFT);
    const bool ctrl = Held(VK_CONTROL);
    // Ctrl alone moves only the current row where several rows can be selected.
    const bool currentOnly = ctrl && !shift && KivMultiSelectOn(control);
    KivItem* current = KivLaidOutStandIn(control, KivCurrentRow(control));
    switch (vk) {
        case VK_DOWN:
        case VK_UP:
            return Go(control, StepFrom(control, current, vk == VK_DOWN), shift, currentOnly);
        case VK_HOME:
            return Go(control, KivFirstLaidOut(control), shift, currentOnly);
        case VK_END:
            return Go(control, KivLastLaidOut(control), shift, currentOnly);
        case VK_NEXT:
            return Go(control, PageDownTarget(control, current), shift, currentOnly);
        case VK_PRIOR:
            return Go(control, PageUpTarget(control, current), shift, currentOnly);
        case VK_RIGHT:
            return Right(control, current);
        case VK_LEFT:
            return Left(control, current);
        case VK_SPACE:
            return currentOnly ? ToggleCurrentSelected(control, current)
                               : ToggleCheckBox(control, current);
        case VK_ADD:
        case VK_SUBTRACT:
        case VK_MULTIPLY:
            return KeypadTreeKey(control, current, vk);
        case VK_F2:
            return OpenEditor(control, current);
        case 'A':
            return ctrl && KivSelectAllByKey(control);
        default:
            return false;
    }
}

bool KivOpenEditorOn(KivControl* control, KivItem* row, intptr_t columnIndex) {
    for (const KivColumn& column : control->columns) {
        if (column.index != columnIndex) continue;
        if (!CanEdit(control, row, column) || !KivIsLaidOut(control, row)) return false;
        RequestEditor(control, row, column);
        return true;
    }
    return false;
}

void KivScrollRowIntoView(KivControl* control, KivItem* row) {
    const float top = KivContentOffset(control, row);
    const float bottom = top + KivLaidOutHeight(control, row);
    const float view = ViewTop(control);
    float target = view;
    if (bottom > view + PageHeight(control)) target = bottom - PageHeight(control);
    if (top < target) target = top;
    if (target == view) return;
    // The passes report the content height only at times; the bar must know it to scroll there.
    const intptr_t area = control->scrollArea;
    const float content = KivLaidOutTotal(control) + HeaderHeight(control);
    ScrollAreaSetAttribute(area, ScrollAreaContentHeight, tk::Round(content), 0);
    ScrollAreaSetAttribute(area, ScrollAreaY, tk::Round(target), 1);
}
