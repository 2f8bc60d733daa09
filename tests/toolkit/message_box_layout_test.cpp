// Layout of the drawn message box: buttons and icon for the flags, lines of text, wrapping,
// the height limit, and which button a point hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_support.h"
#include "toolkit/app.h"
#include "toolkit/dialog.h"
#include "toolkit/dialogs/message_box_layout.h"
#include "toolkit/font.h"

namespace core_test {
namespace {

using tk::detail::LayOutMessageBox;
using tk::detail::MessageBoxLayout;

// Computes message box layouts from flags and text and checks their geometry, without opening a
// box. The BoxLayout fixture starts the toolkit headless and fetches the default font, which both
// the layout and the tests' own measurements use, so widths can be compared exactly. Tables of
// flags and of texts run through two parameterised suites, while the plain tests cover wrapping,
// cutting at a height limit and hit testing. Wrap points and the number of lines that fit are
// measured or derived from the result, not written down, so the tests do not depend on one
// particular face.
constexpr int RoomyWidth = 1200;
constexpr int RoomyHeight = 900;
constexpr uint32_t Question = tk::MessageBoxYesNo | tk::MessageBoxIconQuestion;

class BoxLayout : public ::testing::Test {
  protected:
    // A failed start ends SetUp at the assertion, and gtest then skips the test body but still
    // runs TearDown.
    void SetUp() override {
        ASSERT_TRUE(tk::Init(tk::BackendKind::Headless));
        font = tk::DefaultFont();
    }
    void TearDown() override { tk::Shutdown(); }

    // The width limit is fixed at RoomyWidth; a test can vary just the height limit, which is
    // roomy too unless given.
    MessageBoxLayout Lay(std::string_view text, uint32_t flags = tk::MessageBoxOk,
                         int maxHeight = RoomyHeight) const {
        return LayOutMessageBox(text, flags, font, RoomyWidth, maxHeight);
    }
    int Width(std::string_view text) const { return tk::TextWidth(font, text); }

