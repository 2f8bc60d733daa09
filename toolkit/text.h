// Text helpers: numbered fields of a separated text, and case-insensitive comparison of UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tk {

// The number of fields: the separators in the text, counted left to right without overlap,
// plus one. An empty text is one empty field; an empty separator never separates.
intptr_t CountFields(std::string_view text, std::string_view separator);

// Field n, counted from 1. Two separators in a row give an empty field; n below 1 or beyond the
// count gives the empty text.
std::string_view StringField(std::string_view text, intptr_t n, std::string_view separator);

// Calls fn(field) for the fields in order, stopping after maxFields of them, so that splitting a
// text into a fixed number of slots takes one pass. Returns the number of calls.
template <typename Fn>
intptr_t ForEachField(std::string_view text, std::string_view separator, intptr_t maxFields,
                      Fn&& fn) {
    intptr_t calls = 0;
    size_t start = 0;
    while (calls < maxFields) {
        const size_t end = separator.empty() ? std::string_view::npos : text.find(separator, start);
        const size_t length = end == std::string_view::npos ? end : end - start;
        fn(text.substr(start, length));
        ++calls;
        if (end == std::string_view::npos) break;
        start = end + separator.size();
    }
    return calls;
}

// The text with every code point mapped to its lower-case form (simple, one-to-one Unicode
// mappings). Ill-formed UTF-8 becomes U+FFFD. Byte order of folded texts is code point order.
std::string FoldCase(std::string_view text);

// Compares two UTF-8 texts code point by code point after folding case: negative, 0, positive.
int CompareNoCase(std::string_view a, std::string_view b);

}  // namespace tk
