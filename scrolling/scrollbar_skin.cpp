/*
 * Turns a PNG sheet into the images, sizes and colours of a ScrollBarSkin, and frees those images
 * again. The four create functions all end in BuildSkin and differ in colours, margin and whether
 * scaled sheets come along. BuildSkin decodes the sheet, passes it in a Cutter to the Cut
 * functions, and frees it once the pieces exist. The Cut functions store their sizes in the skin
 * as they go, and both layout and drawing read them from there. An image field added to the skin
 * must also be added to kImageFields, or ScrollBarSkinFree would leak it.
 */
#include "scrolling/scrollbar_skin.h"

#include <algorithm>
#include <array>

#include "toolkit/image.h"
#include "toolkit/painter.h"
#include "toolkit/winapi.h"

namespace {

// The sheet's layout: the three 16 x 16 tiles (normal, hover, pressed) down x 0, the two grip
// marks at x 16, the 9 x 9 arrow glyph cells down x 24 and the corner icons down x 33.
constexpr intptr_t kGripX = 16;
constexpr intptr_t kGlyphX = 24;
constexpr intptr_t kCornerX = 33;

// The glyph cells that the skin uses.
constexpr intptr_t kUpCell = 0, kUpLightCell = 3;
// A cell number times the glyph size is the cell's y: cell 7 starts at 7 x 9 = 63. Every arrow has
// a run of four cells, of which the first and the last are used.
constexpr intptr_t kDownCell = 4, kDownLightCell = 7;
constexpr intptr_t kLeftCell = 8, kLeftLightCell = 11;
constexpr intptr_t kRightCell = 12, kRightLightCell = 15;

// Every image field of the skin, so that freeing cannot miss one.
constexpr std::array<intptr_t ScrollBarSkin::*, 34> kImageFields{
    &ScrollBarSkin::topCapNormal,
    &ScrollBarSkin::topCapHover,
    &ScrollBarSkin::topCapPressed,
    &ScrollBarSkin::verticalMiddleNormal,
    &ScrollBarSkin::verticalMiddleHover,
    &ScrollBarSkin::verticalMiddlePressed,
    &ScrollBarSkin::bottomCapNormal,
    &ScrollBarSkin::bottomCapHover,
    &ScrollBarSkin::bottomCapPressed,
    &ScrollBarSkin::leftCapNormal,
    &ScrollBarSkin::leftCapHover,
    &ScrollBarSkin::leftCapPressed,
    &ScrollBarSkin::horizontalMiddleNormal,
    &ScrollBarSkin::horizontalMiddleHover,
    &ScrollBarSkin::horizontalMiddlePressed,
    &ScrollBarSkin::rightCapNormal,
    &ScrollBarSkin::rightCapHover,
    &ScrollBarSkin::rightCapPressed,
    &ScrollBarSkin::buttonNormal,
    &ScrollBarSkin::buttonPressed,
    &ScrollBarSkin::buttonHover,
    &ScrollBarSkin::verticalGrip,
    &ScrollBarSkin::horizontalGrip,
    &ScrollBarSkin::leftArrow,
    &ScrollBarSkin::leftArrowLight,
    &ScrollBarSkin::rightArrow,
    &ScrollBarSkin::rightArrowLight,
    &ScrollBarSkin::upArrow,
    &ScrollBarSkin::upArrowLight,
    &ScrollBarSkin::downArrow,
    &ScrollBarSkin::downArrowLight,
    &ScrollBarSkin::cornerIconVertical,
    &ScrollBarSkin::cornerIconHorizontal,
    &ScrollBarSkin::cornerIconBoth,
};

// The thumb's six pieces in one look.
struct ThumbLook {
    // These are pointers to members, not images, so that one loop in CutThumbs can fill the fields
    // of all three looks.
    intptr_t ScrollBarSkin::*topCap;
    intptr_t ScrollBarSkin::*verticalMiddle;
    intptr_t ScrollBarSkin::*bottomCap;
    intptr_t ScrollBarSkin::*leftCap;
    intptr_t ScrollBarSkin::*horizontalMiddle;
    intptr_t ScrollBarSkin::*rightCap;
};

// Normal, hover, pressed: the order of the tiles on the sheet.
constexpr std::array<ThumbLook, 3> kThumbLooks{{
    {&ScrollBarSkin::topCapNormal, &ScrollBarSkin::verticalMiddleNormal,
     &ScrollBarSkin::bottomCapNormal, &ScrollBarSkin::leftCapNormal,
     &ScrollBarSkin::horizontalMiddleNormal, &ScrollBarSkin::rightCapNormal},
    {&ScrollBarSkin::topCapHover, &ScrollBarSkin::verticalMiddleHover,
     &ScrollBarSkin::bottomCapHover, &ScrollBarSkin::leftCapHover,
     &ScrollBarSkin::horizontalMiddleHover, &ScrollBarSkin::rightCapHover},
    {&ScrollBarSkin::topCapPressed, &ScrollBarSkin::verticalMiddlePressed,
     &ScrollBarSkin::bottomCapPressed, &ScrollBarSkin::leftCapPressed,
     &ScrollBarSkin::horizontalMiddlePressed, &ScrollBarSkin::rightCapPressed},
}};

// Cuts a piece of the sheet: SkinCutImage, or for a sheet with drawings at other scales
// GrabImage, which cuts the same area from each drawing as well.
struct Cutter {
    // Borrowed: BuildSkin frees the sheet after the last cut.
    tk::Image sheet;
    bool scaled;
    intptr_t operator()(intptr_t x, intptr_t y, intptr_t width, intptr_t height) const {
        if (!scaled) return SkinCutImage(sheet, x, y, width, height);
        return tk::GrabImage(sheet, static_cast<int>(x), static_cast<int>(y),
                             static_cast<int>(width), static_cast<int>(height));
    }
};

// The icons lie on the sheet in the order vertical, both, horizontal, at y 0, 16 and 32, which is
// not the order of the skin's fields.
void CutCornerIcons(ScrollBarSkin& skin, const Cutter& cut) {
    skin.cornerIconSize = 16;
    const intptr_t s = skin.cornerIconSize;
    skin.cornerIconVertical = cut(kCornerX, 0, s, s);
    skin.cornerIconBoth = cut(kCornerX, s, s, s);
    skin.cornerIconHorizontal = cut(kCornerX, 2 * s, s, s);
}

// The buttons use the whole tiles that CutThumbs slices for the thumb, so a change to a tile shows
// in both.
void CutButtons(ScrollBarSkin& skin, const Cutter& cut) {
    skin.buttonTileSize = 16;
    const intptr_t t = skin.buttonTileSize;
    skin.buttonNormal = cut(0, 0, t, t);
    skin.buttonHover = cut(0, t, t, t);
    skin.buttonPressed = cut(0, 2 * t, t, t);
}

// The thumb's caps and 1-pixel middle slices, cut from the tile of each look.
void CutThumbs(ScrollBarSkin& skin, const Cutter& cut) {
    skin.thumbTileSize = 16;
    // This also sets the shortest thumb: measureThumb allows nothing below 2 x capSize, here 6
    // pixels.
    skin.capSize = 3;
    const intptr_t t = skin.thumbTileSize, c = skin.capSize;
    for (intptr_t look = 0; look < 3; ++look) {
        const ThumbLook& pieces = kThumbLooks[look];
        // For the pressed look (2) y is 32: the top cap takes rows 32 to 34, the middle slice row
        // 35 and the bottom cap rows 45 to 47. One row or column is enough for the middle, since
        // the drawing stretches it to the length needed.
        const intptr_t y = look * t;
        skin.*pieces.topCap = cut(0, y, t, c);
        skin.*pieces.verticalMiddle = cut(0, y + c, t, 1);
        skin.*pieces.bottomCap = cut(0, y + t - c, t, c);
        skin.*pieces.leftCap = cut(0, y, c, t);
        skin.*pieces.horizontalMiddle = cut(c, y, 1, t);
        skin.*pieces.rightCap = cut(t - c, y, c, t);
    }
}

void CutGrips(ScrollBarSkin& skin, const Cutter& cut) {
    skin.gripSize = 8;
    const intptr_t r = skin.gripSize;
    skin.verticalGrip = cut(kGripX, 0, r, r);
    skin.horizontalGrip = cut(kGripX, r, r, r);
}

void CutGlyphs(ScrollBarSkin& skin, const Cutter& cut) {
    skin.glyphSize = 9;
    const intptr_t g = skin.glyphSize;
    // Captures by reference, and g is already set from the skin here, so the cell size and the
    // stored glyph size cannot differ.
    const auto glyph = [&](intptr_t cell) { return cut(kGlyphX, g * cell, g, g); };
    skin.upArrow = glyph(kUpCell);
    skin.upArrowLight = glyph(kUpLightCell);
    skin.downArrow = glyph(kDownCell);
    skin.downArrowLight = glyph(kDownLightCell);
    skin.leftArrow = glyph(kLeftCell);
    skin.leftArrowLight = glyph(kLeftLightCell);
    skin.rightArrow = glyph(kRightCell);
    skin.rightArrowLight = glyph(kRightLightCell);
}

ScrollBarSkin BuildSkin(const void* bytes, size_t size, const ScaledSheet* scaled, size_t count,
                        intptr_t face, intptr_t frame, intptr_t margin) {
    ScrollBarSkin skin{};
    // A sheet of 0 does not stop the build: the sizes and colours below are still needed to lay
    // out and fill the widgets.
    const tk::Image sheet = SkinDecodeSheet(bytes, size, scaled, count);
    skin.faceColour = face;
    skin.frameColour = frame;
    // Scaled cutting needs both a table and at least one entry; otherwise the pieces come from
    // SkinCutImage.
    const Cutter cut{sheet, scaled != nullptr && count > 0};
    CutCornerIcons(skin, cut);
    CutButtons(skin, cut);
    CutThumbs(skin, cut);
    CutGrips(skin, cut);
    CutGlyphs(skin, cut);
    // Read once, so a later change of the system setting does not reach a skin already built.
    // ScrollBarMeasure takes it off the range of a bar without a view length.
    skin.edge = GetSystemMetrics(SM_CXEDGE);
    skin.margin = margin;
    // A nominal value for scrolling sums, such as the overlap kept by a page click; the drawn
    // thickness follows from the canvas.
    skin.thickness = 20;
    if (sheet != 0) tk::FreeImage(sheet);
    return skin;
}

}  // namespace