    tk::Font font = 0;
};

// Every line fits the text column and the text block fits the message area.
void ExpectTextInside(const MessageBoxLayout& layout, tk::Font font) {
    // One past the last text row, so touching the bottom of the message area is allowed: textY 20
    // and three lines of 15 give 65, which passes if the area ends at 65 or lower.
    const int bottom = layout.textY + layout.lineHeight * static_cast<int>(layout.lines.size());
    EXPECT_LE(bottom, layout.messageArea.y + layout.messageArea.height);
    for (const std::string& line : layout.lines) {
        EXPECT_LE(layout.textX + tk::TextWidth(font, line), layout.width) << line;
    }
}

// answers and labels are listed in button order from left to right; enter and escape are the
// answers those keys stand for.
struct FlagsCase {
    const char* name;
    uint32_t flags;
    std::vector<int> answers;
    std::vector<std::string> labels;
    bool icon;
    int enter;
    int escape;
};

class ForFlags : public BoxLayout, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(ForFlags, ButtonsIconAndKeys) {
    const FlagsCase& c = GetParam();
    const MessageBoxLayout layout = Lay("Save Changes in Test 12?", c.flags);
    std::vector<int> answers;
    std::vector<std::string> labels;
    for (const auto& b : layout.buttons) {
        answers.push_back(b.answer);
        labels.push_back(b.label);
        // In the strip below the message area, inside the box, with room for the label.
        EXPECT_GE(b.rect.y, layout.messageArea.height) << b.label;
        EXPECT_LE(b.rect.y + b.rect.height, layout.height) << b.label;
        EXPECT_GE(b.rect.x, 0) << b.label;
        // Strictly less, so at least one pixel stays free between the last button and the right
        // edge.
        EXPECT_LT(b.rect.x + b.rect.width, layout.width) << b.label;
        EXPECT_LT(Width(b.label), b.rect.width) << b.label;
        EXPECT_EQ(b.rect.y, layout.buttons.front().rect.y) << "one row";
    }
    // Starts at 1 to compare neighbours; a box with one button has no pair and skips the loop.
    for (size_t i = 1; i < layout.buttons.size(); ++i) {
        const auto& left = layout.buttons[i - 1].rect;
        EXPECT_LT(left.x + left.width, layout.buttons[i].rect.x) << "left to right, apart";
    }
    // Comparing whole vectors catches a missing or extra button as well as a wrong order.
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(layout.hasIcon, c.icon);
    // The icon rectangle is looked at just for cases that expect an icon; without one its contents
    // are not checked.
    if (c.icon) {
        EXPECT_EQ(layout.icon.width, tk::detail::MessageBoxIconSize);
        EXPECT_GE(layout.icon.x, 0);
        EXPECT_LE(layout.icon.y + layout.icon.height, layout.messageArea.height);
        EXPECT_GT(layout.textX, layout.icon.x + layout.icon.width) << "text right of the icon";
    }
    ExpectTextInside(layout, font);
    EXPECT_EQ(tk::detail::EnterAnswer(c.flags), c.enter);
    EXPECT_EQ(tk::detail::EscapeAnswer(c.flags), c.escape);
}

// The case names contain spaces, which gtest does not accept in a test name, so CaseName converts
// them. With a single OK button Enter and Escape share its answer; with Yes and No they part,
// Enter giving Yes and Escape No.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForFlags,
    ::testing::Values(
        FlagsCase{
            "ok", tk::MessageBoxOk, {tk::AnswerOk}, {"OK"}, false, tk::AnswerOk, tk::AnswerOk},
        FlagsCase{"yes no",
                  tk::MessageBoxYesNo,
                  {tk::AnswerYes, tk::AnswerNo},
                  {"Yes", "No"},
                  false,
                  tk::AnswerYes,
                  tk::AnswerNo},
        FlagsCase{"question",
                  Question,
                  {tk::AnswerYes, tk::AnswerNo},
                  {"Yes", "No"},
                  true,
                  tk::AnswerYes,
                  tk::AnswerNo},
        FlagsCase{"ok with icon",
                  tk::MessageBoxOk | tk::MessageBoxIconQuestion,
                  {tk::AnswerOk},
                  {"OK"},
                  true,
                  tk::AnswerOk,
                  tk::AnswerOk}),
    [](const auto& param) { return CaseName(param.param.name); });

// The expected lines hold for a box with and without an icon.
struct LinesCase {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
};

class ForText : public BoxLayout, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(ForText, LinesAsShown) {
    const LinesCase& c = GetParam();
    // The icon moves the text to the right but must not change how these short texts are split, so
    // both kinds of box are tried.
    for (uint32_t flags : {tk::MessageBoxOk, Question}) {
        const MessageBoxLayout layout = Lay(c.text, flags);
        EXPECT_EQ(layout.lines, c.lines);
        ExpectTextInside(layout, font);
        int widest = 0;
        for (const std::string& line : layout.lines)
            widest = std::max(widest, Width(line));
        // Measured from textX, so the box has to grow by the room the icon takes.
        EXPECT_GE(layout.width, layout.textX + widest);
    }
}

// A break ends a line instead of starting one: "a\r\nb\r\n" gives two lines, not three. Empty text
// still gives one empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForText,
    ::testing::Values(
        LinesCase{"one line", "Test 12", {"Test 12"}},
        LinesCase{"several lines", "Group 1\nGroup 2\nGroup 3", {"Group 1", "Group 2", "Group 3"}},
        LinesCase{"a trailing break adds no line", "Group 1\nGroup 2\n", {"Group 1", "Group 2"}},
        LinesCase{"windows breaks", "a\r\nb\r\n", {"a", "b"}},
        LinesCase{"empty lines inside stay", "a\n\nb", {"a", "", "b"}},
        LinesCase{"empty text", "", {""}}),
    [](const auto& param) { return CaseName(param.param.name); });

// Splits at single spaces, so n spaces give n + 1 words, some of them empty if spaces adjoin. Even
// an empty string gives one empty word, which makes front() on the result valid.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    for (size_t space; (space = text.find(' ', start)) != std::string::npos; start = space + 1)
        words.push_back(text.substr(start, space - start));
    words.push_back(text.substr(start));
    return words;
}

