/*
 * Counts and picks separated fields, and folds or compares UTF-8 text without regard to case, one
 * code point at a time and independent of locale.
 */
#include "toolkit/text.h"

#include "toolkit/text/case_table.h"
#include "toolkit/text/utf8.h"

namespace tk {

namespace {

char32_t FoldCodePoint(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    return detail::LowerCodePoint(c);
}

}  // namespace

intptr_t CountFields(std::string_view text, std::string_view separator) {
    return ForEachField(text, separator, INTPTR_MAX, [](std::string_view) {});
}

std::string_view StringField(std::string_view text, intptr_t n, std::string_view separator) {
    std::string_view found;
    if (n < 1) return found;
    intptr_t number = 0;
    ForEachField(text, separator, n, [&](std::string_view field) {
        // Fields count from 1; when there are fewer than n, the result stays empty.
        if (++number == n) found = field;
    });
    return found;
}

std::string FoldCase(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    // Ill-formed input comes out as U+FFFD, so the result can be longer than the text.
    ForEachCodePoint(text, [&](char32_t c) { folded += EncodeUtf8(FoldCodePoint(c)); });
    return folded;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = FoldCodePoint(DecodeUtf8(a, i));
        const char32_t cb = FoldCodePoint(DecodeUtf8(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // One text is a prefix of the other, and the longer sorts last: "ab" against "ABC" gives -1.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace tk
