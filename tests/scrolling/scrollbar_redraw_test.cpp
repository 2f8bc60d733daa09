// A bar's redraw leaves the canvas alone when the picture would come out the same, and shows
// every change at once: after each step the canvas holds exactly what a drawing from nothing
// gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "tests/scrolling/scroll_test_support.h"
#include "toolkit/font.h"
#include "toolkit/gadgets.h"
#include "toolkit/painter.h"

namespace scrolltest {
namespace {

constexpr intptr_t kVerticalExternal = ScrollAreaVertical | ScrollAreaExternalChild;

class RedrawTest : public ScrollTest {
  protected:
    void SetUp() override {
        ScrollTest::SetUp();
        t_ = makeArea(200, 300, 100, 1000, kVerticalExternal, probe_);
        bar_ = t_.record->verticalBar;
        driver_->moveToScreen(1000, 1000);  // away from the bar: no hover look
    }

    ScrollBar& record() const { return *ScrollBarFromHandle(bar_); }

    // What the bar shows once the canvas is forgotten and drawn again from nothing.
    std::vector<tk::Colour> drawnFromNothing() {
        record().drawn = {};
        ScrollBarUpdate(bar_, UpdateRedraw, 0);
        return CanvasPixels(bar_);
    }

    void scribble() { tk::Painter(tk::CanvasOutput(bar_)).box(0, 0, 4, 4, tk::Rgba(1, 2, 3, 255)); }

    AreaProbe probe_;
    TestArea t_;
    tk::Gadget bar_ = 0;
};

// Each step changes what a bar may show; none may leave an out-of-date picture.
TEST_F(RedrawTest, EveryStepShowsWhatADrawingFromNothingShows) {
    ScrollBarSkin other = flat_->skin;
    other.faceColour = 0x00FF00;
    const tk::Font font = tk::LoadFont("Arial", 8, tk::FontHighQuality);
    const struct {
        const char* name;
        std::function<void()> step;
    } steps[] = {
        {"longer content",
         [&] { ScrollAreaSetAttribute(t_.area, ScrollAreaContentHeight, 4000, 1); }},
        {"content past the smallest thumb",
         [&] { ScrollAreaSetAttribute(t_.area, ScrollAreaContentHeight, 400000, 1); }},
        {"longer still",
         [&] { ScrollAreaSetAttribute(t_.area, ScrollAreaContentHeight, 800000, 1); }},
        {"scrolled", [&] { ScrollAreaSetAttribute(t_.area, ScrollAreaY, 200000, 1); }},
        {"longer while scrolled",
         [&] { ScrollAreaSetAttribute(t_.area, ScrollAreaContentHeight, 900000, 1); }},
        {"another skin", [&] { ScrollBarSetSkin(bar_, &other); }},
        {"the skin changed in place",
         [&] {
             other.frameColour = 0x0000FF;
             other.faceColour = 0xFF00FF;
             ScrollBarUpdate(bar_, UpdateRedraw, 0);
         }},
        {"the mark font",
         [&] {
             scrollBarMarkFont = font;
             ScrollBarUpdate(bar_, UpdateRedraw, 0);
         }},
        {"a taller area", [&] { tk::ResizeGadget(t_.area, 20, 20, 200, 360); }},
        {"the pointer over the thumb",
         [&] {
             const intptr_t middle =
                 flat_->skin.thickness + record().thumbOffset + record().thumbLength / 2;
             driver_->moveTo(bar_, static_cast<int>(flat_->skin.thickness / 2),
                             static_cast<int>(middle));
         }},
        {"the pointer over the first arrow",
         [&] {
             const auto middle = static_cast<int>(flat_->skin.thickness / 2);
             driver_->moveTo(bar_, middle, middle);
         }},
        {"the pointer gone", [&] { driver_->moveToScreen(1000, 1000); }},
        {"disabled", [&] { ScrollAreaSetDisabled(t_.area, 1); }},
        {"disabled, longer",
         [&] { ScrollAreaSetAttribute(t_.area, ScrollAreaContentHeight, 950000, 1); }},
        {"enabled", [&] { ScrollAreaSetDisabled(t_.area, 0); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.step();
        driver_->pump();
        const std::vector<tk::Colour> shown = CanvasPixels(bar_);
        EXPECT_EQ(shown, drawnFromNothing());
    }
    ScrollBarSetSkin(bar_, &flat_->skin);
    scrollBarMarkFont = 0;
    tk::FreeFont(font);
}

// Content that grows under a thumb already at its smallest changes nothing the bar shows, so the
// canvas is not drawn again; a change of the thumb is.
TEST_F(RedrawTest, OnlyAChangedPictureIsDrawn) {
    ScrollAreaSetAttribute(t_.area, ScrollAreaContentHeight, 400000, 1);
    const intptr_t smallest = record().thumbLength;
    ASSERT_EQ(smallest, 2 * flat_->skin.capSize);
    scribble();
    ScrollAreaSetAttribute(t_.area, ScrollAreaContentHeight, 500000, 1);
    EXPECT_EQ(record().thumbLength, smallest);
    EXPECT_EQ(CanvasPixel(bar_, 1, 1), tk::Rgba(1, 2, 3, 255)) << "drawn although unchanged";

    ScrollAreaSetAttribute(t_.area, ScrollAreaY, 100000, 1);
    EXPECT_GT(record().thumbOffset, 0);
    EXPECT_EQ(CanvasPixel(bar_, 1, 1), flat_->of(flat_->skin.buttonNormal));
}

// The thumb's new length shows in the pixels at once after the range changes.
TEST_F(RedrawTest, ARangeChangeShowsTheNewThumb) {
    const ScrollBarSkin& s = flat_->skin;
    const int top = static_cast<int>(s.thickness);  // the thumb starts below the first button
    for (intptr_t content : {1000, 2000, 4000, 1500}) {
        SCOPED_TRACE(testing::Message() << "content " << content);
        ScrollAreaSetAttribute(t_.area, ScrollAreaContentHeight, content, 1);
        const auto length = static_cast<int>(record().thumbLength);
        EXPECT_EQ(CanvasPixel(bar_, 2, top + length - 1), flat_->of(s.bottomCapNormal));
        EXPECT_EQ(CanvasPixel(bar_, 2, top + length), tk::WithAlpha(s.faceColour, 255));
    }
}

}  // namespace
}  // namespace scrolltest
