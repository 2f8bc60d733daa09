// Callbacks with a context: each setter takes a pointer that comes back on every call, may be
// used at any time after KivCreate, and replaces what was set before, plain or with context.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "tests/control/control_fixture.h"
#include "toolkit/gadgets.h"
#include "toolkit/winapi.h"

namespace {

using kivtest::KivInteractionTest;

// What a callback saw: its context and the control handle it was called with.
struct Heard {
    void* context;
    intptr_t handle;
    intptr_t what;  // kind, widget id, column index or reason
};

std::vector<Heard> heard;

void ItemHeard(intptr_t handle, KivItem*, intptr_t, intptr_t kind, void* context) {
    heard.push_back({context, handle, kind});
}
intptr_t WidgetHeard(intptr_t handle, KivItem*, intptr_t, KivCellWidget*, intptr_t id,
                     void* context) {
    heard.push_back({context, handle, id});
    return 0;
}
std::string EditHeard(intptr_t handle, KivItem*, intptr_t, const std::string&,
                      const std::string& newText, intptr_t reason, void* context) {
    heard.push_back({context, handle, reason});
    return newText + "!";
}
void HeaderHeard(intptr_t handle, KivColumn* column, void* context) {
    heard.push_back({context, handle, column->index});
}

class KivCallbackContextTest : public KivInteractionTest {
  public:
    void SetUp() override {
        KivInteractionTest::SetUp();
        heard.clear();
        make(KivFlagRowSelect | KivFlagEditable);
        sizeCanvas(400, 300);
        addColumns({50, 50}, {KivColumnEditable, 0});
        row_ = add("text\tbutton");
        KivAddCellWidget(row_, 9, 1, KivWidgetButton, 40, 0, 0);
        pass();
        driver_.pump();
    }
    void clickCell(intptr_t column) {
        const float x = column == 1 ? row_->cells[1].x1 + 10 : cellMiddleX(row_, 0);
        clickAt(x, cellMiddleY(row_));
    }
    void clickHeader() { clickAt(100, 10); }
    // Returns what the field held when Return was pressed.
    std::string editCell() {
        moveTo(cellMiddleX(row_, 0), cellMiddleY(row_));
        driver_.doubleClick();
        driver_.pump();
        driver_.type("x");
        driver_.pump();
        const std::string typed =
            control_->editGadget == -1 ? "" : tk::GetGadgetText(control_->editGadget);
        driver_.key(VK_RETURN);
        driver_.pump();
        return typed;
    }
    std::vector<void*> contexts() const {
        std::vector<void*> seen;
        for (const Heard& h : heard)
            seen.push_back(h.context);
        return seen;
    }

    KivItem* row_ = nullptr;
    int first_ = 0;
    int second_ = 0;
};

TEST_F(KivCallbackContextTest, ItemCallbackGetsItsContextAndReplacesThePlainOne) {
    KivSetItemCallback(handle_, &ItemHeard, &first_);
    clickCell(0);
    ASSERT_FALSE(heard.empty());
    for (const Heard& h : heard) {
        EXPECT_EQ(h.context, &first_);
        EXPECT_EQ(h.handle, handle_);
    }
    EXPECT_EQ(heard.front().what, KivEventLeftDown);
    EXPECT_TRUE(calls_.empty()) << "the fixture's plain callback was replaced";
    heard.clear();
    KivSetItemCallback(handle_, &ItemHeard, &second_);
    clickCell(0);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().context, &second_);
    // A plain callback set afterwards replaces the one with context.
    heard.clear();
    KivSetItemCallback(handle_, nullptr);
    clickCell(0);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(calls_.empty());
}

TEST_F(KivCallbackContextTest, WidgetCallbackGetsItsContext) {
    KivSetWidgetCallback(handle_, &WidgetHeard, &first_);
    clickCell(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].context, &first_);
    EXPECT_EQ(heard[0].handle, handle_);
    EXPECT_EQ(heard[0].what, 9);
    KivSetWidgetCallback(handle_, nullptr);
    clickCell(1);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(KivCallbackContextTest, EditCallbackGetsItsContextAndItsAnswerIsKept) {
    KivSetEditCallback(handle_, &EditHeard, &first_);
    const std::string typed = editCell();
    ASSERT_EQ(contexts(), std::vector<void*>{&first_});
    EXPECT_EQ(heard[0].what, KivEventEditReturn);
    EXPECT_EQ(KivGetCellText(row_, 0), typed + "!");
}

TEST_F(KivCallbackContextTest, HeaderCallbackGetsItsContext) {
    KivSetHeaderCallback(handle_, &HeaderHeard, &second_);
    clickHeader();
    ASSERT_EQ(contexts(), std::vector<void*>{&second_});
    EXPECT_EQ(heard[0].what, 0);
    KivSetHeaderCallback(handle_, nullptr);
    clickHeader();
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
