// What start-up builds: the window, the control, its columns, rows, widgets and resources.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "scrolling/scrollbar.h"
#include "tests/demo/demo_fixture.h"
#include "toolkit/font.h"
#include "toolkit/gadgets.h"
#include "toolkit/image.h"

namespace {

using demotest::DemoTest;

std::vector<std::string> FirstCells(const std::vector<KivItem*>& rows) {
    std::vector<std::string> texts;
    for (KivItem* row : rows)
        texts.push_back(KivGetCellText(row, 0));
    return texts;
}

// Holds the direct children only, in order, so that whole levels of the tree can be compared with
// ==.
std::vector<KivItem*> Children(KivItem* row) {
    return {row->children.begin(), row->children.end()};
}

TEST_F(DemoTest, OpensTheCentredWindowWithTheControlInside) {
    EXPECT_EQ(tk::GetWindowTitle(state().window), "Kiv Control");
    EXPECT_EQ(tk::WindowWidth(state().window), 500);
    EXPECT_EQ(tk::WindowHeight(state().window), 400);
    // The mask leaves out the other style bits, which the test does not care about.
    EXPECT_EQ(GetWindowLongPtrW(tk::WindowID(state().window), GWL_STYLE) &
                  (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX),
              WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX);
    // A centred window has the same space on both sides, so twice its left edge plus its width
    // gives the screen: (1280 - 500) / 2 = 390, and 390 * 2 + 500 = 1280. Halving an odd space
    // loses a pixel in the sum, hence the tolerance of 1.
    const int screenWidth = tk::WindowX(state().window) * 2 + 500;
    const int screenHeight = tk::WindowY(state().window) * 2 + 400;
    EXPECT_NEAR(screenWidth, 1280, 1) << "centred across the headless screen";
    EXPECT_NEAR(screenHeight, 1024, 1) << "centred down the headless screen";

    ASSERT_NE(control(), nullptr);
    EXPECT_EQ(GetParent(tk::GadgetID(state().control)), tk::WindowID(state().window));
    EXPECT_EQ(tk::GadgetX(state().control), 10) << "no size event has come yet";
    EXPECT_EQ(tk::GadgetY(state().control), 10);
    // The start-up margin of 10 on each side leaves 500 - 20 = 480, and 400 - 20 = 380 for the
    // height.
    EXPECT_EQ(tk::GadgetWidth(state().control), 480);
    EXPECT_EQ(tk::GadgetHeight(state().control), 380);
}

TEST_F(DemoTest, CreatesTheControlWithItsFlagsAndCallbacks) {
    // The two numbers differ by 4, so that is the value of the cleared bit.
    EXPECT_EQ(control()->flags, 249) << "253 without the bit the control clears";
    EXPECT_EQ(control()->minContentWidth, 400);
    EXPECT_EQ(control()->skin.fade, 0);
    EXPECT_NE(control()->itemCallback, nullptr);
    EXPECT_NE(control()->widgetCallback, nullptr);
    EXPECT_NE(control()->editCallback, nullptr);
}

TEST_F(DemoTest, BuildsBothSkinsFromTheEmbeddedSheetsAndTheMarkFont) {
    // A sheet handed over with the wrong size does not decode and leaves every image at 0.
    for (intptr_t image : state().skin.checkBoxes)
        EXPECT_TRUE(tk::IsImage(image));
    EXPECT_TRUE(tk::IsImage(state().skin.arrowExpanded));
    EXPECT_TRUE(tk::IsImage(state().barSkin.buttonNormal));
    EXPECT_TRUE(tk::IsImage(state().barSkin.downArrow));

    EXPECT_EQ(scrollBarMarkFont, state().markFont);
    ASSERT_TRUE(tk::IsFont(state().markFont));
    // The fonts are compared by the size of their text, since loading the same font again need not
    // give the same number.
    const tk::Font arial8 = tk::LoadFont("Arial", 8);
    EXPECT_EQ(tk::TextHeight(state().markFont, "0"), tk::TextHeight(arial8, "0"));
    EXPECT_EQ(tk::TextWidth(state().markFont, "Kiv 1234"), tk::TextWidth(arial8, "Kiv 1234"));
}

TEST_F(DemoTest, AddsTheFourColumnsInOrder) {
    struct Expected {
        std::string title;
        intptr_t percent;  // -1: the last column, which the layout stretches
        int32_t flags;
    };
    const std::vector<Expected> expected = {
        {"Name", 40, KivColumnCentred | KivColumnTree | KivColumnEditable},
        {"Age", 10, KivColumnCentred | KivColumnTree},
        {"City", 20, KivColumnCentred},
        {"Country", -1, KivColumnCentred},
    };
    // The demo keeps these indexes to reach its cells, and the tests use them too, so each must
    // match the column's real place.
    const intptr_t kept[] = {columns().name, columns().age, columns().city, columns().country};
    ASSERT_EQ(control()->columns.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        KivColumn* column = KivGetColumn(state().control, static_cast<intptr_t>(i));
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->title, expected[i].title);
        EXPECT_EQ(column->columnFlags, expected[i].flags);
        // The second argument chooses what is returned: 1 gives the percentage compared below,
        // while 2 gives a value that is 20 for all four columns.
        EXPECT_EQ(KivGetColumnWidth(column, 2), 20);
        EXPECT_EQ(column->index, static_cast<intptr_t>(i));
        EXPECT_EQ(kept[i], static_cast<intptr_t>(i));
        if (expected[i].percent >= 0) {
            EXPECT_EQ(KivGetColumnWidth(column, 1), expected[i].percent);
        }
    }
    KivColumn* last = KivGetColumn(state().control, 3);
    // The first three columns take 40 + 10 + 20 = 70 percent, and this one has to reach the right
    // end of the layout.
    EXPECT_FLOAT_EQ(last->x2, control()->layoutWidth) << "the last column fills the width";
}

