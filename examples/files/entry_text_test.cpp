// What the browser shows of names, sizes and dates, and the keys that sort by value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/entry_text.h"

namespace {

// `name` becomes the suffix of the test's name through the generator below, so it must be unique
// and hold letters and digits only.
struct NameCase {
    const char* name;
    std::string bytes;
    std::string shown;
};

class DisplayNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DisplayNameTest, IllFormedBytesAndControlsBecomeReplacementCharacters) {
    EXPECT_EQ(DisplayName(GetParam().bytes), GetParam().shown);
}

// U+FFFD in UTF-8, three bytes.
const std::string kR = "\xEF\xBF\xBD";
// The expected counts pin one replacement per offending byte, not per sequence: the surrogate ED
// A0 80 gives three. The literal after \xFE is split because a hex escape takes in as many hex
// digits as follow, and "b" is one.
INSTANTIATE_TEST_SUITE_P(
    Names, DisplayNameTest,
    ::testing::Values(NameCase{"Ascii", "notes.txt", "notes.txt"},
                      NameCase{"WellFormed", "caf\xC3\xA9 \xE2\x82\xAC",
                               "caf\xC3\xA9 \xE2\x82\xAC"},
                      NameCase{"StrayBytes",
                               "a\xFF\xFE"
                               "b",
                               "a" + kR + kR + "b"},
                      NameCase{"Truncated", "x\xE2\x82", "x" + kR + kR},
                      NameCase{"Overlong", "\xC0\xAF", kR + kR},
                      NameCase{"Surrogate", "\xED\xA0\x80", kR + kR + kR},
                      NameCase{"BeyondUnicode", "\xF4\x90\x80\x80", kR + kR + kR + kR},
                      NameCase{"NewlineAndTab", "a\nb\tc", "a" + kR + "b" + kR + "c"}),
    [](const auto& info) { return std::string(info.param.name); });

// The kind has to be set: it defaults to Other, for which SizeText gives "".
FolderEntry File(uint64_t size) {
    FolderEntry entry;
    entry.kind = EntryKind::File;
    entry.size = size;
    return entry;
}

TEST(SizeTextTest, BytesThenBinaryUnits) {
    EXPECT_EQ(SizeText(File(0)), "0 bytes");
    EXPECT_EQ(SizeText(File(1)), "1 byte");
    EXPECT_EQ(SizeText(File(1023)), "1023 bytes");
    EXPECT_EQ(SizeText(File(1536)), "1.5 KiB");
    // Widened before the shift, since 5 * 2^30 = 5368709120 does not fit in 32 bits.
    EXPECT_EQ(SizeText(File(uint64_t{5} << 30)), "5.0 GiB");
    FolderEntry folder;
    folder.kind = EntryKind::Folder;
    EXPECT_EQ(SizeText(folder), "");
}

// Key order is value order, where the texts' order is not ("10 bytes" < "9 bytes").
TEST(SortKeyTest, KeysOrderAsTheValues) {
    // The steps 9 to 10 and 1023 to 1024 catch keys without padding or in display units; the last
    // is the largest size there is.
    const std::vector<uint64_t> sizes = {0, 9, 10, 1023, 1024, uint64_t{5} << 30, ~uint64_t{0}};
    for (size_t i = 1; i < sizes.size(); ++i)
        EXPECT_LT(SizeKey(File(sizes[i - 1])), SizeKey(File(sizes[i]))) << sizes[i];
    // Crosses the sign at -1 to 0. 0 and 59 lie in the same UTC minute, so keys as coarse as
    // DateText's minutes would tie and fail the strict comparison.
    const std::vector<int64_t> dates = {-2000000000, -1, 0, 59, 60, 1700000000, 99999999999};
    for (size_t i = 1; i < dates.size(); ++i)
        EXPECT_LT(DateKey(dates[i - 1]), DateKey(dates[i])) << dates[i];
}

}  // namespace
