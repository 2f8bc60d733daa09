/*
 * Keeps undo and redo as two stacks of whole-field snapshots. An edit first saves the state it is
 * about to change, unless it continues a run of its own kind; undo and redo then move snapshots
 * between the stacks.
 */
#include "toolkit/gadgets/text_history.h"

#include <algorithm>
#include <utility>

namespace tk::detail {
namespace {

// Enough for any correction by hand; a field edited for hours keeps no more than this.
constexpr size_t MaxSteps = 100;

TextFieldSnapshot SnapshotOf(const Window& field) {
    return {field.text, field.field.caret, field.field.anchor};
}

void Restore(Window& field, TextFieldSnapshot snapshot) {
    field.text = std::move(snapshot.text);
    field.field.caret = std::min(snapshot.caret, field.text.size());
    field.field.anchor = std::min(snapshot.anchor, field.text.size());
}

// Other is left out, so two pastes in a row make two steps.
bool Continues(TextEdit edit) {
    return edit == TextEdit::Typing || edit == TextEdit::DeletingBackward ||
           edit == TextEdit::DeletingForward;
}

// Undo and redo swap the field's state with the latest one of a stack.
bool Swap(Window& field, std::vector<TextFieldSnapshot>& from, std::vector<TextFieldSnapshot>& to) {
    if (from.empty()) return false;
    // The current state is saved before Restore overwrites it, so the opposite command can return
    // to it.
    to.push_back(SnapshotOf(field));
    Restore(field, std::move(from.back()));
    from.pop_back();
    // Typing after an undo must save a new snapshot instead of joining the earlier run.
    field.field.run = static_cast<uint8_t>(TextEdit::None);
    return true;
}

}  // namespace

void TextHistoryBeforeEdit(Window& field, TextEdit edit) {
    TextFieldState& state = field.field;
    // Cleared even within a run, since redo snapshots no longer follow from the edited text.
    state.redo.clear();
    const bool sameRun = Continues(edit) && state.run == static_cast<uint8_t>(edit);
    state.run = static_cast<uint8_t>(Continues(edit) ? edit : TextEdit::None);
    // Typing "ab" into an empty field saves only the empty text, before "a"; one undo removes both
    // letters.
    if (sameRun) return;
    if (state.undo.size() == MaxSteps) state.undo.erase(state.undo.begin());
    state.undo.push_back(SnapshotOf(field));
}

void TextHistoryEndRun(Window& field) {
    field.field.run = static_cast<uint8_t>(TextEdit::None);
}

void TextHistoryClear(Window& field) {
    field.field.undo.clear();
    field.field.redo.clear();
    TextHistoryEndRun(field);
}

bool TextHistoryUndo(Window& field) {
    return Swap(field, field.field.undo, field.field.redo);
}

bool TextHistoryRedo(Window& field) {
    return Swap(field, field.field.redo, field.field.undo);
}

}  // namespace tk::detail