TEST_F(BoxLayout, ALongLineWrapsAtSpacesAsLateAsTheColumnAllows) {
    std::string text;
    // Gives "word0 word7 ... word413", words of different lengths, so that the lines do not all
    // end at the same width.
    for (int i = 0; i < 60; ++i)
        text += (i ? " word" : "word") + std::to_string(i * 7);
    const MessageBoxLayout layout = Lay(text);
    // With three lines or more there are at least two breaks to check.
    ASSERT_GT(layout.lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        EXPECT_LE(Width(line), tk::detail::MessageBoxMaxTextWidth) << line;
        if (i + 1 < layout.lines.size()) {
            // Greedy: the next line's first word would not have fitted on this one.
            const std::string next = Words(layout.lines[i + 1]).front();
            EXPECT_GT(Width(line + " " + next), tk::detail::MessageBoxMaxTextWidth) << line;
        }
        // A break replaces exactly one space, so putting one back between lines must give the text
        // again.
        joined += (i ? " " : "") + line;
    }
    EXPECT_EQ(joined, text);
}

TEST_F(BoxLayout, AWordWiderThanTheColumnBreaksBetweenCodePoints) {
    std::string word;
    for (int i = 0; i < 150; ++i)
        word += "\xC3\xA4";  // a two-byte code point, so a break inside one would show
    const MessageBoxLayout layout = Lay("x " + word);
    ASSERT_GT(layout.lines.size(), 2u);
    // The long word does not start in the space left beside "x"; it moves to a line of its own
    // before it is broken.
    EXPECT_EQ(layout.lines.front(), "x");
    std::string joined;
    for (size_t i = 1; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        ASSERT_FALSE(line.empty());
        // The pieces hold nothing but two-byte code points, so an odd length means that one was
        // split.
        EXPECT_EQ(line.size() % 2, 0u) << "whole code points only";
        EXPECT_LE(Width(line), tk::detail::MessageBoxMaxTextWidth);
        joined += line;
    }
    EXPECT_EQ(joined, word);
}

TEST_F(BoxLayout, LinesBeyondTheHeightAreLeftOutAndTheLastShownSaysSo) {
    constexpr int MaxHeight = 300;
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "line " + std::to_string(i) + "\n";
    const MessageBoxLayout cut = Lay(text, Question, MaxHeight);
    EXPECT_LE(cut.height, MaxHeight);
    ASSERT_GT(cut.lines.size(), 1u);
    ASSERT_LT(cut.lines.size(), 200u);
    // The bound leaves out the last line, which carries the dots and is checked separately.
    for (size_t i = 0; i + 1 < cut.lines.size(); ++i)
        EXPECT_EQ(cut.lines[i], "line " + std::to_string(i));
    const std::string& last = cut.lines.back();
    EXPECT_EQ(last, "line " + std::to_string(cut.lines.size() - 1) + "...");

    // Exactly as many lines as fit are shown whole.
    std::string fitting;
    // Builds a text of as many lines as were shown above. Its trailing break adds no line, so it
    // fills the box exactly and nothing may be cut.
    for (size_t i = 0; i < cut.lines.size(); ++i)
        fitting += "line " + std::to_string(i) + "\n";
    const MessageBoxLayout whole = Lay(fitting, Question, MaxHeight);
    EXPECT_EQ(whole.lines.size(), cut.lines.size());
    EXPECT_EQ(whole.lines.back(), "line " + std::to_string(cut.lines.size() - 1));
    EXPECT_LE(whole.height, MaxHeight);
}

TEST_F(BoxLayout, PointsHitTheButtonTheyAreIn) {
    const MessageBoxLayout layout = Lay("Sure?", Question);
    ASSERT_EQ(layout.buttons.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const auto& r = layout.buttons[static_cast<size_t>(i)].rect;
        // Rectangles include their left and top edges but not x + width or y + height: a button at
        // x 10 with width 20 is hit from 10 to 29 and missed at 9 and 30.
        EXPECT_EQ(tk::detail::ButtonIndexAt(layout, r.x, r.y), i);
        EXPECT_EQ(tk::detail::ButtonIndexAt(layout, r.x + r.width - 1, r.y + r.height - 1), i);
        // Just outside on every side: the strip or the gap between the buttons.
        EXPECT_EQ(tk::detail::ButtonIndexAt(layout, r.x - 1, r.y + 1), -1);
        EXPECT_EQ(tk::detail::ButtonIndexAt(layout, r.x + r.width, r.y + 1), -1);
        EXPECT_EQ(tk::detail::ButtonIndexAt(layout, r.x + 1, r.y - 1), -1);
        EXPECT_EQ(tk::detail::ButtonIndexAt(layout, r.x + 1, r.y + r.height), -1);
    }
    EXPECT_EQ(tk::detail::ButtonIndexAt(layout, layout.textX, layout.textY), -1);
}

}  // namespace
}  // namespace core_test
