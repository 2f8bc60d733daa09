// A control driven through the test driver as a user drives it: the pointer moves over the
// canvas, buttons and keys go down and up, the virtual clock runs. The item callback records
// every call and can act on the control as an application's callback would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "tests/control/model_test_support.h"
#include "toolkit/basics.h"
#include "toolkit/testing.h"

namespace kivtest {

// One call of the item callback.
struct ItemCall {
    intptr_t kind;
    KivItem* row;
    intptr_t columnIndex;
    std::string name;  // the row's first cell when called, for messages; not compared
    friend bool operator==(const ItemCall& a, const ItemCall& b) {
        return a.kind == b.kind && a.row == b.row && a.columnIndex == b.columnIndex;
    }
};
std::ostream& operator<<(std::ostream& os, const ItemCall& call);

// PlainSkin with colours that show on a white canvas: white stripes, black text, grey lines.
KivSkin VisibleSkin();

class KivInteractionTest : public KivModelTest {
  public:
    void SetUp() override;

    // A new control with these flags, drawn from VisibleSkin unless given, recording its item
    // callback.
    void make(intptr_t flags, const KivSkin& skin = VisibleSkin(), intptr_t minContentWidth = 0);

    tk::Gadget canvas() const { return control_->canvas; }
    // Resizes the control so that its canvas (inside the area's border) gets this size while no
    // scroll bar shows.
    void sizeCanvas(int width, int height);

    // Canvas coordinates.
    void moveTo(float x, float y);
    void clickAt(float x, float y);
    // The middle of a row's cell in the column of that index, from the last layout.
    float cellMiddleX(KivItem* row, intptr_t columnIndex) const;
    float cellMiddleY(KivItem* row) const;
    // Press on one row and drag the pointer to (x, y), one move at a time, button still held.
    void dragRow(KivItem* row, float x, float y);

    intptr_t drawnPasses() const { return control_->passCounts.drawn; }
    intptr_t cursor() const { return driver_.cursorOf(canvas()); }
    tk::Colour pixel(int x, int y) { return driver_.pixel(canvas(), x, y); }

    tk::testing::Driver driver_;
    std::vector<ItemCall> calls_;
    // Runs after a call is recorded, as the application's callback body.
    std::function<void(const ItemCall&)> onItem_;
};

}  // namespace kivtest
