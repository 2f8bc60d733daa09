/*
 * Answers clicks, button presses and edits in the demo's rows, mostly through message boxes. The
 * widget callback picks a helper by button id. The lock helper alone changes state: it reaches the
 * DemoState through the row's item data, so that address has to be stored on the row before its
 * button can work. The edit callback hands back whichever of the two texts the cell is to keep.
 */
#include "demo/callbacks.h"

#include "demo/demo_app.h"
#include "toolkit/cursor_list.h"
#include "toolkit/dialog.h"

namespace {

constexpr intptr_t kSearchButton = 1;
constexpr intptr_t kLockButton = 2;

void ListDescendants(KivItem* row, intptr_t columnIndex) {
    tk::CursorList<KivItem*> descendants;
    KivCollectItems(row, descendants, 0, 1);
    std::string text;
    // One line per descendant, taken from the same column as the button that was pressed.
    for (KivItem* descendant : descendants)
        text += KivGetCellText(descendant, columnIndex) + "\n";
    tk::MessageRequester("List of " + KivGetCellText(row, columnIndex), text, tk::MessageBoxOk);
}

void ToggleLocks(KivItem* row, KivCellWidget* widget) {
    auto* state = reinterpret_cast<DemoState*>(KivGetItemData(row));
    // A row without item data has no lock state to flip, so the press changes nothing.
    if (!state) return;
    // Flips between 0 and 1, which holds only while lockState is one of those two: 0 gives 1, 1
    // gives 0.
    const uint8_t locked = 1 - state->lockState;
    KivSetLocked(row, locked, 0, -1);
    state->lockState = locked;
    // The button offers the opposite of what the rows now are.
    KivSetWidgetImage(widget, locked ? state->images.unlock : state->images.lock);
}

}  // namespace

void DemoItemCallback(intptr_t, KivItem* row, intptr_t columnIndex, intptr_t kind) {
    if (kind != KivEventRightDoubleClick) return;
    tk::MessageRequester("", KivGetCellText(row, columnIndex), tk::MessageBoxOk);
}

intptr_t DemoWidgetCallback(intptr_t, KivItem* row, intptr_t columnIndex, KivCellWidget* widget,
                            intptr_t id) {
    switch (id) {
        case kSearchButton:
            ListDescendants(row, columnIndex);
            return 1;
        case kLockButton:
            ToggleLocks(row, widget);
            return 1;
        default:
            // Any id other than 1 and 2 goes back unchanged.
            return id;
    }
}

std::string DemoEditCallback(intptr_t, KivItem* row, intptr_t columnIndex,
                             const std::string& oldText, const std::string& newText,
                             intptr_t reason) {
    if (reason == KivEventEditReturn) return newText;
    // A reason the demo does not know must not wipe the cell.
    if (reason != KivEventEditLeave) return oldText;
    const std::string question = "Save Changes in " + KivGetCellText(row, columnIndex) + "?";
    const int answer =
        tk::MessageRequester("", question, tk::MessageBoxYesNo | tk::MessageBoxIconQuestion);
    // Only Yes saves; a box closed without an answer keeps the old text, as No does.
    return answer == tk::AnswerYes ? newText : oldText;
}
