// What a client of assistive technology can do with the control's cells and their widgets:
// which actions each offers, and that each one, answered at once and run from the event loop,
// does what the user's pointer or keys would (the check box ticks, the button's callback runs,
// the row is selected, the editor opens), scrolling the row into view first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "tests/control/control_fixture.h"
#include "toolkit/accessible.h"
#include "toolkit/gadgets.h"

namespace {

using kivtest::ItemCall;
using kivtest::KivInteractionTest;
using tk::a11y::Provider;

constexpr intptr_t kButtonId = 9;
std::vector<intptr_t>* pressedIds = nullptr;

intptr_t RecordButton(intptr_t, KivItem*, intptr_t, KivCellWidget*, intptr_t id) {
    if (pressedIds) pressedIds->push_back(id);
    return 0;
}

class KivAccessibleActsTest : public KivInteractionTest {
  public:
    // Columns: a tree column ("name", with a check box and a button in its strip), an editable
    // one ("edit"). `a` has a child; `rows` plain rows follow, enough to scroll.
    void makeTable(intptr_t flags, int rows = 3) {
        make(flags | KivFlagRowSelect | KivFlagEditable | KivFlagCheckBoxState);
        KivSetEditCallback(handle_, &KeepNew);
        KivSetWidgetCallback(handle_, &RecordButton);
        pressedIds = &pressed_;
        pressed_.clear();
        addColumns({50, 50}, {KivColumnTree, KivColumnEditable});
        a_ = add("a\tx");
        add("a1\ty", a_);
        for (int i = 0; i < rows; ++i)
            last_ = add("r" + std::to_string(i) + "\tz");
        second_ = KivGetChild(root(), 1);
        box_ = KivAddCellWidget(a_, 0, 0, KivWidgetCheckBox, 0, 0, 0);
        button_ = KivAddCellWidget(a_, kButtonId, 0, KivWidgetButton, 20, 0, 0);
        lastBox_ = KivAddCellWidget(last_, 0, 0, KivWidgetCheckBox, 0, 0, 0);
        pass();
        driver_.pump();
    }
    void TearDown() override {
        pressedIds = nullptr;
        KivInteractionTest::TearDown();
    }

    Provider* table() {
        return reinterpret_cast<Provider*>(
            SendMessageW(tk::GadgetID(canvas()), tk::a11y::WM_GETPROVIDER, 0, 0));
    }
    Provider* cell(int row, int column) { return table()->cellAt(row, column); }
    // Asks for the named action; true when the object offered it and took the call.
    static bool act(Provider* object, const std::string& name) {
        const auto names = object->actions();
        const auto it = std::find(names.begin(), names.end(), name);
        return it != names.end() && object->doAction(static_cast<int>(it - names.begin()));
    }
    int kinds(intptr_t kind) const {
        return static_cast<int>(std::count_if(
            calls_.begin(), calls_.end(), [kind](const ItemCall& c) { return c.kind == kind; }));
    }

    static std::string KeepNew(intptr_t, KivItem*, intptr_t, const std::string&,
                               const std::string& newText, intptr_t) {
        return newText;
    }

