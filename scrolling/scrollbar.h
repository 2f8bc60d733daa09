// The skinned scroll bar: a canvas that draws its arrows, track and thumb from a ScrollBarSkin
// and runs its own processing pass, ScrollBarUpdate, for every message it cares about.
#pragma once

#include <cstdint>
#include <memory>

#include "scrolling/scrollbar_skin.h"
#include "scrolling/wheel_sum.h"
#include "toolkit/basics.h"
#include "toolkit/surface.h"
#include "toolkit/winapi.h"

// What a bar's canvas holds from the bar's last drawing: the surface drawn on and everything its
// pixels follow from. A pass whose picture would come out the same leaves the canvas as it is, so
// that content growing under a thumb already at its smallest costs no drawing.
struct ScrollBarPicture {
    // Empty while the canvas holds no known picture: nothing drawn yet, or drawn over since. A
    // canvas that was resized has another surface.
    std::weak_ptr<tk::Surface> surface;
    ScrollBarSkin skin;
    tk::Font markFont;
    int width, height;
    intptr_t thumbOffset, thumbLength;
    uint8_t vertical, thumbState, firstArrowState, secondArrowState;
};

// One bar. The record hangs on its canvas as the canvas's user data and belongs to the bar:
// ScrollBarFree releases it, and so does the destruction of the canvas (WM_NCDESTROY) when the
// bar is destroyed with its parent. A message that reaches a bar whose record is gone does
// nothing.
//
// Degenerate geometry never produces a NaN or an infinity; `position` always ends a pass in
// 0..range (0 when the range is negative):
// - `total` 0 (or any content no longer than the bar): the range is negative, `position` is 0,
//   the thumb fills the track and `thumbOffset` is 0.
// - a zero-sized bar: `thumbLength` is 2 x capSize, the thumb's smallest length.
// - a thumb that fills the track (or overfills it, on a very short bar): a drag leaves
//   `position` where it is.
// `thumbOffset` is 0 whenever the range is 0 or less.
struct ScrollBar {
    intptr_t control;
    intptr_t owner;
    ScrollBarSkin* skin;
    uint8_t vertical;
    uint8_t disabled;
    uint8_t verticalShown;
    uint8_t horizontalShown;
    uint8_t dragging;
    uint8_t thumbState;
    uint8_t firstArrowState;
    uint8_t secondArrowState;
    intptr_t thumbOffset;
    intptr_t thumbLength;
    intptr_t* boundVariable;
    float position;
    float total;
    float step;
    tk::winapi::WNDPROC previousProc;
    ScrollBarWheelSum wheel;  // wheel turns over the bar short of a whole notch
    // The length of the view the bar scrolls, written by the owner with the two shown flags;
    // the range is the content less it. Below 0 (a bar on its own) the view is taken to be the
    // bar's length and the skin's edge, and the skin's thickness while the other bar is hidden.
    float viewLength;
    ScrollBarPicture drawn;
};

// State shared by every bar of the process: one press at a time. `held` is set by a press on
// a track, thumb or arrow and cleared by the next left-button release any bar processes.
struct ScrollBarShared {
    float pointerX, pointerY;
    float grabX, grabY;
    uint8_t held;
};
extern ScrollBarShared scrollBarShared;

// Kinds of ScrollBarUpdate.
constexpr intptr_t UpdateQuiet = 0;
constexpr intptr_t UpdateRedraw = 1;
constexpr intptr_t UpdateMouse = 2;

// Attributes of ScrollBarGetAttribute / ScrollBarSetAttribute.
constexpr intptr_t ScrollBarStep = 0;
constexpr intptr_t ScrollBarTotal = 1;
constexpr intptr_t ScrollBarPosition = 2;

// The process-wide mark font, created by the application; 0 draws no mark.
extern tk::Font scrollBarMarkFont;

// Creates the bar in the container whose child list is open and returns its handle, or 0 (and
// nothing is made) when the canvas cannot be created.
intptr_t ScrollBarCreate(intptr_t id, intptr_t x, intptr_t y, intptr_t width, intptr_t height,
                         intptr_t total, intptr_t step, ScrollBarSkin* skin);
void ScrollBarFree(intptr_t bar);
void ScrollBarDisable(intptr_t bar, uint8_t state);
void ScrollBarBindVariable(intptr_t bar, intptr_t* variable);
void ScrollBarSetOwner(intptr_t bar, intptr_t owner);
void ScrollBarSetSkin(intptr_t bar, ScrollBarSkin* skin);
intptr_t ScrollBarGetAttribute(intptr_t bar, intptr_t which);
void ScrollBarSetAttribute(intptr_t bar, intptr_t which, intptr_t value);
intptr_t ScrollBarGetPosition(intptr_t bar);
void ScrollBarSetPosition(intptr_t bar, intptr_t value);
void ScrollBarUpdate(intptr_t bar, intptr_t kind, UINT message);
// A wheel turn over the bar (a raw delta, 120 per notch): adds it to the bar's sum and runs the
// pass for WM_MOUSEWHEEL with the whole notches completed.
void ScrollBarTurnWheel(intptr_t bar, int delta);
LRESULT ScrollBarWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The record of a live bar, or null (also for a handle that is not a bar).
ScrollBar* ScrollBarFromHandle(intptr_t bar);

// Washes out a canvas in place (the disabled look): a separable box-like blur whose reads see
// the pixels already written, so it smears towards the right and downwards. A radius below 0
// and an empty canvas leave the canvas untouched. A bar blurred this way draws its whole picture
// on its next redraw.
void ScrollBarBlur(intptr_t canvas, intptr_t radius);
