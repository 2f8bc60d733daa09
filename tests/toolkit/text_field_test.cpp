// The text field's own editing: keys, typing, selection, words, the clipboard, the caret under a
// click, a double click's word, what the focus selects, scrolling.
#include <string>
#include <vector>

#include "core_support.h"
#include "toolkit/core/clipboard.h"
#include "toolkit/dialog.h"
#include "toolkit/font.h"

namespace core_test {
namespace {

// One action of the simulated user. `kind` decides which other member counts: `text` for `Type`,
// `vk` for the key kinds.
struct Step {
    enum Kind { Type, Key, ShiftKey, CtrlKey, CtrlShiftKey } kind;
    int vk = 0;
    const char* text = "";
};
// These short builders keep the table rows readable as a sequence of keys. The 0 only fills the
// place of `vk`, which a typing step does not use.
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
Step CS(int vk) {
    return {Step::CtrlShiftKey, vk};
}

// A row starts with the whole of `initial` selected by the focus, which is why many rows begin
// with End or Home: either one drops the selection and fixes the caret. Rows without them act on
// the selected text.
struct EditCase {
    const char* name;
    const char* initial;
    std::vector<Step> steps;
    const char* expected;
    // Typing raises one event per code point, not per byte, and an undo or redo raises one for the
    // whole step. Typing "hello" and undoing it therefore gives 5 + 1 = 6.
    int changes;                 // EventTypeChange events
    const char* clipboard = "";  // what the clipboard holds before
};

class Editing : public CoreTest, public ::testing::WithParamInterface<EditCase> {};

// Runs one row against a fresh field: fill the clipboard, give the focus, play the steps, then
// compare the final text and the number of change events.
TEST_P(Editing, KeysAndTyping) {
    const EditCase& c = GetParam();
    const tk::Gadget field =
        tk::StringGadget(tk::Any, 10, 10, 200, 20, c.initial, tk::StringBorderless);
    // Set even when the row names no text, so that a paste does not depend on what an earlier case
    // copied.
    tk::SetClipboardText(c.clipboard);
    tk::SetActiveGadget(field);
    for (const Step& step : c.steps) {
        // Used only by the two kinds with a single modifier; for the others the value is computed
        // but never read.
        const int modifier = step.kind == Step::ShiftKey ? VK_SHIFT : VK_CONTROL;
        switch (step.kind) {
            case Step::Type:
                driver.type(step.text);
                break;
            case Step::Key:
                driver.key(step.vk);
                break;
            // The modifier is released before the next step, which would otherwise run with it
            // still held and turn plain keys into shortcuts.
            case Step::ShiftKey:
            case Step::CtrlKey:
                driver.keyDown(modifier);
                driver.key(step.vk);
                driver.keyUp(modifier);
                break;
            // Both modifiers are down when the key arrives and are released in the reverse order,
            // leaving none held for the next step.
            case Step::CtrlShiftKey:
                driver.keyDown(VK_CONTROL);
                driver.keyDown(VK_SHIFT);
                driver.key(step.vk);
                driver.keyUp(VK_SHIFT);
                driver.keyUp(VK_CONTROL);
                break;
        }
    }
    // Lets pending messages and events come through before the text and the event list are read.
    driver.pump();
    EXPECT_EQ(tk::GetGadgetText(field), c.expected);
    int changes = 0;
    // The list is not cleared after the field is created and focused, so the count also requires
    // that neither of these raises a change. Rows that expect 0 depend on it.
    for (const auto& e : driver.events()) {
        if (e.gadget == field && e.type == tk::EventTypeChange) ++changes;
    }
    EXPECT_EQ(changes, c.changes);
}

// Some rows rest on the selection made by the focus: "copy and paste" copies "hello" at once, and
// control characters leave a selected "ab" untouched. In "undo step by step", c, d and X make
// three changes and two undos make five; Left splits the typing into two runs, so the second undo
// removes "cd" together. In "undo brings the selection back", Y replaces the whole restored
// "hello", which it could not do if only the text had returned. A cut followed by a paste counts
// as two changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Editing,
    ::testing::Values(
        EditCase{"typing", "", {T("hello")}, "hello", 5},
        EditCase{"typing replaces the text the focus selected", "hello", {T("X")}, "X", 1},
        EditCase{
            "insert after left", "hello", {K(VK_END), K(VK_LEFT), K(VK_LEFT), T("X")}, "helXlo", 1},
        EditCase{"home", "hello", {K(VK_END), K(VK_HOME), T("X")}, "Xhello", 1},
        EditCase{"end", "hello", {K(VK_END), T("X")}, "helloX", 1},
        EditCase{"backspace", "hello", {K(VK_END), K(VK_BACK)}, "hell", 1},
        EditCase{"delete", "hello", {K(VK_HOME), K(VK_DELETE)}, "ello", 1},
        EditCase{"backspace at the start", "hello", {K(VK_HOME), K(VK_BACK)}, "hello", 0},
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
                 {K(VK_HOME), S(VK_RIGHT), S(VK_RIGHT), K(VK_RIGHT), T("X")},
                 "heXllo",
                 1},
        EditCase{"delete a selection", "hello", {K(VK_HOME), S(VK_RIGHT), K(VK_DELETE)}, "ello", 1},
        EditCase{"ctrl a", "hello", {C('A'), T("X")}, "X", 1},
        EditCase{"code points, not bytes",
                 "h\xC3\xA9llo",
                 {K(VK_END), K(VK_LEFT), K(VK_LEFT), K(VK_LEFT), K(VK_BACK)},
                 "hllo",
                 1},
        EditCase{"right over a code point",
                 "\xC3\xA9t\xC3\xA9",
                 {K(VK_HOME), K(VK_RIGHT), K(VK_DELETE)},
                 "\xC3\xA9\xC3\xA9",
                 1},
        EditCase{"typed code points", "", {T("\xE2\x82\xAC\xC3\xBC")}, "\xE2\x82\xAC\xC3\xBC", 2},
        EditCase{"control characters are not text", "ab", {T("\t\x01\x7F")}, "ab", 0},
        // Words: Ctrl+Right to the start of the next word, Ctrl+Left to the start of this one.
        EditCase{"ctrl right",
                 "one two  three",
                 {K(VK_HOME), C(VK_RIGHT), T("X")},
                 "one Xtwo  three",
                 1},
        EditCase{"ctrl right over spaces",
                 "one two  three",
                 {K(VK_HOME), C(VK_RIGHT), C(VK_RIGHT), T("X")},
                 "one two  Xthree",
                 1},
        EditCase{"ctrl right after the last word",
                 "one two",
                 {K(VK_HOME), C(VK_RIGHT), C(VK_RIGHT), T("X")},
                 "one twoX",
                 1},
        EditCase{"ctrl left inside a word",
                 "hello world",
                 {K(VK_END), K(VK_LEFT), C(VK_LEFT), T("X")},
                 "hello Xworld",
                 1},
        EditCase{"ctrl left over spaces",
                 "one two  three",
                 {K(VK_END), C(VK_LEFT), C(VK_LEFT), T("X")},
                 "one Xtwo  three",
                 1},
        EditCase{"ctrl left at the start", "one", {K(VK_HOME), C(VK_LEFT), T("X")}, "Xone", 1},
        EditCase{"punctuation is a word of its own",
                 "ab.cd e",
                 {K(VK_HOME), C(VK_RIGHT), T("X")},
                 "abX.cd e",
                 1},
        EditCase{"words of any script",
                 "a\xC3\xB1o m\xC3\xA1s",
                 {K(VK_HOME), C(VK_RIGHT), T("X")},
                 "a\xC3\xB1o Xm\xC3\xA1s",
                 1},
        EditCase{"ctrl shift right selects words",
                 "one two three",
                 {K(VK_HOME), CS(VK_RIGHT), CS(VK_RIGHT), T("X")},
                 "Xthree",
                 1},
        EditCase{"ctrl shift left selects a word",
                 "one two",
                 {K(VK_END), CS(VK_LEFT), K(VK_DELETE)},
                 "one ",
                 1},
        EditCase{"ctrl right ends a selection",
                 "one two",
                 {K(VK_HOME), S(VK_RIGHT), C(VK_RIGHT), T("X")},
                 "one Xtwo",
                 1},
        // The clipboard: Ctrl+C copies the selection, Ctrl+X cuts it, Ctrl+V replaces it.
        EditCase{"copy and paste", "hello", {C('C'), K(VK_END), C('V')}, "hellohello", 1},
        EditCase{"cut and paste",
                 "hello",
                 {K(VK_HOME), S(VK_RIGHT), S(VK_RIGHT), C('X'), K(VK_END), C('V')},
                 "llohe",
                 2},
        EditCase{"paste replaces the selection", "hello", {C('V')}, "pasted", 1, "pasted"},
        EditCase{"paste takes the first line", "", {C('V')}, "one", 1, "one\r\ntwo"},
        EditCase{"copy without a selection keeps the clipboard",
                 "hello",
                 {K(VK_END), C('C'), C('V')},
                 "hellokept",
                 1,
                 "kept"},
        EditCase{"cut without a selection cuts nothing",
                 "hello",
                 {K(VK_END), C('X'), C('V')},
                 "hellokept",
                 1,
                 "kept"},
        EditCase{"paste of nothing changes nothing", "hello", {K(VK_END), C('V')}, "hello", 0},
        // The first line is empty: it still replaces the selection, and without one it adds
        // nothing.
        EditCase{"paste of an empty first line replaces the selection",
                 "hello",
                 {C('V')},
                 "",
                 1,
                 "\nabc"},
        EditCase{"paste of an empty first line without a selection",
                 "hello",
                 {K(VK_END), C('V')},
                 "hello",
                 0,
                 "\r\nabc"},
        EditCase{"the letters alone are text", "", {T("cxv")}, "cxv", 3},
        // The clipboard's other keys.
        EditCase{"ctrl insert copies and shift insert pastes",
                 "hello",
                 {C(VK_INSERT), K(VK_END), S(VK_INSERT)},
                 "hellohello",
                 1},
        EditCase{"shift delete cuts",
                 "hello",
                 {K(VK_HOME), S(VK_RIGHT), S(VK_RIGHT), S(VK_DELETE), K(VK_END), S(VK_INSERT)},
                 "llohe",
                 2},
        EditCase{"shift delete without a selection deletes forward",
                 "hello",
                 {K(VK_HOME), S(VK_DELETE)},
                 "ello",
                 1},
        EditCase{
            "insert alone changes nothing", "hello", {K(VK_END), K(VK_INSERT)}, "hello", 0, "kept"},
        // Deleting words.
        EditCase{"ctrl backspace deletes the word before",
                 "one two three",
                 {K(VK_END), C(VK_BACK)},
                 "one two ",
                 1},
        EditCase{"ctrl backspace takes the spaces with the word",
                 "one two  ",
                 {K(VK_END), C(VK_BACK)},
                 "one ",
                 1},
        EditCase{"ctrl backspace inside a word",
                 "one two",
                 {K(VK_END), K(VK_LEFT), C(VK_BACK)},
                 "one o",
                 1},
        EditCase{"ctrl delete deletes to the next word",
                 "one two three",
                 {K(VK_HOME), C(VK_DELETE)},
                 "two three",
                 1},
        EditCase{"ctrl backspace deletes the selection", "hello", {C(VK_BACK)}, "", 1},
        EditCase{"ctrl backspace at the start", "one", {K(VK_HOME), C(VK_BACK)}, "one", 0},
        // Undo and redo: a run of typing or deleting is one step.
        EditCase{"undo a run of typing", "", {T("hello"), C('Z')}, "", 6},
        EditCase{"undo a run of backspaces",
                 "hello",
                 {K(VK_END), K(VK_BACK), K(VK_BACK), C('Z')},
                 "hello",
                 3},
        EditCase{"a caret move ends the run",
                 "ab",
                 {K(VK_END), T("cd"), K(VK_LEFT), T("X"), C('Z')},
                 "abcd",
                 4},
        EditCase{"undo step by step",
                 "ab",
                 {K(VK_END), T("cd"), K(VK_LEFT), T("X"), C('Z'), C('Z')},
                 "ab",
                 5},
        EditCase{"undo a paste", "hello", {K(VK_END), C('V'), C('Z')}, "hello", 2, "X"},
        EditCase{"undo a word deletion", "one two", {K(VK_END), C(VK_BACK), C('Z')}, "one two", 2},
        EditCase{"undo brings the selection back", "hello", {T("X"), C('Z'), T("Y")}, "Y", 3},
        EditCase{"redo with ctrl y", "", {T("hi"), C('Z'), C('Y')}, "hi", 4},
        EditCase{"redo with ctrl shift z", "", {T("hi"), C('Z'), CS('Z')}, "hi", 4},
        EditCase{"an edit forgets what was undone", "", {T("a"), C('Z'), T("b"), C('Y')}, "b", 3},
        EditCase{"nothing to undo", "hello", {C('Z'), C('Y')}, "hello", 0}),
    [](const auto& param) { return CaseName(param.param.name); });

