// Fonts: lookup through fontconfig, handles, and metrics.
#include "toolkit/font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Loads fonts by family, point size and style and checks the handles and the metrics they give.
// Measurements are compared with one another or with a range, and no fixed pixel count is expected
// except zero for empty text. Handles are plain numbers, with 0 standing both for a failed load
// and, when measuring, for the default font. The later tests free the default font and then all
// fonts at once, and expect measuring and loading to go on working afterwards.
TEST(FontLoading, ArialAtEightPointsHasPlausibleMetrics) {
    const tk::Font arial = tk::LoadFont("Arial", 8, tk::FontHighQuality);
    ASSERT_NE(arial, 0);
    const int height = tk::TextHeight(arial, "Kiv");
    EXPECT_GE(height, 10);
    EXPECT_LE(height, 16);
    // The height belongs to the font and not to the text: empty text, invalid bytes and letters
    // with descenders all give the same value. Layout code can therefore measure an empty string
    // once.
    for (const char* text : {"", "x", "Kiv Control", "\xFF\xFE", "gjpqy"}) {
        EXPECT_EQ(tk::TextHeight(arial, text), height) << text;
    }
    EXPECT_GT(tk::TextWidth(arial, "Kiv"), 0);
    EXPECT_GT(tk::TextWidth(arial, "Kiv Control"), tk::TextWidth(arial, "Kiv"));
    EXPECT_EQ(tk::TextWidth(arial, ""), 0);
    // At 96 dpi 8 points are 10.7 pixels: ten digits of a sans face take some 60 pixels.
    EXPECT_GE(tk::TextWidth(arial, "0123456789"), 45);
    EXPECT_LE(tk::TextWidth(arial, "0123456789"), 75);
    tk::FreeFont(arial);
}

TEST(FontLoading, ArialFindsItsMetricCompatibleFace) {
    const tk::Font arial = tk::LoadFont("Arial", 8);
    const tk::Font liberation = tk::LoadFont("Liberation Sans", 8);
    ASSERT_NE(arial, 0);
    ASSERT_NE(liberation, 0);
    const std::string sample = "The quick brown fox jumps over the lazy dog 0123456789";
    // Liberation Sans is designed with the advance widths of Arial, so the sums agree to the
    // pixel. A fallback to some other sans face would show up here.
    EXPECT_EQ(tk::TextWidth(arial, sample), tk::TextWidth(liberation, sample));
    tk::FreeFont(arial);
    tk::FreeFont(liberation);
}

TEST(FontLoading, SizesAndStylesChangeTheMetrics) {
    const tk::Font small = tk::LoadFont("Arial", 8);
    const tk::Font large = tk::LoadFont("Arial", 16);
    const tk::Font bold = tk::LoadFont("Arial", 8, tk::FontBold);
    const tk::Font italic = tk::LoadFont("Arial", 8, tk::FontItalic);
    const std::string sample = "Kiv Control, a grid and a tree";
    // Twice the points should give about twice the width. Rounding to whole pixels keeps it from
    // being exact, hence the range from 1.8 to 2.2.
    const double ratio =
        static_cast<double>(tk::TextWidth(large, sample)) / tk::TextWidth(small, sample);
    EXPECT_GT(ratio, 1.8);
    EXPECT_LT(ratio, 2.2);
    // Integer arithmetic from left to right: a small height of 13 gives 39 / 2 = 19, so the large
    // one would need at least 20.
    EXPECT_GT(tk::TextHeight(large, ""), tk::TextHeight(small, "") * 3 / 2);
    EXPECT_GT(tk::TextWidth(bold, sample), tk::TextWidth(small, sample));
    // Only the load is checked, because a slanted face need not differ in width.
    EXPECT_NE(italic, 0);
    for (const tk::Font f : {small, large, bold, italic})
        tk::FreeFont(f);
}

TEST(FontLoading, KerningNarrowsPairsThatHaveIt) {
    const tk::Font arial = tk::LoadFont("Arial", 8);
    const int pairs = tk::TextWidth(arial, "AVAVAVAVAV");
    // Each letter is measured alone, so no pair can be kerned. The ten letters above form nine
    // neighbouring pairs, which together must save more than 3 pixels.
    const int apart = 5 * (tk::TextWidth(arial, "A") + tk::TextWidth(arial, "V"));
    EXPECT_LT(pairs, apart - 3);
    tk::FreeFont(arial);
}

