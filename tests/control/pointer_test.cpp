// The pointer over the rows: what a click, a right click, a double click or a click on an
// expander records, whom it calls back, and which passes redraw.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "scrolling/scroll_area.h"
#include "tests/control/control_fixture.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"
#include "toolkit/testing.h"

namespace {

using kivtest::ItemCall;
using kivtest::KivInteractionTest;
using tk::testing::Button;

// Rows a (with a1, a2; collapsed) and b, under a tree column and a plain one.
class KivPointerTest : public KivInteractionTest {
  public:
    void build() {
        columns_ = addColumns({30, 70}, {KivColumnTree, 0});
        rows_ = KivModelTest::build("a(a1 a2) b");
        pass();
        driver_.pump();
    }
    KivItem* row(const std::string& name) { return rows_.at(name); }
    float midY(const std::string& name) { return cellMiddleY(row(name)); }
    // Inside the expander zone, left of the tree cell's indented start.
    float expanderX(const std::string& name) {
        return row(name)->cells[0].x1 - control_->skin.arrowSize / 2;
    }
    std::string selected() {
        for (KivItem& r : control_->items) {
            if (control_->selectedRowSlot && r.parentEntry->ref() == control_->selectedRowSlot) {
                return KivGetCellText(&r, 0);
            }
        }
        return "";
    }

