// Where the start scale comes from: KIV_SCALE, else the X resource Xft.dpi, else 1.
#include <gtest/gtest.h>

#include <optional>

#include "toolkit/backends/scale_setting.h"

namespace {

using tk::detail::ChooseStartScale;
using tk::detail::ScaleFromDpi;
using tk::detail::ScaleFromVariable;
using tk::detail::XftDpi;

// The tests take the choice of start scale apart: parsing the variable, finding the dpi in the
// resource string, snapping a dpi to an allowed scale, then ChooseStartScale, which puts these in
// order of precedence. Parsers report unusable input as an empty optional, so the next source can
// take over. Tables of inputs and results drive the checks.
TEST(ScaleSetting, TheVariableNamesAnAllowedScaleOrNothing) {
    struct Case {
        const char* value;
        std::optional<double> scale;
    };
    // The whole text must be a plain decimal number, so "2x", " 2" and "1e0" are refused even
    // though a lenient parser would read them. The value is what is matched, not the spelling:
    // "2.0" equals "2". "4" and "1.3" are well-formed but not allowed scales.
    const Case cases[] = {
        {"1", 1.0},  {"1.25", 1.25}, {"1.5", 1.5},   {"2", 2.0},  {"2.0", 2.0},
        {"3", 3.0},  {"2.5", 2.5},   {"1.75", 1.75}, {"", {}},    {"0", {}},
        {"-2", {}},  {"4", {}},      {"1.3", {}},    {"2x", {}},  {" 2", {}},
        {"two", {}}, {"nan", {}},    {"inf", {}},    {"1e0", {}}, {"200%", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ScaleFromVariable(c.value), c.scale);
    }
}

TEST(ScaleSetting, XftDpiIsReadFromTheResourceString) {
    struct Case {
        const char* resources;
        std::optional<double> dpi;
    };
    // The name must match in full up to the colon, so "Xft.dpix" and "*dpi" do not count. Tab or
    // space may follow, the last newline is optional, and zero or a word gives no dpi.
    const Case cases[] = {
        {"Xft.dpi:\t144\n", 144.0},
        {"Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 192.0},
        {"Xft.dpi: 120", 120.0},
        {"Xft.dpi:\t96\nXft.dpi:\t168\n", 168.0},  // the last entry wins
        {"Xft.dpi:\t0\n", {}},
        {"Xft.dpi:\tbig\n", {}},
        {"Xft.dpix:\t144\n", {}},
        {"*dpi:\t144\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources);
        EXPECT_EQ(XftDpi(c.resources), c.dpi);
    }
}

TEST(ScaleSetting, ADpiSnapsToTheNearestAllowedScale) {
    struct Case {
        double dpi;
        double scale;
    };
    // 96 dpi is scale 1. 110 / 96 = 1.146 is nearer to 1.25 than to 1, and 216 / 96 = 2.25 is a
    // tie between 2 and 2.5 that goes to the lower. Values beyond either end, even negative ones,
    // take the end scale.
    const Case cases[] = {{96, 1.0},  {100, 1.0},  {110, 1.25}, {120, 1.25}, {144, 1.5},
                          {150, 1.5}, {168, 1.75}, {192, 2.0},  {216, 2.0},  {240, 2.5},
                          {288, 3.0}, {600, 3.0},  {48, 1.0},   {-5, 1.0},   {0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(ScaleFromDpi(c.dpi), c.scale);
    }
}

TEST(ScaleSetting, TheVariableComesFirstAndABadOneIsIgnoredWithOneLine) {
    struct Case {
        const char* name;
        const char* variable;
        const char* resources;
        double scale;
        bool warns;
    };
    // An empty variable counts as unset and gives no warning. A bad one warns and falls through to
    // the resources, or to 1 without them: "7" with 144 dpi yields 1.5.
    const Case cases[] = {
        {"nothing set", nullptr, nullptr, 1.0, false},
        {"resources only", nullptr, "Xft.dpi:\t192\n", 2.0, false},
        {"variable over resources", "1.5", "Xft.dpi:\t192\n", 1.5, false},
        {"empty variable", "", "Xft.dpi:\t144\n", 1.5, false},
        {"bad variable", "7", "Xft.dpi:\t144\n", 1.5, true},
        {"bad variable without X", "2.2", nullptr, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tk::detail::StartScaleChoice choice = ChooseStartScale(c.variable, c.resources);
        EXPECT_EQ(choice.scale, c.scale);
        EXPECT_EQ(!choice.warning.empty(), c.warns);
        EXPECT_EQ(choice.warning.find('\n'), std::string::npos);
    }
    // A value that would break the line is shown tamed.
    const auto choice = ChooseStartScale("2\n\x1b[31mred", nullptr);
    // A raw newline would split the one-line warning, and a raw escape character could make a
    // terminal act on the text instead of showing it.
    EXPECT_EQ(choice.warning.find('\n'), std::string::npos);
    EXPECT_EQ(choice.warning.find('\x1b'), std::string::npos);
}

}  // namespace