using TextField = CoreTest;

// A text the program sets is where undo stops: the user's edits before it are gone.
TEST_F(TextField, SettingTheTextForgetsWhatCouldBeUndone) {
    const tk::Gadget field = tk::StringGadget(tk::Any, 10, 10, 200, 20, "", tk::StringBorderless);
    tk::SetActiveGadget(field);
    driver.type("typed");
    // The typed text has to be in the field before the program replaces it, or there would be
    // nothing for the undo to bring back.
    driver.pump();
    tk::SetGadgetText(field, "set");
    driver.keyDown(VK_CONTROL);
    driver.key('Z');
    driver.keyUp(VK_CONTROL);
    driver.pump();
    // Had the history survived, Ctrl+Z would have changed the text, for instance back to what the
    // user typed.
    EXPECT_EQ(tk::GetGadgetText(field), "set");
}

// The field is never focused by request here, so the first press must both bring the focus and
// place the caret. If the focus selected the text as well, the typed bar would replace all of it.
TEST_F(TextField, APressPlacesTheCaretAndADragSelects) {
    const tk::Gadget field =
        tk::StringGadget(tk::Any, 10, 10, 200, 20, "hello world", tk::StringBorderless);
    // A measured text width serves directly as an x in the field, which holds only while the text
    // begins at the field's left edge and is not scrolled. This x is the border between the o and
    // the space, so the caret lands at offset 5.
    driver.moveTo(field, tk::TextWidth(0, "hello"), 10);
    driver.click();
    driver.type("|");
    driver.pump();
    EXPECT_EQ(tk::GetActiveGadget(), field);  // the press gave it the focus
    EXPECT_EQ(tk::GetGadgetText(field), "hello| world");

    // Moves the clock past the double click time. Otherwise the next press could count as the
    // second of a pair and select a word instead of starting a drag.
    driver.advance(1000);
    driver.moveTo(field, 0, 10);
    driver.press();
    // The drag covers the six characters of "hello|", including the bar typed before, so the X
    // leaves " world" behind it.
    driver.moveTo(field, tk::TextWidth(0, "hello|"), 10);
    driver.release();
    driver.type("X");
    driver.pump();
    EXPECT_EQ(tk::GetGadgetText(field), "X world");
}

