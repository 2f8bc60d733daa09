// In-place editing: which double clicks open the field, where it lies, what it carries, and how
// Enter and the loss of focus hand its text to the edit callback, driven as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "control/draw/render_frame.h"
#include "control/kiv.h"
#include "scrolling/scroll_area.h"
#include "tests/control/render_fixture.h"
#include "toolkit/dialog.h"
#include "toolkit/font.h"
#include "toolkit/gadgets.h"

namespace {

using rendertest::KivRenderTest;
using rendertest::Px;

struct EditCall {
    intptr_t handle;
    KivItem* row;
    intptr_t columnIndex;
    std::string oldText;
    std::string newText;
    intptr_t reason;
};

class KivEditTest : public KivRenderTest {
  public:
    void SetUp() override {
        KivRenderTest::SetUp();
        current_ = this;
        make(KivFlagRowSelect | KivFlagEditable, sheetSkin_);
        columns_ = addColumns({50, 50}, {KivColumnEditable, 0});
        KivSetEditCallback(handle_, &Record);
        row_ = add("42\tfixed");
        other_ = add("7\tother");
        draw();
    }
    void TearDown() override {
        current_ = nullptr;
        KivRenderTest::TearDown();
    }

    void doubleClickOn(KivItem* row, intptr_t columnIndex) {
        moveTo(cellMiddleX(row, columnIndex), cellMiddleY(row));
        driver_.doubleClick();
        driver_.pump();
    }
    tk::Gadget field() const { return control_->editGadget; }
    HWND fieldWindow() const { return tk::GadgetID(field()); }
    void key(int vk) {
        driver_.key(vk);
        driver_.pump();
    }
    // Clicks the canvas away from the field: the canvas takes the focus.
    void clickElsewhere() {
        driver_.advance(1000);
        clickAt(cellMiddleX(other_, 1), cellMiddleY(other_));
    }

    std::vector<KivColumn*> columns_;
    KivItem* row_ = nullptr;
    KivItem* other_ = nullptr;
    std::vector<EditCall> calls_;
    // What the callback returns, from its call; the new text unless replaced.
    std::function<std::string(const EditCall&)> answer_;

  private:
    static std::string Record(intptr_t handle, KivItem* row, intptr_t columnIndex,
                              const std::string& oldText, const std::string& newText,
                              intptr_t reason) {
        current_->calls_.push_back({handle, row, columnIndex, oldText, newText, reason});
        const EditCall call = current_->calls_.back();
        return current_->answer_ ? current_->answer_(call) : newText;
    }
    static KivEditTest* current_;
};

KivEditTest* KivEditTest::current_ = nullptr;

TEST_F(KivEditTest, DoubleClickOpensAFieldOverTheCell) {
    const tk::Colour grey = tk::Rgb(128, 128, 128);
    KivSetAttribute(handle_, KivAttributeBackColour, grey);
    moveTo(cellMiddleX(row_, 0), cellMiddleY(row_));
    driver_.click();
    driver_.pump();
    driver_.press();  // the second press of a double click
    driver_.pump();
    ASSERT_NE(field(), -1);
    EXPECT_EQ(control_->mode, KivModeEditing);
    driver_.release();
    driver_.pump();
    const HWND window = fieldWindow();
    ASSERT_NE(window, nullptr);
    KivCell* cell = &row_->cells[0];
    EXPECT_EQ(tk::GetGadgetText(field()), "42");
    EXPECT_EQ(GetPropW(window, "KIV"), reinterpret_cast<intptr_t>(control_));
    EXPECT_EQ(GetPropW(window, "KIVCELL"), reinterpret_cast<intptr_t>(cell));
    EXPECT_EQ(GetPropW(window, "KIVITEM"), reinterpret_cast<intptr_t>(row_));
    EXPECT_EQ(GetPropW(window, "COLUMN"), columns_[0]->index);
    EXPECT_EQ(tk::GetGadgetData(field()), reinterpret_cast<intptr_t>(cell));
    EXPECT_EQ(tk::GetGadgetFont(field()), control_->skin.itemFont);
    EXPECT_EQ(tk::GetActiveGadget(), field());
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(&KivEditWindowProc));
    EXPECT_NE(control_->editOldProc, nullptr);
    // Beside the canvas in the scroll area's container, above it, without a border.
    EXPECT_EQ(GetParent(window), GetParent(tk::GadgetID(control_->canvas)));
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_CLIPSIBLINGS);
    // The field's white shows above the grey canvas (right of its text, which it selected).
    EXPECT_EQ(driver_.pixel(field(), tk::GadgetWidth(field()) - 2, 1),
              tk::Rgba(255, 255, 255, 255));
    EXPECT_EQ(at(Px(other_->cells[0].x2) - 2, Px(other_->top) + 2), tk::Rgba(128, 128, 128, 255));
}

