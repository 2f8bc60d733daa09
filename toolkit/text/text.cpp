#include "toolkit/text.h"

#include <locale>
#include <stdexcept>

#include "toolkit/text/utf8.h"

namespace tk {

namespace {

// The C library's UTF-8 locale carries the full Unicode case table; without it only ASCII
// folds. Built once and never changed, so it is safe to share between threads.
const std::ctype<wchar_t>& CaseTable() {
    static const std::locale locale = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            try {
                return std::locale(name);
            } catch (const std::runtime_error&) {
            }
        }
        return std::locale::classic();
    }();
    return std::use_facet<std::ctype<wchar_t>>(locale);
}

char32_t FoldCodePoint(const std::ctype<wchar_t>& table, char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    return static_cast<char32_t>(table.tolower(static_cast<wchar_t>(c)));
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
        if (++number == n) found = field;
    });
    return found;
}

std::string FoldCase(std::string_view text) {
    const auto& table = CaseTable();
    std::string folded;
    folded.reserve(text.size());
    ForEachCodePoint(text, [&](char32_t c) { folded += EncodeUtf8(FoldCodePoint(table, c)); });
    return folded;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    const auto& table = CaseTable();
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = FoldCodePoint(table, DecodeUtf8(a, i));
        const char32_t cb = FoldCodePoint(table, DecodeUtf8(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace tk
