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

}  // namespace tk::detail
