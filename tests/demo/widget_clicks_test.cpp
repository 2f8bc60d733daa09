// Clicks on the demo's check boxes, buttons and expanders: each press and release acts once, on
// the widget or zone it was made on, however many passes follow it.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "tests/demo/demo_fixture.h"
#include "toolkit/dialog.h"
#include "toolkit/gadgets.h"
#include "toolkit/winapi.h"

namespace {

using demotest::DemoTest;
using tk::testing::MessageBoxRequest;

constexpr int kTestRows = 101;
// Longer than the double-click time.
constexpr int kPauseMs = 600;

class DemoWidgetClickTest : public DemoTest {
  protected:
    void SetUp() override {
        DemoTest::SetUp();
        driver().onMessageBox([](const MessageBoxRequest&) { return tk::AnswerOk; });
    }

    KivItem* testRow(int n) { return KivGetChild(KivGetRoot(state().control), 2 + n); }
    KivCellWidget& widget(KivItem* row, intptr_t columnIndex, int n) {
        auto& strip = row->cells[static_cast<size_t>(columnIndex)].widgets;
        auto it = strip.begin();
        std::advance(it, n);
        return *it;
    }
    KivCellWidget& testBox(int n) { return widget(testRow(n), columns().name, 0); }
    // The numbers of the test rows whose box is ticked.
    std::vector<int> tickedTestRows() {
        std::vector<int> ticked;
        for (int n = 0; n < kTestRows; ++n) {
            if (testBox(n).state != 0) ticked.push_back(n);
        }
        return ticked;
    }
    // Ticks the box of a test row scrolled to the top of the view.
    void tickTestBox(int n) {
        scrollTo(testRow(n));
        clickWidget(testRow(n), columns().name, 0);
        ASSERT_EQ(tickedTestRows(), std::vector<int>{n});
        ASSERT_EQ(control()->eventKind, KivEventLeftUp);
    }
};

enum class LaterPass { SetCellText, TimerTick, ScrollByTwoRows };

std::string LaterPassName(const ::testing::TestParamInfo<LaterPass>& info) {
    constexpr const char* kNames[] = {"SetCellText", "TimerTick", "ScrollByTwoRows"};
    return kNames[static_cast<int>(info.param)];
}

class DemoLaterPassTest : public DemoWidgetClickTest,
                          public ::testing::WithParamInterface<LaterPass> {
  protected:
    // A pass without new input: an operation's redraw, a timer's, a scroll notification.
    void runLaterPass(KivItem* row) {
        const intptr_t area = state().control;
        switch (GetParam()) {
            case LaterPass::SetCellText:
                KivSetCellText(row, columns().country, "Elsewhere");
                break;
            case LaterPass::TimerTick:
                PostMessageW(tk::GadgetID(canvas()), WM_USER, 0, 0);
                break;
            case LaterPass::ScrollByTwoRows:
                ScrollAreaSetAttribute(area, ScrollAreaY,
                                       ScrollAreaGetAttribute(area, ScrollAreaY) + 40, 1);
                ScrollAreaLayout(area, ScrollAreaScrolled);
                break;
        }
        settle();
    }
};

// Passes without new input draw with the stored release but toggle no box again, neither the
// ticked one nor one that scrolling moved under the old press point.
TEST_P(DemoLaterPassTest, ATickedBoxStaysTicked) {
    tickTestBox(7);
    for (int i = 0; i < 2; ++i) {
        runLaterPass(testRow(7));
        EXPECT_EQ(tickedTestRows(), std::vector<int>{7}) << "after later pass " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Passes, DemoLaterPassTest,
                         ::testing::Values(LaterPass::SetCellText, LaterPass::TimerTick,
                                           LaterPass::ScrollByTwoRows),
                         LaterPassName);

// The pointer jumps from the list to the thumb (as a pen or a touch screen does) and drags it:
// the rows scroll under the old press point without a box there being ticked.
TEST_F(DemoWidgetClickTest, DraggingTheThumbAfterATickTicksNothingElse) {
    tickTestBox(20);
    const ScrollArea* area = ScrollAreaFromHandle(state().control);
    ASSERT_NE(area, nullptr);
    const intptr_t bar = area->verticalBar;
    const ScrollBar* record = area->verticalBarRecord;
    const int grab = 20 + static_cast<int>(record->thumbOffset + record->thumbLength / 2);
    const float before = record->position;
    driver().moveTo(bar, 10, grab);
    driver().press();
    settle();
    for (int dy = 4; dy <= 40; dy += 4) {
        driver().moveTo(bar, 10, grab - dy);
        settle();
    }
    driver().release();
    settle();
    ASSERT_LT(record->position, before) << "the thumb dragged the list up";
    EXPECT_EQ(tickedTestRows(), std::vector<int>{20});
}

struct ButtonCase {
    const char* name;
    bool onGroupRow;  // else the plain button of the second person's City cell
    int widget;
    int wobbleX;
    int wobbleY;
};

class DemoButtonWobbleTest : public DemoWidgetClickTest,
                             public ::testing::WithParamInterface<ButtonCase> {};

// A press and a release on the same button fire it, whatever small moves lie between.
TEST_P(DemoButtonWobbleTest, FiresAfterAOnePixelMove) {
    const ButtonCase& c = GetParam();
    KivItem* row = c.onGroupRow ? rows().group : rows().secondPerson;
    const intptr_t column = c.onGroupRow ? columns().name : columns().city;
    KivCellWidget& button = widget(row, column, c.widget);
    const uint8_t stateBefore = button.state;
    driver().advance(kPauseMs);
    pointAtWidget(row, column, c.widget);
    driver().press();
    settle();
    POINT client{driver().pointerX(), driver().pointerY()};
    ScreenToClient(tk::GadgetID(canvas()), &client);
    driver().moveTo(canvas(), client.x + c.wobbleX, client.y + c.wobbleY);
    settle();
    driver().release();
    settle();
    EXPECT_NE(button.state, stateBefore) << "the button fired";
}

// A timer's pass runs after the last move and before the release it finds queued: the press
// is still held as far as the messages go, so the release fires the button.
TEST_P(DemoButtonWobbleTest, FiresWhenATimerPassComesBeforeTheRelease) {
    const ButtonCase& c = GetParam();
    KivItem* row = c.onGroupRow ? rows().group : rows().secondPerson;
    const intptr_t column = c.onGroupRow ? columns().name : columns().city;
    KivCellWidget& button = widget(row, column, c.widget);
    const uint8_t stateBefore = button.state;
    driver().advance(kPauseMs);
    pointAtWidget(row, column, c.widget);
    driver().press();
    settle();
    POINT client{driver().pointerX(), driver().pointerY()};
    ScreenToClient(tk::GadgetID(canvas()), &client);
    driver().moveTo(canvas(), client.x + c.wobbleX, client.y + c.wobbleY);
    settle();
    driver().release();
    // Posted messages go before queued input.
    PostMessageW(tk::GadgetID(canvas()), WM_USER, 0, 0);
    settle();
    EXPECT_NE(button.state, stateBefore) << "the button fired";
}

INSTANTIATE_TEST_SUITE_P(Buttons, DemoButtonWobbleTest,
                         ::testing::Values(ButtonCase{"SearchSideways", true, 1, 1, 0},
                                           ButtonCase{"SearchDown", true, 1, 0, 1},
                                           ButtonCase{"LockSideways", true, 2, 1, 0},
                                           ButtonCase{"LockDown", true, 2, 0, 1},
                                           ButtonCase{"PlainSideways", false, 0, 1, 0},
                                           ButtonCase{"PlainDown", false, 0, 0, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

// A double click on the expander or on a check box belongs to them: no edit field opens over
// the Name cell, which a double click on its text still opens. Each of its clicks acts on the box.
TEST_F(DemoWidgetClickTest, ADoubleClickOnTheExpanderOpensNoEditor) {
    KivItem* group = rows().group;
    const KivRect cell = cellRect(group, columns().name);
    const float arrow = control()->skin.arrowSize;
    driver().advance(kPauseMs);
    driver().moveTo(canvas(), static_cast<int>(cell.left - arrow / 2),
                    static_cast<int>((cell.top + cell.bottom) / 2));
    driver().doubleClick();
    settle();
    EXPECT_FALSE(editFieldOpen());
    doubleClickCell(rows().firstPerson, columns().name);
    EXPECT_TRUE(editFieldOpen()) << "the same column opens the editor on its text";
}

TEST_F(DemoWidgetClickTest, ADoubleClickOnACheckBoxOpensNoEditor) {
    scrollTo(testRow(3));
    driver().advance(kPauseMs);
    pointAtWidget(testRow(3), columns().name, 0);
    driver().doubleClick();
    settle();
    EXPECT_FALSE(editFieldOpen());
    EXPECT_EQ(KivGetCellText(testRow(3), columns().name), "Test3");
    EXPECT_EQ(testBox(3).state, 0) << "two clicks on the box: ticked and cleared again";
    EXPECT_EQ(control()->buttonDown, 0);
}

}  // namespace
