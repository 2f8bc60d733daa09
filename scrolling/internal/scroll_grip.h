// The corner piece between a scroll area's two bars: shows the directions the content can
// scroll in and pans both bars when dragged.
#pragma once

#include <cstdint>

#include "scrolling/scrollbar_skin.h"
#include "toolkit/basics.h"
#include "toolkit/winapi.h"

struct ScrollArea;

// One corner piece, stored as its canvas's user data. The record belongs to the piece and is
// released when its canvas is destroyed (with the area's container). `area` is null once the
// area's record is gone.
struct ScrollGrip {
    ScrollArea* area;
    uint8_t faceState;
    uint8_t disabled;
    ScrollBarSkin* skin;
    tk::Image icon;  // the direction icon drawn last; 0 for none
};

// Shared by every corner piece: one pan drag at a time.
struct ScrollGripShared {
    intptr_t pointerX, pointerY;
    intptr_t grabX, grabY;
    uint8_t dragging;
    // The piece that started the drag: only it pans its area while the drag runs.
    intptr_t draggingGrip;
};
extern ScrollGripShared scrollGripShared;

// Creates the piece in the open child list; -1 when its canvas cannot be created.
intptr_t ScrollGripCreate(intptr_t handle, intptr_t x, intptr_t y, intptr_t width, intptr_t height,
                          ScrollBarSkin* skin, ScrollArea* area);
void ScrollGripSetDisabled(intptr_t grip, uint8_t disabled);
void ScrollGripUpdate(intptr_t grip, uint8_t redraw, UINT message);
// Draws the piece anew when the directions its area's content scrolls in are not the ones its
// icon shows (after the content's size changed which bars show); no input is processed.
void ScrollGripShowDirections(intptr_t grip);
LRESULT ScrollGripWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The record of a live corner piece, or null (also for a handle that is not a corner piece).
ScrollGrip* ScrollGripFromHandle(intptr_t grip);
