// The message box as assistive technology sees it: an alert named by its title, among the
// application's windows while it is open, with its message as a label and its buttons as push
// buttons whose "click" answers the box; the windows' activation as the focus moves into the box
// and back out of it.
#include <functional>
#include <string>
#include <vector>

#include "core_support.h"
#include "tests/support/recording_platform.h"
#include "toolkit/a11y/tree/platform.h"
#include "toolkit/accessible.h"
#include "toolkit/dialog.h"

namespace core_test {
namespace {

using tk::a11y::Provider;
using tk::a11y::Role;

Provider* ProviderOf(HWND window) {
    return reinterpret_cast<Provider*>(SendMessageW(window, tk::a11y::WM_GETPROVIDER, 0, 0));
}

class BoxAccess : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        tk::a11y::detail::SetPlatform(&platform);
    }
    void TearDown() override {
        tk::a11y::detail::SetPlatform(nullptr);
        CoreTest::TearDown();
    }
    a11y_test::RecordingPlatform platform;
};

struct ClickCase {
    const char* name;
    uint32_t flags;
    int button;  // the button clicked through its action
    int answer;
};

class BoxButtons : public BoxAccess, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(BoxButtons, AreReadAndAnswerTheBoxWhenClicked) {
    const ClickCase& c = GetParam();
    std::vector<std::string> read;
    int calls = 0;
    driver.showMessageBoxWindows([&](HWND box) {
        if (calls++ > 0) return;  // one action; a box left unanswered then closes
        Provider* alert = ProviderOf(box);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->role(), Role::Alert);
        EXPECT_EQ(alert->name(), "Question");
        EXPECT_TRUE(alert->states() & tk::a11y::StateActive) << "the box holds the focus";
        Provider& app = tk::a11y::detail::ApplicationProvider();
        EXPECT_EQ(app.child(alert->indexInParent()), alert) << "one of the application's windows";
        for (int i = 0; i < alert->childCount(); ++i) {
            Provider* part = alert->child(i);
            EXPECT_EQ(part->parent(), alert);
            read.push_back((part->role() == Role::Label ? "label " : "button ") + part->name());
        }
        Provider* button = alert->child(1 + c.button);
        ASSERT_EQ(button->actions(), std::vector<std::string>{"click"});
        EXPECT_TRUE(button->doAction(0));
    });
    EXPECT_EQ(tk::MessageRequester("Question", "Save Changes in Test 12?", c.flags), c.answer);
    const bool yesNo = (c.flags & tk::MessageBoxYesNo) != 0;
    const std::vector<std::string> expected =
        yesNo
            ? std::vector<std::string>{"label Save Changes in Test 12?", "button Yes", "button No"}
            : std::vector<std::string>{"label Save Changes in Test 12?", "button OK"};
    EXPECT_EQ(read, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxButtons,
    ::testing::Values(ClickCase{"Ok", tk::MessageBoxOk, 0, tk::AnswerOk},
                      ClickCase{"Yes", tk::MessageBoxYesNo, 0, tk::AnswerYes},
                      ClickCase{"No", tk::MessageBoxYesNo | tk::MessageBoxIconQuestion, 1,
                                tk::AnswerNo}),
    [](const ::testing::TestParamInfo<ClickCase>& p) { return std::string(p.param.name); });

// The window that held the focus is deactivated as the box opens, and activated again when the
// box's answer gives the focus back.
TEST_F(BoxAccess, TheFocusTellsWhichWindowIsActive) {
    const tk::Gadget field = tk::StringGadget(tk::Any, 10, 10, 100, 20, "x", 0);
    tk::SetWindowTitle(window, "Main");
    tk::SetActiveGadget(field);
    driver.pump();
    EXPECT_EQ(platform.told, std::vector<std::string>{"activate Main"});
    platform.told.clear();
    driver.showMessageBoxWindows([&](HWND) { driver.key(VK_RETURN); });
    tk::MessageRequester("Question", "Go?", tk::MessageBoxOk);
    tk::SetActiveGadget(field);
    driver.pump();
    EXPECT_EQ(platform.told, (std::vector<std::string>{"deactivate Main", "activate Question",
                                                       "deactivate Question", "activate Main"}));
}

}  // namespace
}  // namespace core_test