struct OpenCase {
    const char* name;
    intptr_t flags;
    intptr_t columnIndex;
    bool rowLocked;
    bool cellLocked;
    bool opens;
};

class KivEditOpening : public KivEditTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(KivEditOpening, OnlyEditableUnlockedCellsOpen) {
    const OpenCase& oc = GetParam();
    control_->flags = oc.flags;
    row_->locked = oc.rowLocked;
    row_->cells[static_cast<size_t>(oc.columnIndex)].locked = oc.cellLocked;
    doubleClickOn(row_, oc.columnIndex);
    EXPECT_EQ(field() != -1, oc.opens);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, KivEditOpening,
    ::testing::Values(OpenCase{"Editable", KivFlagEditable, 0, false, false, true},
                      OpenCase{"ControlNotEditable", 0, 0, false, false, false},
                      OpenCase{"ColumnNotEditable", KivFlagEditable, 1, false, false, false},
                      OpenCase{"LockedRow", KivFlagEditable, 0, true, false, false},
                      OpenCase{"LockedCell", KivFlagEditable, 0, false, true, false}),
    kivtest::CaseName());

// A press on the canvas takes the focus and so ends an edit; a pass that still sees a stored
// double click (an operation's redraw) finds the field open.
TEST_F(KivEditTest, StoredDoubleClickWhileOpenOpensNothing) {
    doubleClickOn(row_, 0);
    const tk::Gadget first = field();
    ASSERT_NE(first, -1);
    control_->eventKind = KivEventLeftDoubleClick;
    control_->pressX = Px(cellMiddleX(other_, 0));
    control_->pressY = Px(cellMiddleY(other_));
    pass();
    EXPECT_EQ(field(), first);
    EXPECT_EQ(GetPropW(fieldWindow(), "KIVITEM"), reinterpret_cast<intptr_t>(row_));
}

struct GeometryCase {
    const char* name;
    const char* text;
    int checkBoxes;
};

class KivEditGeometry : public KivEditTest, public ::testing::WithParamInterface<GeometryCase> {};

// The field covers the cell's text line, after the widget strip; an empty text gets the height
// of a line of the item font.
TEST_P(KivEditGeometry, FieldLiesOnTheTextLine) {
    const GeometryCase& gc = GetParam();
    KivSetCellText(row_, 0, gc.text);
    for (int i = 0; i < gc.checkBoxes; ++i)
        KivAddCellWidget(row_, 0, 0, KivWidgetCheckBox, 0, 0, 0);
    doubleClickOn(row_, 0);
    ASSERT_NE(field(), -1);
    const KivCell& cell = row_->cells[0];
    const float v = static_cast<float>(gc.checkBoxes * (13 + 4));
    const float th = static_cast<float>(tk::TextHeight(control_->skin.itemFont, "Mg"));
    EXPECT_EQ(tk::GadgetX(field()), Px(cell.x1 + v));
    EXPECT_EQ(tk::GadgetY(field()), Px(cell.y1 + std::floor((cell.y2 - cell.y1) / 2 - th / 2)));
    EXPECT_EQ(tk::GadgetWidth(field()), Px(cell.x2 - cell.x1 - v));
    EXPECT_EQ(tk::GadgetHeight(field()), static_cast<int>(th));
}

