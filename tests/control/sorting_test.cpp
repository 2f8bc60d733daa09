// Sorting beyond the text sort: a comparator with a context, numbers compared as numbers, the
// column title setter and the sort indicator drawn in the header.
#include <gtest/gtest.h>

#include <algorithm>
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

// Each test fills a tree with rows, sorts it through KivSortChildren or sets a header attribute,
// and then reads back what the control holds or draws. Row order is checked by text through
// order(), or by the tree's shape. The header tests compare frames taken before and after a
// change, so Differences and DifferingInRow measure only the pixels that the change touched.
class KivSortingTest : public KivRenderTest {
  public:
    void fill(const std::vector<std::string>& texts) {
        for (const std::string& text : texts)
            add(text);
    }
    std::vector<std::string> order(intptr_t column = 0) {
        std::vector<std::string> texts;
        // Only the root's direct children are read, so rows nested deeper don't show up in the
        // result.
        for (KivItem* row : KivChildren(root()))
            texts.push_back(KivGetCellText(row, column));
        return texts;
    }
};

// Orders rows by the length of one cell's text; counts its calls through the context.
bool ShorterText(const KivItem* a, const KivItem* b, intptr_t column, void* context) {
    // The context is cast without a check, so a sort using this comparator must be given the
    // address of an int.
    ++*static_cast<int*>(context);
    // Strictly less, so two texts of equal length are ties both ways round; "bb" and "dd" rely on
    // that in the stability test.
    return KivGetCellText(const_cast<KivItem*>(a), column).size() <
           KivGetCellText(const_cast<KivItem*>(b), column).size();
}

TEST_F(KivSortingTest, ComparatorSortsStablyAndHearsItsColumnAndContext) {
    addColumns({50, 50});
    // The tab parts the cells: column 1 gets lengths 3, 1, 2, 2, while column 0 would sort
    // differently.
    fill({"x\tccc", "y\ta", "z\tbb", "w\tdd"});
    int calls = 0;
    KivSortChildren(root(), 1, &ShorterText, &calls, 0, 0);
    EXPECT_EQ(order(1), (std::vector<std::string>{"a", "bb", "dd", "ccc"}));
    // The exact count depends on the sorting algorithm; above zero is enough to show that the
    // context arrived.
    EXPECT_GT(calls, 0);
    // This sort starts from a, bb, dd, ccc. Simply reversing that would put dd before bb, so the
    // expected order tells a stable descending sort from a reversal.
    KivSortChildren(root(), 1, &ShorterText, &calls, KivSortDescending, 0);
    EXPECT_EQ(order(1), (std::vector<std::string>{"ccc", "bb", "dd", "a"}))
        << "descending keeps equal rows in their order";
}

TEST_F(KivSortingTest, ComparatorSortsTheWholeSubtree) {
    addColumns({100});
    // Parentheses hold a row's children: ppp has cc and c, and cc has 333, 1 and 22. The final 1
    // in the sort call below makes it reach all three levels.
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
    // As text "10" comes before "9", so the two orders can be told apart. The empty text counts as
    // not a number, and "abc" is added before "Abc", which decides their order when case is
    // ignored.
    fill({"10", "9", "-2", "abc", "2.5", " 3", "", "100", "Abc"});
    KivSortChildren(root(), 0, nc.flags, 0);
    EXPECT_EQ(order(), nc.expected);
}

// Descending turns the whole list round, so texts that are not numbers come first. With NoCase
// "abc" and "Abc" tie and keep the order they were added in.
INSTANTIATE_TEST_SUITE_P(
    Flags, KivNumericSort,
    ::testing::Values(NumericCase{"Ascending",
                                  KivSortNumeric,
                                  {"-2", "2.5", " 3", "9", "10", "100", "", "Abc", "abc"}},
                      NumericCase{"Descending",
                                  KivSortNumeric | KivSortDescending,
                                  {"abc", "Abc", "", "100", "10", "9", " 3", "2.5", "-2"}},
                      NumericCase{"NoCase",
                                  KivSortNumeric | KivSortNoCase,
                                  {"-2", "2.5", " 3", "9", "10", "100", "", "abc", "Abc"}},
                      NumericCase{"TextSortIsUnchanged",
                                  0,
                                  {"", " 3", "-2", "10", "100", "2.5", "9", "Abc", "abc"}}),
    kivtest::CaseName());

// Where two frames differ inside a rectangle (inclusive); empty when they agree.
KivRenderTest::Box Differences(const tk::Surface& a, const tk::Surface& b, int x0, int y0, int x1,
                               int y1) {
    // The box starts inside out, so the first differing pixel sets all four sides. For x from 0 to
    // 99 it starts with left 100 and right -1; a difference at 40 makes both 40, and with none
    // left stays beyond right.
    KivRenderTest::Box box{x1 + 1, y1 + 1, x0 - 1, y0 - 1};
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (a.at(x, y) == b.at(x, y)) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                   std::max(box.bottom, y)};
        }
    }
    return box;
}

