// What assistive technology sees of the scroll widgets: an area as a scroll pane holding its
// view and its bars, each bar as a scroll bar whose Value is its position, which a client sets
// to scroll the area as a drag of the thumb would. Providers are made on a client's first
// question and go with their widget's record.
#pragma once

#include <cstdint>

#include "toolkit/winapi.h"

// The answers to WM_GETPROVIDER.
LRESULT ScrollBarProvide(intptr_t bar);
LRESULT ScrollAreaProvide(intptr_t area);
// The widget's record is released.
void ScrollBarForgetProvider(intptr_t bar);
void ScrollAreaForgetProvider(intptr_t area);
// After a pass of the bar: a position other than the one a client was last told is told to it
// (the position may also have been set before the pass, by the area or the program).
void ScrollBarTellValue(intptr_t bar);