INSTANTIATE_TEST_SUITE_P(Texts, KivEditGeometry,
                         ::testing::Values(GeometryCase{"Text", "42", 0},
                                           GeometryCase{"AfterWidgets", "42", 2},
                                           GeometryCase{"EmptyText", "", 0}),
                         kivtest::CaseName());

TEST_F(KivEditTest, FieldFollowsItsCellWhenScrolled) {
    for (int i = 0; i < 30; ++i)
        add("filler");
    KivItem* row = add("99");
    for (int i = 0; i < 30; ++i)
        add("filler");
    draw();
    KivScrollToItem(handle_, row);
    doubleClickOn(row, 0);
    ASSERT_NE(field(), -1);
    const int y = tk::GadgetY(field());
    ScrollAreaSetAttribute(handle_, ScrollAreaY, ScrollAreaGetAttribute(handle_, ScrollAreaY) - 20,
                           1);
    draw();
    EXPECT_EQ(tk::GadgetY(field()), y + 20);
}

struct ColumnDeletionCase {
    const char* name;
    bool deleteEditedColumn;
};

class KivEditColumnDeletion : public KivEditTest,
                              public ::testing::WithParamInterface<ColumnDeletionCase> {};

// Deleting the edited column closes the field and drops its text, as deleting the row does;
// deleting another column leaves the edit open, and Enter commits it as usual.
TEST_P(KivEditColumnDeletion, TheFieldClosesWithItsColumnOnly) {
    const bool edited = GetParam().deleteEditedColumn;
    doubleClickOn(row_, 0);
    const tk::Gadget opened = field();
    ASSERT_NE(opened, -1);
    driver_.type("x");
    driver_.pump();
    const std::string typed = tk::GetGadgetText(opened);
    ASSERT_NE(typed, "42");
    KivDeleteColumn(columns_[edited ? 0 : 1]);
    driver_.pump();
    EXPECT_EQ(tk::IsGadget(opened), !edited);
    if (!edited) key(VK_RETURN);
    EXPECT_EQ(field(), -1);
    EXPECT_EQ(calls_.size(), edited ? 0u : 1u);
    EXPECT_EQ(KivGetCellText(row_, 0), edited ? "42" : typed);
}

INSTANTIATE_TEST_SUITE_P(Columns, KivEditColumnDeletion,
                         ::testing::Values(ColumnDeletionCase{"TheEditedOne", true},
                                           ColumnDeletionCase{"AnotherOne", false}),
                         kivtest::CaseName());

