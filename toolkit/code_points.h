// The code point steps a text field needs: its caret moves by code points, and typed code
// points are stored as UTF-8. Ill-formed bytes count as one code point each (as DecodeUtf8
// reads them), so stepping always moves. Internal to the toolkit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "toolkit/utf8.h"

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

inline std::string EncodeUtf8(char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = ReplacementCharacter;
    std::string out;
    const auto put = [&out](char32_t bits) { out += static_cast<char>(bits); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace tk::detail