// The caller owns the returned image and frees it.
tk::Image SkinDecodeSheet(const void* sheet, size_t size, const ScaledSheet* scaled, size_t count) {
    const tk::Image decoded = sheet == nullptr ? 0 : tk::CatchImage(sheet, size);
    // Without a base image there is nothing to attach the scaled drawings to, so they are not even
    // decoded.
    if (decoded == 0 || scaled == nullptr) return decoded;
    for (size_t i = 0; i < count; ++i) {
        // An entry without data is skipped and does not end the loop, so the table may have gaps.
        if (scaled[i].data == nullptr) continue;
        const tk::Image drawing = tk::CatchImage(scaled[i].data, scaled[i].size);
        // A refused drawing stays the caller's to free; here nobody else has it.
        if (drawing != 0 && !tk::AddImageScale(decoded, scaled[i].scale, drawing))
            tk::FreeImage(drawing);
    }
    return decoded;
}

tk::Image SkinCutImage(tk::Image sheet, intptr_t x, intptr_t y, intptr_t width, intptr_t height) {
    // No sheet, no piece: a transparent stand-in would hide that the skin has no images.
    if (!tk::IsImage(sheet)) return 0;
    // Checked while the sizes are still intptr_t, before the casts to int below could cut off a
    // large value.
    if (width <= 0 || height <= 0 || width > tk::MaxImageSide || height > tk::MaxImageSide)
        return 0;
    const tk::Image piece = tk::CreateImage(static_cast<int>(width), static_cast<int>(height));
    if (piece == 0) return 0;
    // An offset this far away already leaves the piece empty; clamping keeps it within int.
    constexpr intptr_t kFar = intptr_t{1} << 30;
    tk::Painter painter(tk::ImageOutput(piece));
    painter.setMode(tk::DrawAlphaBlend);
    // The whole sheet is drawn shifted back by the area's corner, and the piece's own bounds crop
    // it. For an area at (24, 63), the sheet goes to (-24, -63) and its pixel (24, 63) lands on
    // (0, 0).
    painter.image(sheet, static_cast<int>(-std::clamp(x, -kFar, kFar)),
                  static_cast<int>(-std::clamp(y, -kFar, kFar)));
    return piece;
}

