// Layout of a scroll area from its record, for the area's own code (creation runs it before
// the area can be found from its handle).
#pragma once

#include <cstdint>

#include "scrolling/scroll_area.h"

void ScrollAreaLayoutRecord(ScrollArea& area, intptr_t mode);

// Which bars the area's content needs, as its layout shows them.
struct ScrollAreaBars {
    bool vertical;
    bool horizontal;
};
ScrollAreaBars ScrollAreaBarsNeeded(const ScrollArea& area);
