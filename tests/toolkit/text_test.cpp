/*
 * Checks splitting text into fields, and comparing and folding text without regard to case. Two
 * tables of cases drive the parameterised tests, and each row is checked through more than one
 * function, so that the functions must agree with each other: counting, numbered access and
 * iteration for fields, comparison and folding for case. Separate tests cover the iteration limit
 * and the characters that folding leaves alone.
 */
#include "toolkit/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FieldCase {
    const char* text;
    const char* separator;
    intptr_t count;
    std::vector<std::string> fields;  // fields 1 .. count
};

class Fields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(Fields, SplitIntoNumberedFields) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(tk::CountFields(c.text, c.separator), c.count);
    for (size_t i = 0; i < c.fields.size(); ++i) {
        EXPECT_EQ(tk::StringField(c.text, intptr_t(i) + 1, c.separator), c.fields[i])
            << "field " << i + 1;
    }
    EXPECT_EQ(tk::StringField(c.text, c.count + 1, c.separator), "") << "beyond the count";
    EXPECT_EQ(tk::StringField(c.text, 0, c.separator), "") << "fields count from 1";

    std::vector<std::string> split;
    // The limit is higher than the number of fields, so the iteration has to end because the text
    // does.
    const intptr_t calls = tk::ForEachField(c.text, c.separator, c.count + 5,
                                            [&](std::string_view f) { split.emplace_back(f); });
    EXPECT_EQ(calls, c.count);
    EXPECT_EQ(split, c.fields);
}

// Matching runs from left to right without overlap: in "a::b:::c" the second separator takes the
// first two of three colons and leaves ":c". Empty text is still one empty field, and an empty
// separator leaves the text whole.
const FieldCase fieldCases[] = {
    {"Anna\tBerg\t?\t42", "\t", 4, {"Anna", "Berg", "?", "42"}},
    {"Anna\tBerg", "\t", 2, {"Anna", "Berg"}},
    {"Anna", "\t", 1, {"Anna"}},
    {"a\t\tc", "\t", 3, {"a", "", "c"}},
    {"", "\t", 1, {""}},
    {"\t", "\t", 2, {"", ""}},
    {"&red&blue", "&", 3, {"", "red", "blue"}},
    {"a::b:::c", "::", 3, {"a", "b", ":c"}},
    {"no separator", "", 1, {"no separator"}},
    {"Gr\xC3\xBC\xC3\x9F"
     "e\tW\xC3\xA9lt",
     "\t",
     2,
     {"Gr\xC3\xBC\xC3\x9F"
      "e",
      "W\xC3\xA9lt"}},
};

INSTANTIATE_TEST_SUITE_P(Text, Fields, ::testing::ValuesIn(fieldCases));

TEST(Text, ForEachFieldStopsAtTheLimit) {
    std::vector<std::string> split;
    EXPECT_EQ(
        tk::ForEachField("a\tb\tc\td", "\t", 2, [&](std::string_view f) { split.emplace_back(f); }),
        2);
    EXPECT_EQ(split, (std::vector<std::string>{"a", "b"}));
    // With a limit of 0 the callback must not run at all.
    EXPECT_EQ(tk::ForEachField("a\tb", "\t", 0, [](std::string_view) { FAIL(); }), 0);
}

struct CompareCase {
    const char* a;
    const char* b;
    int sign;
};

class NoCase : public ::testing::TestWithParam<CompareCase> {};

TEST_P(NoCase, ComparesFoldedCodePoints) {
    const CompareCase& c = GetParam();
    // Only the sign of a comparison is checked, so its magnitude may vary.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    EXPECT_EQ(sign(tk::CompareNoCase(c.a, c.b)), c.sign);
    EXPECT_EQ(sign(tk::CompareNoCase(c.b, c.a)), -c.sign);
    // Comparing UTF-8 strings byte by byte gives the order of their code points, so the folded
    // strings must sort as CompareNoCase does.
    const int folded = tk::FoldCase(c.a).compare(tk::FoldCase(c.b));
    EXPECT_EQ(sign(folded), c.sign) << "folded texts order like the comparison";
}

// The last two rows fold U+10400 to U+10428: it then equals U+10428 and sorts before U+10429.
const CompareCase compareCases[] = {
    {"abc", "ABC", 0},
    {"a", "B", -1},
    {"Zeta", "alpha", 1},
    {"ab", "ABC", -1},
    {"", "", 0},
    {"", "a", -1},
    {"\xC3\x89"
     "cole",
     "\xC3\xA9"
     "COLE",
     0},                                          // É / é
    {"\xD0\x96", "\xD0\xB6", 0},                  // Cyrillic Ж / ж
    {"\xCE\xA3", "\xCF\x83", 0},                  // Greek Σ / σ
    {"z", "\xC3\xA9", -1},                        // ASCII before Latin-1
    {"\xE2\x82\xAC", "\xF0\x9F\x98\x80", -1},     // € before an emoji
    {"a\xFF", "A\xEF\xBF\xBD", 0},                // a stray byte reads as U+FFFD
    {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", 0},  // Deseret, beyond 16 bits
    {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA9", -1},
};

INSTANTIATE_TEST_SUITE_P(Text, NoCase, ::testing::ValuesIn(compareCases));

TEST(Text, FoldCaseLowersAndKeepsTheRest) {
    EXPECT_EQ(tk::FoldCase("Hello, W\xC3\x96RLD 42"), "hello, w\xC3\xB6rld 42");
    EXPECT_EQ(tk::FoldCase("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
}

}  // namespace
