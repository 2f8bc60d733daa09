// kivdemo's command line, and the demo started with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/kiv.h"
#include "demo/options.h"
#include "tests/demo/demo_fixture.h"

namespace {

struct OptionsCase {
    const char* name;
    std::vector<const char*> args;  // after the program's name
    bool accepted;
    intptr_t extraRows;
    bool largeTree;
};

class DemoOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(DemoOptionsTest, ParsesTheCommandLine) {
    const OptionsCase& c = GetParam();
    std::vector<const char*> argv{"kivdemo"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    DemoOptions options;
    std::string error;
    EXPECT_EQ(ParseDemoOptions(static_cast<int>(argv.size()), argv.data(), options, error),
              c.accepted);
    EXPECT_EQ(error.empty(), c.accepted);
    // The numbers in a refused case only fill the struct and are not compared with anything.
    if (!c.accepted) return;
    EXPECT_EQ(options.extraRows, c.extraRows);
    EXPECT_EQ(options.largeTree, c.largeTree);
}

// 100000 rows are accepted and 10000001 are refused, so the limit lies between them. A missing
// value, a word and a negative number are refused as well, each with an error text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DemoOptionsTest,
    ::testing::Values(OptionsCase{"None", {}, true, 0, false},
                      OptionsCase{"Rows", {"--rows", "100000"}, true, 100000, false},
                      OptionsCase{"LargeTree", {"--large-tree"}, true, 0, true},
                      OptionsCase{"Both", {"--large-tree", "--rows", "7"}, true, 7, true},
                      OptionsCase{"RowsWithoutNumber", {"--rows"}, false, 0, false},
                      OptionsCase{"RowsNotANumber", {"--rows", "many"}, false, 0, false},
                      OptionsCase{"RowsNegative", {"--rows", "-3"}, false, 0, false},
                      OptionsCase{"RowsTooMany", {"--rows", "10000001"}, false, 0, false},
                      OptionsCase{"Unknown", {"--fast"}, false, 0, false}),
    [](const auto& param) { return std::string(param.param.name); });

class DemoWithOptionsTest : public demotest::DemoTest {
  protected:
    // Left empty so that each test can call start() with its own options. Until it does, there is
    // no state and no driver, and helpers such as control() must not be used.
    void SetUp() override {}
};

TEST_F(DemoWithOptionsTest, AddsTheRowsAndCreatesTheControlWithTheFlag) {
    DemoOptions options;
    options.extraRows = 500;
    options.largeTree = true;
    start(demotest::SourceImagesFolder(), options);
    EXPECT_NE(control()->flags & KivFlagLargeTree, 0);
    // The extra rows come on top of the usual 114 and do not replace any of them.
    EXPECT_EQ(KivCountItems(state().control), 114 + 500);
    KivItem* root = KivGetRoot(state().control);
    KivItem* last = KivGetChild(root, KivCountChildren(root) - 1);
    ASSERT_NE(last, nullptr);
    // The usual rows end at Test100, and the 500 extra ones go on from Test101, so the last is
    // Test600. Being the root's last child, it also shows that they were added at the top level.
    EXPECT_EQ(KivGetCellText(last, 0), "Test600");
}

TEST_F(DemoWithOptionsTest, WithoutOptionsTheControlIsAsBefore) {
    start(demotest::SourceImagesFolder());
    // The default options must leave this bit clear, which shows that the test above sees the
    // option's effect and not a flag the control has anyway.
    EXPECT_EQ(control()->flags & KivFlagLargeTree, 0);
    EXPECT_EQ(KivCountItems(state().control), 114);
}

}  // namespace
