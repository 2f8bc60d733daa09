// kivdemo's --keyboard and --multi-select, and the demo run with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/options.h"
#include "tests/demo/demo_fixture.h"
#include "toolkit/gadgets.h"

namespace {

struct OptionsCase {
    const char* name;
    std::vector<const char*> arguments;
    bool accepted;
    intptr_t flags;  // the creation flags they add
};

class DemoCommandLine : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(DemoCommandLine, GivesTheControlFlags) {
    const OptionsCase& c = GetParam();
    // The program's name takes the first place, as in main(), so the case's own arguments start at
    // index 1.
    std::vector<const char*> argv{"kivdemo"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    DemoOptions options;
    std::string error;
    EXPECT_EQ(ParseDemoOptions(static_cast<int>(argv.size()), argv.data(), options, error),
              c.accepted);
    // An accepted line must leave the error empty and a refused one must fill it. In the Unknown
    // case a valid --keyboard comes first, and the --fast after it still refuses the whole line.
    EXPECT_EQ(error.empty(), c.accepted) << error;
    // What a refused line leaves in the options is not compared, so the flags of such a case have
    // no effect.
    if (c.accepted) {
        EXPECT_EQ(DemoOptionFlags(options), c.flags);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Demo, DemoCommandLine,
    ::testing::Values(OptionsCase{"None", {}, true, 0},
                      OptionsCase{"Keyboard", {"--keyboard"}, true, KivFlagKeyboard},
                      OptionsCase{"MultiSelect", {"--multi-select"}, true, KivFlagMultiSelect},
                      OptionsCase{"Both",
                                  {"--multi-select", "--keyboard"},
                                  true,
                                  KivFlagKeyboard | KivFlagMultiSelect},
                      OptionsCase{"Unknown", {"--keyboard", "--fast"}, false, 0}),
    [](const auto& param) { return std::string(param.param.name); });

class DemoWithKeys : public demotest::DemoTest {
  protected:
    void SetUp() override {
        // Takes the place of the base SetUp(), so the demo is started once, with both options on.
        start(demotest::SourceImagesFolder(), DemoOptions{.keyboard = true, .multiSelect = true});
    }
};

TEST_F(DemoWithKeys, TheControlKeepsItsOwnFlagsBesideTheNewOnes) {
    // Compares the whole value, so a lost flag fails the test just as a missing new one does.
    EXPECT_EQ(control()->flags, 249 | KivFlagKeyboard | KivFlagMultiSelect);
}

TEST_F(DemoWithKeys, AClickAndShiftDownSelectTwoRowsWithoutAMessageBox) {
    // The click selects the first row and gives the canvas the focus that the keys need. That row
    // starts collapsed, so the next one down is the second person's row and not a child.
    pointAtCell(rows().firstPerson, columns().city);
    driver().click();
    settle();
    EXPECT_EQ(tk::GetActiveGadget(), canvas());
    driver().keyDown(VK_SHIFT);
    driver().key(VK_DOWN);
    driver().keyUp(VK_SHIFT);
    settle();
    EXPECT_EQ(KivIsSelected(rows().firstPerson), 1);
    EXPECT_EQ(KivIsSelected(rows().secondPerson), 1);
    EXPECT_TRUE(driver().messageBoxes().empty());
}

}  // namespace