// The middle of the code point that starts `bytes` into the text, in field coordinates.
int MiddleOf(const std::string& text, size_t bytes) {
    // Averages the widths of the text before and through the character, to aim well away from its
    // borders, where a press could fall to the neighbour. For 8 in "hello world" these are the
    // widths of "hello wo" and "hello wor", so the point lies over the r. The second width adds
    // one byte, so the character must be a single byte long, as it is in the text used here.
    const int left = tk::TextWidth(0, text.substr(0, bytes));
    return (left + tk::TextWidth(0, text.substr(0, bytes + 1))) / 2;
}

// The offsets refer to the fixed text in the test, "hello world, friend": 5 is the first space, 8
// the r of "world", 11 the comma and 18 the final d.
struct WordCase {
    const char* name;
    size_t at;  // the byte double clicked
    const char* expected;
};

class DoubleClickedWord : public CoreTest, public ::testing::WithParamInterface<WordCase> {};

// A double click selects the word under it, so typing replaces that word; a third press is an
// ordinary press that places the caret again.
TEST_P(DoubleClickedWord, IsSelected) {
    const std::string text = "hello world, friend";
    // The field is not focused beforehand, so the first press of the pair brings the focus. What
    // is selected at the end must still be the word alone and not the whole text.
    const tk::Gadget field = tk::StringGadget(tk::Any, 10, 10, 300, 20, text, tk::StringBorderless);
    driver.moveTo(field, MiddleOf(text, GetParam().at), 10);
    driver.doubleClick();
    driver.type("X");
    driver.pump();
    EXPECT_EQ(tk::GetGadgetText(field), GetParam().expected);

    // The pointer has not moved, but the text under it may have shifted when X replaced the word.
    driver.click();  // within the time of a double click after the last press
    driver.type("|");
    driver.pump();
    // Where the caret lands depends on the new widths, so only two things are checked: the bar was
    // typed, and X is still there. A third press that selected the whole text would have let the
    // bar replace X.
    EXPECT_NE(tk::GetGadgetText(field).find('|'), std::string::npos);
    EXPECT_NE(tk::GetGadgetText(field).find('X'), std::string::npos);
}

