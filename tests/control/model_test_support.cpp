/*
 * Sets up the state that the control model's tests share and turns trees of rows into text and
 * back. SetUp starts the headless toolkit, opens the window and ends in recreate, which leaves
 * handle_ and control_ standing for one live control that the tree helpers and counters work on.
 * build reads the bracket notation that Shape writes, so a test can state a whole tree as one
 * string. TearDown frees the control before it shuts the toolkit down.
 */
#include "tests/control/model_test_support.h"

#include <cctype>

#include "scrolling/internal/scroll_grip.h"
#include "scrolling/scrollbar.h"
#include "toolkit/app.h"
#include "toolkit/gadgets.h"

namespace kivtest {

KivSkin PlainSkin() {
    KivSkin skin{};
    skin.headerShown = 1;
    skin.headerHeight = 24;
    skin.rowHeight = 20;
    skin.widgetGap = 4;
    skin.headerCapLeft = 1;
    skin.headerCapRight = 1;
    skin.headerBackColour = 0x808080;
    skin.arrowSize = 9;
    skin.checkBoxSize = 13;
    skin.buttonCorner = 3;
    return skin;
}

void KivModelTest::SetUp() {
    ASSERT_TRUE(tk::Init(tk::BackendKind::Headless));
    // The scroll widgets' shared records outlive a test; every test starts with nothing held.
    scrollBarShared = {};
    scrollGripShared = {};
    // recreate passes the address of this skin to the control, so it is filled before the first
    // control is made.
    barSkin_ = ScrollBarSkinCreate(nullptr, 0);
    window_ = tk::OpenWindow(tk::Any, 0, 0, 800, 600, "Kiv model", 0);
    ASSERT_NE(window_, 0);
    recreate(KivFlagRowSelect);
}

void KivModelTest::TearDown() {
    freeControl();
    tk::Shutdown();
}

void KivModelTest::recreate(intptr_t flags, intptr_t minContentWidth, const KivSkin& skin,
                            intptr_t handle) {
    // The old control goes first, because handle_ is overwritten next and freeing needs the old
    // value.
    freeControl();
    handle_ =
        KivCreate(handle, kControlX, kControlY, kControlWidth, kControlHeight, minContentWidth,
                  skin, &barSkin_, flags, nullptr, nullptr, tk::WindowID(window_));
    control_ = KivFromHandle(handle_);
    ASSERT_NE(control_, nullptr);
}

void KivModelTest::freeControl() {
    // The null check lets TearDown follow a test that has already freed the control.
    if (control_) KivFree(handle_);
    control_ = nullptr;
}

std::vector<KivColumn*> KivModelTest::addColumns(const std::vector<int>& percents,
                                                 const std::vector<intptr_t>& flags) {
    std::vector<KivColumn*> columns;
    for (size_t i = 0; i < percents.size(); ++i) {
        // flags may be shorter than percents: with percents {50, 30, 20} and flags {1}, the second
        // and third columns get 0.
        const intptr_t f = i < flags.size() ? flags[i] : 0;
        columns.push_back(KivAddColumn(handle_, "Column " + std::to_string(i), percents[i], f, 20));
    }
    return columns;
}

KivItem* KivModelTest::add(std::string_view text, KivItem* parent) {
    return KivAddItem(handle_, -1, text, parent, 0);
}

std::map<std::string, KivItem*> KivModelTest::build(std::string_view shape, KivItem* under) {
    std::map<std::string, KivItem*> rows;
    // The back of this stack is the parent of the next name. For "a(a1) b" it holds under, then
    // under and a while a1 is added, then under again for b. Brackets must balance, or the stack
    // loses under itself.
    std::vector<KivItem*> parents{under};
    KivItem* last = nullptr;
    size_t i = 0;
    while (i < shape.size()) {
        const char c = shape[i];
        if (c == '(') {
            parents.push_back(last);
            ++i;
        } else if (c == ')') {
            parents.pop_back();
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else {
            size_t end = i;
            while (end < shape.size() && shape[end] != '(' && shape[end] != ')' &&
                   !std::isspace(static_cast<unsigned char>(shape[end]))) {
                ++end;
            }
            const std::string name(shape.substr(i, end - i));
            last = add(name, parents.back());
            // A name used twice keeps only its later row in the map, though both rows are in the
            // tree.
            rows[name] = last;
            i = end;
        }
    }
    return rows;
}

void KivModelTest::pass() {
    KivUpdate(handle_, KivUpdateRedraw, WM_NULL, 0);
}

intptr_t KivModelTest::passes() const {
    const KivPassCounts& counts = control_->passCounts;
    return counts.byRedrawMode[0] + counts.byRedrawMode[1] + counts.byRedrawMode[2];
}

float KivModelTest::canvasWidth() const {
    return static_cast<float>(tk::GadgetWidth(control_->canvas));
}

float KivModelTest::canvasHeight() const {
    return static_cast<float>(tk::GadgetHeight(control_->canvas));
}

std::string Shape(KivItem* row) {
    std::string out;
    for (KivItem* child : row->children) {
        if (!out.empty()) out += ' ';
        out += KivGetCellText(child, 0);
        if (!child->children.empty()) out += "(" + Shape(child) + ")";
    }
    return out;
}

std::vector<std::string> ChildNames(KivItem* row) {
    std::vector<std::string> names;
    for (KivItem* child : row->children)
        names.push_back(KivGetCellText(child, 0));
    return names;
}

std::vector<std::string> Names(const tk::CursorList<KivItem*>& list) {
    std::vector<std::string> names;
    for (KivItem* row : list)
        names.push_back(KivGetCellText(row, 0));
    return names;
}

}  // namespace kivtest
