// The control hosted by an application through the host backend, as the application's user
// works it: a click selects and highlights a row in the pictures the host is given, the wheel
// scrolls, a double click edits a cell with typed text, and a message box opened from the item
// callback inside the host's Step is answered through the host's wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/kiv.h"
#include "scrolling/internal/scroll_grip.h"
#include "scrolling/scrollbar.h"
#include "tests/control/model_test_support.h"
#include "tests/support/recording_host.h"
#include "toolkit/app.h"
#include "toolkit/backends/compositor.h"
#include "toolkit/dialog.h"
#include "toolkit/gadgets.h"
#include "toolkit/host.h"

namespace {

// Far more rows than a control 300 high can show, so the wheel has somewhere to scroll.
constexpr int kRows = 300;
constexpr tk::Colour kHighlight = tk::Rgb(0, 120, 215);
// Carries full alpha because it is compared with whole pixels of the host's picture, while the
// skin's 0xFFFFFF has none.
constexpr tk::Colour kWhite = tk::Rgba(255, 255, 255, 255);

// The highlight, at whatever strength the selection fade has, tints the white rows blue.
bool Highlighted(tk::Colour c) {
    // Plain white fails, as 255 is not above 255 + 64. The full highlight passes with 215 against
    // 0 + 64, and one blended half over white, about red 128 and blue 235, passes with 235 against
    // 192.
    return tk::Blue(c) > tk::Red(c) + 64;
}

// Tests queue input on host_, call step() to have it handled, then read the control's state and
// the pictures the host received. The control's callbacks are plain functions, so they find the
// running test through current_.
class HostedControl : public ::testing::Test {
  public:
    void SetUp() override {
        ASSERT_TRUE(tk::Init(tk::BackendKind::Host, host_));
        // These two outlive a single test; clearing them keeps one test's scroll bar state out of
        // the next.
        scrollBarShared = {};
        scrollGripShared = {};
        barSkin_ = ScrollBarSkinCreate(nullptr, 0);
        window_ = tk::OpenWindow(tk::Any, 40, 30, 420, 320, "Hosted", 0);
        top_ = tk::WindowID(window_);
        KivSkin skin = kivtest::PlainSkin();
        skin.backColour = 0xFFFFFF;
        skin.textColour = 0x000000;
        skin.highlightColour = kHighlight;
        // Set before the control exists, because RecordItem uses it without a null check.
        current_ = this;
        handle_ = KivCreate(-1, 10, 10, 400, 300, 0, skin, &barSkin_,
                            KivFlagRowSelect | KivFlagEditable, &RecordItem, nullptr, top_);
        control_ = KivFromHandle(handle_);
        ASSERT_NE(control_, nullptr);
        KivSetEditCallback(handle_, &RecordEdit);
        KivAddColumn(handle_, "Name", 50, KivColumnEditable, 0);
        KivAddColumn(handle_, "Value", 50, 0, 0);
        for (int i = 0; i < kRows; ++i) {
            // The tab parts the cells: row 5 gets "Row 5" under Name and "35" under Value.
            rows_.push_back(KivAddItem(handle_, -1,
                                       "Row " + std::to_string(i) + "\t" + std::to_string(i * 7),
                                       nullptr, 0));
        }
        // Tests read cell positions and the host's picture at once, so the rows are laid out and
        // shown first.
        KivUpdate(handle_, 1, 0, 0);
        step();
    }
    void TearDown() override {
        // The control goes while the toolkit still runs, and current_ is cleared last, after
        // anything that could call back.
        KivFree(handle_);
        tk::Shutdown();
        current_ = nullptr;
    }

    void step() {
        host_.feedNow();
        tk::host::Step();
    }
    // A point of the canvas on the host's screen.
    POINT onScreen(float x, float y) const {
        POINT p{tk::RoundToInt(x), tk::RoundToInt(y)};
        ClientToScreen(tk::GadgetID(control_->canvas), &p);
        return p;
    }
    POINT rowMiddle(KivItem* row, intptr_t column) const {
        // The index is not checked; x comes from the cell, y from the row.
        const KivCell& cell = row->cells[static_cast<size_t>(column)];
        return onScreen((cell.x1 + cell.x2) / 2, (row->top + row->bottom) / 2);
    }
    // The host's picture at a row, near the left end of its first cell, past any text.
    tk::Colour shownAt(KivItem* row) const {
        const POINT p = onScreen(row->cells[1].x2 - 3, row->top + 2);
        // The picture starts at the window's corner: with the window at 40, 30, screen point 200,
        // 100 is pixel 160, 70.
        return host_.pixel(top_, p.x - tk::WindowX(window_), p.y - tk::WindowY(window_));
    }
    // Column 1 by default, which lacks KivColumnEditable.
    void clickRow(KivItem* row, intptr_t column = 1) {
        const POINT p = rowMiddle(row, column);
        host_.click(p.x, p.y);
        step();
    }