    std::vector<KivColumn*> columns_;
    std::map<std::string, KivItem*> rows_;
};

struct ExpectedCall {
    intptr_t kind;
    const char* row;
    intptr_t column;
};

struct PointerCase {
    const char* name;
    bool withCallback;
    std::function<void(KivPointerTest&)> act;
    std::vector<ExpectedCall> calls;
    const char* selected;  // "" for none
    bool aExpanded;
};

class KivPointerScenario : public KivPointerTest,
                           public ::testing::WithParamInterface<PointerCase> {};

TEST_P(KivPointerScenario, RecordsCallsBackAndSelects) {
    const PointerCase& c = GetParam();
    build();
    if (!c.withCallback) control_->itemCallback = nullptr;
    c.act(*this);
    std::vector<ItemCall> expected;
    for (const ExpectedCall& e : c.calls)
        expected.push_back({e.kind, row(e.row), e.column, e.row});
    EXPECT_EQ(calls_, expected);
    EXPECT_EQ(selected(), c.selected);
    EXPECT_EQ(row("a")->expanded, c.aExpanded ? 1 : 0);
    // Children shown by the expander are visible to hit tests and laid out below their parent.
    EXPECT_EQ(row("a1")->visible, c.aExpanded ? 1 : 0);
    if (c.aExpanded) {
        EXPECT_EQ(row("b")->top, row("a2")->bottom);
    }
    EXPECT_EQ(cursor(), tk::CursorArrow);
    EXPECT_EQ(control_->buttonDown, 0);
    EXPECT_EQ(control_->mode, KivModeIdle);
}

INSTANTIATE_TEST_SUITE_P(
    KivPointer, KivPointerScenario,
    ::testing::Values(
        PointerCase{"ClickSelectsAndCallsBack",
                    true,
                    [](KivPointerTest& f) { f.clickAt(f.cellMiddleX(f.row("b"), 1), f.midY("b")); },
                    {{KivEventLeftDown, "b", 1}, {KivEventLeftUp, "b", 1}},
                    "b",
                    false},
        PointerCase{"ExpanderWithACallbackReportsTheToggleInsteadOfThePress",
                    true,
                    [](KivPointerTest& f) { f.clickAt(f.expanderX("a"), f.midY("a")); },
                    {{KivEventToggle, "a", 0}, {KivEventLeftUp, "a", 0}},
                    "",
                    true},
        PointerCase{"ExpanderWithoutACallbackAlsoSelects",
                    false,
                    [](KivPointerTest& f) { f.clickAt(f.expanderX("a"), f.midY("a")); },
                    {},
                    "a",
                    true},
        // An operation's redraw while the press is held does not press again.
        PointerCase{"AHeldPressTogglesTheExpanderOnce",
                    false,
                    [](KivPointerTest& f) {
                        f.moveTo(f.expanderX("a"), f.midY("a"));
                        f.driver_.press();
                        f.driver_.pump();
                        KivSetCellText(f.row("b"), 1, "redrawn");
                        f.driver_.release();
                        f.driver_.pump();
                    },
                    {},
                    "a",
                    true},
        PointerCase{"ExpanderZoneOfARowWithoutChildrenIsAPlainPress",
                    true,
                    [](KivPointerTest& f) { f.clickAt(f.expanderX("b"), f.midY("b")); },
                    {{KivEventLeftDown, "b", 0}, {KivEventLeftUp, "b", 0}},
                    "b",
                    false},
        PointerCase{"LockedRowIsReportedButNotSelected",
                    true,
                    [](KivPointerTest& f) {
                        KivSetLocked(f.row("b"), 1, 1, -1);
                        f.clickAt(f.cellMiddleX(f.row("b"), 1), f.midY("b"));
                    },
                    {{KivEventLeftDown, "b", 1}, {KivEventLeftUp, "b", 1}},
                    "",
                    false},
        PointerCase{"LockedRowKeepsItsExpanderShut",
                    true,
                    [](KivPointerTest& f) {
                        KivSetLocked(f.row("a"), 1, 1, -1);
                        f.clickAt(f.expanderX("a"), f.midY("a"));
                    },
                    {{KivEventLeftDown, "a", 0}, {KivEventLeftUp, "a", 0}},
                    "",
                    false},
        PointerCase{"RightClickIsReportedButDoesNotSelect",
                    true,
                    [](KivPointerTest& f) {
                        f.moveTo(f.cellMiddleX(f.row("b"), 1), f.midY("b"));
                        f.driver_.click(Button::Right);
                        f.driver_.pump();
                    },
                    {{KivEventRightDown, "b", 1}, {KivEventRightUp, "b", 1}},
                    "",
                    false},
        PointerCase{"DoubleClickReportsBothPressesAndReleases",
                    true,
                    [](KivPointerTest& f) {
                        f.moveTo(f.cellMiddleX(f.row("b"), 1), f.midY("b"));
                        f.driver_.doubleClick();
                        f.driver_.pump();
                    },
                    {{KivEventLeftDown, "b", 1},
                     {KivEventLeftUp, "b", 1},
                     {KivEventLeftDoubleClick, "b", 1},
                     {KivEventLeftUp, "b", 1}},
                    "b",
                    false},
        PointerCase{"ClickOnTheHeaderReachesNoRow",
                    true,
                    [](KivPointerTest& f) { f.clickAt(f.cellMiddleX(f.row("b"), 1), 12); },
                    {},
                    "",
                    false}),
    kivtest::CaseName{});

TEST_F(KivPointerTest, RightButtonAndKeysRunPassesThatDoNotRedraw) {
    build();
    moveTo(cellMiddleX(row("b"), 1), midY("b"));
    tk::SetActiveGadget(canvas());
    driver_.pump();
    const intptr_t drawn = drawnPasses();
    const intptr_t before = passes();
    driver_.click(Button::Right);
    driver_.pump();
    EXPECT_EQ(control_->eventKind, KivEventRightUp);
    driver_.key(VK_DOWN);
    driver_.pump();
    EXPECT_EQ(control_->eventKind, KivEventKeyUp);
    EXPECT_EQ(passes() - before, 4);
    EXPECT_EQ(drawnPasses(), drawn);
    // The layout still ran: the right press reached the row under the pointer.
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[0], (ItemCall{KivEventRightDown, row("b"), 1, ""}));
}

TEST_F(KivPointerTest, LeavingTheCanvasChangesNothing) {
    build();
    moveTo(cellMiddleX(row("b"), 1), midY("b"));
    const intptr_t drawn = drawnPasses();
    const intptr_t pointerY = control_->pointerY;
    driver_.clearEvents();
    // Onto the window beside the control.
    moveTo(-5, midY("b"));
    bool left = false;
    for (const auto& e : driver_.events()) {
        left = left || (e.gadget == canvas() && e.type == tk::EventTypeMouseLeave);
    }
    ASSERT_TRUE(left);
    EXPECT_EQ(control_->eventKind, KivEventMouseMove);
    EXPECT_EQ(control_->pointerY, pointerY);
    EXPECT_EQ(drawnPasses(), drawn);
}

