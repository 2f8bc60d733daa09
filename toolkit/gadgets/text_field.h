// The single-line text field: its editing state lives in the window record; its default
// window procedure (TextFieldProc, procedures.h) edits it. Internal to the toolkit.
#pragma once

#include <cstddef>
#include <string_view>

#include "toolkit/core/window.h"

namespace tk::detail {

// Replaces the text (no change event): caret at the start, no selection, not scrolled.
void TextFieldSetText(Window& field, std::string_view text);
// Scrolls the text horizontally so that the caret lies inside the client area.
void TextFieldScrollToCaret(Window& field);
// Width in pixels of the first `bytes` bytes of the text, in the field's font.
int TextFieldPrefixWidth(const Window& field, size_t bytes);

// What a client of assistive technology does to the field, done as the user's editing would be
// (a step of the undo history, the change reported to the program, the field redrawn). Byte
// offsets, on code point boundaries: the text between start and end replaced, the caret after
// it; the selection from anchor to caret.
void TextFieldReplace(Window& field, size_t start, size_t end, std::string_view with);
void TextFieldSelect(Window& field, size_t anchor, size_t caret);

}  // namespace tk::detail