    static void RecordItem(intptr_t, KivItem* row, intptr_t, intptr_t kind) {
        // Recorded before the hook runs, since the hook may block in a message box.
        current_->itemCalls_.emplace_back(kind, row);
        if (current_->onItem_) current_->onItem_(kind, row);
    }
    static std::string RecordEdit(intptr_t, KivItem*, intptr_t, const std::string&,
                                  const std::string& newText, intptr_t) {
        current_->edits_.push_back(newText);
        return newText;
    }

    static HostedControl* current_;
    // A member, so it is still alive when TearDown shuts the toolkit down.
    kivsupport::RecordingHost host_;
    ScrollBarSkin barSkin_{};
    tk::WindowNumber window_ = 0;
    HWND top_ = nullptr;
    intptr_t handle_ = 0;
    KivControl* control_ = nullptr;
    std::vector<KivItem*> rows_;
    std::vector<std::pair<intptr_t, KivItem*>> itemCalls_;
    std::vector<std::string> edits_;
    std::function<void(intptr_t kind, KivItem* row)> onItem_;
};

HostedControl* HostedControl::current_ = nullptr;

TEST_F(HostedControl, AClickSelectsTheRowAndTheHostIsShownItHighlighted) {
    ASSERT_EQ(shownAt(rows_[3]), kWhite);
    clickRow(rows_[3]);
    EXPECT_NE(std::find(itemCalls_.begin(), itemCalls_.end(),
                        std::pair<intptr_t, KivItem*>{KivEventLeftDown, rows_[3]}),
              itemCalls_.end());
    EXPECT_TRUE(Highlighted(shownAt(rows_[3]))) << std::hex << shownAt(rows_[3]);
    EXPECT_EQ(shownAt(rows_[4]), kWhite) << "only the clicked row";
    // What the host has been given must equal a fresh composition of the whole window.
    EXPECT_EQ(host_.picture(top_).pixels, tk::detail::ComposeTopLevel(top_).pixels);
    for (const auto& frame : host_.frames)
        EXPECT_EQ(frame.missed, 0);
}

TEST_F(HostedControl, TheWheelScrollsTheRowsAndTheHostIsShownTheScrolledPicture) {
    ASSERT_EQ(KivGetOffsetY(handle_), 0);
    const POINT p = rowMiddle(rows_[2], 0);
    host_.wheel(p.x, p.y, -3 * WHEEL_DELTA);
    step();
    EXPECT_LT(KivGetOffsetY(handle_), 0) << "scrolled down";
    EXPECT_EQ(host_.picture(top_).pixels, tk::detail::ComposeTopLevel(top_).pixels);
}

TEST_F(HostedControl, ADoubleClickEditsTheCellWithTheTextTheHostSends) {
    // The first half of the double click; the second click lands on the same spot below.
    clickRow(rows_[5], 0);
    const POINT p = rowMiddle(rows_[5], 0);
    host_.later(40);
    host_.click(p.x, p.y);
    step();
    ASSERT_TRUE(tk::IsGadget(control_->editGadget));
    ASSERT_FALSE(host_.textInput.empty());
    EXPECT_TRUE(host_.textInput.back()) << "the host is asked for text";
    // The caret goes behind "Row 5", so the typed mark ends the text.
    host_.key(VK_END);
    host_.type("!");
    host_.key(VK_RETURN);
    step();
    EXPECT_EQ(edits_, std::vector<std::string>{"Row 5!"});
    EXPECT_EQ(KivGetCellText(rows_[5], 0), "Row 5!");
    EXPECT_FALSE(host_.textInput.back());
}

TEST_F(HostedControl, AMessageBoxFromTheItemCallbackInsideStepIsAnsweredThroughTheHost) {
    int answer = -1;
    onItem_ = [&answer](intptr_t kind, KivItem*) {
        // The answer starts at -1, so only the first press opens a box.
        if (kind == KivEventLeftDown && answer < 0) {
            answer = tk::MessageRequester("Hosted", "Delete the row?", tk::MessageBoxYesNo);
        }
    };
    bool boxShown = false;
    // Queued before the click, because clickRow does not return until the box is answered.
    host_.thenAct([this, &boxShown] {
        boxShown = host_.frames.back().window != top_;
        host_.key(VK_RETURN);
    });
    clickRow(rows_[1]);
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(answer, tk::AnswerYes);
    EXPECT_EQ(host_.stuck, 0);
    // The hook refers to the local answer, which is gone by the time TearDown frees the control.
    onItem_ = nullptr;
    clickRow(rows_[2]);
    EXPECT_TRUE(Highlighted(shownAt(rows_[2]))) << "the control works on";
}

}  // namespace