// Nothing of the field shows over the header (or anywhere) while its text line lies outside the
// rows' area, however far its row scrolled; it keeps its text and the focus, and shows again
// when the row comes back.
TEST_F(KivEditTest, FieldHidesWhileItsRowIsOutOfTheRowsArea) {
    for (int i = 0; i < 30; ++i)
        add("filler");
    KivItem* row = add("99");
    for (int i = 0; i < 30; ++i)
        add("filler");
    draw();
    KivScrollToItem(handle_, row);
    doubleClickOn(row, 0);
    ASSERT_NE(field(), -1);
    driver_.type("1");
    driver_.pump();
    const std::string typed = tk::GetGadgetText(field());
    const int y = tk::GadgetY(field());
    const int h = tk::GadgetHeight(field());
    ASSERT_GT(h, 0);
    const intptr_t shown = ScrollAreaGetAttribute(handle_, ScrollAreaY);
    // The screen shows the canvas as drawn: no window lies over any of it.
    const auto nothingFloatsOver = [&] {
        const tk::Surface screen = driver_.capture(window_);
        POINT origin{0, 0};
        ClientToScreen(tk::GadgetID(canvas()), &origin);
        const int left = origin.x - tk::WindowX(window_), top = origin.y - tk::WindowY(window_);
        for (int py = 0; py < height(); ++py) {
            for (int px = 0; px < width(); ++px) {
                if (screen.at(left + px, top + py) != at(px, py)) return false;
            }
        }
        return true;
    };
    for (const int scrolledBy : {300, 8}) {
        SCOPED_TRACE(scrolledBy);
        ScrollAreaSetAttribute(handle_, ScrollAreaY, shown + scrolledBy, 1);
        draw();
        EXPECT_TRUE(nothingFloatsOver());
        EXPECT_EQ(tk::GetActiveGadget(), field());
    }
    ScrollAreaSetAttribute(handle_, ScrollAreaY, shown, 1);
    draw();
    EXPECT_EQ(tk::GadgetY(field()), y);
    EXPECT_EQ(tk::GadgetHeight(field()), h);
    driver_.type("2");
    driver_.pump();
    key(VK_RETURN);
    EXPECT_EQ(KivGetCellText(row, 0), typed + "2") << "the hidden field kept what was typed";
}

// The field shows while its text line lies wholly in the rows' area, the line's top on the rows'
// top edge included; one pixel further up it hides.
TEST_F(KivEditTest, FieldShowsWithItsTextLineOnTheRowsTopEdge) {
    for (int i = 0; i < 30; ++i)
        add("filler");
    KivItem* row = add("99");
    for (int i = 0; i < 30; ++i)
        add("filler");
    draw();
    KivScrollToItem(handle_, row);
    doubleClickOn(row, 0);
    ASSERT_NE(field(), -1);
    const int rowsTop = static_cast<int>(control_->skin.headerHeight);
    const int y = tk::GadgetY(field());
    const int h = tk::GadgetHeight(field());
    ASSERT_GT(y, rowsTop);
    const intptr_t shown = ScrollAreaGetAttribute(handle_, ScrollAreaY);
    for (const int beyond : {0, 1}) {
        SCOPED_TRACE(beyond);
        ScrollAreaSetAttribute(handle_, ScrollAreaY, shown + (y - rowsTop) + beyond, 1);
        draw();
        EXPECT_EQ(tk::GadgetY(field()), rowsTop - beyond);
        EXPECT_EQ(tk::GadgetHeight(field()), beyond == 0 ? h : 0);
    }
}

// The header lies over the rows scrolled under it: a double click there is the header's, and
// opens no (invisible) field on the row beneath.
TEST_F(KivEditTest, ADoubleClickOnTheHeaderOpensNoFieldOnTheRowBeneath) {
    for (int i = 0; i < 30; ++i)
        add("filler");
    draw();
    ASSERT_TRUE(control_->skin.headerShown);
    const int header = static_cast<int>(control_->skin.headerHeight);
    ScrollAreaSetAttribute(handle_, ScrollAreaY, static_cast<int>(row_->bottom) - header - 2, 1);
    draw();
    ASSERT_LT(row_->top, header);
    ASSERT_GT(row_->bottom, header / 2);
    moveTo(cellMiddleX(row_, 0), header / 2);
    driver_.doubleClick();
    driver_.pump();
    EXPECT_EQ(field(), -1);
    doubleClickOn(other_, 0);
    EXPECT_NE(field(), -1) << "a row in the rows' area still opens its field";
}

enum class Ending { Enter, FocusLost };

struct CommitCase {
    const char* name;
    Ending ending;
    int answer;  // 0: the new text, 1: the old text, 2: empty, 3: no callback
    const char* kept;
};

class KivEditCommit : public KivEditTest, public ::testing::WithParamInterface<CommitCase> {};

