// The text field as assistive technology reads and edits it: its text, caret and selection in
// characters, edits through the provider that change it as typing does (the program hears each
// change), and the insertions, deletions and caret moves told to a client as they happen,
// whether the user typed or the client edited.
#include <functional>
#include <string>
#include <vector>

#include "core_support.h"
#include "tests/support/recording_platform.h"
#include "toolkit/accessible.h"

namespace core_test {
namespace {

using tk::a11y::Provider;

using RecordingPlatform = a11y_test::RecordingPlatform;

// A recording platform is installed for the length of each test, and what the field reports ends
// up as strings in `platform.told`. Tests call `open` first, act through the returned provider or
// the driver, then compare `told`, the field's text and the result of `changes`.
class TextFieldAccess : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The toolkit is handed the address of a fixture member, so `TearDown` takes it back
        // before the fixture is destroyed.
        tk::a11y::detail::SetPlatform(&platform);
    }
    void TearDown() override {
        tk::a11y::detail::SetPlatform(nullptr);
        CoreTest::TearDown();
    }
    // A focused field (the focus selects its whole text), its provider, nothing told yet.
    Provider& open(const char* text) {
        field = tk::StringGadget(tk::Any, 10, 10, 200, 20, text, tk::StringBorderless);
        tk::SetActiveGadget(field);
        // Creation and focus are handled here, before the lists are cleared below, so that what
        // they cause is not counted as part of a test's edit.
        driver.pump();
        // The field's window answers this message with the address of its provider, carried in the
        // integer result.
        auto* provider = reinterpret_cast<Provider*>(
            SendMessageW(tk::GadgetID(field), tk::a11y::WM_GETPROVIDER, 0, 0));
        EXPECT_NE(provider, nullptr);
        platform.told.clear();
        driver.clearEvents();
        return *provider;
    }
    // Counts the change events raised by this field since `open` cleared the list. It does not
    // clear the list itself, so a second call counts the same events again.
    int changes() {
        driver.pump();
        int n = 0;
        for (const auto& e : driver.events())
            n += e.gadget == field && e.type == tk::EventTypeChange;
        return n;
    }

    RecordingPlatform platform;
    tk::Gadget field = 0;
};

// The text has 11 characters but 13 bytes, as é and ö take two bytes each. An end or caret counted
// in bytes would come out as 13.
TEST_F(TextFieldAccess, ReadsTextCaretAndSelectionInCharacters) {
    Provider& p = open("h\xC3\xA9llo w\xC3\xB6rld");
    EXPECT_EQ(p.role(), tk::a11y::Role::Text);
    EXPECT_TRUE(p.states() & tk::a11y::StateEditable);
    EXPECT_TRUE(p.states() & tk::a11y::StateFocused);
    EXPECT_EQ(p.text(), "h\xC3\xA9llo w\xC3\xB6rld");
    int start = -1, end = -1;
    ASSERT_TRUE(p.selection(start, end)) << "the focus selected everything";
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 11);
    EXPECT_EQ(p.caretOffset(), 11);
    // Placing the caret also drops the selection, so `selection` returns false afterwards, and the
    // client is told of one move. Character 2 is byte 3 here.
    ASSERT_TRUE(p.setCaretOffset(2));
    EXPECT_EQ(p.caretOffset(), 2);
    EXPECT_FALSE(p.selection(start, end));
    EXPECT_EQ(platform.told, std::vector<std::string>{"caret 2"});
    // The caret stands after the second character: typing goes there.
    driver.type("X");
    driver.pump();
    EXPECT_EQ(tk::GetGadgetText(field), "h\xC3\xA9Xllo w\xC3\xB6rld");
}

// `edit` receives both the provider and the driver, so one table covers client edits and real key
// presses. An entry in `told` is the kind, the offset, for text also the length, and then the text
// itself: "delete 1 2 bc" removes two characters from offset 1.
struct TextCase {
    const char* name;
    const char* initial;
    std::function<void(Provider&, tk::testing::Driver&)> edit;
    const char* expected;
    std::vector<std::string> told;
};

class TextFieldEdits : public TextFieldAccess, public ::testing::WithParamInterface<TextCase> {};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

