// The control's skin: fonts, colours, sizes and the images cut from its 73 x 156 sheet.
#pragma once

#include <cstddef>
#include <cstdint>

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
