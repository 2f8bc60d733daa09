// KivGetEventKey: the key and the modifiers of the key message that set the stored kind, and
// nothing once another message has replaced that kind.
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

struct KeyCase {
    const char* name;
    std::vector<int> held;  // pressed before the key, released after it
    int vk;
    intptr_t modifiers;
};

class KivEventKeyTest : public KivInteractionTest, public ::testing::WithParamInterface<KeyCase> {
  public:
    void SetUp() override {
        KivInteractionTest::SetUp();
        make(KivFlagRowSelect);
        addColumns({100});
        add("row");
        pass();
        tk::SetActiveGadget(canvas());
        driver_.pump();
    }
};

TEST_P(KivEventKeyTest, KeyDownAndUpCarryTheKeyAndItsModifiers) {
    const KeyCase& kc = GetParam();
    for (int vk : kc.held)
        driver_.keyDown(vk);
    driver_.keyDown(kc.vk);
    driver_.pump();
    EXPECT_EQ(control_->eventKind, KivEventKeyDown);
    KivKey key = KivGetEventKey(handle_);
    EXPECT_EQ(key.code, kc.vk);
    EXPECT_EQ(key.modifiers, kc.modifiers);
    driver_.keyUp(kc.vk);
    driver_.pump();
    EXPECT_EQ(control_->eventKind, KivEventKeyUp);
    key = KivGetEventKey(handle_);
    EXPECT_EQ(key.code, kc.vk);
    EXPECT_EQ(key.modifiers, kc.modifiers);
    for (int vk : kc.held)
        driver_.keyUp(vk);
    driver_.pump();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KivEventKeyTest,
    ::testing::Values(KeyCase{"Delete", {}, VK_DELETE, 0},
                      KeyCase{"ShiftA", {VK_SHIFT}, 'A', KivKeyShift},
                      KeyCase{"CtrlDelete", {VK_CONTROL}, VK_DELETE, KivKeyControl},
                      KeyCase{
                          "CtrlAltF2", {VK_CONTROL, VK_MENU}, VK_F2, KivKeyControl | KivKeyAlt}),
    kivtest::CaseName());

TEST_F(KivInteractionTest, EventKeyIsNoneOnceAPointerMessageReplacedTheKind) {
    addColumns({100});
    add("row");
    pass();
    tk::SetActiveGadget(canvas());
    EXPECT_EQ(KivGetEventKey(handle_).code, 0) << "no key yet";
    driver_.key(VK_DELETE);
    driver_.pump();
    EXPECT_EQ(KivGetEventKey(handle_).code, VK_DELETE);
    moveTo(30, 40);
    EXPECT_EQ(KivGetEventKey(handle_).code, 0);
    EXPECT_EQ(KivGetEventKey(0).code, 0);
}

}  // namespace