    KivItem* a_ = nullptr;
    KivItem* second_ = nullptr;
    KivItem* last_ = nullptr;
    KivCellWidget* box_ = nullptr;
    KivCellWidget* lastBox_ = nullptr;
    KivCellWidget* button_ = nullptr;
    std::vector<intptr_t> pressed_;
};

TEST_F(KivAccessibleActsTest, EachCellOffersWhatItsColumnAndStripAllow) {
    makeTable(0);
    using Names = std::vector<std::string>;
    EXPECT_EQ(cell(0, 0)->actions(), (Names{"expand or contract", "toggle", "click", "activate"}));
    EXPECT_EQ(cell(0, 1)->actions(), (Names{"click", "activate", "edit"}));
    EXPECT_EQ(cell(1, 0)->actions(), (Names{"click", "activate"})) << "a plain row";
    KivSetLocked(a_, 1, 1, 1);
    EXPECT_EQ(cell(0, 1)->actions(), (Names{"click", "activate"})) << "a locked cell is not edited";
    // The strip's widgets are the cell's children, in strip order.
    ASSERT_EQ(cell(0, 0)->childCount(), 2);
    EXPECT_EQ(cell(0, 0)->child(0)->role(), tk::a11y::Role::CheckBox);
    EXPECT_EQ(cell(0, 0)->child(0)->actions(), (Names{"toggle"}));
    EXPECT_EQ(cell(0, 0)->child(1)->role(), tk::a11y::Role::PushButton);
    EXPECT_EQ(cell(0, 0)->child(1)->actions(), (Names{"click"}));
    EXPECT_EQ(cell(0, 0)->child(1)->indexInParent(), 1);
}

// Each act on a row in view: answered before anything happens, done by the event loop.
struct ActCase {
    const char* name;
    std::function<Provider*(KivAccessibleActsTest&)> object;
    const char* action;
    std::function<bool(KivAccessibleActsTest&)> done;
};

void PrintTo(const ActCase& c, std::ostream* os) {
    *os << c.name;
}

class KivAccessibleActTable : public KivAccessibleActsTest,
                              public ::testing::WithParamInterface<ActCase> {};

TEST_P(KivAccessibleActTable, IsAnsweredFirstAndDoneAsTheUserWouldDoIt) {
    const ActCase& c = GetParam();
    for (const intptr_t flags : {intptr_t{0}, KivFlagKeyboard, KivFlagLargeTree}) {
        SCOPED_TRACE(flags);
        makeTable(flags);
        calls_.clear();
        Provider* object = c.object(*this);
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(act(object, c.action));
        EXPECT_FALSE(c.done(*this)) << "the act waits for the event loop";
        driver_.pump();
        EXPECT_TRUE(c.done(*this));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Acts, KivAccessibleActTable,
    ::testing::Values(
        ActCase{"CellToggle", [](KivAccessibleActsTest& f) { return f.cell(0, 0); }, "toggle",
                [](KivAccessibleActsTest& f) {
                    return f.box_->look == 1 && f.kinds(KivEventCheck) == 1;
                }},
        ActCase{"CheckBoxToggle", [](KivAccessibleActsTest& f) { return f.cell(0, 0)->child(0); },
                "toggle",
                [](KivAccessibleActsTest& f) {
                    return f.box_->look == 1 && f.kinds(KivEventCheck) == 1;
                }},
        ActCase{"ButtonClick", [](KivAccessibleActsTest& f) { return f.cell(0, 0)->child(1); },
                "click",
                [](KivAccessibleActsTest& f) {
                    return f.pressed_ == std::vector<intptr_t>{kButtonId};
                }},
        ActCase{"CellClickSelects", [](KivAccessibleActsTest& f) { return f.cell(1, 1); }, "click",
                [](KivAccessibleActsTest& f) {
                    return KivIsSelected(f.second_) && f.kinds(KivEventLeftUp) == 1 &&
                           f.box_->look == 0;
                }},
        ActCase{"ActivateDoubleClicks", [](KivAccessibleActsTest& f) { return f.cell(1, 0); },
                "activate",
                [](KivAccessibleActsTest& f) { return f.kinds(KivEventLeftDoubleClick) == 1; }},
        ActCase{"ActivateOpensTheEditorWhereAClickWould",
                [](KivAccessibleActsTest& f) { return f.cell(0, 1); }, "activate",
                [](KivAccessibleActsTest& f) {
                    return f.control_->editGadget != -1 &&
                           tk::GetGadgetData(f.control_->editGadget) ==
                               reinterpret_cast<intptr_t>(&f.a_->cells[1]);
                }},
        ActCase{"EditOpensTheEditorOnThatCell",
                [](KivAccessibleActsTest& f) { return f.cell(0, 1); }, "edit",
                [](KivAccessibleActsTest& f) {
                    return f.control_->editGadget != -1 &&
                           tk::GetGadgetData(f.control_->editGadget) ==
                               reinterpret_cast<intptr_t>(&f.a_->cells[1]) &&
                           f.kinds(KivEventLeftDoubleClick) == 0;
                }},
        ActCase{"ExpandOrContract", [](KivAccessibleActsTest& f) { return f.cell(0, 0); },
                "expand or contract",
                [](KivAccessibleActsTest& f) { return KivIsExpanded(f.a_) == 1; }}),
    kivtest::CaseName());

TEST_F(KivAccessibleActsTest, ARowOutOfViewIsScrolledToAndActedOn) {
    for (const intptr_t flags : {intptr_t{0}, KivFlagLargeTree}) {
        SCOPED_TRACE(flags);
        makeTable(flags, 200);
        const int lastRow = table()->rowCount() - 1;
        KivRect before;
        KivGetCellRect(last_, 0, &before, KivRectCanvas);
        ASSERT_GT(before.top, canvasHeight());
        ASSERT_TRUE(act(cell(lastRow, 0), "toggle"));
        driver_.pump();
        EXPECT_EQ(KivGetWidgetState(lastBox_), 1);
        EXPECT_EQ(kinds(KivEventCheck), 1);
        KivRect after;
        KivGetCellRect(last_, 0, &after, KivRectCanvas);
        EXPECT_LT(after.bottom, canvasHeight() + 1);
    }
}

// On a locked row the check box does not tick, for the pointer as for a client; its buttons
// still answer both (the demo's lock button unlocks its rows that way).
TEST_F(KivAccessibleActsTest, ALockedRowAnswersActsAsItAnswersClicks) {
    makeTable(0);
    KivSetLocked(a_, 1, 1, -1);
    ASSERT_TRUE(act(cell(0, 0), "toggle"));
    ASSERT_TRUE(act(cell(0, 0)->child(1), "click"));
    driver_.pump();
    EXPECT_EQ(box_->look, 0);
    EXPECT_EQ(pressed_, std::vector<intptr_t>{kButtonId});
}

// An act does not keep the control from following the user's own pointer afterwards.
TEST_F(KivAccessibleActsTest, TheUsersPointerCountsAgainAfterAnAct) {
    makeTable(0);
    ASSERT_TRUE(act(cell(1, 1), "click"));
    driver_.pump();
    ASSERT_EQ(KivIsSelected(second_), 1);
    clickAt(cellMiddleX(last_, 1), cellMiddleY(last_));
    EXPECT_EQ(KivIsSelected(last_), 1);
}

// A widget removed, or a row deleted, between the call and the event loop is not acted on.
TEST_F(KivAccessibleActsTest, WhatWentBeforeTheActRunsIsLeftAlone) {
    makeTable(0);
    ASSERT_TRUE(act(cell(0, 0)->child(1), "click"));
    KivRemoveCellWidget(a_, button_);
    driver_.pump();
    EXPECT_TRUE(pressed_.empty());
    ASSERT_TRUE(act(cell(0, 0), "toggle"));
    KivDeleteItem(a_);
    driver_.pump();
    EXPECT_EQ(kinds(KivEventCheck), 0);
}

}  // namespace
