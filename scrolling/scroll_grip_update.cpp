// The corner piece's processing pass: face looks, panning both bars, and its picture.
#include <cstdint>

#include "scrolling/internal/scroll_area_layout.h"
#include "scrolling/internal/scroll_grip.h"
#include "scrolling/internal/widget_common.h"
#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"
#include "toolkit/painter.h"

namespace {

// Stands in for a missing skin with zero sizes and no images. Being static, it can be returned by
// reference from SkinOf.
const ScrollBarSkin kNoSkin{};

// Asks the system for the cursor instead of decoding the message, so it also works for messages
// that carry no position. The result is relative to the piece and can be negative or past its size
// while a drag runs outside it.
void ReadPointer(intptr_t grip) {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(tk::GadgetID(grip), &point);
    scrollGripShared.pointerX = point.x;
    scrollGripShared.pointerY = point.y;
}

void StartPan(intptr_t grip, const ScrollGrip& piece) {
    ScrollGripShared& shared = scrollGripShared;
    shared.dragging = 1;
    shared.draggingGrip = grip;
    if (const ScrollArea* area = piece.area) {
        if (const ScrollBar* bar = ScrollBarFromHandle(area->horizontalBar)) {
            // Keeps the distance between pointer and position, which Pan subtracts again. With the
            // pointer at 12 and the position at 100 the grab is -88, so moving to 15 gives 15 + 88
            // = 103. A bar that is missing leaves its grab value as it was, and Pan skips such a
            // bar too.
            shared.grabX = tk::Round(static_cast<double>(shared.pointerX) - bar->position);
        }
        if (const ScrollBar* bar = ScrollBarFromHandle(area->verticalBar)) {
            shared.grabY = tk::Round(static_cast<double>(shared.pointerY) - bar->position);
        }
    }
    tk::SetGadgetAttribute(grip, tk::Attribute::Cursor, tk::CursorSizeAll);
}

// Gives both bars back their own thumb look, horizontal first.
void ReleaseBars(const ScrollArea* area) {
    if (!area) return;
    const intptr_t bars[] = {area->horizontalBar, area->verticalBar};
    for (intptr_t bar : bars) {
        if (ScrollBar* record = ScrollBarFromHandle(bar)) {
            // Look 0 is the normal thumb; it undoes the 3 that Pan sets.
            record->thumbState = 0;
            ScrollBarUpdate(bar, UpdateRedraw, 0);
        }
    }
}

// One content pixel per pointer pixel; each bar clamps in its own pass.
void Pan(const ScrollArea& area) {
    const ScrollGripShared& shared = scrollGripShared;
    // The handles are copied before any bar runs its pass, so nothing after the first pass reads
    // `area`, which a scroll callback could have freed by then.
    const intptr_t container = area.container;
    const intptr_t horizontal = area.horizontalBar;
    const intptr_t vertical = area.verticalBar;
    if (ScrollBar* bar = ScrollBarFromHandle(horizontal)) {
        bar->position = static_cast<float>(shared.pointerX - shared.grabX);
        bar->thumbState = 3;
        ScrollBarUpdate(horizontal, UpdateRedraw, 0);
    }
    // Looked up only after the horizontal bar's pass, so a vertical bar that went away during it
    // is skipped.
    if (ScrollBar* bar = ScrollBarFromHandle(vertical)) {
        bar->position = static_cast<float>(shared.pointerY - shared.grabY);
        bar->thumbState = 3;
        ScrollBarUpdate(vertical, UpdateRedraw, 0);
    }
    // Runs once, after both bars have taken their new positions, rather than once per axis.
    ScrollAreaLayout(container, ScrollAreaScrolled);
}

// The icon names the directions the content can scroll in: those of the bars it needs.
tk::Image IconFor(const ScrollBarSkin& skin, const ScrollGrip& piece) {
    // A disabled piece shows no icon at all. A piece without an area gets the icon for both
    // directions, and so does one whose content needs neither bar.
    if (piece.disabled) return 0;
    if (!piece.area) return skin.cornerIconBoth;
    const ScrollAreaBars bars = ScrollAreaBarsNeeded(*piece.area);
    if (bars.vertical && !bars.horizontal) return skin.cornerIconVertical;
    if (bars.horizontal && !bars.vertical) return skin.cornerIconHorizontal;
    return skin.cornerIconBoth;
}

tk::Colour Opaque(intptr_t colour) {
    return tk::WithAlpha(static_cast<tk::Colour>(colour), 0xFF);
}

void Draw(intptr_t grip, ScrollGrip& piece, const ScrollBarSkin& skin) {
    tk::Painter p(tk::CanvasOutput(grip));
    if (!p.valid()) return;
    const int w = tk::GadgetWidth(grip);
    const int h = tk::GadgetHeight(grip);
    const int g = static_cast<int>(skin.margin);
    p.box(0, 0, w, h, Opaque(skin.frameColour));
    p.box(g, g, w - 2 * g, h - 2 * g, Opaque(skin.faceColour));
    p.setMode(tk::DrawAlphaBlend);
    const tk::Image button = ScrollButtonForLook(skin, piece.faceState);
    if (button != 0 && w - 2 * g > 0 && h - 2 * g > 0) p.image(button, g, g, w - 2 * g, h - 2 * g);
    piece.icon = IconFor(skin, piece);
    const int s = static_cast<int>(skin.cornerIconSize);
    if (piece.icon != 0) p.image(piece.icon, w / 2 - s / 2, h / 2 - s / 2);
}

const ScrollBarSkin& SkinOf(const ScrollGrip& piece) {
    return piece.skin ? *piece.skin : kNoSkin;
}

}  // namespace

