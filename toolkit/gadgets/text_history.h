// Undo and redo of a text field's edits, kept in its editing state. A run of typed characters,
// or of single deletions in one direction, is one step, as in the platforms' fields; a caret
// move, a paste, a cut or a word deletion ends the run. Internal to the toolkit.
#pragma once

#include "toolkit/core/window.h"

namespace tk::detail {

enum class TextEdit : uint8_t { None, Typing, DeletingBackward, DeletingForward, Other };

// Call before an edit changes the text: keeps the state it will undo to, unless the edit
// continues a run of the same kind. Forgets what was undone.
void TextHistoryBeforeEdit(Window& field, TextEdit edit);
// The caret moved or the text was replaced from outside: the next edit starts a new step.
void TextHistoryEndRun(Window& field);
// Forgets every step (the text was set by the program).
void TextHistoryClear(Window& field);
// Bring back the state before the last edit, or after the last undo; false when there is none.
bool TextHistoryUndo(Window& field);
bool TextHistoryRedo(Window& field);

}  // namespace tk::detail