// A comma is selected without the space after it, giving "worldX friend", and a double click on
// the space takes the space alone, joining its neighbours as "helloXworld".
INSTANTIATE_TEST_SUITE_P(Cases, DoubleClickedWord,
                         ::testing::Values(WordCase{"first letter", 0, "X world, friend"},
                                           WordCase{"inside a word", 8, "hello X, friend"},
                                           WordCase{"last letter", 18, "hello world, X"},
                                           WordCase{"punctuation", 11, "hello worldX friend"},
                                           WordCase{"spaces", 5, "helloXworld, friend"}),
                         [](const auto& param) { return CaseName(param.param.name); });

// The ways the field can come by the focus; the test switches on them to set up the state before
// it types.
enum class FocusBy { Request, Press, ReturnAfterBox };

// The typed X shows what was selected: a result of "X" means the whole text was, while "helloX
// world" means there was only a caret at offset 5.
struct FocusCase {
    const char* name;
    FocusBy by;
    const char* expected;  // after typing "X"
};

class FocusSelection : public CoreTest, public ::testing::WithParamInterface<FocusCase> {};

// Given the focus, the field selects its text so that typing replaces it; a press that gives the
// focus places the caret instead; and after a message box the field has its caret back where
// it was.
TEST_P(FocusSelection, TypingAfterTheFocusArrives) {
    const std::string text = "hello world";
    const tk::Gadget field = tk::StringGadget(tk::Any, 10, 10, 300, 20, text, tk::StringBorderless);
    // Another gadget that can take the keyboard, so that the field truly gains the focus in the
    // first two cases and does not merely keep it.
    const tk::Gadget other = Canvas(10, 40, 50, 20, tk::CanvasKeyboard);
    const int afterHello = tk::TextWidth(0, "hello");
    switch (GetParam().by) {
        case FocusBy::Request:
            tk::SetActiveGadget(other);
            tk::SetActiveGadget(field);
            break;
        case FocusBy::Press:
            tk::SetActiveGadget(other);
            // The same point is used for the press and for the message box case: the border after
            // "hello", which puts the caret at offset 5.
            driver.moveTo(field, afterHello, 10);
            driver.click();
            break;
        case FocusBy::ReturnAfterBox:
            driver.moveTo(field, afterHello, 10);
            driver.click();
            // The press is handled before the box opens, so there is a caret position to come back
            // to. If the return were treated like a focus by request, the X would replace the
            // whole text.
            driver.pump();
            tk::MessageRequester("", "Sure?", tk::MessageBoxOk);
            break;
    }
    driver.type("X");
    driver.pump();
    EXPECT_EQ(tk::GetActiveGadget(), field);
    EXPECT_EQ(tk::GetGadgetText(field), GetParam().expected);
}