// A press that the control sees while it believes the button is still held (its release went
// elsewhere) is not a new press: the press position and the mode stay.
TEST_F(KivPointerTest, APressWhileTheButtonIsHeldIsNotRecorded) {
    make(KivFlagRowSelect | KivFlagColumnReorder);
    build();
    moveTo(30, 12);
    driver_.press();
    driver_.pump();
    ASSERT_EQ(control_->mode, KivModeColumnDrag);
    ASSERT_EQ(control_->pressX, 30);
    moveTo(60, 12);
    SendMessageW(tk::GadgetID(canvas()), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 12));
    EXPECT_EQ(control_->eventKind, KivEventLeftDown);
    EXPECT_EQ(control_->pressX, 30);
    EXPECT_EQ(control_->mode, KivModeColumnDrag);
    EXPECT_EQ(control_->draggedColumn, columns_[0]);
    driver_.release();
    driver_.pump();
}

// Each press and release reaches the callback once: passes without a new message (here an
// operation's redraw) draw with the stored kind but report nothing again.
TEST_F(KivPointerTest, LaterPassesDoNotReportTheStoredKindAgain) {
    build();
    clickAt(cellMiddleX(row("b"), 1), midY("b"));
    ASSERT_EQ(calls_.size(), 2u);
    ASSERT_EQ(control_->eventKind, KivEventLeftUp);
    KivSetCellText(row("a"), 1, "changed");
    KivSetCellText(row("a"), 1, "again");
    EXPECT_EQ(calls_.size(), 2u);
    EXPECT_EQ(control_->eventKind, KivEventLeftUp) << "the stored kind stays for the drawing";
    // The next click is reported as usual.
    driver_.advance(1000);
    clickAt(cellMiddleX(row("a"), 1), midY("a"));
    ASSERT_EQ(calls_.size(), 4u);
    EXPECT_EQ(calls_[3], (ItemCall{KivEventLeftUp, row("a"), 1, ""}));
}

}  // namespace

namespace {

// Collapsing a long subtree with the expander while scrolled down: everything left fits, so
// the view goes back to the top and the first row shows below the header. (Without an item
// callback the click's kind stays stored, which once held the report back.)
TEST_F(KivPointerTest, CollapsingUntilEverythingFitsShowsTheFirstRow) {
    control_->itemCallback = nullptr;
    columns_ = addColumns({30, 70}, {KivColumnTree, 0});
    std::vector<KivItem*> top;
    for (int i = 0; i < 5; ++i)
        top.push_back(add("row"));
    KivItem* parent = add("parent");
    KivItem* child = nullptr;
    for (int i = 0; i < 40; ++i)
        child = add("child", parent);
    KivExpandItem(child, 0);
    pass();
    driver_.pump();
    ScrollAreaSetAttribute(handle_, ScrollAreaY, 60, 1);
    pass();
    ASSERT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaContentHeight), 24 + 46 * 20);
    ASSERT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaY), 60);
    ASSERT_EQ(control_->canvasY, -60.0f);
    ASSERT_GT(parent->top, 24.0f);
    clickAt(parent->cells[0].x1 - control_->skin.arrowSize / 2, cellMiddleY(parent));
    ASSERT_EQ(parent->expanded, 0);
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaY), 0);
    EXPECT_EQ(control_->canvasY, 0.0f);
    EXPECT_EQ(top[0]->top, 24.0f);
    EXPECT_EQ(ScrollAreaGetAttribute(handle_, ScrollAreaContentHeight), 24 + 6 * 20);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Every pixel line of the rows' area belongs to the row drawn there, and every press on an
// expander toggles it.

