// Placement of a scroll area's bars, corner piece and view, and publication of its offsets.
// Bars are found from their handles, which are never reused: a bar may have been freed on its
// own, and its record with it.
#include <cstdint>

#include "scrolling/scroll_area.h"
#include "scrolling/scroll_area_layout.h"
#include "scrolling/scroll_grip.h"
#include "scrolling/scrollbar.h"
#include "toolkit/gadgets.h"

namespace {

// The area's outer size and what it needs; T and M are the skin's thickness and edge.
struct Frame {
    int w, h;
    int t, m, inset;
    bool needsVertical, needsHorizontal;
};

Frame FrameOf(const ScrollArea& area) {
    Frame f{};
    f.w = tk::GadgetWidth(area.container);
    f.h = tk::GadgetHeight(area.container);
    f.t = area.skin ? static_cast<int>(area.skin->thickness) : 0;
    f.m = area.skin ? static_cast<int>(area.skin->edge) : 0;
    f.inset = static_cast<int>(area.inset);
    f.needsVertical = area.contentHeight > f.h;
    f.needsHorizontal = area.contentWidth > f.w;
    return f;
}

// The corner piece names the directions that scroll; it draws anew only when they change.
void ShowScrollDirections(const ScrollArea& area) {
    ScrollGripShowDirections(area.grip);
}

void RedrawBars(const ScrollArea& area) {
    ScrollBarUpdate(area.horizontalBar, UpdateRedraw, 0);
    ScrollBarUpdate(area.verticalBar, UpdateRedraw, 0);
}

// Written before any bar moves, so that the passes set off by moving them see it already.
void TellBarsWhatShows(const ScrollArea& area, const Frame& f) {
    for (intptr_t handle : {area.verticalBar, area.horizontalBar}) {
        ScrollBar* bar = ScrollBarFromHandle(handle);
        if (!bar) continue;
        bar->verticalShown = f.needsVertical;
        bar->horizontalShown = f.needsHorizontal;
    }
}

void PlaceBars(const ScrollArea& area, const Frame& f, bool refresh) {
    const int corner = f.t + 2 * f.inset;
    tk::ResizeGadget(area.grip, f.w - f.t - f.m, f.h - f.t - f.m, corner, corner);
    if (ScrollBarFromHandle(area.verticalBar)) {
        tk::HideGadget(area.verticalBar, !f.needsVertical);
        tk::ResizeGadget(area.verticalBar, f.w - f.t - f.m + f.inset, f.inset, f.t,
                         f.h - f.t - f.m - f.inset);
        if (refresh) ScrollGripUpdate(area.grip, 1, 0);
    }
    if (ScrollBarFromHandle(area.horizontalBar)) {
        tk::HideGadget(area.horizontalBar, !f.needsHorizontal);
        tk::ResizeGadget(area.horizontalBar, f.inset, f.h - f.t - f.m + f.inset,
                         f.w - f.t - f.m - f.inset, f.t);
        if (refresh) ScrollGripUpdate(area.grip, 1, 0);
    }
    tk::HideGadget(area.grip, !(f.needsVertical || f.needsHorizontal));
}

void PlaceView(const ScrollArea& area, const Frame& f) {
    if (area.viewChild == -1 || !tk::IsGadget(area.viewChild)) return;
    const int right = f.needsVertical ? f.t + f.m : f.inset;
    const int bottom = f.needsHorizontal ? f.t + f.m : f.inset;
    const bool vertical = (area.flags & ScrollAreaVertical) != 0;
    const bool horizontal = (area.flags & ScrollAreaHorizontal) != 0;
    int width = tk::Ignore;
    int height = tk::Ignore;
    if (vertical || horizontal) {
        width = vertical ? f.w - right - f.inset : f.w - f.inset;
        height = horizontal ? f.h - bottom - f.inset : f.h - f.inset;
    }
    tk::ResizeGadget(area.viewChild, f.inset, f.inset, width, height);
}

// The built-in content container is what moves when the area scrolls.
void PlaceContent(const ScrollArea& area) {
    if (area.content == -1 || !tk::IsGadget(area.content)) return;
    tk::ResizeGadget(area.content, static_cast<int>(area.offsetX), static_cast<int>(area.offsetY),
                     static_cast<int>(area.contentWidth), static_cast<int>(area.contentHeight));
    UpdateWindow(tk::GadgetID(area.content));
    UpdateWindow(tk::GadgetID(area.container));
}

void PublishOffsets(const ScrollArea& area) {
    if (area.offsetXVar) *area.offsetXVar = static_cast<float>(area.offsetX);
    if (area.offsetYVar) *area.offsetYVar = static_cast<float>(area.offsetY);
}

}  // namespace

void ScrollAreaLayoutRecord(ScrollArea& area, intptr_t mode) {
    if (mode != ScrollAreaScrolled) {
        const bool refresh = mode == ScrollAreaRefresh;
        if (refresh) RedrawBars(area);
        const Frame frame = FrameOf(area);
        TellBarsWhatShows(area, frame);
        PlaceBars(area, frame, refresh);
        ShowScrollDirections(area);
        PlaceView(area, frame);
    }
    PlaceContent(area);
    PublishOffsets(area);
    // Last: the callback may free the area.
    if (mode == ScrollAreaScrolled && area.scrollCallback) area.scrollCallback(area.container);
}

ScrollAreaBars ScrollAreaBarsNeeded(const ScrollArea& area) {
    const Frame frame = FrameOf(area);
    return {frame.needsVertical, frame.needsHorizontal};
}

void ScrollAreaLayout(intptr_t area, intptr_t mode) {
    if (ScrollArea* record = ScrollAreaFromHandle(area)) ScrollAreaLayoutRecord(*record, mode);
}
