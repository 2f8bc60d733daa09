// A container that shows a view of a larger content and scrolls it with up to two skinned
// scroll bars and a corner piece.
#pragma once

#include <cstdint>

#include "scrolling/scrollbar.h"
#include "scrolling/scrollbar_skin.h"
#include "toolkit/winapi.h"

using ScrollAreaCallback = void (*)(intptr_t area);

// One area, stored as its container's user data. The record belongs to the area: ScrollAreaFree
// releases it, and so does the destruction of the container (WM_NCDESTROY) when the area goes
// with its window or the toolkit's shutdown; its bars and corner piece release their own
// records when their canvases are destroyed. The area may be freed from a child's WM_DESTROY
// while the toolkit is destroying the container.
//
// Scrolling in the built-in child mode moves the content container at every scroll, not only
// at the next layout.
struct ScrollArea {
    intptr_t container;
    intptr_t verticalBar;    // -1: not created, or gone
    intptr_t horizontalBar;  // -1: not created, or gone
    // The bars' records, null when not created, and set to null when a bar the area still owns
    // is released. The area itself always finds its bars from their handles (never reused).
    ScrollBar* verticalBarRecord;
    ScrollBar* horizontalBarRecord;
    intptr_t viewChild;  // -1 until set
    intptr_t content;    // -1 in the external child mode
    intptr_t grip;       // -1 when gone
    ScrollBarSkin* skin;
    intptr_t inset;
    ScrollAreaCallback scrollCallback;
    float* offsetXVar;  // null: none
    float* offsetYVar;
    intptr_t offsetX;
    intptr_t offsetY;
    intptr_t contentHeight;
    intptr_t contentWidth;
    void* userData;
    intptr_t flags;
};

// Creation flags.
constexpr intptr_t ScrollAreaBorderFlat = 0x2;
constexpr intptr_t ScrollAreaBorderRaised = 0x4;
constexpr intptr_t ScrollAreaBorderSingle = 0x8;
constexpr intptr_t ScrollAreaBorderSunken = 0x10;
constexpr intptr_t ScrollAreaBorderNone = 0x20;
constexpr intptr_t ScrollAreaHorizontal = 0x40;
constexpr intptr_t ScrollAreaVertical = 0x80;
constexpr intptr_t ScrollAreaExternalChild = 0x100;

// Attributes.
constexpr intptr_t ScrollAreaX = 0;
constexpr intptr_t ScrollAreaY = 1;
constexpr intptr_t ScrollAreaContentWidth = 2;
constexpr intptr_t ScrollAreaContentHeight = 3;
constexpr intptr_t ScrollAreaBackColor = 4;
constexpr intptr_t ScrollAreaStep = 5;

// Layout modes.
constexpr intptr_t ScrollAreaRelayout = 0;
constexpr intptr_t ScrollAreaRefresh = 1;
constexpr intptr_t ScrollAreaScrolled = 2;

// Creates the area in the open child list and returns its handle. On return exactly one more
// list is open, for the caller's children: the content container's in the built-in mode, the
// area's own with ScrollAreaExternalChild; the caller closes it with one CloseGadgetList. When
// the container cannot be created the result is 0 and no list is opened.
intptr_t ScrollAreaCreate(intptr_t handle, intptr_t x, intptr_t y, intptr_t width, intptr_t height,
                          intptr_t contentWidth, intptr_t contentHeight, intptr_t step,
                          ScrollBarSkin* skin, intptr_t flags);
void ScrollAreaFree(intptr_t area);
void ScrollAreaSetChild(intptr_t area, intptr_t child, ScrollAreaCallback callback);
void ScrollAreaBindOffsets(intptr_t area, float* x, float* y);
void ScrollAreaSetUserData(intptr_t area, void* data);
void* ScrollAreaGetUserData(intptr_t area);
intptr_t ScrollAreaGetContent(intptr_t area);
intptr_t ScrollAreaGetAttribute(intptr_t area, intptr_t attribute);
void ScrollAreaSetAttribute(intptr_t area, intptr_t attribute, intptr_t value, uint8_t update);
void ScrollAreaSetDisabled(intptr_t area, uint8_t disabled);
void ScrollAreaLayout(intptr_t area, intptr_t mode);
LRESULT ScrollAreaWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The record of a live area, or null.
ScrollArea* ScrollAreaFromHandle(intptr_t area);

// Window helpers shared with the control.
// Adds WS_CLIPSIBLINGS; mode 0 moves the window to the top of its siblings, 1 to the bottom.
void SetClipAndZOrder(HWND window, intptr_t mode);
void SetWindowProperty(HWND window, const char* name, intptr_t value);
