// The public operations as the fuzzer calls them, from a step or from inside a callback, always
// with live handles, and the callbacks that call them.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "control/model/kiv_internal.h"
#include "tests/fuzz/invariants.h"
#include "tests/fuzz/session.h"
#include "toolkit/dialog.h"
#include "toolkit/gadgets.h"

namespace kivfuzz {
namespace {

// Big enough for every path, small enough that every pass stays quick.
constexpr size_t kMaxRows = 300;
// This limit and the ones beside it are checked against the registry before an add, so a refused
// add returns nullptr and leaves the control as it was.
constexpr size_t kMaxColumns = 16;
constexpr size_t kMaxWidgets = 200;
// Callbacks that act call operations that run passes that call callbacks again.
constexpr int kMaxCallbackDepth = 3;

// Interesting integers: small ones of both signs, large ones, and the extremes.
intptr_t ValueOf(uint8_t how, uint8_t v) {
    // The remainder lets every byte choose a case. With v = 3, how = 1 gives -3, how = 2 gives 192
    // and how = 6 gives -125; how = 7 falls to the default and gives 0.
    switch (how % 8) {
        case 0:
            return v;
        case 1:
            return -static_cast<intptr_t>(v);
        case 2:
            return static_cast<intptr_t>(v) * 64;
        case 3:
            return INTPTR_MAX;
        case 4:
            return INTPTR_MIN;
        case 5:
            return INT_MAX;
        case 6:
            return static_cast<intptr_t>(v) - 128;
        default:
            return 0;
    }
}

// Compares addresses only and never reads through row, so it can be asked about a pointer whose
// row is already gone.
bool InItems(const KivControl& control, const KivItem* row) {
    return std::any_of(control.items.begin(), control.items.end(),
                       [row](const KivItem& r) { return &r == row; });
}

// The remainder turns any setting into a real filter, so Count is never reached; its case only
// completes the switch.
bool Matches(uint8_t filter, intptr_t kind) {
    switch (static_cast<ItemFilter>(filter % static_cast<uint8_t>(ItemFilter::Count))) {
        case ItemFilter::Any:
            return true;
        case ItemFilter::LeftDown:
            return kind == KivEventLeftDown;
        case ItemFilter::LeftUp:
            return kind == KivEventLeftUp;
        case ItemFilter::Toggle:
            return kind == KivEventToggle;
        case ItemFilter::DoubleClick:
            return kind == KivEventLeftDoubleClick || kind == KivEventRightDoubleClick;
        case ItemFilter::Right:
            return kind == KivEventRightDown || kind == KivEventRightUp;
        case ItemFilter::Count:
            break;
    }
    return false;
}

// The rows KivCollectItems should give, counted from the children lists.
intptr_t DescendantCount(const KivItem* row) {
    intptr_t count = 0;
    // An explicit stack keeps a deep tree from using up the call stack. The row itself is not
    // counted: two children, one of them with a child of its own, give 3.
    std::vector<const KivItem*> pending{row};
    while (!pending.empty()) {
        const KivItem* next = pending.back();
        pending.pop_back();
        for (const KivItem* child : next->children) {
            ++count;
            pending.push_back(child);
        }
    }
    return count;
}

// The walk starts at the parent, so a row is not below itself.
bool Below(const KivItem* t, const KivItem* d) {
    for (const KivItem* at = t->parent; at; at = at->parent) {
        if (at == d) return true;
    }
    return false;
}

}  // namespace

// ---- callbacks ----

void Session::itemCalled(KivItem* row, intptr_t kind) {
    if (!alive()) return;
    trace("item callback", kind);
    CheckModel(*control_);
    // Checked before the action, which may take this row as its own and pass it to an operation.
    if (!InItems(*control_, row)) Fail("the item callback was told of a removed row");
    if (Matches(itemPlan_.setting, kind)) callbackAct(itemPlan_, row);
}

intptr_t Session::widgetCalled(KivItem* row, KivCellWidget* widget) {
    if (!alive()) return 0;
    trace("widget callback", widget->id);
    CheckModel(*control_);
    if (!InItems(*control_, row)) Fail("the widget callback was told of a removed row");
    // The widget is looked for in the cell its columnIndex names, by address. A row without such a
    // cell counts as a removed widget too.
    const KivCell* cell = KivCellAt(row, widget->columnIndex);
    const bool live =
        cell && std::any_of(cell->widgets.begin(), cell->widgets.end(),
                            [widget](const KivCellWidget& w) { return &w == widget; });
    if (!live) Fail("the widget callback was told of a removed widget");
    // Worked out before the action, because the action may replace widgetPlan_. One setting
    // supplies both the case and the value: 19 gives case 19 >> 3 = 2 and so 19 * 64 = 1216.
    const intptr_t result = ValueOf(widgetPlan_.setting >> 3, widgetPlan_.setting);
    // Set only while the action runs, so that pick 0 in actOnWidgets can mean the very widget
    // whose callback is being served, for example to remove it from inside its own callback.
    ownWidget_ = widget;
    callbackAct(widgetPlan_, row);
    ownWidget_ = nullptr;
    return result;
}

// The answer is built as a separate string before the action runs, so neither oldText nor newText
// is read after an action that may free the control.
std::string Session::editCalled(KivItem* row, const std::string& oldText,
                                const std::string& newText) {
    if (!alive()) return newText;
    trace("edit callback", static_cast<intptr_t>(newText.size()));
    CheckModel(*control_);
    CheckEditField(*control_);
    if (!InItems(*control_, row)) Fail("the edit callback was told of a removed row");
    std::string kept;
    switch (static_cast<EditAnswer>(editPlan_.setting % static_cast<uint8_t>(EditAnswer::Count))) {
        case EditAnswer::NewText:
            kept = newText;
            break;
        case EditAnswer::OldText:
            kept = oldText;
            break;
        case EditAnswer::Empty:
            break;
        case EditAnswer::Invalid:
            // The byte 0xFF cannot occur in UTF-8, so this answer is malformed from its first byte
            // on.
            kept = "\xFF\xFE half \xE2\x82 over\xC0\xAF long \xED\xA0\x80";
            break;
        case EditAnswer::Long:
            // 65536 characters in a single cell text.
            kept.assign(64 * 1024, 'w');
            break;
        case EditAnswer::Count:
            break;
    }
    callbackAct(editPlan_, row);
    return kept;
}

void Session::headerCalled(KivColumn* column) {
    if (!alive()) return;
    trace("header callback", column->index);
    CheckModel(*control_);
    // Searched in the fuzzer's own records, not in the control's. DeleteColumn takes the column
    // out of them first, so a header callback for a column that is being deleted fails here.
    const auto& columns = registry_.columns();
    if (std::find(columns.begin(), columns.end(), column) == columns.end())
        Fail("the header callback was told of a removed column");
    // A header has no row of its own. Picks 0 and 1 then go on to the live rows in pickRow.
    callbackAct(headerPlan_, nullptr);
}

// Runs the plan's action at most once unless the plan repeats, and not at all once three callbacks
// are already nested.
void Session::callbackAct(CallbackPlan& plan, KivItem* own) {
    if (callbackDepth_ >= kMaxCallbackDepth || (plan.spent && !plan.repeat)) return;
    // Marked before the action runs: the action can lead to the same callback again, and a plan
    // that does not repeat must not start a second time from there.
    plan.spent = true;
    if (plan.action.kind != ActionKind::None) ++callbackActions_;
    ++callbackDepth_;
    const Action action = plan.action;  // the plan may be replaced by what the action calls
    // The lock found on entry is put back afterwards, whatever the action set it to. That happens
    // only if the control survived, since the action may have freed it.
    const uint8_t lock = control_->redrawLock;
    if (redrawLockInCallbacks_) control_->redrawLock = 1;
    perform(action, own);
    if (redrawLockInCallbacks_ && alive()) control_->redrawLock = lock;
    --callbackDepth_;
}

// ---- picking live records ----

// 0: the callback's own row, 1: its parent, 2: the root, else a live row.
KivItem* Session::pickRow(uint8_t pick, KivItem* own) const {
    // The callback's row may have been deleted by an earlier action, so it is used only while the
    // registry still has it.
    if (own && registry_.hasRow(own)) {
        if (pick == 0) return own;
        if (pick == 1) return own->parent;
    }
    if (pick == 2 || registry_.rows().empty()) return KivGetRoot(handle_);
    // Picks from 3 up count from index 0, so 255 gives 252. Picks 0 and 1 come here when there is
    // no own row, and the cast wraps them to 253 and 254.
    return registry_.row(static_cast<uint8_t>(pick - 3));
}

// A cell index: one of the columns' (or the spare one after them), -1, or one far beyond.
intptr_t Session::pickColumnIndex(uint8_t pick) const {
    if (pick == 255) return -1;
    if (pick >= 250) return 100000 + pick;
    // With column indexes 0 to 2 the count becomes 4, so picks give 0 to 3, where 3 is the spare
    // one. Without columns the count stays 1, which keeps the divisor above zero, and the pick
    // gives 0.
    intptr_t count = 1;
    for (const KivColumn* column : registry_.columns())
        count = std::max(count, column->index + 2);
    return pick % count;
}

// ---- the operations, with the fuzzer's records kept ----

KivItem* Session::addItem(intptr_t position, const std::string& text, KivItem* parent,
                          uint8_t redraw) {
    if (registry_.rows().size() >= kMaxRows) return nullptr;
    // Read before the add: a pass run by the add can call back into an action that deletes rows,
    // the new one included. The registry gets this earlier count together with the pointer.
    const uint64_t deletions = registry_.deletions();
    KivItem* row = KivAddItem(handle_, position, text, parent, redraw);
    if (alive()) registry_.addRow(row, deletions);
    // Callers get the row only if it outlived the callbacks of its own add, so nullptr does not
    // always mean that the limit was reached.
    return alive() && registry_.hasRow(row) ? row : nullptr;
}

// The rows go from the fuzzer's records first: callbacks inside the delete must not pick them.
void Session::deleteItem(KivItem* row) {
    registry_.forgetSubtree(row, KivGetRoot(handle_));
    KivDeleteItem(row);
}

KivColumn* Session::addColumn(const std::string& title, intptr_t width, intptr_t flags,
                              intptr_t minWidth) {
    if (registry_.columns().size() >= kMaxColumns) return nullptr;
    KivColumn* column = KivAddColumn(handle_, title, width, flags, minWidth);
    registry_.addColumn(column);
    return column;
}

KivCellWidget* Session::addWidget(KivItem* row, intptr_t id, intptr_t columnIndex, intptr_t kind,
                                  intptr_t size, intptr_t image, intptr_t flags) {
    if (registry_.widgets().size() >= kMaxWidgets) return nullptr;
    KivCellWidget* widget = KivAddCellWidget(row, id, columnIndex, kind, size, image, flags);
    // A widget must come back exactly when the row has a cell at this index. Picks such as -1 or
    // 100250 test the side where there is no cell.
    const bool hasCell = KivCellAt(row, columnIndex) != nullptr;
    if (hasCell != (widget != nullptr)) Fail("KivAddCellWidget and the row's cells disagree");
    if (widget) registry_.addWidget(row, widget);
    return widget;
}

// ---- actions ----

void Session::perform(const Action& action, KivItem* own) {
    // Sends the action to the group that handles its kind. A kind not listed here goes to
    // actOnRows, which ignores what it does not know, so a new column, widget or control action
    // does nothing until it is added to this switch.
    if (!alive()) return;
    switch (action.kind) {
        case ActionKind::AddColumn:
        case ActionKind::DeleteColumn:
        case ActionKind::SwapColumns:
        case ActionKind::SetColumnVisible:
        case ActionKind::SetColumnWidth:
        case ActionKind::GetColumn:
            actOnColumns(action);
            break;
        case ActionKind::AddCellWidget:
        case ActionKind::RemoveCellWidget:
        case ActionKind::SetWidgetState:
        case ActionKind::SetWidgetLook:
            actOnWidgets(action, own);
            break;
        case ActionKind::SetAttribute:
        case ActionKind::SetDraggedItem:
        case ActionKind::ScrollToItem:
        case ActionKind::MessageBox:
        case ActionKind::Free:
            actOnControl(action, own);
            break;
        default:
            actOnRows(action, own);
            break;
    }
}

void Session::actOnRows(const Action& x, KivItem* own) {
    KivItem* row = pickRow(x.a, own);
    switch (x.kind) {
        case ActionKind::AddItem: {
            // 255 asks for an add without a parent; any other value uses the picked row.
            KivItem* parent = x.a == 255 ? nullptr : row;
            const intptr_t count = KivCountItems(handle_);
            // The low two bits of b choose the kind of position. With 10 items, b = 13 gives 13 /
            // 4 % 11 = 3, b = 6 gives 16, past the end, and b = 7 gives -9. The + 1 allows the
            // place after the last item and avoids a division by zero.
            const intptr_t positions[] = {-1, x.b / 4 % (count + 1), count + x.b, -2 - x.b};
            addItem(positions[x.b % 4], x.text, parent, x.c & 1);
            break;
        }
        case ActionKind::DeleteItem:
            deleteItem(row);
            break;
        case ActionKind::MoveItem:
            KivMoveItem(row, pickRow(x.b, own), x.c % 4);
            break;
        case ActionKind::SortChildren:
            KivSortChildren(row, pickColumnIndex(x.b), x.c & 3, x.c & 4);
            break;
        case ActionKind::Expand:
            KivExpandItem(row, x.b & 1);
            break;
        case ActionKind::Collapse:
            KivCollapseItem(row, x.b & 1);
            break;
        case ActionKind::SetLocked:
            KivSetLocked(row, x.b & 1, x.b & 2, pickColumnIndex(x.c));
            break;
        case ActionKind::SetCellLocked:
            KivSetCellLocked(row, pickColumnIndex(x.b), x.c & 1);
            break;
        case ActionKind::SetCellText:
            KivSetCellText(row, pickColumnIndex(x.b), x.text);
            break;
        case ActionKind::SetItemHeight:
            // The height can be negative, zero or one of the extremes.
            KivSetItemHeight(row, ValueOf(x.b, x.c));
            break;
        case ActionKind::GetChild: {
            // Runs from -2 to 253, so both sides of the valid range are asked for; outside it the
            // answer must be nullptr.
            const intptr_t n = static_cast<intptr_t>(x.b) - 2;
            KivItem* child = KivGetChild(row, n);
            const bool inRange = n >= 0 && n < KivCountChildren(row);
            if ((child != nullptr) != inRange) Fail("KivGetChild(%ld) is wrong", long(n));
            if (child && child->parent != row) Fail("KivGetChild gave another row's child");
            break;
        }
        case ActionKind::Collect: {
            tk::CursorList<KivItem*> list;
            const bool include = x.b & 1;
            const bool subtree = x.c & 1;
            KivCollectItems(row, list, include, subtree);
            // The root is never counted as an included row. For a row with two children and one
            // grandchild, include with subtree expects 4, subtree alone 3, include alone 1 and
            // neither 2, the direct children.
            const bool isRoot = row == KivGetRoot(handle_);
            const intptr_t expected =
                (include && !isRoot ? 1 : 0) +
                (subtree ? DescendantCount(row) : (include ? 0 : KivCountChildren(row)));
            if (list.size() != expected) Fail("KivCollectItems gave %ld rows", long(list.size()));
            for (const KivItem* r : list) {
                if (!registry_.hasRow(r)) Fail("KivCollectItems gave a row that is not live");
            }
            KivItem* other = pickRow(x.c, own);
            // When both picks give the same row the answer must be no, as Below does not count the
            // row itself.
            if (KivIsInSubtree(other, row) != Below(other, row)) Fail("KivIsInSubtree is wrong");
            break;
        }
        case ActionKind::SetTags:
            if (x.b & 1) {
                KivSetDragTags(row, x.text);
            } else {
                KivSetDropFilter(row, x.text);
            }
            break;
        default:
            break;
    }
}

void Session::actOnColumns(const Action& x) {
    KivColumn* column = registry_.column(x.a);
    switch (x.kind) {
        case ActionKind::AddColumn:
            // The cast makes half of the widths negative: b = 200 gives -56. The minimum width
            // stays within 0 to 63.
            addColumn(x.text, static_cast<int8_t>(x.b), x.a & 7, x.c % 64);
            break;
        case ActionKind::DeleteColumn:
            if (!column) break;
            // Forgotten before the delete, so that an action in a callback during it cannot pick
            // this column.
            registry_.forgetColumn(column);
            KivDeleteColumn(column);
            break;
        case ActionKind::SwapColumns:
            // Equal picks ask for a column to be swapped with itself.
            if (column) KivSwapColumns(column, registry_.column(x.b));
            break;
        case ActionKind::SetColumnVisible:
            if (column) KivSetColumnVisible(column, x.b & 1);
            break;
        case ActionKind::SetColumnWidth:
            // Half of the values of b give an ordinary width of 0 to 119. The others go through
            // ValueOf: b = 131 is case 3, the largest integer.
            if (column) KivSetColumnWidth(column, x.b < 128 ? x.c % 120 : ValueOf(x.b, x.c));
            break;
        case ActionKind::GetColumn: {
            const intptr_t position = static_cast<intptr_t>(x.a) - 2;
            KivColumn* found = KivGetColumn(handle_, position);
            const bool inRange = position >= 0 && position < KivFromHandle(handle_)->columns.size();
            if ((found != nullptr) != inRange) Fail("KivGetColumn(%ld) is wrong", long(position));
            break;
        }
        default:
            break;
    }
}

void Session::actOnWidgets(const Action& x, KivItem* own) {
    LiveWidget w = registry_.widget(x.a);
    if (x.a == 0 && ownWidget_) w = {own, ownWidget_};
    // The widget's row may be gone by now, above all when the callback's own widget was taken, so
    // the pair is dropped and the cases below see no widget.
    if (w.widget && !registry_.hasRow(w.row)) w = {nullptr, nullptr};
    switch (x.kind) {
        case ActionKind::AddCellWidget: {
            // One byte supplies several arguments. For c = 179 the id is 179, the kind is entry 4,
            // the size is 5 * 10 = 50, the icon is used because the top bit is set, and the flags
            // are 2.
            const intptr_t kinds[] = {KivWidgetImage, KivWidgetCheckBox, KivWidgetButton, 2, 200};
            addWidget(pickRow(x.a, own), x.c, pickColumnIndex(x.b), kinds[x.c % 5], (x.c >> 5) * 10,
                      (x.c & 0x80) ? resources_.icon : 0, (x.c >> 3) & 3);
            break;
        }
        case ActionKind::RemoveCellWidget: {
            if (!w.widget) break;
            // Asking another row for the widget is answered with 0 and changes nothing.
            KivItem* asked = (x.b & 1) ? pickRow(x.c, own) : w.row;
            const intptr_t removed = KivRemoveCellWidget(asked, w.widget);
            // The random pick may happen to be the widget's own row, so the expected answer
            // depends on the row asked, not on the bit in b.
            if (removed != (asked == w.row ? 1 : 0))
                Fail("KivRemoveCellWidget gave %ld", long(removed));
            // Forgotten only after a real removal; if another row was asked, the widget is still
            // live and must stay pickable.
            if (removed) registry_.forgetWidget(w.widget);
            break;
        }
        case ActionKind::SetWidgetState:
            if (w.widget) KivSetWidgetState(w.widget, x.b & 1);
            break;
        case ActionKind::SetWidgetLook:
            if (!w.widget) break;
            if (x.b & 1) {
                KivSetWidgetImage(w.widget, (x.b & 2) ? resources_.icon : 0);
            } else {
                // The low bit of b has already chosen between image and size, so it is shifted out
                // before it picks a case: b = 6 gives case 3.
                KivSetWidgetSize(w.widget, x.c < 200 ? x.c : ValueOf(x.b >> 1, x.c));
            }
            break;
        default:
            break;
    }
}

void Session::actOnControl(const Action& x, KivItem* own) {
    switch (x.kind) {
        case ActionKind::SetAttribute: {
            const intptr_t which = x.a % 11;
            const intptr_t fonts[] = {0, resources_.skin.headerFont, resources_.otherFont};
            // The font attributes get 0 or a font from the resources, while the others get any
            // integer, the extremes included.
            const bool isFont = which == KivAttributeHeaderFont || which == KivAttributeItemFont;
            KivSetAttribute(handle_, which, isFont ? fonts[x.b % 3] : ValueOf(x.b, x.c));
            break;
        }
        case ActionKind::SetDraggedItem:
            KivSetDraggedItem(handle_, x.a == 255 ? nullptr : pickRow(x.a, own));
            break;
        case ActionKind::ScrollToItem:
            KivScrollToItem(handle_, pickRow(x.a, own));
            break;
        case ActionKind::MessageBox:
            tk::MessageRequester(
                x.text, x.text + "\n" + x.text,
                (x.b & 1) ? tk::MessageBoxYesNo | tk::MessageBoxIconQuestion : tk::MessageBoxOk);
            break;
        case ActionKind::Free:
            // The control can end in three ways: freed by the session, freed as a gadget by the
            // toolkit, or closed along with its window. This can happen deep inside a callback, so
            // code that called perform must ask alive() before it touches control_ again.
            switch (x.a % 3) {
                case 0:
                    freeControl();
                    break;
                case 1:
                    tk::FreeGadget(handle_);
                    // The gadget was freed directly through the toolkit here, so the session has
                    // to be told separately to let go of the control.
                    forgetControl();
                    break;
                default:
                    closeWindow();
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace kivfuzz
