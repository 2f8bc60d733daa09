// Placement of a scroll area's bars, corner piece and view, and publication of its offsets.
// Bars are found from their handles, which are never reused: a bar may have been freed on its
// own, and its record with it.
#include <cstdint>

#include "scrolling/internal/scroll_area_layout.h"
#include "scrolling/internal/scroll_grip.h"
#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "toolkit/gadgets.h"

namespace {

// The area's outer size, what it needs and the view that leaves; T and M are the skin's
// thickness and edge.
struct Frame {
    int w, h;
    int t, m, inset;
    bool hasVertical, hasHorizontal;  // the bars were asked for
    bool needsVertical, needsHorizontal;
    int viewWidth, viewHeight;
};

// A shown bar takes T + M from the view across it; otherwise the view keeps an inset there,
// and without that bar at all it reaches the container's edge.
int ViewWidth(const Frame& f, bool verticalShown) {
    if (!f.hasVertical) return f.w - f.inset;
    return f.w - f.inset - (verticalShown ? f.t + f.m : f.inset);
}
int ViewHeight(const Frame& f, bool horizontalShown) {
    if (!f.hasHorizontal) return f.h - f.inset;
    return f.h - f.inset - (horizontalShown ? f.t + f.m : f.inset);
}

// A bar shows while the content is longer than the view it scrolls, so that every pixel of the
// content can be brought into view. One bar narrows the view across it, so its showing can make
// the other needed too.
Frame FrameOf(const ScrollArea& area) {
    Frame f{};
    f.w = tk::GadgetWidth(area.container);
    f.h = tk::GadgetHeight(area.container);
    f.t = area.skin ? static_cast<int>(area.skin->thickness) : 0;
    f.m = area.skin ? static_cast<int>(area.skin->edge) : 0;
    f.inset = static_cast<int>(area.inset);
    f.hasVertical = (area.flags & ScrollAreaVertical) != 0;
    f.hasHorizontal = (area.flags & ScrollAreaHorizontal) != 0;
    f.needsVertical = area.contentHeight > ViewHeight(f, false);
    f.needsHorizontal = area.contentWidth > ViewWidth(f, f.needsVertical);
    if (f.needsHorizontal && !f.needsVertical) {
        f.needsVertical = area.contentHeight > ViewHeight(f, true);
    }
    f.viewWidth = ViewWidth(f, f.needsVertical);
    f.viewHeight = ViewHeight(f, f.needsHorizontal);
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

// Written before any bar moves, so that the passes set off by moving them see it already. Each
// bar's range is the content less the view along it; a bar whose view changed clamps its
// position into the new range at once (its own size, and so its passes, may stay as they were),
// so that the offsets this layout publishes are inside the content.
void TellBarsWhatShows(const ScrollArea& area, const Frame& f) {
    const intptr_t bars[] = {area.verticalBar, area.horizontalBar};
    bool viewChanged[] = {false, false};
    for (int i = 0; i < 2; ++i) {
        ScrollBar* bar = ScrollBarFromHandle(bars[i]);
        if (!bar) continue;
        bar->verticalShown = f.needsVertical;
        bar->horizontalShown = f.needsHorizontal;
        const int view = bars[i] == area.verticalBar ? f.viewHeight : f.viewWidth;
        const auto length = static_cast<float>(view > 0 ? view : 0);
        viewChanged[i] = bar->viewLength != length;
        bar->viewLength = length;
    }
    for (int i = 0; i < 2; ++i) {
        if (viewChanged[i]) ScrollBarUpdate(bars[i], UpdateQuiet, 0);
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
    // Without bars the view keeps its size.
    const bool sized = f.hasVertical || f.hasHorizontal;
    tk::ResizeGadget(area.viewChild, f.inset, f.inset, sized ? f.viewWidth : tk::Ignore,
                     sized ? f.viewHeight : tk::Ignore);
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
