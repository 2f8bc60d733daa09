/*
 * Builds the controls that the keyboard tests work on, turns key names and clicks into driver
 * input, and reads the outcome back as strings of row names. A builder has to run first, because
 * it makes the control and fills rows_ and columns_, on which the lookups and clicks depend. Input
 * goes through driver_ and is pumped before a helper returns, so a test can check the result at
 * once. rows_ holds plain pointers: a test that deletes a row must erase its name before
 * expandedRows reads it.
 */
#include "tests/control/keyboard_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/gadgets.h"

namespace kivtest {

namespace {

// The same tests run once in each layout mode: the build of the large-tree program defines this.
#ifdef KIV_KEYBOARD_TESTS_LARGE_TREE
constexpr intptr_t kLayoutFlags = KivFlagLargeTree;
#else
// Both builders add this to the caller's flags, so a test need not know which layout it runs in.
constexpr intptr_t kLayoutFlags = 0;
#endif

}  // namespace

int VirtualKeyNamed(std::string_view name) {
    static const std::map<std::string_view, int> keys = {
        {"Down", VK_DOWN},         {"Up", VK_UP},
        {"Home", VK_HOME},         {"End", VK_END},
        {"PageDown", VK_NEXT},     {"PageUp", VK_PRIOR},
        {"Right", VK_RIGHT},       {"Left", VK_LEFT},
        {"Space", VK_SPACE},       {"F2", VK_F2},
        {"Escape", VK_ESCAPE},     {"Return", VK_RETURN},
        {"Tab", VK_TAB},           {"A", 'A'},
        {"Add", VK_ADD},           {"Subtract", VK_SUBTRACT},
        {"Multiply", VK_MULTIPLY},
    };
    const auto it = keys.find(name);
    // A misspelt key stops the test instead of passing as a key that did nothing.
    if (it == keys.end()) throw std::invalid_argument(std::string(name));
    return it->second;
}

void KivKeyboardTest::buildTree(intptr_t flags, const KivSkin& skin) {
    make(flags | kLayoutFlags, skin);
    columns_ = addColumns({40, 30, 30}, {KivColumnTree, KivColumnEditable, 0});
    rows_ = KivModelTest::build("a(a1 a2(a21)) b(b1) c(c1) d");
    // Opens the parent `a`, which leaves it the only expanded row.
    KivExpandItem(row("a1"), 0);
    KivSetLocked(row("b"), 1, 1, -1);
    KivAddCellWidget(row("a1"), 1, 1, KivWidgetCheckBox, 0, 0, 0);
    KivAddCellWidget(row("b"), 2, 1, KivWidgetCheckBox, 0, 0, 0);
    KivAddCellWidget(row("d"), 3, 1, KivWidgetCheckBox, 0, 0, 0);
    KivAddCellWidget(row("d"), 4, 2, KivWidgetCheckBox, 0, 0, 0);
    // With cell 1 locked, the first box of `d` that may be toggled is the one in column 2.
    KivSetCellLocked(row("d"), 1, 1);
    pass();
    focus();
    // Comes last, so that calls_ holds only what the test itself causes.
    calls_.clear();
}

void KivKeyboardTest::buildList(intptr_t flags, int rows, int rowsInView) {
    make(flags | kLayoutFlags);
    columns_ = addColumns({50, 50});
    for (int i = 0; i < rows; ++i) {
        // The zero keeps name order and row order the same for up to 100 rows: r09 sorts before
        // r10.
        const std::string name = (i < 10 ? "r0" : "r") + std::to_string(i);
        rows_[name] = add(name);
    }
    sizeCanvas(
        tk::GadgetWidth(canvas()),
        control_->skin.headerHeight + rowsInView * static_cast<int>(control_->skin.rowHeight));
    pass();
    focus();
    calls_.clear();
}

// Gives the first widget of the cell, or null when it has none; an unknown row name throws in
// row().
KivCellWidget* KivKeyboardTest::box(const std::string& name, intptr_t column) const {
    KivCell& cell = row(name)->cells[static_cast<size_t>(column)];
    return cell.widgets.empty() ? nullptr : &*cell.widgets.begin();
}

void KivKeyboardTest::focus() {
    tk::SetActiveGadget(canvas());
    driver_.pump();
}

void KivKeyboardTest::keys(std::string_view sequence) {
    size_t start = 0;
    while (start < sequence.size()) {
        size_t end = sequence.find(' ', start);
        if (end == std::string_view::npos) end = sequence.size();
        std::string_view token = sequence.substr(start, end - start);
        // After the last token this passes the end of the sequence, which ends the loop.
        start = end + 1;
        if (token.empty()) continue;
        std::vector<int> held;
        // Each prefix is tried once, in this order, so Shift+ must stand before Ctrl+ when a token
        // has both.
        for (const auto& [prefix, vk] : {std::pair{"Shift+", VK_SHIFT}, {"Ctrl+", VK_CONTROL}}) {
            if (token.starts_with(prefix)) {
                held.push_back(vk);
                token.remove_prefix(std::string_view(prefix).size());
            }
        }
        for (int vk : held)
            driver_.keyDown(vk);
        driver_.key(VirtualKeyNamed(token));
        // As a backend does, the keys that type a character type it after the key.
        static const std::map<std::string_view, const char*> typed = {
            {"Space", " "}, {"Add", "+"}, {"Subtract", "-"}, {"Multiply", "*"}};
        if (const auto it = typed.find(token); it != typed.end()) driver_.type(it->second);
        for (int vk : held)
            driver_.keyUp(vk);
        driver_.pump();
    }
}

void KivKeyboardTest::typeText(std::string_view text) {
    driver_.type(text);
    driver_.pump();
}

void KivKeyboardTest::clickRow(const std::string& name, const std::string& modifier) {
    const int vk = modifier == "Ctrl" ? VK_CONTROL : modifier == "Shift" ? VK_SHIFT : 0;
    moveTo(cellMiddleX(row(name), 2), cellMiddleY(row(name)));
    if (vk) driver_.keyDown(vk);
    driver_.press();
    // Pumped between press and release, so the press is handled before the button comes up.
    driver_.pump();
    driver_.release();
    driver_.pump();
    if (vk) driver_.keyUp(vk);
    driver_.pump();
}

// Compares pointers without reading the row; null gives "none" and a row missing from rows_ gives
// "?".
std::string KivKeyboardTest::nameOf(const KivItem* r) const {
    for (const auto& [name, candidate] : rows_) {
        if (candidate == r) return name;
    }
    return r ? "?" : "none";
}

std::string KivKeyboardTest::selected() {
    tk::CursorList<KivItem*> list;
    KivCollectSelected(handle_, list);
    std::string names;
    for (KivItem* r : list)
        names += (names.empty() ? "" : " ") + nameOf(r);
    return names;
}

std::string KivKeyboardTest::expandedRows() const {
    std::string names;
    for (const auto& [name, r] : rows_) {
        if (r->expanded) names += (names.empty() ? "" : " ") + name;
    }
    return names;
}

std::string KivKeyboardTest::callKinds() const {
    std::string out;
    for (const ItemCall& call : calls_)
        out += (out.empty() ? "" : " ") + std::to_string(call.kind) + ":" + nameOf(call.row);
    return out;
}

}  // namespace kivtest
