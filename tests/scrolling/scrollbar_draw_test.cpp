// Painting of a bar, checked pixel by pixel against a skin whose pieces are flat colours.
#include <gtest/gtest.h>

#include "scrolling/internal/scrollbar_geometry.h"
#include "scrolling/scrollbar.h"
#include "tests/scrolling/scroll_test_support.h"
#include "toolkit/font.h"
#include "toolkit/gadgets.h"

namespace scrolltest {
namespace {

tk::Colour Opaque(intptr_t colour) {
    return tk::WithAlpha(static_cast<tk::Colour>(colour), 255);
}

class DrawTest : public ScrollTest {
  protected:
    // Paints the bar with the given looks, without a pass that could change them.
    void paint(tk::Gadget bar, uint8_t thumb, uint8_t first, uint8_t second) {
        ScrollBar& record = *ScrollBarFromHandle(bar);
        record.thumbState = thumb;
        record.firstArrowState = first;
        record.secondArrowState = second;
        ScrollBarDraw(record, ScrollBarMeasure(record, static_cast<float>(tk::GadgetWidth(bar)),
                                               static_cast<float>(tk::GadgetHeight(bar))));
    }
    tk::Colour of(tk::Image image) const { return flat_->of(image); }
};

// With margin 0 and thickness 20 the buttons are 20 x 20 and the 9-pixel glyphs sit at 6.
TEST_F(DrawTest, ArrowGlyphsSitCentredOnTheirButtons) {
    const ScrollBarSkin& s = flat_->skin;
    const tk::Gadget vertical = makeBar(300, 10, 20, 300, 1000, 10);
    const tk::Gadget horizontal = makeBar(10, 400, 300, 20, 1000, 10);
    ScrollBarUpdate(vertical, UpdateRedraw, 0);
    ScrollBarUpdate(horizontal, UpdateRedraw, 0);
    const struct {
        tk::Gadget bar;
        int x, y;
        tk::Image expected;
    } cases[] = {
        {vertical, 6, 6, s.upArrow},          {vertical, 14, 14, s.upArrow},
        {vertical, 5, 6, s.buttonNormal},     {vertical, 15, 6, s.buttonNormal},
        {vertical, 6, 5, s.buttonNormal},     {vertical, 6, 286, s.downArrow},
        {vertical, 6, 294, s.downArrow},      {vertical, 6, 295, s.buttonNormal},
        {vertical, 6, 285, s.buttonNormal},   {horizontal, 6, 6, s.leftArrow},
        {horizontal, 5, 6, s.buttonNormal},   {horizontal, 286, 6, s.rightArrow},
        {horizontal, 285, 6, s.buttonNormal}, {horizontal, 294, 14, s.rightArrow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CanvasPixel(c.bar, c.x, c.y), of(c.expected))
            << (c.bar == vertical ? "vertical" : "horizontal") << " at " << c.x << ", " << c.y;
    }
}

// The thumb is its two caps and a stretched middle; the grip shows from a length of 15 on.
TEST_F(DrawTest, ThumbPiecesAndGripFollowTheThumbLength) {
    const ScrollBarSkin& s = flat_->skin;
    for (int length : {6, 14, 15, 40}) {
        SCOPED_TRACE(testing::Message() << "thumb length " << length);
        // track 260 x bar length 300 / total = thumb length
        const tk::Gadget bar = makeBar(300, 10, 20, 300, 260 * 300 / length, 10);
        ScrollBarUpdate(bar, UpdateRedraw, 0);
        ASSERT_EQ(ScrollBarFromHandle(bar)->thumbLength, length);
        const int top = 20;  // the grip spans x 6 to 13, the pieces are read left of it
        EXPECT_EQ(CanvasPixel(bar, 2, top), of(s.topCapNormal));
        EXPECT_EQ(CanvasPixel(bar, 2, top + 2), of(s.topCapNormal));
        EXPECT_EQ(CanvasPixel(bar, 2, top + 3),
                  of(length > 6 ? s.verticalMiddleNormal : s.bottomCapNormal));
        EXPECT_EQ(CanvasPixel(bar, 2, top + length - 1), of(s.bottomCapNormal));
        EXPECT_EQ(CanvasPixel(bar, 2, top + length), Opaque(s.faceColour));
        if (length > 6) {
            const int gripTop = top + length / 2 - 4;
            EXPECT_EQ(CanvasPixel(bar, 6, gripTop),
                      of(length > 14 ? s.verticalGrip : s.verticalMiddleNormal));
        }
        tk::FreeGadget(bar);
    }
}

struct LookCase {
    uint8_t look;
    tk::Image ScrollBarSkin::*thumbPiece;  // null: no thumb
    tk::Image ScrollBarSkin::*button;      // null: no button background
};

TEST_F(DrawTest, LooksChooseThePieces) {
    const LookCase cases[] = {
        {0, &ScrollBarSkin::topCapNormal, &ScrollBarSkin::buttonNormal},
        {1, &ScrollBarSkin::topCapHover, &ScrollBarSkin::buttonHover},
        {2, &ScrollBarSkin::topCapPressed, &ScrollBarSkin::buttonPressed},
        {3, &ScrollBarSkin::topCapPressed, nullptr},  // 3 is the corner piece's thumb look
        {4, nullptr, nullptr},
    };
    const ScrollBarSkin& s = flat_->skin;
    const tk::Gadget bar = makeBar(300, 10, 20, 300, 1000, 10);
    for (const LookCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "look " << int{c.look});
        paint(bar, c.look, c.look, c.look);
        EXPECT_EQ(CanvasPixel(bar, 10, 20),
                  c.thumbPiece ? of(s.*c.thumbPiece) : Opaque(s.faceColour));
        for (int y : {1, 290}) {
            EXPECT_EQ(CanvasPixel(bar, 1, y), c.button ? of(s.*c.button) : Opaque(s.faceColour));
        }
        // The glyphs are the same in every look.
        EXPECT_EQ(CanvasPixel(bar, 6, 6), of(s.upArrow));
    }
}

// Margin 1: a horizontal bar frames itself in the frame colour; a vertical bar leaves its
// outer ring as the canvas held it (white on a new canvas).
TEST_F(DrawTest, MarginOneFramesOnlyTheHorizontalBar) {
    FlatSkin grey(1);
    const ScrollBarSkin& s = grey.skin;
    const tk::Gadget horizontal = makeBar(10, 400, 300, 20, 1000, 10, &grey.skin);
    const tk::Gadget vertical = makeBar(300, 10, 20, 300, 1000, 10, &grey.skin);
    ScrollBarUpdate(horizontal, UpdateRedraw, 0);
    ScrollBarUpdate(vertical, UpdateRedraw, 0);

    const tk::Colour frame = Opaque(s.frameColour);
    const tk::Colour white = tk::Rgba(255, 255, 255, 255);
    const struct {
        tk::Gadget bar;
        int x, y;
        tk::Colour expected;
    } cases[] = {
        {horizontal, 0, 0, frame},
        {horizontal, 150, 0, frame},
        {horizontal, 150, 19, frame},
        {horizontal, 299, 10, frame},
        {horizontal, 1, 1, grey.of(s.buttonNormal)},
        {horizontal, 18, 18, grey.of(s.buttonNormal)},
        {horizontal, 19, 1, grey.of(s.leftCapNormal)},  // the thumb starts at m + a = 19
        {horizontal, 6, 6, grey.of(s.leftArrow)},       // 1 + 18 / 2 - 9 / 2
        {horizontal, 200, 1, Opaque(s.faceColour)},
        {vertical, 0, 0, white},
        {vertical, 19, 150, white},
        {vertical, 10, 299, white},
        {vertical, 1, 1, grey.of(s.buttonNormal)},
        {vertical, 10, 200, Opaque(s.faceColour)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CanvasPixel(c.bar, c.x, c.y), c.expected)
            << (c.bar == vertical ? "vertical" : "horizontal") << " at " << c.x << ", " << c.y;
    }
}

// The mark is faint black text on the face; without a mark font there is none.
TEST_F(DrawTest, TheMarkNeedsTheMarkFont) {
    const tk::Font font = tk::LoadFont("Arial", 8, tk::FontHighQuality);
    ASSERT_NE(font, 0);
    const tk::Colour face = Opaque(flat_->skin.faceColour);
    struct Region {
        bool vertical;
        int x0, y0, x1, y1;
    };
    // Right of the first arrow (horizontal) or below it (vertical), thumb moved out of the way.
    const Region regions[] = {{true, 0, 21, 20, 70}, {false, 21, 0, 70, 20}};
    for (const Region& r : regions) {
        const tk::Gadget bar =
            r.vertical ? makeBar(300, 10, 20, 300, 1000, 10) : makeBar(10, 400, 300, 20, 1000, 10);
        ScrollBarSetAttribute(bar, ScrollBarPosition, 1000);
        for (tk::Font markFont : {tk::Font{0}, font}) {
            scrollBarMarkFont = markFont;
            ScrollBarUpdate(bar, UpdateRedraw, 0);
            int marked = 0;
            for (int y = r.y0; y < r.y1; ++y) {
                for (int x = r.x0; x < r.x1; ++x) {
                    const tk::Colour c = CanvasPixel(bar, x, y);
                    if (c != face) {
                        ++marked;
                        // Alpha 16 of black only darkens the face a little.
                        EXPECT_LE(tk::Red(face) - tk::Red(c), 20u) << x << ", " << y;
                    }
                }
            }
            if (markFont == 0) {
                EXPECT_EQ(marked, 0) << (r.vertical ? "vertical" : "horizontal");
            } else {
                EXPECT_GT(marked, 10) << (r.vertical ? "vertical" : "horizontal");
            }
        }
    }
    scrollBarMarkFont = 0;
}

}  // namespace
}  // namespace scrolltest