ScrollBarSkin ScrollBarSkinCreate(const void* sheet, size_t size) {
    return ScrollBarSkinCreateScaled(sheet, size, nullptr, 0);
}

ScrollBarSkin ScrollBarSkinCreateGrey(const void* sheet, size_t size) {
    return ScrollBarSkinCreateGreyScaled(sheet, size, nullptr, 0);
}

ScrollBarSkin ScrollBarSkinCreateScaled(const void* sheet, size_t size, const ScaledSheet* scaled,
                                        size_t count) {
    // The system colours are copied at this moment; after a theme change the skin keeps the old
    // ones until it is built anew.
    return BuildSkin(sheet, size, scaled, count, GetSysColor(COLOR_BTNFACE),
                     GetSysColor(COLOR_BTNSHADOW), 0);
}

ScrollBarSkin ScrollBarSkinCreateGreyScaled(const void* sheet, size_t size,
                                            const ScaledSheet* scaled, size_t count) {
    constexpr intptr_t kFace = tk::Rgb(141, 141, 141);
    constexpr intptr_t kFrame = tk::Rgb(133, 133, 133);
    // The margin of 1 is what lets the frame colour show as a thin border round a horizontal bar's
    // face.
    return BuildSkin(sheet, size, scaled, count, kFace, kFrame, 1);
}

// The skin must not be null. Copies of the record keep the old handles, which are no longer valid
// after this.
void ScrollBarSkinFree(ScrollBarSkin* skin) {
    for (intptr_t ScrollBarSkin::*field : kImageFields) {
        if (skin->*field != 0) tk::FreeImage(skin->*field);
        // Zeroing makes a second call do nothing, and it changes the skin's bytes, so a bar still
        // using the skin no longer matches its drawn picture and repaints without images.
        skin->*field = 0;
    }
}
