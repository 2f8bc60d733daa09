// Painting of a scroll bar from its skin: the whole bar whenever its picture changed.
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "scrolling/internal/scrollbar_geometry.h"
#include "scrolling/internal/widget_common.h"
#include "scrolling/scrollbar.h"
#include "toolkit/gadgets.h"
#include "toolkit/painter.h"

// Its value is kept in the picture record, so a bar repaints after the font changes, but not until
// its next redraw pass.
tk::Font scrollBarMarkFont = 0;

namespace {

constexpr const char* kMarkText = "Kiv";
constexpr tk::Colour kMarkColour = tk::Rgba(0, 0, 0, 16);

struct ThumbPieces {
    tk::Image firstCap, middle, secondCap;  // top, middle, bottom or left, middle, right
};

// Returns false for a look that draws no thumb.
bool PiecesForLook(const ScrollBarSkin& skin, bool vertical, uint8_t look, ThumbPieces& out) {
    switch (look) {
        case 0:
            // ThumbPieces is filled in drawing order along the bar: the cap at the start, the
            // middle slice, then the cap at the end.
            out = vertical ? ThumbPieces{skin.topCapNormal, skin.verticalMiddleNormal,
                                         skin.bottomCapNormal}
                           : ThumbPieces{skin.leftCapNormal, skin.horizontalMiddleNormal,
                                         skin.rightCapNormal};
            return true;
        case 1:
            out = vertical
                      ? ThumbPieces{skin.topCapHover, skin.verticalMiddleHover, skin.bottomCapHover}
                      : ThumbPieces{skin.leftCapHover, skin.horizontalMiddleHover,
                                    skin.rightCapHover};
            return true;
        case 2:
        case 3:  // moved from the corner piece
            out = vertical ? ThumbPieces{skin.topCapPressed, skin.verticalMiddlePressed,
                                         skin.bottomCapPressed}
                           : ThumbPieces{skin.leftCapPressed, skin.horizontalMiddlePressed,
                                         skin.rightCapPressed};
            return true;
        default:
            return false;
    }
}

// GetSysColor returns colours with a top byte of 0, which would serve as an alpha of 0, so the
// fills force it to 0xFF.
tk::Colour Opaque(intptr_t colour) {
    return tk::WithAlpha(static_cast<tk::Colour>(colour), 0xFF);
}

int Px(intptr_t v) {
    return static_cast<int>(v);
}

// Stretches the image to w x h. Zero handles come from a skin whose sheet did not decode. A zero
// size is normal too: the smallest thumb is 2 x capSize long, which leaves 0 for its middle.
void DrawScaled(tk::Painter& p, tk::Image image, intptr_t x, intptr_t y, intptr_t w, intptr_t h) {
    if (image == 0 || w <= 0 || h <= 0) return;
    p.image(image, Px(x), Px(y), Px(w), Px(h));
}

void DrawImage(tk::Painter& p, tk::Image image, intptr_t x, intptr_t y) {
    if (image != 0) p.image(image, Px(x), Px(y));
}

// Leaves the transparent text mode set, so both callers go back to plain alpha blending before
// they draw images.
void SelectMarkFont(tk::Painter& p) {
    p.setMode(tk::DrawAlphaBlend | tk::DrawTransparent);
    p.setFont(scrollBarMarkFont);
}

// Sizes of one repaint, in the names the drawing rules use.
struct Sizes {
    intptr_t m, a, n, c, g, r;
    intptr_t t, l;  // thumb start and length
};

// The stored thumb offset counts from the start of the track, so the margin and the first arrow
// button are added here. With margin 1, a 20-pixel-thick bar has a button of 18, and a thumbOffset
// of 30 puts the thumb at 1 + 18 + 30 = 49.
Sizes SizesOf(const ScrollBar& bar, const ScrollBarGeometry& geometry) {
    const ScrollBarSkin& skin = ScrollBarSkinOf(bar);
    Sizes s{};
    s.m = skin.margin;
    s.a = geometry.button;
    s.n = geometry.inner;
    s.c = skin.capSize;
    s.g = skin.glyphSize;
    s.r = skin.gripSize;
    s.t = s.m + s.a + bar.thumbOffset;
    s.l = bar.thumbLength;
    return s;
}

// Paints from back to front: face, mark, arrow buttons with their glyphs, thumb, grip. Later steps
// cover earlier ones, so the order matters.
void DrawVertical(tk::Painter& p, const ScrollBar& bar, const Sizes& s) {
    const ScrollBarSkin& skin = ScrollBarSkinOf(bar);
    p.box(Px(s.m), Px(s.m), Px(s.a), Px(s.n), Opaque(skin.faceColour));
    SelectMarkFont(p);
    if (scrollBarMarkFont != 0) {
        p.rotatedText(Px(s.a - 2), Px(s.m + s.a + 2), kMarkText, -90.0, kMarkColour);
    }
    p.setMode(tk::DrawAlphaBlend);

    // Each half is rounded down on its own: a button of 18 and a glyph of 9 give 9 - 4 = 5, so 5
    // pixels lie before the glyph and 4 after it.
    const intptr_t glyphInset = s.a / 2 - s.g / 2;
    DrawScaled(p, ScrollButtonForLook(skin, bar.firstArrowState), s.m, s.m, s.a, s.a);
    DrawImage(p, skin.upArrow, s.m + glyphInset, s.m + glyphInset);
    // The last button ends one margin before the end of the bar: 200 long with margin 1 gives 198
    // - 18 + 1 = 181, and the button covers 181 to 198.
    const intptr_t second = s.n - s.a + s.m;
    DrawScaled(p, ScrollButtonForLook(skin, bar.secondArrowState), s.m, second, s.a, s.a);
    DrawImage(p, skin.downArrow, s.m + glyphInset, s.m + s.n - s.a + glyphInset);

    ThumbPieces pieces{};
    if (PiecesForLook(skin, true, bar.thumbState, pieces)) {
        // The caps keep their length and the middle slice is stretched between them. A thumb at 49
        // with length 40 and caps of 3 has its caps at 49 and 86 and a middle of 34 pixels from
        // 52.
        DrawScaled(p, pieces.firstCap, s.m, s.t, s.a, s.c);
        DrawScaled(p, pieces.secondCap, s.m, s.t + s.l - s.c, s.a, s.c);
        DrawScaled(p, pieces.middle, s.m, s.t + s.c, s.a, s.l - 2 * s.c);
    }
    // The grip shows only when it fits between the caps with room to spare: with caps of 3 and a
    // grip of 8, the thumb must be longer than 14.
    if (s.l > 2 * s.c + s.r) {
        DrawImage(p, skin.verticalGrip, s.m + s.a / 2 - s.r / 2, s.t + s.l / 2 - s.r / 2);
    }
}

void DrawHorizontal(tk::Painter& p, const ScrollBar& bar, const Sizes& s) {
    const ScrollBarSkin& skin = ScrollBarSkinOf(bar);
    // The frame colour goes over the whole canvas first, and the face then leaves a border of it
    // as wide as the margin.
    p.box(0, 0, p.outputWidth(), p.outputHeight(), Opaque(skin.frameColour));
    p.box(Px(s.m), Px(s.m), Px(s.n), Px(s.a), Opaque(skin.faceColour));
    SelectMarkFont(p);
    if (scrollBarMarkFont != 0) p.text(Px(s.m + s.a + 2), 2, kMarkText, kMarkColour);
    p.setMode(tk::DrawAlphaBlend);

    const intptr_t glyphInset = s.a / 2 - s.g / 2;
    DrawScaled(p, ScrollButtonForLook(skin, bar.firstArrowState), s.m, s.m, s.a, s.a);
    DrawImage(p, skin.leftArrow, s.m + glyphInset, s.m + glyphInset);
    const intptr_t second = s.n - s.a + s.m;
    DrawScaled(p, ScrollButtonForLook(skin, bar.secondArrowState), second, s.m, s.a, s.a);
    DrawImage(p, skin.rightArrow, second + glyphInset, s.m + glyphInset);

    ThumbPieces pieces{};
    if (PiecesForLook(skin, false, bar.thumbState, pieces)) {
        DrawScaled(p, pieces.firstCap, s.t, s.m, s.c, s.a);
        DrawScaled(p, pieces.secondCap, s.t + s.l - s.c, s.m, s.c, s.a);
        DrawScaled(p, pieces.middle, s.t + s.c, s.m, s.l - 2 * s.c, s.a);
    }
    if (s.l > 2 * s.c + s.r) {
        DrawImage(p, skin.horizontalGrip, s.t + s.l / 2 - s.r / 2, s.m + s.a / 2 - s.r / 2);
    }
}

// The skin is compared byte for byte: it is nothing but handles, sizes and colours.
static_assert(std::has_unique_object_representations_v<ScrollBarSkin>);

// Everything the pixels of a drawing follow from; the geometry comes from the canvas size and
// the skin.
ScrollBarPicture PictureOf(const ScrollBar& bar, const tk::Output& output) {
    ScrollBarPicture picture{};
    // Held weakly, so that the record does not keep a replaced surface alive.
    picture.surface = output.surface;
    picture.skin = ScrollBarSkinOf(bar);
    picture.markFont = scrollBarMarkFont;
    picture.width = tk::GadgetWidth(bar.control);
    picture.height = tk::GadgetHeight(bar.control);
    picture.thumbOffset = bar.thumbOffset;
    picture.thumbLength = bar.thumbLength;
    picture.vertical = bar.vertical;
    picture.thumbState = bar.thumbState;
    picture.firstArrowState = bar.firstArrowState;
    picture.secondArrowState = bar.secondArrowState;
    return picture;
}

// Compares ownership, not addresses, so a new surface that happens to reuse a freed one's address
// does not match. The expired test is needed because two empty pointers would otherwise count as
// equal, and a bar never drawn would be taken as up to date.
bool SameSurface(const std::weak_ptr<tk::Surface>& a, const std::weak_ptr<tk::Surface>& b) {
    return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

bool SamePicture(const ScrollBarPicture& a, const ScrollBarPicture& b) {
    return SameSurface(a.surface, b.surface) &&
           std::memcmp(&a.skin, &b.skin, sizeof(ScrollBarSkin)) == 0 && a.markFont == b.markFont &&
           a.width == b.width && a.height == b.height && a.thumbOffset == b.thumbOffset &&
           a.thumbLength == b.thumbLength && a.vertical == b.vertical &&
           a.thumbState == b.thumbState && a.firstArrowState == b.firstArrowState &&
           a.secondArrowState == b.secondArrowState;
}

}  // namespace

// Expects the thumb's offset and length to be final, and the geometry to be measured from the
// current canvas size; BarPass::run settles the thumb before it calls this.
void ScrollBarDraw(ScrollBar& bar, const ScrollBarGeometry& geometry) {
    const tk::Output output = tk::CanvasOutput(bar.control);
    ScrollBarPicture picture = PictureOf(bar, output);
    // Tested before the painter is opened, so an unchanged bar costs a comparison and no drawing.
    if (SamePicture(picture, bar.drawn)) return;
    tk::Painter painter(output);
    if (!painter.valid()) return;
    const Sizes sizes = SizesOf(bar, geometry);
    if (bar.vertical) {
        DrawVertical(painter, bar, sizes);
    } else {
        DrawHorizontal(painter, bar, sizes);
    }
    // Recorded only after the drawing is done. When the painter is not valid the old record stays,
    // and the next redraw pass tries again.
    bar.drawn = std::move(picture);
}