// The field opens with its text selected, so typing replaces it.
TEST_P(KivEditCommit, EndingTheEditHandsTheTextToTheCallbackOnce) {
    const CommitCase& cc = GetParam();
    if (cc.answer == 3) KivSetEditCallback(handle_, nullptr);
    answer_ = [&](const EditCall& call) {
        return cc.answer == 1 ? call.oldText : cc.answer == 2 ? std::string() : call.newText;
    };
    doubleClickOn(row_, 0);
    const tk::Gadget opened = field();
    ASSERT_NE(opened, -1);
    driver_.type("x");
    driver_.pump();
    if (cc.ending == Ending::Enter) {
        key(VK_RETURN);
    } else {
        clickElsewhere();
    }
    EXPECT_EQ(field(), -1);
    EXPECT_FALSE(tk::IsGadget(opened));
    EXPECT_EQ(KivGetCellText(row_, 0), cc.kept);
    if (cc.answer == 3) {
        EXPECT_TRUE(calls_.empty());
        return;
    }
    ASSERT_EQ(calls_.size(), 1u);
    const EditCall& call = calls_[0];
    EXPECT_EQ(call.handle, handle_);
    EXPECT_EQ(call.row, row_);
    EXPECT_EQ(call.columnIndex, columns_[0]->index);
    EXPECT_EQ(call.oldText, "42");
    EXPECT_EQ(call.newText, "x");
    EXPECT_EQ(call.reason, cc.ending == Ending::Enter ? KivEventEditReturn : KivEventEditLeave);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, KivEditCommit,
    ::testing::Values(CommitCase{"EnterKeepsNewText", Ending::Enter, 0, "x"},
                      CommitCase{"EnterEmptyAnswer", Ending::Enter, 2, ""},
                      CommitCase{"EnterWithoutCallback", Ending::Enter, 3, "42"},
                      CommitCase{"FocusLostKeepsOldText", Ending::FocusLost, 1, "42"},
                      CommitCase{"FocusLostNewText", Ending::FocusLost, 0, "x"},
                      CommitCase{"FocusLostWithoutCallback", Ending::FocusLost, 3, "42"}),
    kivtest::CaseName());

// A dialog shown by the callback takes the focus from the field while it is still open; that
// must not hand the edit over a second time.
TEST_F(KivEditTest, DialogInTheCallbackDoesNotCommitTwice) {
    int boxes = 0;
    driver_.onMessageBox([&](const tk::testing::MessageBoxRequest&) {
        ++boxes;
        return tk::AnswerYes;
    });
    answer_ = [](const EditCall& call) {
        const int answer = tk::MessageRequester("", "Save?", tk::MessageBoxYesNo);
        return answer == tk::AnswerYes ? call.newText : call.oldText;
    };
    doubleClickOn(row_, 0);
    ASSERT_NE(field(), -1);
    driver_.type("1");
    driver_.pump();
    key(VK_RETURN);
    EXPECT_EQ(boxes, 1);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].reason, KivEventEditReturn);
    EXPECT_EQ(KivGetCellText(row_, 0), "1");
    EXPECT_EQ(field(), -1);
}

TEST_F(KivEditTest, EscapeAndOtherKeysGoToTheField) {
    doubleClickOn(row_, 0);
    const tk::Gadget opened = field();
    ASSERT_NE(opened, -1);
    key(VK_ESCAPE);
    key(VK_END);
    driver_.type("5");
    driver_.pump();
    EXPECT_EQ(field(), opened);
    EXPECT_EQ(tk::GetGadgetText(opened), "425");
    EXPECT_TRUE(calls_.empty());
}

struct CallbackActionCase {
    const char* name;
    // Done from inside the edit callback.
    void (*act)(KivEditTest&);
};

class KivEditCallbackActions : public KivEditTest,
                               public ::testing::WithParamInterface<CallbackActionCase> {};

