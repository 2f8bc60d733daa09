// UTF-8 decoding that accepts any bytes (ill-formed input decodes to replacement characters),
// and encoding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tk {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// Decodes the code point that starts at `pos` and moves `pos` past it. Every maximal ill-formed
// subsequence (a stray continuation byte, a truncated or overlong sequence, a surrogate, a value
// above U+10FFFF) gives one U+FFFD and is skipped, so decoding always advances and never reads
// past the end. Requires pos < text.size().
char32_t DecodeUtf8(std::string_view text, size_t& pos);

// The UTF-8 bytes of a code point; a surrogate or a value above U+10FFFF gives U+FFFD's.
std::string EncodeUtf8(char32_t codePoint);

// Calls fn(codePoint) for every code point of the text, in order.
template <typename Fn>
void ForEachCodePoint(std::string_view text, Fn&& fn) {
    size_t pos = 0;
    while (pos < text.size())
        fn(DecodeUtf8(text, pos));
}

}  // namespace tk
