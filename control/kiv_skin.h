// The control's skin: fonts, colours, sizes and the images cut from its 73 x 156 sheet.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scrolling/scaled_sheet.h"

struct KivSkin {
    intptr_t headerFont;
    intptr_t itemFont;
    intptr_t highlightColour;
    uint8_t fade;
    uint8_t headerShown;
    intptr_t textColour;
    intptr_t lineColour;
    intptr_t backColour;
    intptr_t headerHeight;
    intptr_t rowHeight;
    intptr_t widgetGap;
    float headerCapLeft;
    float headerCapRight;
    intptr_t headerBackColour;
    intptr_t headerLeft[2];
    intptr_t headerMiddle[2];
    intptr_t headerRight[2];
    float arrowSize;
    intptr_t arrowCollapsed;
    intptr_t arrowExpanded;
    intptr_t checkBoxSize;
    intptr_t checkBoxes[12];
    intptr_t buttonCorner;
    intptr_t buttonCentre[3];
    intptr_t buttonLeft[3];
    intptr_t buttonTop[3];
    intptr_t buttonRight[3];
    intptr_t buttonBottom[3];
    intptr_t buttonTopLeft[3];
    intptr_t buttonBottomLeft[3];
    intptr_t buttonTopRight[3];
    intptr_t buttonBottomRight[3];
};

// Builds a skin from the PNG bytes of a control sheet. A sheet that does not decode gives a
// skin whose image handles are all 0 (fonts, colours and sizes are still set); a control drawn
// from it shows its texts, boxes and lines without images.
KivSkin KivSkinCreate(const void* sheet, size_t size);
// The same, with every piece also carrying its drawing at each scale of `scaled` (count
// sheets, see scrolling/scaled_sheet.h), so that a window at one of those scales draws the
// pieces pixel for pixel, as sharp as at 1x. At a scale without a sheet the pieces are the 1x
// ones scaled with a filter, which is softer; so is a user's own single-scale sheet. A scaled
// sheet that does not decode, has not the scaled size, or names a scale the toolkit does not
// take adds nothing; the skin is otherwise the same as from KivSkinCreate. Freeing a piece
// frees its drawings. ScaledSheetsFor (skins/sheets.h) gives the embedded sheet of a scale.
KivSkin KivSkinCreateScaled(const void* sheet, size_t size, const ScaledSheet* scaled,
                            size_t count);
