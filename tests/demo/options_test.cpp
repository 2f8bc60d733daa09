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
    // This and largeTree are compared only in accepted cases; a refused case's values go unread.
    intptr_t extraRows;
    bool largeTree;
};

class DemoOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(DemoOptionsTest, ParsesTheCommandLine) {
    const OptionsCase& c = GetParam();
    std::vector<const char*> argv{"kivdemo"};
    // Unlike the argv of main, this one has no null after the last argument, so the parser has to
    // go by the count. That matters most where --rows comes last without its number.
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    DemoOptions options;
    std::string error;
    EXPECT_EQ(ParseDemoOptions(static_cast<int>(argv.size()), argv.data(), options, error),
              c.accepted);
    // The error text is tied to the result both ways: empty on success, filled on refusal.
    EXPECT_EQ(error.empty(), c.accepted);
    if (!c.accepted) return;
    EXPECT_EQ(options.extraRows, c.extraRows);
    EXPECT_EQ(options.largeTree, c.largeTree);
}

// The Both case puts --rows after another option, so its number must be taken from the argument
// that follows it wherever it stands. The row limit is only bracketed here: 100000 passes and
// 10000001 does not.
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

struct ScaleCase {
    const char* name;
    std::vector<const char*> args;
    bool accepted;
    double scale;  // 0: none named
};

class DemoScaleOptionTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DemoScaleOptionTest, TakesOnlyTheScalesAWindowTakes) {
    const ScaleCase& c = GetParam();
    std::vector<const char*> argv{"kivdemo"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    DemoOptions options;
    std::string error;
    EXPECT_EQ(ParseDemoOptions(static_cast<int>(argv.size()), argv.data(), options, error),
              c.accepted);
    if (!c.accepted) {
        // Each refusal, a missing value included, must list the allowed scales; find lets other
        // text stand around the list.
        EXPECT_NE(error.find("--scale needs one of 1, 1.25, 1.5, 1.75, 2, 2.5, 3"),
                  std::string::npos)
            << error;
        return;
    }
    // Exact comparison works because the accepted scales, such as 1.25, have exact binary values.
    // Without --scale the field stays 0, which keeps "not named" apart from a named 1.
    EXPECT_EQ(options.scale, c.scale);
}

// 2.0 passes like 2, so the value counts and not its spelling. 1.1 lies between two allowed
// scales, so a range check alone would not do, and nan compares false with every number, so a
// check that only refuses values below 1 or above 3 would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, DemoScaleOptionTest,
    ::testing::Values(ScaleCase{"NotNamed", {"--keyboard"}, true, 0},
                      ScaleCase{"One", {"--scale", "1"}, true, 1},
                      ScaleCase{"OneAndAQuarter", {"--scale", "1.25"}, true, 1.25},
                      ScaleCase{"Two", {"--scale", "2", "--rows", "3"}, true, 2},
                      ScaleCase{"TwoWritten", {"--scale", "2.0"}, true, 2},
                      ScaleCase{"Three", {"--scale", "3"}, true, 3},
                      ScaleCase{"Missing", {"--scale"}, false, 0},
                      ScaleCase{"Empty", {"--scale", ""}, false, 0},
                      ScaleCase{"NotAllowed", {"--scale", "1.1"}, false, 0},
                      ScaleCase{"TooLarge", {"--scale", "4"}, false, 0},
                      ScaleCase{"Zero", {"--scale", "0"}, false, 0},
                      ScaleCase{"Negative", {"--scale", "-2"}, false, 0},
                      ScaleCase{"Percent", {"--scale", "200%"}, false, 0},
                      ScaleCase{"Word", {"--scale", "two"}, false, 0},
                      ScaleCase{"NotANumber", {"--scale", "nan"}, false, 0}),
    [](const auto& param) { return std::string(param.param.name); });

class DemoWithOptionsTest : public demotest::DemoTest {
  protected:
    // Left empty so that each test calls start itself with its own options; the inherited SetUp
    // would already have started the demo with the defaults. The inherited TearDown still releases
    // it.
    void SetUp() override {}
};

TEST_F(DemoWithOptionsTest, AddsTheRowsAndCreatesTheControlWithTheFlag) {
    DemoOptions options;
    options.extraRows = 500;
    options.largeTree = true;
    start(demotest::SourceImagesFolder(), options);
    EXPECT_NE(control()->flags & KivFlagLargeTree, 0);
    // The demo's own 114 rows stay, and the extra ones come on top: 614 in all.
    EXPECT_EQ(KivCountItems(state().control), 114 + 500);
    KivItem* root = KivGetRoot(state().control);
    KivItem* last = KivGetChild(root, KivCountChildren(root) - 1);
    ASSERT_NE(last, nullptr);
    // The added rows are the last children of the root, and their names count on from the demo's
    // own test rows: 500 more after Test100 end at Test600.
    EXPECT_EQ(KivGetCellText(last, 0), "Test600");
}

TEST_F(DemoWithOptionsTest, WithoutOptionsTheControlIsAsBefore) {
    start(demotest::SourceImagesFolder());
    // The flag must be absent here, or the check for it in the test above would prove nothing
    // about the option.
    EXPECT_EQ(control()->flags & KivFlagLargeTree, 0);
    EXPECT_EQ(KivCountItems(state().control), 114);
}

}  // namespace
