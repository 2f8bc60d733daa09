#include "toolkit/text/utf8.h"

#include <cstdint>

namespace tk {

namespace {

constexpr bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The allowed range of the second byte depends on the lead byte; this is what rules out
// overlong forms, surrogates and values above U+10FFFF without decoding them first.
struct LeadInfo {
    int length;  // 0 for a byte that cannot start a sequence
    uint8_t secondMin;
    uint8_t secondMax;
};

constexpr LeadInfo InfoOf(uint8_t lead) {
    if (lead < 0x80) return {1, 0, 0};
    if (lead < 0xC2) return {0, 0, 0};  // continuation byte, or overlong two-byte lead
    if (lead < 0xE0) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};  // D800..DFFF are surrogates
    if (lead < 0xF0) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead < 0xF4) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};  // nothing above U+10FFFF
    return {0, 0, 0};
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byteAt(pos++);
    const LeadInfo info = InfoOf(lead);
    if (info.length == 1) return lead;
    if (info.length == 0) return ReplacementCharacter;

    const char32_t leadBits = lead & (0xFF >> (info.length + 1));
    char32_t value = leadBits;
    for (int i = 1; i < info.length; ++i) {
        if (pos >= text.size()) return ReplacementCharacter;
        const uint8_t byte = byteAt(pos);
        const bool allowed =
            i == 1 ? (byte >= info.secondMin && byte <= info.secondMax) : IsContinuation(byte);
        // The offending byte is not consumed: it may start the next sequence.
        if (!allowed) return ReplacementCharacter;
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    return value;
}

std::string EncodeUtf8(char32_t cp) {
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

}  // namespace tk