TEST_F(DemoTest, BuildsTheTreeOf114Rows) {
    // The parts add up: 2 persons, 101 Test rows, 2 children under each person, and 7 rows below
    // the group, which is itself one of those children. That is 2 + 101 + 4 + 7 = 114.
    EXPECT_EQ(KivCountItems(state().control), 114);

    std::vector<std::string> topLevel = {KivGetCellText(rows().firstPerson, 0),
                                         KivGetCellText(rows().secondPerson, 0)};
    // Both ends count, so Test0 to Test100 are 101 rows.
    for (int n = 0; n <= 100; ++n)
        topLevel.push_back("Test" + std::to_string(n));
    EXPECT_EQ(FirstCells(Children(KivGetRoot(state().control))), topLevel);

    ASSERT_EQ(KivCountChildren(rows().firstPerson), 2);
    EXPECT_EQ(KivGetCellText(KivGetChild(rows().firstPerson, 1), columns().city), "?");
    ASSERT_EQ(KivCountChildren(rows().secondPerson), 2);
    EXPECT_EQ(KivGetChild(rows().secondPerson, 1), rows().group);
    const auto& g = rows().groupRows;
    // groupRows is a flat list of seven rows, but the tree has two levels: the first five lie
    // under the group and the last two under the fifth.
    EXPECT_EQ(Children(rows().group), (std::vector<KivItem*>{g[0], g[1], g[2], g[3], g[4]}));
    EXPECT_EQ(Children(g[4]), (std::vector<KivItem*>{g[5], g[6]}));
    for (KivItem* row : g) {
        EXPECT_EQ(KivGetCellText(row, columns().age), "18");
        EXPECT_EQ(row->height, 47);
    }
    // Every Test row carries its number in the Age column.
    intptr_t n = 0;
    for (KivItem* row : Children(KivGetRoot(state().control))) {
        // The two persons are skipped before n++ runs, so they use up no number and Test0 is
        // compared with 0.
        if (row == rows().firstPerson || row == rows().secondPerson) continue;
        EXPECT_EQ(KivGetCellText(row, columns().age), std::to_string(n++));
    }
}

TEST_F(DemoTest, ExpandsTheSecondPersonRowDownToTheGroupsLeaves) {
    // Collapsed, so its children exist and are counted but are not shown.
    EXPECT_FALSE(KivIsExpanded(rows().firstPerson));
    for (KivItem* child : Children(rows().firstPerson))
        EXPECT_FALSE(KivIsVisible(child));

    const auto& g = rows().groupRows;
    // The last two group rows are shown only if every row above them is open, and these three are
    // that chain.
    for (KivItem* row : {rows().secondPerson, rows().group, g[4]}) {
        EXPECT_TRUE(KivIsExpanded(row)) << KivGetCellText(row, 0);
    }
    std::vector<KivItem*> shown = Children(rows().secondPerson);
    shown.insert(shown.end(), g.begin(), g.end());
    for (KivItem* row : shown)
        EXPECT_TRUE(KivIsVisible(row)) << KivGetCellText(row, 0);

    // Laid out: each group row directly below the one before it, in depth-first order.
    for (size_t i = 1; i < g.size(); ++i)
        EXPECT_FLOAT_EQ(g[i]->top, g[i - 1]->bottom) << KivGetCellText(g[i], 0);
    EXPECT_FLOAT_EQ(g[0]->top, rows().group->bottom);
}

TEST_F(DemoTest, LocksTheFifthGroupRowWithItsChildrenOnly) {
    const auto& g = rows().groupRows;
    const std::set<KivItem*> locked = {g[4], g[5], g[6]};
    // count() gives 1 for a row in the set and 0 for the others, the same two values that locked
    // is expected to hold.
    for (KivItem* row : g)
        EXPECT_EQ(row->locked, locked.count(row)) << KivGetCellText(row, 0);
    // The lock goes down from the fifth row to its children, but not up to its parent.
    EXPECT_EQ(rows().group->locked, 0);
}

