/*
 * Starts the demo for a test and turns rows, columns and widget numbers into pointer positions.
 * start builds the state, then the driver, then handles the start-up events, and TearDown undoes
 * this in reverse. The pointing helpers work from the control's current layout and do not scroll,
 * so a row must already be in view. The clicking and editing helpers build on them and end in
 * settle, so a test reads the control after the demo has handled the input.
 */
#include "tests/demo/demo_fixture.h"

#include <cmath>
#include <iterator>

#include "scrolling/internal/scroll_grip.h"
#include "scrolling/scrollbar.h"
#include "toolkit/app.h"
#include "toolkit/events.h"
#include "toolkit/winapi.h"

namespace demotest {
namespace {

using tk::testing::Button;

// The width a widget takes in its cell's strip, its gap included, as the control lays it out.
float StripWidth(const KivCellWidget& widget, float cellHeight, const KivSkin& skin) {
    const auto gap = static_cast<float>(skin.widgetGap);
    switch (widget.kind) {
        case KivWidgetImage:
            // An image is laid out as wide as the cell is high, and its size field plays no part.
            return cellHeight + gap;
        case KivWidgetCheckBox:
            return static_cast<float>(skin.checkBoxSize) + gap;
        case KivWidgetButton:
            return static_cast<float>(widget.size) + gap;
        default:
            return 0;
    }
}

float WidgetWidth(const KivCellWidget& widget, float cellHeight, const KivSkin& skin) {
    // The gap follows the widget, so without it the middle falls on the widget itself.
    return StripWidth(widget, cellHeight, skin) - static_cast<float>(skin.widgetGap);
}

// Longer than the double-click time, so that the next click is a click of its own.
constexpr int kPauseMs = 600;

int Centre(float a, float b) {
    return static_cast<int>(std::lround((a + b) / 2));
}

}  // namespace

std::filesystem::path SourceImagesFolder() {
    return KIV_DEMO_IMAGES_DIR;
}

void DemoTest::start(const std::filesystem::path& imagesFolder, const DemoOptions& options) {
    ASSERT_TRUE(tk::Init(tk::BackendKind::Headless));
    // The scroll widgets' shared records outlive a test; every test starts with nothing held.
    scrollBarShared = {};
    scrollGripShared = {};
    state_ = std::make_unique<DemoState>();
    // DemoStart gets the options only through the state, so they go in first.
    state_->options = options;
    ASSERT_TRUE(DemoStart(*state_, imagesFolder));
    driver_.emplace();
    settle();
}

void DemoTest::TearDown() {
    driver_.reset();
    // gtest runs TearDown even after a failed start, and state_ is still null if Init was what
    // failed.
    if (state_) DemoRelease(*state_);
    tk::Shutdown();
}

bool DemoTest::settle() {
    bool running = true;
    // A wait of 0 returns EventNone once the queue is empty. The handler stands left of the &&, so
    // events after a close request are still handled while the result stays false.
    for (intptr_t event; (event = tk::WaitWindowEvent(0)) != tk::EventNone;)
        running = DemoHandleEvent(*state_, event) && running;
    return running;
}

KivRect DemoTest::cellRect(KivItem* row, intptr_t columnIndex) const {
    KivRect rect;
    KivGetCellRect(row, columnIndex, &rect, KivRectCanvas);
    return rect;
}

void DemoTest::scrollTo(KivItem* row) {
    KivScrollToItem(state_->control, row);
    settle();
}

void DemoTest::pointAtCell(KivItem* row, intptr_t columnIndex) {
    const KivRect r = cellRect(row, columnIndex);
    driver_->moveTo(canvas(), Centre(r.left, r.right), Centre(r.top, r.bottom));
}

void DemoTest::pointAtWidget(KivItem* row, intptr_t columnIndex, int widget) {
    const KivRect r = cellRect(row, columnIndex);
    const float height = r.bottom - r.top;
    const KivSkin& skin = control()->skin;
    auto& strip = row->cells[static_cast<size_t>(columnIndex)].widgets;
    ASSERT_LT(widget, static_cast<int>(strip.size()));
    float left = r.left;
    auto it = strip.begin();
    // With a cell 20 high starting at x 100, a gap of 4 and a check box of 13 before an image,
    // left becomes 117 and the pointer goes to 127, the middle of 117 to 137.
    for (int i = 0; i < widget; ++i, ++it)
        left += StripWidth(*it, height, skin);
    driver_->moveTo(canvas(), Centre(left, left + WidgetWidth(*it, height, skin)),
                    Centre(r.top, r.bottom));
}

void DemoTest::clickWidget(KivItem* row, intptr_t columnIndex, int widget) {
    driver_->advance(kPauseMs);
    pointAtWidget(row, columnIndex, widget);
    driver_->click();
    settle();
}

void DemoTest::doubleClickCell(KivItem* row, intptr_t columnIndex, Button button) {
    driver_->advance(kPauseMs);
    pointAtCell(row, columnIndex);
    driver_->doubleClick(button);
    settle();
}

void DemoTest::editCell(KivItem* row, intptr_t columnIndex, std::string_view typed) {
    doubleClickCell(row, columnIndex);
    ASSERT_TRUE(editFieldOpen()) << "a double click on an editable cell opens the edit field";
    // Ctrl+A selects the old text, so the typing replaces it. The field stays open, and the caller
    // decides how the edit ends.
    driver_->keyDown(VK_CONTROL);
    driver_->key('A');
    driver_->keyUp(VK_CONTROL);
    driver_->type(typed);
    settle();
}

}  // namespace demotest
