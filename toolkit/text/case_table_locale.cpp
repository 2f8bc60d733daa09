// The C library's UTF-8 locale carries the full Unicode case table; without one, only ASCII
// folds.
#include <cwchar>
#include <locale>
#include <stdexcept>

#include "toolkit/text/case_table.h"

namespace tk::detail {

namespace {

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

}  // namespace

char32_t LowerCodePoint(char32_t c) {
    // A wchar_t of 16 bits cannot hold the code point: it keeps its case rather than folding
    // as whatever character its low half names.
    if (c > static_cast<char32_t>(WCHAR_MAX)) return c;
    return static_cast<char32_t>(CaseTable().tolower(static_cast<wchar_t>(c)));
}

}  // namespace tk::detail
