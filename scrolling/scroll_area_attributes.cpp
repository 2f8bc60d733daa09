// The scroll area's attributes: positions, content size, background and step, all kept by its
// bars. The area never clamps: the bars do on their next pass. The bar operations skip a bar
// that was not created (handle -1) or is gone.
#include <cstdint>

#include "scrolling/internal/scroll_area_layout.h"
#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "toolkit/gadgets.h"

namespace {

// After the area's own field is written, so that the pass's clamped result is what stays.
void RedrawBar(intptr_t bar, uint8_t update) {
    if (update) ScrollBarUpdate(bar, UpdateRedraw, 0);
}

// The offset is the negated position; the most negative position has no negation, so it gets
// the largest offset.
intptr_t OffsetOf(intptr_t position) {
    return position == INTPTR_MIN ? INTPTR_MAX : -position;
}

void SetBackground(const ScrollArea& area, intptr_t colour) {
    if (area.content == -1) return;
    const auto c = static_cast<tk::Colour>(colour);
    tk::SetGadgetColor(area.content, tk::ColourKind::Back, c);
    tk::SetGadgetColor(area.viewChild, tk::ColourKind::Back, c);
}

}  // namespace

intptr_t ScrollAreaGetAttribute(intptr_t handle, intptr_t attribute) {
    const ScrollArea* area = ScrollAreaFromHandle(handle);
    if (!area) return 0;
    // Bars are found from their handles: one may have been freed on its own.
    const bool vertical = ScrollBarFromHandle(area->verticalBar) != nullptr;
    const bool horizontal = ScrollBarFromHandle(area->horizontalBar) != nullptr;
    switch (attribute) {
        case ScrollAreaX:
            return horizontal ? ScrollBarGetAttribute(area->horizontalBar, ScrollBarPosition) : 0;
        case ScrollAreaY:
            return vertical ? ScrollBarGetAttribute(area->verticalBar, ScrollBarPosition) : 0;
        case ScrollAreaContentWidth:
            return horizontal ? ScrollBarGetAttribute(area->horizontalBar, ScrollBarTotal) : 0;
        case ScrollAreaContentHeight:
            return vertical ? ScrollBarGetAttribute(area->verticalBar, ScrollBarTotal) : 0;
        case ScrollAreaBackColor:
            return area->content == -1 ? 0
                                       : tk::GetGadgetColor(area->content, tk::ColourKind::Back);
        case ScrollAreaStep:
            if (vertical) return ScrollBarGetAttribute(area->verticalBar, ScrollBarStep);
            if (horizontal) return ScrollBarGetAttribute(area->horizontalBar, ScrollBarStep);
            return 0;
        default:
            return 0;
    }
}

void ScrollAreaSetAttribute(intptr_t handle, intptr_t attribute, intptr_t value, uint8_t update) {
    ScrollArea* area = ScrollAreaFromHandle(handle);
    if (!area) return;
    switch (attribute) {
        case ScrollAreaX:
            ScrollBarSetAttribute(area->horizontalBar, ScrollBarPosition, value);
            area->offsetX = OffsetOf(value);
            RedrawBar(area->horizontalBar, update);
            break;
        case ScrollAreaY:
            ScrollBarSetAttribute(area->verticalBar, ScrollBarPosition, value);
            area->offsetY = OffsetOf(value);
            RedrawBar(area->verticalBar, update);
            break;
        case ScrollAreaContentWidth:
            ScrollBarSetAttribute(area->horizontalBar, ScrollBarTotal, value);
            area->contentWidth = value;
            RedrawBar(area->horizontalBar, update);
            break;
        case ScrollAreaContentHeight:
            ScrollBarSetAttribute(area->verticalBar, ScrollBarTotal, value);
            area->contentHeight = value;
            RedrawBar(area->verticalBar, update);
            break;
        case ScrollAreaBackColor:
            SetBackground(*area, value);
            break;
        case ScrollAreaStep:
            for (intptr_t bar : {area->verticalBar, area->horizontalBar}) {
                ScrollBarSetAttribute(bar, ScrollBarStep, value);
            }
            break;
        default:
            break;
    }
    if (update) ScrollAreaLayoutRecord(*area, ScrollAreaRelayout);
}
