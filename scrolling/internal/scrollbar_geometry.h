// The geometry one pass of a scroll bar works with, shared by the pass and the painter. Nothing
// of it is kept between passes.
#pragma once

#include <cstdint>

#include "scrolling/scrollbar.h"

struct ScrollBarGeometry {
    float length;     // along the bar's axis, after the minimum-length rule
    float thickness;  // across it
    intptr_t button;  // side of the two arrow buttons
    intptr_t inner;   // length between the two margins
    float track;      // room between the arrow buttons
    float range;      // largest position
    // The length of the view the bar scrolls, which the thumb and a page are measured by; a bar
    // on its own takes its own length.
    float view;
};

// The skin a bar measures and draws with; a bar without a skin uses zero sizes and no images.
const ScrollBarSkin& ScrollBarSkinOf(const ScrollBar& bar);

// Measures a bar of the given control size. `bar.vertical` must already be set.
ScrollBarGeometry ScrollBarMeasure(const ScrollBar& bar, float width, float height);

// Paints the whole bar onto its canvas, unless the canvas already holds that picture from the
// bar's last drawing (bar.drawn, which it records).
void ScrollBarDraw(ScrollBar& bar, const ScrollBarGeometry& geometry);
