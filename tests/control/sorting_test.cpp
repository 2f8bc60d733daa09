// Sorting beyond the text sort: a comparator with a context, numbers compared as numbers, the
// column title setter and the sort indicator drawn in the header.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "tests/control/render_fixture.h"

namespace {

using rendertest::KivRenderTest;
using rendertest::Px;

class KivSortingTest : public KivRenderTest {
  public:
    void fill(const std::vector<std::string>& texts) {
        for (const std::string& text : texts)
            add(text);
    }
    std::vector<std::string> order(intptr_t column = 0) {
        std::vector<std::string> texts;
        for (KivItem* row : KivChildren(root()))
            texts.push_back(KivGetCellText(row, column));
        return texts;
    }
};

// Orders rows by the length of one cell's text; counts its calls through the context.
bool ShorterText(const KivItem* a, const KivItem* b, intptr_t column, void* context) {
    ++*static_cast<int*>(context);
    return KivGetCellText(const_cast<KivItem*>(a), column).size() <
           KivGetCellText(const_cast<KivItem*>(b), column).size();
}

TEST_F(KivSortingTest, ComparatorSortsStablyAndHearsItsColumnAndContext) {
    addColumns({50, 50});
    fill({"x\tccc", "y\ta", "z\tbb", "w\tdd"});
    int calls = 0;
    KivSortChildren(root(), 1, &ShorterText, &calls, 0, 0);
    EXPECT_EQ(order(1), (std::vector<std::string>{"a", "bb", "dd", "ccc"}));
    EXPECT_GT(calls, 0);
    KivSortChildren(root(), 1, &ShorterText, &calls, KivSortDescending, 0);
    EXPECT_EQ(order(1), (std::vector<std::string>{"ccc", "bb", "dd", "a"}))
        << "descending keeps equal rows in their order";
}

TEST_F(KivSortingTest, ComparatorSortsTheWholeSubtree) {
    addColumns({100});
    std::map<std::string, KivItem*> rows = build("ppp(cc(333 1 22) c) p");
    int calls = 0;
    KivSortChildren(root(), 0, &ShorterText, &calls, 0, 1);
    EXPECT_EQ(kivtest::Shape(root()), "p ppp(c cc(1 22 333))");
}

struct NumericCase {
    const char* name;
    uint8_t flags;
    std::vector<std::string> expected;
};

class KivNumericSort : public KivSortingTest, public ::testing::WithParamInterface<NumericCase> {};

// Numbers by value, with signs, decimals and leading spaces; texts that are not numbers after
// every number, among themselves by text.
TEST_P(KivNumericSort, NumbersCompareByValue) {
    const NumericCase& nc = GetParam();
    addColumns({100});
    fill({"10", "9", "-2", "abc", "2.5", " 3", "", "100", "Abc"});
    KivSortChildren(root(), 0, nc.flags, 0);
    EXPECT_EQ(order(), nc.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, KivNumericSort,
    ::testing::Values(
        NumericCase{"Ascending",
                    KivSortNumeric,
                    {"-2", "2.5", " 3", "9", "10", "100", "", "Abc", "abc"}},
        NumericCase{"Descending",
                    KivSortNumeric | KivSortDescending,
                    {"abc", "Abc", "", "100", "10", "9", " 3", "2.5", "-2"}},
        NumericCase{"NoCase",
                    KivSortNumeric | KivSortNoCase,
                    {"-2", "2.5", " 3", "9", "10", "100", "", "abc", "Abc"}},
        NumericCase{"TextSortIsUnchanged", 0, {"", " 3", "-2", "10", "100", "2.5", "9", "Abc",
                                               "abc"}}),
    kivtest::CaseName());

TEST_F(KivSortingTest, TitleSetterRedrawsTheHeader) {
    std::vector<KivColumn*> columns = addColumns({50, 50});
    draw();
    const Box before = inkBox(Px(columns[1]->x1) + 2, 2, Px(columns[1]->x2) - 2, 20, at(250, 12));
    const intptr_t passesBefore = passes();
    KivSetColumnTitle(columns[1], "A much longer title");
    EXPECT_EQ(columns[1]->title, "A much longer title");
    EXPECT_EQ(passes(), passesBefore + 1);
    const Box after = inkBox(Px(columns[1]->x1) + 2, 2, Px(columns[1]->x2) - 2, 20, at(250, 12));
    EXPECT_GT(after.right, before.right);
}

// The widest run of pixels darker than the header in one pixel row of the indicator's area.
int InkWidth(const KivRenderTest& test, int left, int right, int y, tk::Colour header) {
    int width = 0;
    for (int x = left; x <= right; ++x)
        if (test.at(x, y) != header) ++width;
    return width;
}

struct IndicatorCase {
    const char* name;
    uint8_t direction;
    bool apexUp;
};

class KivSortIndicator : public KivSortingTest,
                         public ::testing::WithParamInterface<IndicatorCase> {};

// A small solid triangle at the right end of the header cell, centred on the header's height,
// pointing up for ascending and down for descending; none leaves the header as it was.
TEST_P(KivSortIndicator, TriangleAtTheRightOfTheHeaderCell) {
    const IndicatorCase& ic = GetParam();
    std::vector<KivColumn*> columns = addColumns({50, 50});
    draw();
    const int left = Px(columns[0]->x2) - 18;
    const int right = Px(columns[0]->x2) - 2;
    const int headerBottom = Px(columns[0]->y2);
    const tk::Colour header = at(left, headerBottom / 2);
    const Box before = inkBox(left, 1, right, headerBottom - 2, header);
    EXPECT_TRUE(before.empty()) << "the title does not reach there";
    KivSetSortIndicator(columns[0], ic.direction);
    const Box ink = inkBox(left, 1, right, headerBottom - 2, header);
    if (ic.direction == KivSortIndicatorNone) {
        EXPECT_TRUE(ink.empty());
        return;
    }
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, (Px(columns[0]->y1) + headerBottom) / 2.0, 1.5);
    EXPECT_GE(ink.right - ink.left + 1, 7);
    const int topWidth = InkWidth(*this, left, right, ink.top, header);
    const int bottomWidth = InkWidth(*this, left, right, ink.bottom, header);
    if (ic.apexUp) {
        EXPECT_LT(topWidth, bottomWidth);
    } else {
        EXPECT_GT(topWidth, bottomWidth);
    }
    // Crisp: every inked pixel is the full ink, no blended edge.
    const tk::Colour ink0 = at((ink.left + ink.right) / 2, ic.apexUp ? ink.bottom : ink.top);
    for (int y = ink.top; y <= ink.bottom; ++y)
        for (int x = ink.left; x <= ink.right; ++x)
            if (at(x, y) != header) EXPECT_EQ(at(x, y), ink0) << x << ", " << y;
    // The other column has none.
    EXPECT_TRUE(inkBox(Px(columns[1]->x2) - 18, 1, Px(columns[1]->x2) - 2, headerBottom - 2,
                       header)
                    .empty());
    // Cleared again.
    KivSetSortIndicator(columns[0], KivSortIndicatorNone);
    EXPECT_TRUE(inkBox(left, 1, right, headerBottom - 2, header).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Directions, KivSortIndicator,
    ::testing::Values(IndicatorCase{"Ascending", KivSortIndicatorAscending, true},
                      IndicatorCase{"Descending", KivSortIndicatorDescending, false},
                      IndicatorCase{"None", KivSortIndicatorNone, false}),
    kivtest::CaseName());

}  // namespace
