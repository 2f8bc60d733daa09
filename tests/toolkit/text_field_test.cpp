// The text field's own editing: keys, typing, selection, the caret under a click, scrolling.
#include <string>
#include <vector>

#include "core_support.h"
#include "toolkit/font.h"

namespace core_test {
namespace {

struct Step {
    enum Kind { Type, Key, ShiftKey, CtrlKey } kind;
    int vk = 0;
    const char* text = "";
};
Step T(const char* text) {
    return {Step::Type, 0, text};
}
Step K(int vk) {
    return {Step::Key, vk};
}
Step S(int vk) {
    return {Step::ShiftKey, vk};
}
Step C(int vk) {
    return {Step::CtrlKey, vk};
}

struct EditCase {
    const char* name;
    const char* initial;
    std::vector<Step> steps;
    const char* expected;
    int changes;  // EventTypeChange events
};

class Editing : public CoreTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Editing, KeysAndTyping) {
    const EditCase& c = GetParam();
    const tk::Gadget field =
        tk::StringGadget(tk::Any, 10, 10, 200, 20, c.initial, tk::StringBorderless);
    tk::SetActiveGadget(field);
    for (const Step& step : c.steps) {
        const int modifier = step.kind == Step::ShiftKey ? VK_SHIFT : VK_CONTROL;
        switch (step.kind) {
            case Step::Type:
                driver.type(step.text);
                break;
            case Step::Key:
                driver.key(step.vk);
                break;
            case Step::ShiftKey:
            case Step::CtrlKey:
                driver.keyDown(modifier);
                driver.key(step.vk);
                driver.keyUp(modifier);
                break;
        }
    }
    driver.pump();
    EXPECT_EQ(tk::GetGadgetText(field), c.expected);
    int changes = 0;
    for (const auto& e : driver.events()) {
        if (e.gadget == field && e.type == tk::EventTypeChange) ++changes;
    }
    EXPECT_EQ(changes, c.changes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Editing,
    ::testing::Values(
        EditCase{"typing", "", {T("hello")}, "hello", 5},
        EditCase{"the caret starts at the start", "hello", {T("X")}, "Xhello", 1},
        EditCase{
            "insert after left", "hello", {K(VK_END), K(VK_LEFT), K(VK_LEFT), T("X")}, "helXlo", 1},
        EditCase{"home", "hello", {K(VK_END), K(VK_HOME), T("X")}, "Xhello", 1},
        EditCase{"end", "hello", {K(VK_END), T("X")}, "helloX", 1},
        EditCase{"backspace", "hello", {K(VK_END), K(VK_BACK)}, "hell", 1},
        EditCase{"delete", "hello", {K(VK_DELETE)}, "ello", 1},
        EditCase{"backspace at the start", "hello", {K(VK_BACK)}, "hello", 0},
        EditCase{"delete at the end", "hello", {K(VK_END), K(VK_DELETE)}, "hello", 0},
        EditCase{"shift selects", "hello", {K(VK_END), S(VK_LEFT), S(VK_LEFT), T("X")}, "helX", 1},
        EditCase{"shift home and backspace", "hello", {K(VK_END), S(VK_HOME), K(VK_BACK)}, "", 1},
        EditCase{"left collapses a selection",
                 "hello",
                 {K(VK_END), S(VK_LEFT), S(VK_LEFT), K(VK_LEFT), T("X")},
                 "helXlo",
                 1},
        EditCase{"right collapses a selection",
                 "hello",
                 {S(VK_RIGHT), S(VK_RIGHT), K(VK_RIGHT), T("X")},
                 "heXllo",
                 1},
        EditCase{"delete a selection", "hello", {S(VK_RIGHT), K(VK_DELETE)}, "ello", 1},
        EditCase{"ctrl a", "hello", {C('A'), T("X")}, "X", 1},
        EditCase{"code points, not bytes",
                 "h\xC3\xA9llo",
                 {K(VK_END), K(VK_LEFT), K(VK_LEFT), K(VK_LEFT), K(VK_BACK)},
                 "hllo",
                 1},
        EditCase{"right over a code point",
                 "\xC3\xA9t\xC3\xA9",
                 {K(VK_RIGHT), K(VK_DELETE)},
                 "\xC3\xA9\xC3\xA9",
                 1},
        EditCase{"typed code points", "", {T("\xE2\x82\xAC\xC3\xBC")}, "\xE2\x82\xAC\xC3\xBC", 2},
        EditCase{"control characters are not text", "ab", {T("\t\x01\x7F")}, "ab", 0}),
    [](const auto& param) { return CaseName(param.param.name); });

using TextField = CoreTest;

TEST_F(TextField, APressPlacesTheCaretAndADragSelects) {
    const tk::Gadget field =
        tk::StringGadget(tk::Any, 10, 10, 200, 20, "hello world", tk::StringBorderless);
    driver.moveTo(field, tk::TextWidth(0, "hello"), 10);
    driver.click();
    driver.type("|");
    driver.pump();
    EXPECT_EQ(tk::GetActiveGadget(), field);  // the press gave it the focus
    EXPECT_EQ(tk::GetGadgetText(field), "hello| world");

    driver.advance(1000);
    driver.moveTo(field, 0, 10);
    driver.press();
    driver.moveTo(field, tk::TextWidth(0, "hello|"), 10);
    driver.release();
    driver.type("X");
    driver.pump();
    EXPECT_EQ(tk::GetGadgetText(field), "X world");
}

TEST_F(TextField, LongTextScrollsToKeepTheCaretInside) {
    const int width = 40;
    const tk::Gadget field = tk::StringGadget(tk::Any, 10, 10, width, 20, "", tk::StringBorderless);
    tk::SetActiveGadget(field);
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
    ASSERT_GT(tk::TextWidth(0, text), 3 * width);
    driver.type(text);
    driver.pump();

    // The end of the text is at the right edge, so the far right is the end...
    driver.moveTo(field, width - 1, 10);
    driver.click();
    driver.type("!");
    driver.pump();
    EXPECT_EQ(tk::GetGadgetText(field), text + "!");
    // ...and the far left is well inside the text.
    driver.advance(1000);
    driver.moveTo(field, 0, 10);
    driver.click();
    driver.type("|");
    driver.pump();
    const std::string scrolled = tk::GetGadgetText(field);
    EXPECT_GT(scrolled.find('|'), text.size() / 2);

    // Home scrolls back: the far left is the start again.
    driver.key(VK_HOME);
    driver.advance(1000);
    driver.moveTo(field, 0, 10);
    driver.click();
    driver.type("#");
    driver.pump();
    EXPECT_EQ(tk::GetGadgetText(field).front(), '#');
}

}  // namespace
}  // namespace core_test