// The callback may delete what the edit refers to; the field must then touch none of it.
TEST_P(KivEditCallbackActions, CallbackMayRemoveTheRowOrTheControl) {
    answer_ = [this](const EditCall& call) {
        GetParam().act(*this);
        return call.newText;
    };
    doubleClickOn(row_, 0);
    ASSERT_NE(field(), -1);
    const tk::Gadget opened = field();
    key(VK_RETURN);
    EXPECT_FALSE(tk::IsGadget(opened));
    EXPECT_EQ(calls_.size(), 1u);
    if (control_) {
        EXPECT_EQ(field(), -1);
        draw();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, KivEditCallbackActions,
    ::testing::Values(
        CallbackActionCase{"DeleteTheRow", [](KivEditTest& test) { KivDeleteItem(test.row_); }},
        CallbackActionCase{
            "AddAColumn", [](KivEditTest& test) { KivAddColumn(test.handle_, "more", 10, 0, 20); }},
        CallbackActionCase{"FreeTheControl", [](KivEditTest& test) { test.freeControl(); }}),
    kivtest::CaseName());

// An application's own field that acts when it loses the focus, as a form that saves its entry
// and refreshes the list would.
constexpr const char* kLeaveProperty = "EDITTEST_LEAVE";

struct LeaveProbe {
    WNDPROC previous = nullptr;
    std::function<void()> onLeave;

    static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* probe = reinterpret_cast<LeaveProbe*>(GetPropW(window, kLeaveProperty));
        const WNDPROC previous = probe->previous;
        if (message == WM_KILLFOCUS && probe->onLeave) std::exchange(probe->onLeave, nullptr)();
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
};

class KivEditFocusFromTheApplication : public KivEditTest,
                                       public ::testing::WithParamInterface<CallbackActionCase> {};

// The item callback gave the application's field the focus after the first click; the double
// click does not move it, so the opening edit field takes it from that field, whose procedure
// changes the control. The frame that opened the field used to go on drawing the rows it had
// listed, freed ones among them.
TEST_P(KivEditFocusFromTheApplication, TheFieldTakesTheFocusAfterTheCellsAreDrawn) {
    const tk::Gadget form = tk::StringGadget(tk::Any, 600, 10, 100, 20, "form");
    const HWND formWindow = tk::GadgetID(form);
    LeaveProbe probe;
    SetPropW(formWindow, kLeaveProperty, reinterpret_cast<HANDLE>(&probe));
    probe.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(formWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LeaveProbe::Proc)));
    bool given = false;
    onItem_ = [&given, form](const kivtest::ItemCall& call) {
        if (given || call.kind != KivEventLeftUp) return;
        given = true;
        tk::SetActiveGadget(form);
    };
    bool left = false;
    probe.onLeave = [&] {
        left = true;
        GetParam().act(*this);
    };
    doubleClickOn(row_, 0);
    EXPECT_TRUE(left);
    EXPECT_NE(tk::GetActiveGadget(), form);
    if (control_) {
        if (field() != -1) {
            EXPECT_EQ(tk::GetActiveGadget(), field());
        }
        draw();
        EXPECT_EQ(control_->walkDepth, 0);
    }
    SetWindowLongPtrW(formWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(probe.previous));
    RemovePropW(formWindow, kLeaveProperty);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, KivEditFocusFromTheApplication,
    ::testing::Values(CallbackActionCase{"DeleteTheRowBelow",
                                         [](KivEditTest& test) { KivDeleteItem(test.other_); }},
                      CallbackActionCase{"DeleteTheEditedRow",
                                         [](KivEditTest& test) { KivDeleteItem(test.row_); }},
                      CallbackActionCase{"AddColumns",
                                         [](KivEditTest& test) {
                                             for (int i = 0; i < 8; ++i)
                                                 KivAddColumn(test.handle_, "more", 5, 0, 20);
                                         }},
                      CallbackActionCase{"FreeTheControl",
                                         [](KivEditTest& test) { test.freeControl(); }}),
    kivtest::CaseName());

}  // namespace
