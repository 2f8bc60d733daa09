// Gestures the fuzzer makes in one step, because a random sequence of single steps rarely
// makes them whole: a row drag from one row to another (with Ctrl or Shift held from the
// press, Escape during it, or a first move that lands on the target at once) and a click with
// Ctrl or Shift held. A drag the user alone made (no callback acted during it) is checked for
// what it moved.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "control/kiv.h"
#include "tests/fuzz/invariants.h"
#include "tests/fuzz/session.h"
#include "toolkit/winapi.h"

namespace kivfuzz {
namespace {

constexpr int kPumpLimit = 8;

// The rows in display order with their parents and whether each is selected.
struct TreeSnapshot {
    std::vector<KivItem*> order;
    std::unordered_map<const KivItem*, const KivItem*> parentOf;
    std::unordered_map<const KivItem*, size_t> placeOf;
    std::unordered_set<const KivItem*> selected;
};

TreeSnapshot Snapshot(KivItem* root) {
    TreeSnapshot s;
    std::vector<KivItem::ChildEntry*> stack{root->children.firstEntry()};
    while (!stack.empty()) {
        KivItem::ChildEntry*& entry = stack.back();
        if (!entry) {
            stack.pop_back();
            continue;
        }
        KivItem* row = entry->value;
        entry = entry->next();
        s.placeOf[row] = s.order.size();
        s.order.push_back(row);
        s.parentOf[row] = row->parent;
        if (KivIsSelected(row)) s.selected.insert(row);
        stack.push_back(row->children.firstEntry());
    }
    return s;
}

// The laid-out row whose place (by the readings) holds the canvas height y; null when none.
KivItem* RowAt(const TreeSnapshot& s, intptr_t columnIndex, float y) {
    for (KivItem* row : s.order) {
        bool laidOut = true;
        for (const KivItem* p = row->parent; p && p->parent; p = p->parent)
            laidOut = laidOut && p->expanded;
        if (!laidOut) continue;
        KivRect rect;
        KivGetCellRect(row, columnIndex, &rect, KivRectCanvas);
        if (rect.bottom > rect.top && y >= rect.top && y < rect.bottom) return row;
    }
    return nullptr;
}

// A drag moves the rows it drags and no others: under KivFlagMultiSelect the pressed row, or
// with several selected rows the selected ones (without the flag the drag takes the row under
// its first move, which may lie beyond the pressed one); those that go under one parent keep
// their display order; one that Escape cancelled moves nothing.
void CheckDragOutcome(const TreeSnapshot& before, const TreeSnapshot& after, const KivItem* pressed,
                      bool multi, bool draggedSelection, bool cancelled) {
    std::unordered_map<const KivItem*, std::vector<const KivItem*>> movedUnder;
    for (KivItem* row : after.order) {
        const auto was = before.parentOf.find(row);
        if (was == before.parentOf.end() || was->second == row->parent) continue;
        if (cancelled) Fail("a row drag that Escape cancelled moved a row");
        const bool dragged =
            !multi || row == pressed || (draggedSelection && before.selected.count(row));
        if (!dragged) Fail("a row drag moved a row it did not drag");
        movedUnder[row->parent].push_back(row);
    }
    for (const auto& [parent, rows] : movedUnder) {
        for (size_t i = 1; i < rows.size(); ++i) {
            if (before.placeOf.at(rows[i - 1]) > before.placeOf.at(rows[i]))
                Fail("dragged rows lost their display order");
        }
    }
}

}  // namespace

void Session::holdKey(int vk, bool down) {
    if (down) {
        driver_.keyDown(vk);
    } else {
        driver_.keyUp(vk);
    }
    driver_.pump(kPumpLimit);
}

void Session::rowDrag(Reader& in) {
    const uint8_t fromPick = in.byte();
    const uint8_t toPick = in.byte();
    const uint8_t fraction = in.byte();
    const uint8_t how = in.byte();
    if (!alive()) return;
    // A gesture still held from earlier steps (a press not yet released, a drag under way) is
    // what this press and release end, so its outcome is not this drag's to check.
    const bool startsIdle =
        control_->mode == KivModeIdle && !control_->buttonDown && !control_->draggedItem;
    KivItem* from = registry_.row(fromPick);
    KivItem* to = registry_.row(toPick);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!cellMiddle(from, 0, x0, y0) || !cellMiddle(to, 0, x1, y1)) return;
    KivRect target;
    KivGetCellRect(to, registry_.column(0)->index, &target, KivRectCanvas);
    y1 = target.top + (target.bottom - target.top) * static_cast<float>(fraction) / 255.0f;
    const tk::Gadget canvas = control_->canvas;
    const bool keyboard = (control_->flags & KivFlagKeyboard) != 0;
    const bool multi = (control_->flags & KivFlagMultiSelect) != 0;

    if (how & DragCtrl) holdKey(VK_CONTROL, true);
    if (how & DragShift) holdKey(VK_SHIFT, true);
    driver_.moveTo(canvas, tk::RoundToInt(x0), tk::RoundToInt(y0));
    driver_.pump(kPumpLimit);
    const uint64_t actionsBefore = callbackActions_;
    driver_.press();
    driver_.pump(kPumpLimit);
    const bool checked = startsIdle && alive();
    TreeSnapshot before;
    KivItem* pressed = nullptr;
    if (checked) {
        before = Snapshot(KivGetRoot(handle_));
        pressed = RowAt(before, registry_.column(0)->index, y0);
    }
    const int moves = (how & DragOneMove) ? 1 : 3;
    for (int i = 1; i <= moves && alive(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        driver_.moveTo(canvas, tk::RoundToInt(x0 + (x1 - x0) * t),
                       tk::RoundToInt(y0 + (y1 - y0) * t));
        driver_.pump(kPumpLimit);
    }
    if (how & DragEscape) {
        holdKey(VK_ESCAPE, true);
        holdKey(VK_ESCAPE, false);
    }
    driver_.release();
    driver_.pump(kPumpLimit);
    if (how & DragShift) holdKey(VK_SHIFT, false);
    if (how & DragCtrl) holdKey(VK_CONTROL, false);
    if (!checked || !alive() || callbackActions_ != actionsBefore) return;
    const bool draggedSelection = multi && pressed && before.selected.count(pressed);
    CheckDragOutcome(before, Snapshot(KivGetRoot(handle_)), pressed, multi, draggedSelection,
                     keyboard && (how & DragEscape));
}

void Session::modifiedClick(Reader& in) {
    const uint8_t modifiers = in.byte();
    const uint8_t rowPick = in.byte();
    const uint8_t columnPick = in.byte();
    if (!alive()) return;
    float x = 0, y = 0;
    if (!cellMiddle(registry_.row(rowPick), columnPick, x, y)) return;
    if (modifiers & 1) holdKey(VK_CONTROL, true);
    if (modifiers & 2) holdKey(VK_SHIFT, true);
    if (alive()) driver_.moveTo(control_->canvas, tk::RoundToInt(x), tk::RoundToInt(y));
    driver_.pump(kPumpLimit);
    driver_.press();
    driver_.pump(kPumpLimit);
    driver_.release();
    driver_.pump(kPumpLimit);
    if (modifiers & 2) holdKey(VK_SHIFT, false);
    if (modifiers & 1) holdKey(VK_CONTROL, false);
}

}  // namespace kivfuzz
