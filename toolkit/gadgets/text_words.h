// Words in a text field's text, for Ctrl+Left / Ctrl+Right and for the word a double click
// selects. A word is a run of letters and digits (every code point beyond ASCII counts as a
// letter, so that words of any script hold together), a run of punctuation, or a run of
// spaces. Positions are byte offsets on code point boundaries. Internal to the toolkit.
#pragma once

#include <cstddef>
#include <string_view>

namespace tk::detail {

// The start of the next word after pos, past the spaces before it; the end of the text after
// the last word (Ctrl+Right).
size_t NextWordStart(std::string_view text, size_t pos);
// The start of the word before pos, past the spaces after it; 0 before the first (Ctrl+Left).
size_t PreviousWordStart(std::string_view text, size_t pos);

struct WordSpan {
    size_t start = 0;
    size_t end = 0;
};
// The word, run of punctuation or run of spaces that holds the code point starting at pos (the
// last code point when pos is the end of the text); empty for an empty text.
WordSpan WordAt(std::string_view text, size_t pos);

}  // namespace tk::detail
