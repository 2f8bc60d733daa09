// The selection highlight fades in: the fade thread raises the level every 20 milliseconds of
// the (virtual) clock and has the canvas redraw after each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "control/kiv.h"
#include "tests/control/control_fixture.h"
#include "toolkit/gadgets.h"

namespace {

using kivtest::KivInteractionTest;

constexpr const char* kObserverProperty = "FADETEST";

// Sits in front of the control's canvas procedure and notes the level each fade tick announces
// and the level each drawing pass drew with.
class KivFadeTest : public KivInteractionTest {
  public:
    void SetUp() override {
        KivInteractionTest::SetUp();
        KivSkin skin = kivtest::VisibleSkin();
        skin.fade = 1;
        make(KivFlagRowSelect, skin);
        addColumns({100});
        for (const char* name : {"a", "b", "c"})
            rows_.push_back(add(name));
        pass();
        driver_.pump();
        const HWND window = tk::GadgetID(canvas());
        SetPropW(window, kObserverProperty, reinterpret_cast<HANDLE>(this));
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Observe)));
    }
    void TearDown() override {
        const HWND window = tk::GadgetID(canvas());
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        RemovePropW(window, kObserverProperty);
        KivInteractionTest::TearDown();
    }

    static LRESULT Observe(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* test = reinterpret_cast<KivFadeTest*>(GetPropW(window, kObserverProperty));
        if (message == WM_USER) test->announced_.push_back(test->control_->fadeLevel);
        const intptr_t drawn = test->drawnPasses();
        const LRESULT result = CallWindowProcW(test->previous_, window, message, wParam, lParam);
        if (test->drawnPasses() != drawn) test->levels_.push_back(test->control_->fadeLevel);
        if (message == WM_USER) {
            ++test->ticks_;
            if (test->onTick_) test->onTick_(test->ticks_);
        }
        return result;
    }

    // Moves onto a row; what that move draws is not part of the fade.
    void hover(KivItem* row) {
        moveTo(100, cellMiddleY(row));
        levels_.clear();
        announced_.clear();
        ticks_ = 0;
    }
    void click() {
        driver_.press();
        driver_.release();
        driver_.pump();
    }
    // Levels with repeats of the same level run together: a tick can arrive after another pass
    // has drawn its level already.
    static std::vector<intptr_t> Distinct(const std::vector<intptr_t>& levels) {
        std::vector<intptr_t> out;
        for (intptr_t level : levels) {
            if (out.empty() || out.back() != level) out.push_back(level);
        }
        return out;
    }
    // Splits at the first fall of the level.
    static std::pair<std::vector<intptr_t>, std::vector<intptr_t>> SplitAtRestart(
        const std::vector<intptr_t>& levels) {
        size_t restart = 1;
        while (restart < levels.size() && levels[restart] > levels[restart - 1])
            ++restart;
        return {{levels.begin(), levels.begin() + long(restart)},
                {levels.begin() + long(restart), levels.end()}};
    }
    static std::vector<intptr_t> RisingTo(intptr_t last) {
        std::vector<intptr_t> out;
        for (intptr_t level = 20; level < last; level += 20)
            out.push_back(level);
        out.push_back(last);
        return out;
    }

    std::vector<KivItem*> rows_;
    WNDPROC previous_ = nullptr;
    std::vector<intptr_t> levels_;     // drawn
    std::vector<intptr_t> announced_;  // at each tick
    int ticks_ = 0;
    std::function<void(int tick)> onTick_;
};

