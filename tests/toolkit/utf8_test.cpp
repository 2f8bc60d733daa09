// UTF-8 decoding: valid text, and one replacement character per maximal ill-formed part.
#include "toolkit/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the code points so that a whole decoded text can be compared at once.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    tk::ForEachCodePoint(text, [&](char32_t c) { out.push_back(c); });
    return out;
}

TEST(Utf8, DecodesValidTextAndReplacesEachIllFormedPartOnce) {
    constexpr char32_t R = tk::ReplacementCharacter;
    // The number of replacements depends on how far a sequence could still have become valid. E2
    // 82 is a proper beginning, so the two bytes together give one R, but 80 can never follow E0,
    // so E0 80 AF gives three. The text with an embedded zero needs an explicit length, since a
    // literal alone would end at the zero.
    const struct {
        std::string_view bytes;
        std::u32string expected;
    } cases[] = {
        {"", U""},
        {"Kiv", U"Kiv"},
        {std::string_view("a\0b", 3), std::u32string(U"a\0b", 3)},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xEF\xBF\xBF", U"\uFFFF"},
        {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"\x80", {R}},
        {"\xBF\x80", {R, R}},
        {"\xC3", {R}},
        {"\xC3"
         "A",
         {R, U'A'}},
        {"\xE2\x82", {R}},
        {"\xE2\x82"
         "A",
         {R, U'A'}},
        {"\xF0\x9F\x98", {R}},
        {"\xC0\xAF", {R, R}},                // overlong
        {"\xE0\x80\xAF", {R, R, R}},         // overlong
        {"\xED\xA0\x80", {R, R, R}},         // surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // above U+10FFFF
        {"\xF5\x80", {R, R}},
        {"\xFF\xFE"
         "x",
         {R, R, U'x'}},
        {"\xE2\xE2\x82\xAC", {R, U'\u20AC'}},  // a lead byte cut short by another
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.bytes), c.expected) << ::testing::PrintToString(std::string(c.bytes));
    }
}

TEST(Utf8, EveryByteStringDecodesWithinItsBounds) {
    // Every two-byte string, and each as the tail of a longer one: no read past the end, and
    // every step advances.
    for (unsigned a = 0; a < 256; ++a) {
        for (unsigned b = 0; b < 256; ++b) {
            // F0 announces four bytes but at most two follow, so decoding from index 0 tests a
            // sequence cut off by the end. Starting at index 1 leaves just the two-byte string.
            const char bytes[] = {char(0xF0), char(a), char(b)};
            for (const size_t start : {size_t{0}, size_t{1}}) {
                const std::string_view text(bytes + start, 3 - start);
                size_t pos = 0, steps = 0;
                while (pos < text.size()) {
                    const size_t before = pos;
                    const char32_t c = tk::DecodeUtf8(text, pos);
                    // DecodeUtf8 moves pos itself. Failing here also keeps a step without progress
                    // from looping forever.
                    ASSERT_GT(pos, before);
                    ASSERT_LE(pos, text.size());
                    ASSERT_LE(c, U'\U0010FFFF');
                    // Surrogates are not valid code points and must have been replaced.
                    ASSERT_FALSE(c >= 0xD800 && c <= 0xDFFF);
                    ++steps;
                }
                ASSERT_LE(steps, text.size());
            }
        }
    }
}

}  // namespace
