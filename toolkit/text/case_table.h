// The lower-case form of a code point, from the platform's Unicode case table: the C
// library's UTF-8 locale (case_table_locale.cpp) or Windows' invariant locale
// (case_table_windows.cpp). Both are built once and only read, so any thread may ask.
#pragma once

namespace tk::detail {

// c itself where the table has no lower-case form (or, without a Unicode table, above ASCII).
char32_t LowerCodePoint(char32_t c);

}  // namespace tk::detail