// The whole text is selected when `edit` runs, yet a provider's insertion at 2 leaves that
// selection's text in place. The entries must also match in order: deletion, insertion, caret. A
// replacement tells two text changes but raises a single change event.
TEST_P(TextFieldEdits, ChangeTheTextAsTypingDoesAndAreTold) {
    const TextCase& c = GetParam();
    Provider& p = open(c.initial);
    c.edit(p, driver);
    driver.pump();
    EXPECT_EQ(tk::GetGadgetText(field), c.expected);
    EXPECT_EQ(p.text(), c.expected);
    EXPECT_EQ(platform.told, c.told);
    EXPECT_EQ(changes(), 1) << "the program hears the change as it hears the user's";
}

// `setText` tells only the part that differs: "old" to "gold" keeps the common ending and inserts
// one g, and in "one two three" only "two" gives way to "2". The caret then goes to the end, 4 and
// 11. The end given to `deleteText` is exclusive, and -1 means the end of the text. Some literals
// are split because a hex escape would otherwise swallow a following b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFieldEdits,
    ::testing::Values(TextCase{"TypingOverTheSelection",
                               "h\xC3\xA9llo",
                               [](Provider&, tk::testing::Driver& d) { d.type("X"); },
                               "X",
                               {"delete 0 5 h\xC3\xA9llo", "insert 0 1 X", "caret 1"}},
                      TextCase{"BackspaceTakesACodePoint",
                               "h\xC3\xA9",
                               [](Provider&, tk::testing::Driver& d) {
                                   // End drops the selection made by the focus; without it
                                   // Backspace would delete everything. The caret already stood at
                                   // the end, so no move is told for this key.
                                   d.key(VK_END);
                                   d.key(VK_BACK);
                               },
                               "h",
                               {"delete 1 1 \xC3\xA9", "caret 1"}},
                      TextCase{
                          "InsertAtACharacter",
                          "a\xC3\xA9z",
                          [](Provider& p, tk::testing::Driver&) { p.insertText(2, "\xC3\xBC!"); },
                          "a\xC3\xA9\xC3\xBC!z",
                          {"insert 2 2 \xC3\xBC!", "caret 4"}},
                      TextCase{"DeleteCharacters",
                               "a\xC3\xA9"
                               "b c",
                               [](Provider& p, tk::testing::Driver&) { p.deleteText(1, 3); },
                               "a c",
                               {"delete 1 2 \xC3\xA9"
                                "b",
                                "caret 1"}},
                      TextCase{"DeleteToTheEnd",
                               "abc",
                               [](Provider& p, tk::testing::Driver&) { p.deleteText(1, -1); },
                               "a",
                               {"delete 1 2 bc", "caret 1"}},
                      TextCase{"SetTheWholeText",
                               "old",
                               [](Provider& p, tk::testing::Driver&) { p.setText("gold"); },
                               "gold",
                               {"insert 0 1 g", "caret 4"}},
                      TextCase{"ReplaceTheMiddle",
                               "one two three",
                               [](Provider& p, tk::testing::Driver&) { p.setText("one 2 three"); },
                               "one 2 three",
                               {"delete 4 3 two", "insert 4 1 2", "caret 11"}}),
    [](const ::testing::TestParamInfo<TextCase>& p) { return std::string(p.param.name); });

// Undo brings back the text from before a client's edit, as after the user's own.
TEST_F(TextFieldAccess, AClientsEditIsAStepOfTheUndoHistory) {
    // Ctrl is held around the Z by hand, so that the key arrives as a shortcut and not as a
    // letter.
    Provider& p = open("abc");
    p.insertText(3, "d");
    driver.keyDown(VK_CONTROL);
    driver.key('Z');
    driver.keyUp(VK_CONTROL);
    driver.pump();
    EXPECT_EQ(tk::GetGadgetText(field), "abc");
}

// Without a client nothing is copied or told, and the field edits as before.
TEST_F(TextFieldAccess, NothingIsToldWithoutAPlatformLayer) {
    // The platform is removed only after `open`, which needs the provider and leaves `told` empty.
    // The typed X still replaces the selected text.
    open("abc");
    tk::a11y::detail::SetPlatform(nullptr);
    driver.type("X");
    driver.pump();
    EXPECT_EQ(tk::GetGadgetText(field), "X");
    EXPECT_TRUE(platform.told.empty());
}

}  // namespace
}  // namespace core_test