// Only the request ends with the whole text replaced. The other two expect the same result by
// different routes: a caret newly placed by the press, and one kept while the box had the focus.
INSTANTIATE_TEST_SUITE_P(Cases, FocusSelection,
                         ::testing::Values(FocusCase{"request", FocusBy::Request, "X"},
                                           FocusCase{"press", FocusBy::Press, "helloX world"},
                                           FocusCase{"return after a message box",
                                                     FocusBy::ReturnAfterBox, "helloX world"}),
                         [](const auto& param) { return CaseName(param.param.name); });

// Scrolling is not read directly but inferred from clicks: a character typed after a click at a
// known x shows which part of the text was visible there.
TEST_F(TextField, LongTextScrollsToKeepTheCaretInside) {
    const int width = 40;
    const tk::Gadget field = tk::StringGadget(tk::Any, 10, 10, width, 20, "", tk::StringBorderless);
    tk::SetActiveGadget(field);
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
    // The text must be wider than 120 pixels for a field of 40, or the check below that the left
    // edge lies past the middle would not follow from scrolling.
    ASSERT_GT(tk::TextWidth(0, text), 3 * width);
    driver.type(text);
    driver.pump();

    // The end of the text is at the right edge, so the far right is the end...
    driver.moveTo(field, width - 1, 10);
    // The press is on the last pixel column inside the field, x = 39. An unscrolled field would
    // show an early letter there, and the "!" would land in the middle of the text.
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
    // With more than three field widths of text and only the last one visible, over two thirds of
    // the width is hidden on the left. The bar is therefore expected beyond character 18 of the
    // 36, which leaves room for letters of uneven width.
    EXPECT_GT(scrolled.find('|'), text.size() / 2);

    // Home scrolls back: the far left is the start again.
    driver.key(VK_HOME);
    // Keeps the coming press from pairing with the previous one at the same place, which would
    // select a word and let the "#" replace it.
    driver.advance(1000);
    driver.moveTo(field, 0, 10);
    driver.click();
    driver.type("#");
    driver.pump();
    // If Home moved the caret without scrolling the view, the press at x = 0 would still hit the
    // later part of the text and the "#" would not come first.
    EXPECT_EQ(tk::GetGadgetText(field).front(), '#');
}

}  // namespace
}  // namespace core_test