TEST(FontHandles, AreFreshForEveryLoadAndRefuseBadSizes) {
    std::set<tk::Font> seen;
    for (int i = 0; i < 3; ++i) {
        const tk::Font f = tk::LoadFont("Arial", 8);
        EXPECT_NE(f, 0);
        // The set also keeps the numbers of fonts already freed, so the insert fails if a load
        // hands out an old handle again.
        EXPECT_TRUE(seen.insert(f).second);
        EXPECT_TRUE(tk::IsFont(f));
        tk::FreeFont(f);
        // Freeing the same handle twice must do no harm.
        tk::FreeFont(f);
        EXPECT_FALSE(tk::IsFont(f));
    }
    // Zero, a negative size and one point past the limit are all refused with handle 0.
    for (const int points : {0, -5, tk::MaxFontPoints + 1}) {
        EXPECT_EQ(tk::LoadFont("Arial", points), 0) << points;
    }
    // An unknown family still gives the default sans face.
    const tk::Font unknown = tk::LoadFont("No Such Family At All", 9);
    EXPECT_NE(unknown, 0);
    EXPECT_GT(tk::TextWidth(unknown, "Kiv"), 0);
    tk::FreeFont(unknown);
}

TEST(FontHandles, FontZeroAndUnknownHandlesMeasureWithTheDefaultFont) {
    const tk::Font standard = tk::DefaultFont();
    ASSERT_NE(standard, 0);
    EXPECT_EQ(tk::DefaultFont(), standard);
    const std::string sample = "Kiv Control";
    const int width = tk::TextWidth(standard, sample);
    EXPECT_EQ(tk::TextWidth(0, sample), width);
    // A number that no load in this test returned is treated like 0 and measures with the default
    // font.
    EXPECT_EQ(tk::TextWidth(987654, sample), width);
    EXPECT_EQ(tk::TextHeight(0, ""), tk::TextHeight(standard, ""));
    // Nine points: a little larger than eight.
    const tk::Font eight = tk::LoadFont("sans-serif", 8);
    EXPECT_GT(width, tk::TextWidth(eight, sample));
    tk::FreeFont(eight);
    // Freeing the default font is survivable: a new one takes its place.
    tk::FreeFont(standard);
    // Measuring with 0 after the free brings up a new default font with the same widths. Its
    // handle differs, so a stored copy of the old one goes stale.
    EXPECT_EQ(tk::TextWidth(0, sample), width);
    EXPECT_NE(tk::DefaultFont(), standard);
}

TEST(FontMetrics, InvalidUtf8MeasuresAsReplacementCharacters) {
    const tk::Font arial = tk::LoadFont("Arial", 8);
    // These three bytes are U+FFFD, the replacement character, in UTF-8.
    const int replacement = tk::TextWidth(arial, "\xEF\xBF\xBD");
    EXPECT_GT(replacement, 0);
    // 0xFF never occurs in UTF-8, and 0xC3 on the next line is a lead byte without its
    // continuation byte.
    EXPECT_EQ(tk::TextWidth(arial, "\xFF"), replacement);
    EXPECT_EQ(tk::TextWidth(arial, "\xC3"), replacement);
    // The first two bytes of a three-byte sequence, as in E2 82 AC for the euro sign. Cut short,
    // they count as one replacement character and not as two.
    EXPECT_EQ(tk::TextWidth(arial, "\xE2\x82"), replacement);
    tk::FreeFont(arial);
}

TEST(FontLifetime, ReleasingEverythingLeavesTheLibraryUsable) {
    const tk::Font before = tk::LoadFont("Arial", 8);
    const int width = tk::TextWidth(before, "Kiv");
    // Ends every handle at once, so `before` is not freed separately.
    tk::detail::ReleaseAllFonts();
    EXPECT_FALSE(tk::IsFont(before));
    const tk::Font after = tk::LoadFont("Arial", 8);
    // The numbering does not start over after the release, so an old handle cannot come to mean a
    // new font.
    EXPECT_NE(after, before);
    EXPECT_EQ(tk::TextWidth(after, "Kiv"), width);
    tk::FreeFont(after);
}

}  // namespace
