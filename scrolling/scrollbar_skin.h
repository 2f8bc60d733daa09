// The skin of the scroll widgets: colours, sizes and 34 images cut from a 49 x 180 sheet.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scrolling/scaled_sheet.h"
#include "toolkit/basics.h"

struct ScrollBarSkin {
    intptr_t faceColour;
    intptr_t frameColour;
    intptr_t thumbTileSize;
    intptr_t capSize;
    intptr_t topCapNormal, topCapHover, topCapPressed;
    intptr_t verticalMiddleNormal, verticalMiddleHover, verticalMiddlePressed;
    intptr_t bottomCapNormal, bottomCapHover, bottomCapPressed;
    intptr_t leftCapNormal, leftCapHover, leftCapPressed;
    intptr_t horizontalMiddleNormal, horizontalMiddleHover, horizontalMiddlePressed;
    intptr_t rightCapNormal, rightCapHover, rightCapPressed;
    intptr_t buttonTileSize;
    intptr_t buttonNormal, buttonPressed, buttonHover;
    intptr_t gripSize;
    intptr_t verticalGrip, horizontalGrip;
    intptr_t glyphSize;
    intptr_t leftArrow, leftArrowLight;
    intptr_t rightArrow, rightArrowLight;
    intptr_t upArrow, upArrowLight;
    intptr_t downArrow, downArrowLight;
    intptr_t cornerIconSize;
    intptr_t cornerIconVertical, cornerIconHorizontal, cornerIconBoth;
    intptr_t edge;
    intptr_t margin;
    intptr_t thickness;
};

// Builds a skin from a PNG sheet: system colours and margin 0. A sheet that does not decode
// gives a skin whose image handles are all 0 (sizes and colours are still set); widgets drawn
// from it show their plain fills only.
ScrollBarSkin ScrollBarSkinCreate(const void* sheet, size_t size);
// The same with fixed greys (141 and 133) and margin 1.
ScrollBarSkin ScrollBarSkinCreateGrey(const void* sheet, size_t size);
// Both with every image also carrying its drawing at each scale of `scaled` (count sheets, see
// scrolling/scaled_sheet.h): a window at one of those scales draws the images pixel for pixel,
// as sharp as at 1x; at a scale without a sheet the 1x images are scaled with a filter, which is
// softer (so is a user's own single-scale sheet). A scaled sheet that does not decode, has not
// the scaled size, or names a scale the toolkit does not take adds nothing; the skin is
// otherwise the same as from the function without scales. ScrollBarSkinFree frees the drawings
// with the images. ScaledSheetsFor (skins/sheets.h) gives the embedded sheet of a scale.
ScrollBarSkin ScrollBarSkinCreateScaled(const void* sheet, size_t size, const ScaledSheet* scaled,
                                        size_t count);
ScrollBarSkin ScrollBarSkinCreateGreyScaled(const void* sheet, size_t size,
                                            const ScaledSheet* scaled, size_t count);
// A sheet decoded from PNG bytes with each scaled sheet that decodes to the scaled size attached
// as its drawing at that scale (tk::AddImageScale), so that pieces grabbed from it
// (tk::GrabImage) carry every drawing; 0 when the sheet itself does not decode.
tk::Image SkinDecodeSheet(const void* sheet, size_t size, const ScaledSheet* scaled, size_t count);
// A new image holding the area (x, y, width, height) of the sheet, with the sheet's alpha; parts
// of the area outside the sheet are transparent. 0 when the sheet is not an image or the area is
// empty.
tk::Image SkinCutImage(tk::Image sheet, intptr_t x, intptr_t y, intptr_t width, intptr_t height);
// Frees the skin's 34 images and sets their handles to 0; the record itself stays the caller's.
void ScrollBarSkinFree(ScrollBarSkin* skin);