// Each level is announced by its own tick and drawn; after the top the thread stays quiet.
TEST_F(KivFadeTest, AClickFadesTheHighlightInByTwentyEveryTick) {
    hover(rows_[1]);
    click();
    EXPECT_EQ(control_->selectedRowSlot, rows_[1]->parentEntry->ref());
    EXPECT_EQ(Distinct(levels_), RisingTo(255));
    // A step taken while the previous tick still waits in the queue is announced by no tick of
    // its own, but the ticks rise through the same levels to the top.
    const std::vector<intptr_t> announced = Distinct(announced_);
    EXPECT_TRUE(std::includes(levels_.begin(), levels_.end(), announced.begin(), announced.end()))
        << ::testing::PrintToString(announced);
    EXPECT_EQ(announced.back(), 255);
    EXPECT_EQ(control_->fadeRunning, 1);
    const int ticks = ticks_;
    driver_.advance(1000);
    driver_.pump();
    EXPECT_EQ(ticks_, ticks);
    EXPECT_EQ(control_->fadeLevel, 255);
}

TEST_F(KivFadeTest, ARestartDuringTheFadeRunsTheLevelsUpAgain) {
    hover(rows_[0]);
    onTick_ = [this](int tick) {
        if (tick != 6) return;
        driver_.moveTo(canvas(), 100, tk::RoundToInt(cellMiddleY(rows_[2])));
        driver_.press();
        driver_.release();
    };
    click();
    EXPECT_EQ(control_->selectedRowSlot, rows_[2]->parentEntry->ref());
    const auto [before, after] = SplitAtRestart(Distinct(levels_));
    ASSERT_FALSE(after.empty());
    EXPECT_GE(before.back(), 100);
    EXPECT_EQ(before, RisingTo(before.back()));
    EXPECT_EQ(after, RisingTo(255));
    // Ticks may come after more than one step now, but the last one announces the top.
    EXPECT_EQ(announced_.back(), 255);
}

// A held press is one press: the ticks that follow it draw the rising level but neither restart
// the fade nor report the press again.
TEST_F(KivFadeTest, WhileTheButtonIsHeldTheFadeRunsOnce) {
    hover(rows_[1]);
    driver_.press();
    driver_.pump(1);
    const size_t callsAfterPress = calls_.size();
    for (int i = 0; i < 5; ++i)
        driver_.pump(1);
    EXPECT_EQ(ticks_, 5);
    EXPECT_EQ(Distinct(levels_), RisingTo(levels_.back()));
    EXPECT_GE(levels_.back(), 100);
    EXPECT_EQ(calls_.size(), callsAfterPress);
    driver_.pump();
    EXPECT_EQ(control_->fadeLevel, 255);
    levels_.clear();
    driver_.release();
    driver_.pump();
    EXPECT_EQ(Distinct(levels_), std::vector<intptr_t>{255}) << "the release restarts nothing";
}

// With a callback that redraws on every press, each tick's pass takes longer than a tick. The
// ticks used to pile up in the queue for as long as the button was held, and the control went
// on redrawing their backlog long after the release.
TEST_F(KivFadeTest, TicksDoNotPileUpBehindPassesSlowerThanATick) {
    hover(rows_[1]);
    onItem_ = [this](const kivtest::ItemCall& call) {
        if (call.kind == KivEventLeftDown) KivUpdate(handle_, KivUpdateRedraw, WM_NULL, 0);
    };
    driver_.press();
    driver_.pump(1);
    for (int round = 0; round < 8; ++round) {
        const int before = ticks_;
        driver_.pump(1);
        EXPECT_LE(ticks_ - before, 1) << "round " << round;
    }
    driver_.release();
    const int beforeRelease = ticks_;
    driver_.pump();
    // The fade runs up once more: thirteen steps at most, and nothing queued from before.
    EXPECT_LE(ticks_ - beforeRelease, 14);
    EXPECT_EQ(control_->fadeLevel, 255);
}

TEST_F(KivInteractionTest, WithoutTheFadeTheHighlightStaysHalfOpaque) {
    addColumns({100});
    KivItem* row = add("a");
    pass();
    EXPECT_EQ(control_->fadeThread, 0);
    clickAt(100, cellMiddleY(row));
    driver_.advance(1000);
    driver_.pump();
    EXPECT_EQ(control_->selectedRowSlot, row->parentEntry->ref());
    EXPECT_EQ(control_->fadeLevel, 128);
    EXPECT_EQ(control_->fadeRunning, 0);
}

}  // namespace
