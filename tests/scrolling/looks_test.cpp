// The real light skin in a window: a scroll area over a patterned client, in its normal,
// hover, pressed, panned and disabled looks. The pictures are saved beside the test for a look
// by eye; the assertions check that each look shows and that the client scrolled.
#include <gtest/gtest.h>

#include <string>

#include "scrolling/internal/scroll_grip.h"
#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "scrolling/scrollbar_skin.h"
#include "skins/sheets.h"
#include "tests/scrolling/scroll_test_support.h"
#include "toolkit/font.h"
#include "toolkit/gadgets.h"
#include "toolkit/painter.h"

namespace scrolltest {
namespace {

// Draws a checker of 40-pixel cells, shifted by the area's offsets, so scrolling shows.
void DrawClient(intptr_t area) {
    const ScrollArea* record = ScrollAreaFromHandle(area);
    tk::Painter p(tk::CanvasOutput(record->viewChild));
    const int w = p.outputWidth();
    const int h = p.outputHeight();
    const auto dx = static_cast<int>(record->offsetX);
    const auto dy = static_cast<int>(record->offsetY);
    p.box(0, 0, w, h, tk::Rgba(255, 255, 255, 255));
    for (int y = dy; y < h; y += 40) {
        for (int x = dx; x < w; x += 40) {
            if (((x - dx) / 40 + (y - dy) / 40) % 2 == 0) {
                p.box(x, y, 40, 40, tk::Rgba(200, 215, 235, 255));
            }
        }
    }
}

void OnScroll(intptr_t area) {
    auto* probe = static_cast<AreaProbe*>(ScrollAreaGetUserData(area));
    ++probe->scrolls;
    DrawClient(area);
}

class LooksTest : public ScrollTest {
  protected:
    void SetUp() override {
        ScrollTest::SetUp();
        const EmbeddedSheet sheet = LightScrollBarSheet();
        skin_ = ScrollBarSkinCreate(sheet.data, sheet.size);
        scrollBarMarkFont = tk::LoadFont("Arial", 8, tk::FontHighQuality);
        area_ = makeArea(300, 200, 900, 700,
                         ScrollAreaVertical | ScrollAreaHorizontal | ScrollAreaExternalChild,
                         probe_, &skin_);
        ScrollAreaSetChild(area_.area, area_.child, &OnScroll);
        DrawClient(area_.area);
        driver_->pump();
    }

    // Saves the area as composed on screen; returns the pixel at (x, y) of `part`.
    tk::Colour shot(const std::string& name, tk::Gadget part, int x, int y) {
        driver_->pump();
        EXPECT_TRUE(driver_->save(area_.area, "looks_" + name + ".png")) << name;
        return driver_->pixel(part, x, y);
    }

    ScrollBarSkin skin_{};
    AreaProbe probe_;
    TestArea area_;
};

TEST_F(LooksTest, NormalHoverPressedPannedAndDisabled) {
    const tk::Gadget vertical = area_.record->verticalBar;
    const tk::Gadget horizontal = area_.record->horizontalBar;
    const tk::Gadget grip = area_.record->grip;
    const int thumbY = 20 + static_cast<int>(ScrollBarFromHandle(vertical)->thumbLength) / 2;

    const tk::Colour normal = shot("normal", vertical, 3, thumbY);
    const tk::Colour arrowNormal = driver_->pixel(horizontal, 3, 16);

    driver_->moveTo(vertical, 10, thumbY);
    const tk::Colour hover = shot("hover", vertical, 3, thumbY);
    EXPECT_NE(hover, normal);

    driver_->press();
    driver_->moveTo(vertical, 10, thumbY + 40);
    const tk::Colour pressed = shot("pressed", vertical, 3, thumbY + 40);
    EXPECT_NE(pressed, hover);
    EXPECT_LT(probe_.y, 0.0f);
    driver_->release();

    driver_->moveTo(horizontal, 10, 10);  // the left arrow
    EXPECT_NE(shot("arrow_hover", horizontal, 3, 16), arrowNormal);

    driver_->moveTo(grip, 11, 11);
    driver_->press();
    driver_->moveTo(grip, 40, 30);
    shot("panned", grip, 11, 11);
    EXPECT_EQ(ScrollBarFromHandle(horizontal)->thumbState, 3);
    EXPECT_LT(probe_.x, 0.0f);
    driver_->release();

    driver_->moveTo(area_.child, 5, 5);
    const tk::Colour enabled = shot("enabled", vertical, 10, 6);
    ScrollAreaSetDisabled(area_.area, 1);
    const tk::Colour disabled = shot("disabled", vertical, 10, 6);
    EXPECT_NE(disabled, enabled);
    ScrollBarSkinFree(&skin_);
}

}  // namespace
}  // namespace scrolltest