int DifferingInRow(const tk::Surface& a, const tk::Surface& b, int x0, int x1, int y) {
    int count = 0;
    for (int x = x0; x <= x1; ++x)
        count += a.at(x, y) != b.at(x, y) ? 1 : 0;
    return count;
}

TEST_F(KivSortingTest, TitleSetterRedrawsTheHeader) {
    std::vector<KivColumn*> columns = addColumns({50, 50});
    draw();
    const tk::Surface before = surface();
    const intptr_t passesBefore = passes();
    KivSetColumnTitle(columns[1], "A much longer title");
    EXPECT_EQ(columns[1]->title, "A much longer title");
    // No draw() is called after the setter, so the one extra pass must come from the setter
    // itself.
    EXPECT_EQ(passes(), passesBefore + 1);
    const int headerBottom = Px(columns[1]->y2) - 1;
    const Box changed = Differences(before, surface(), 0, 0, width() - 1, headerBottom);
    ASSERT_FALSE(changed.empty());
    // The first column's header must stay untouched, and the next check asks the same of
    // everything below the header.
    EXPECT_GE(changed.left, Px(columns[1]->x1));
    EXPECT_TRUE(
        Differences(before, surface(), 0, headerBottom + 1, width() - 1, height() - 1).empty());
}

struct IndicatorCase {
    const char* name;
    uint8_t direction;
    bool apexUp;
};

class KivSortIndicator : public KivSortingTest,
                         public ::testing::WithParamInterface<IndicatorCase> {};

// A small solid triangle at the right end of the header cell, centred on the header's height,
// pointing up for ascending and down for descending, in one ink with no blended edge; none
// leaves the header as it was.
TEST_P(KivSortIndicator, TriangleAtTheRightOfTheHeaderCell) {
    const IndicatorCase& ic = GetParam();
    std::vector<KivColumn*> columns = addColumns({50, 50});
    draw();
    const tk::Surface plain = surface();
    KivSetSortIndicator(columns[0], ic.direction);
    EXPECT_EQ(KivGetSortIndicator(columns[0]), ic.direction);
    const tk::Surface& marked = surface();
    // The whole frame is compared, so a stray change anywhere would stretch the box and fail the
    // position checks below.
    const Box ink = Differences(plain, marked, 0, 0, width() - 1, height() - 1);
    if (ic.direction == KivSortIndicatorNone) {
        EXPECT_TRUE(ink.empty());
        return;
    }
    ASSERT_FALSE(ink.empty());
    const int cellRight = Px(columns[0]->x2);
    EXPECT_GT(ink.left, cellRight - 24);
    EXPECT_LT(ink.right, cellRight - 2);
    const int centre = (Px(columns[0]->y1) + Px(columns[0]->y2)) / 2;
    // Dividing by 2.0 keeps the half pixel: rows 8 to 11 have their middle at 9.5.
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, centre, 1.5);
    EXPECT_GE(ink.right - ink.left + 1, 7);
    const int topWidth = DifferingInRow(plain, marked, ink.left, ink.right, ink.top);
    const int bottomWidth = DifferingInRow(plain, marked, ink.left, ink.right, ink.bottom);
    // The apex row is one pixel wide and the opposite row spans the full width of the ink, which
    // tells the two directions apart.
    EXPECT_EQ(ic.apexUp ? topWidth : bottomWidth, 1);
    EXPECT_EQ(ic.apexUp ? bottomWidth : topWidth, ink.right - ink.left + 1);
    const tk::Colour inkColour = marked.at((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2);
    for (int y = ink.top; y <= ink.bottom; ++y) {
        for (int x = ink.left; x <= ink.right; ++x) {
            // The box's corners lie outside the triangle and still show the plain header, so only
            // changed pixels are held to the one ink.
            if (plain.at(x, y) != marked.at(x, y)) {
                EXPECT_EQ(marked.at(x, y), inkColour) << x << ", " << y;
            }
        }
    }
    KivSetSortIndicator(columns[0], KivSortIndicatorNone);
    EXPECT_TRUE(Differences(plain, surface(), 0, 0, width() - 1, height() - 1).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Directions, KivSortIndicator,
    ::testing::Values(IndicatorCase{"Ascending", KivSortIndicatorAscending, true},
                      IndicatorCase{"Descending", KivSortIndicatorDescending, false},
                      IndicatorCase{"None", KivSortIndicatorNone, false}),
    kivtest::CaseName());

}  // namespace