TEST_F(DemoTest, OnlyTheFirstGroupRowMayBeDroppedIntoTheSeventh) {
    const auto& g = rows().groupRows;
    const std::string filter = g[6]->dropFilter;
    // At least one character has to follow the leading &, or the tag would be empty.
    ASSERT_GT(filter.size(), 1u);
    EXPECT_EQ(filter.front(), '&');
    EXPECT_EQ(filter.find('&', 1), std::string::npos) << "one tag word";
    EXPECT_EQ(g[0]->dragTags, filter);
    KivItem* root = KivGetRoot(state().control);
    // Goes through all rows, since a tag or a filter left on any other row would change what may
    // be dropped where.
    for (KivItem& item : control()->items) {
        KivItem* row = &item;
        if (row != g[0]) {
            EXPECT_EQ(row->dragTags, "") << KivGetCellText(row, 0);
        }
        if (row != g[6]) {
            EXPECT_EQ(row->dropFilter, "") << KivGetCellText(row, 0);
        }
    }
    EXPECT_EQ(root->dropFilter, "");
}

// One widget as a row's cell should hold it.
struct WidgetSpec {
    uint8_t kind;
    uint8_t id;
    intptr_t size;
    tk::Image image;
    intptr_t flags;
    friend bool operator==(const WidgetSpec&, const WidgetSpec&) = default;
    friend std::ostream& operator<<(std::ostream& os, const WidgetSpec& w) {
        // A uint8_t would be printed as a character, so kind and id are turned into int to be
        // readable in a failure message.
        return os << "{kind " << int(w.kind) << ", id " << int(w.id) << ", size " << w.size
                  << ", image " << w.image << ", flags " << w.flags << "}";
    }
};

std::vector<WidgetSpec> WidgetsOf(KivItem* row, intptr_t columnIndex) {
    std::vector<WidgetSpec> specs;
    for (const KivCellWidget& w : row->cells[static_cast<size_t>(columnIndex)].widgets)
        specs.push_back({w.kind, w.id, w.size, w.image, w.widgetFlags});
    return specs;
}

TEST_F(DemoTest, GivesEveryRowItsWidgets) {
    const DemoImages& icons = state().images;
    const WidgetSpec checkBox{KivWidgetCheckBox, 0, 0, 0, 0};
    struct Case {
        KivItem* row;
        intptr_t column;
        std::vector<WidgetSpec> widgets;
    };
    std::vector<Case> cases = {
        {rows().secondPerson, columns().city, {{KivWidgetButton, 0, 80, 0, 0}}},
        {rows().group,
         columns().name,
         {{KivWidgetImage, 0, 20, icons.dir, 0},
          {KivWidgetButton, 1, 20, icons.search, 0},
          {KivWidgetButton, 2, 20, icons.lock, KivWidgetFlat | KivWidgetToggle}}},
    };
    // How many check boxes follow the image in each group row: one in the second row, two in the
    // third, none in the rest.
    const int checkBoxesOfGroupRow[7] = {0, 1, 2, 0, 0, 0, 0};
    for (size_t i = 0; i < 7; ++i) {
        std::vector<WidgetSpec> strip = {{KivWidgetImage, 0, 0, icons.rowIcons[i], 0}};
        // For i = 2 this gives an image and two check boxes. The image has index 0 in the strip,
        // so the first check box is widget 1 for clickWidget().
        strip.insert(strip.end(), checkBoxesOfGroupRow[i], checkBox);
        cases.push_back({rows().groupRows[i], columns().name, strip});
    }
    for (KivItem* row : Children(KivGetRoot(state().control))) {
        if (KivGetCellText(row, 0).starts_with("Test"))
            cases.push_back({row, columns().name, {checkBox}});
    }
    // Makes sure that the loops above found their rows: a Test row missed there would otherwise be
    // expected to be bare.
    ASSERT_EQ(cases.size(), 2u + 7u + 101u);

    // Every other cell of every row stays bare.
    std::map<std::pair<KivItem*, intptr_t>, std::vector<WidgetSpec>> expected;
    for (const Case& c : cases)
        expected[{c.row, c.column}] = c.widgets;
    for (KivItem& item : control()->items) {
        KivItem* row = &item;
        for (intptr_t column = 0; column < 4; ++column) {
            // A cell without an entry is expected to hold an empty list, so a widget too many
            // fails the test just as a missing one does.
            const auto found = expected.find({row, column});
            const std::vector<WidgetSpec> want =
                found == expected.end() ? std::vector<WidgetSpec>{} : found->second;
            EXPECT_EQ(WidgetsOf(row, column), want)
                << KivGetCellText(row, 0) << ", column " << column;
        }
    }
}

TEST_F(DemoTest, LoadsElevenDistinctIcons) {
    const DemoImages& icons = state().images;
    std::set<tk::Image> loaded = {icons.search, icons.lock, icons.unlock, icons.dir};
    loaded.insert(icons.rowIcons.begin(), icons.rowIcons.end());
    // Four named icons and seven row icons make 11. The set merges equal numbers, so two failed
    // loads, both 0, would bring the count down; a single one would not, which is why each image
    // is also checked below.
    EXPECT_EQ(loaded.size(), 11u);
    for (tk::Image image : loaded) {
        EXPECT_TRUE(tk::IsImage(image));
        EXPECT_GT(tk::ImageWidth(image), 0);
    }
}

}  // namespace
