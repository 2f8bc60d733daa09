// The code point steps a text field needs: its caret moves by code points, and typed code
// points are stored as UTF-8. Ill-formed bytes count as one code point each (as DecodeUtf8
// reads them), so stepping always moves. Internal to the toolkit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "toolkit/text/utf8.h"

namespace tk::detail {

inline size_t NextBoundary(std::string_view text, size_t pos) {
    if (pos >= text.size()) return text.size();
    DecodeUtf8(text, pos);
    return pos;
}

// The boundary before pos: the start of the code point that DecodeUtf8 ends at pos.
inline size_t PreviousBoundary(std::string_view text, size_t pos) {
    if (pos == 0) return 0;
    size_t start = pos - 1;
    const auto continuation = [&](size_t i) {
        return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    while (start > 0 && pos - start < 4 && continuation(start))
        --start;
    return NextBoundary(text, start) == pos ? start : pos - 1;
}

}  // namespace tk::detail