void ScrollGripUpdate(intptr_t grip, uint8_t redraw, UINT message) {
    ScrollGrip* piece = ScrollGripFromHandle(grip);
    if (!piece) return;
    ScrollGripShared& shared = scrollGripShared;
    const ScrollBarSkin& skin = SkinOf(*piece);
    const intptr_t w = tk::GadgetWidth(grip);
    const intptr_t h = tk::GadgetHeight(grip);
    const intptr_t g = skin.margin;
    // The piece's face falls back when the pointer leaves it, so only here is the leaving an event.
    const intptr_t event = message == WM_MOUSELEAVE
                               ? tk::EventTypeMouseLeave
                               : ScrollEventOfMessage(message, tk::EventType());

    ReadPointer(grip);
    const bool overFace = g < shared.pointerX && shared.pointerX < w - g && g < shared.pointerY &&
                          shared.pointerY < h - g;
    bool changed = false;
    if (overFace) {
        if (piece->faceState == 0) {
            piece->faceState = 1;
            changed = true;
        }
        if (event == tk::EventTypeLeftButtonDown) {
            piece->faceState = 2;
            StartPan(grip, *piece);
            changed = true;
        }
    }
    if (event == tk::EventTypeLeftButtonUp) {
        shared.dragging = 0;
        shared.draggingGrip = 0;
        piece->faceState = 0;
        ReleaseBars(piece->area);
        tk::SetGadgetAttribute(grip, tk::Attribute::Cursor, tk::CursorArrow);
        changed = true;
    } else if (event == tk::EventTypeMouseLeave && !shared.dragging) {
        piece->faceState = 0;
        ReleaseBars(piece->area);
        changed = true;
    }
    if (shared.dragging && shared.draggingGrip == grip && piece->area) {
        Pan(*piece->area);
        changed = true;
    }
    if (!changed && !redraw) return;
    // The scroll callback run by panning may have freed the piece.
    piece = ScrollGripFromHandle(grip);
    if (piece) Draw(grip, *piece, skin);
}

void ScrollGripShowDirections(intptr_t grip) {
    ScrollGrip* piece = ScrollGripFromHandle(grip);
    if (!piece) return;
    const ScrollBarSkin& skin = SkinOf(*piece);
    // Comparing first avoids a repaint when the content's size changed but the directions did not.
    if (IconFor(skin, *piece) != piece->icon) Draw(grip, *piece, skin);
}