namespace {

bool OnLines(const KivItem* row, int y) {
    return tk::RoundToInt(row->top) <= y && y < tk::RoundToInt(row->bottom);
}

// From the first row's top line to the last row's bottom line, each click selects the row
// whose band is drawn on that line: the line where one row ends and the next begins is the
// lower row's first line, and a grid line (a row's last line) is its own row's.
TEST_F(KivPointerTest, EveryLineOfTheRowsSelectsTheRowDrawnThere) {
    make(KivFlagRowSelect | KivFlagGridLines);
    build();
    KivExpandItem(row("a1"), 0);
    pass();
    driver_.pump();
    const float x = cellMiddleX(row("b"), 1);
    for (int y = tk::RoundToInt(row("a")->top); y < tk::RoundToInt(row("b")->bottom); ++y) {
        std::string drawnThere;
        for (const char* name : {"a", "a1", "a2", "b"}) {
            if (OnLines(row(name), y)) drawnThere = name;
        }
        KivClearSelection(handle_);
        driver_.advance(1000);  // never a double click
        clickAt(x, static_cast<float>(y));
        EXPECT_EQ(selected(), drawnThere) << "line " << y;
    }
}

// What lies in a row's band, its expander, its check boxes, its editable text, takes the
// row's first line as the row does.
TEST_F(KivPointerTest, TheFirstLineOfARowReachesWhatTheRowHolds) {
    make(KivFlagRowSelect | KivFlagEditable);
    columns_ = addColumns({30, 70}, {KivColumnTree | KivColumnEditable, 0});
    rows_ = KivModelTest::build("a(a1 a2) b");
    KivCellWidget* box = KivAddCellWidget(row("b"), 1, 1, KivWidgetCheckBox, 0, 0, 0);
    pass();
    driver_.pump();
    clickAt(expanderX("a"), row("a")->top);
    EXPECT_EQ(row("a")->expanded, 1) << "the expander";
    pass();
    driver_.advance(1000);
    clickAt(row("b")->cells[1].x1 + 3, row("b")->top);
    EXPECT_EQ(box->state, 1) << "the check box";
    driver_.advance(1000);
    moveTo(cellMiddleX(row("a1"), 0), row("a1")->top);
    driver_.doubleClick();
    driver_.pump();
    EXPECT_NE(control_->editGadget, -1) << "the editor";
    EXPECT_EQ(reinterpret_cast<KivItem*>(GetPropW(tk::GadgetID(control_->editGadget), "KIVITEM")),
              row("a1"));
}

struct QuickClicks {
    const char* name;
    int clicks;  // in quick succession, in place: every second one is a double click's press
    bool withCallback;
};

class ExpanderClicks : public KivPointerTest, public ::testing::WithParamInterface<QuickClicks> {};

TEST_P(ExpanderClicks, EveryPressTogglesTheExpander) {
    const QuickClicks& c = GetParam();
    build();
    if (!c.withCallback) control_->itemCallback = nullptr;
    moveTo(expanderX("a"), midY("a"));
    for (int i = 0; i < c.clicks; ++i) {
        driver_.click();
        driver_.pump();
    }
    EXPECT_EQ(row("a")->expanded, c.clicks % 2);
    EXPECT_EQ(row("a1")->visible, c.clicks % 2);
    if (!c.withCallback) return;
    // Each press reports its toggle, and none of them a press or a double click.
    int toggles = 0;
    for (const ItemCall& call : calls_) {
        EXPECT_EQ(call.row, row("a"));
        EXPECT_TRUE(call.kind == KivEventToggle || call.kind == KivEventLeftUp) << call;
        toggles += call.kind == KivEventToggle ? 1 : 0;
    }
    EXPECT_EQ(toggles, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(KivPointer, ExpanderClicks,
                         ::testing::Values(QuickClicks{"OneClick", 1, true},
                                           QuickClicks{"ADoubleClick", 2, true},
                                           QuickClicks{"ThreeClicks", 3, true},
                                           QuickClicks{"TenClicks", 10, true},
                                           QuickClicks{"ADoubleClickWithoutACallback", 2, false},
                                           QuickClicks{"TenClicksWithoutACallback", 10, false}),
                         kivtest::CaseName{});

}  // namespace
