// The application event loop.
//
// WaitWindowEvent returns the next application event. While none is queued it dispatches, one
// item at a time, posted messages (first in, first out), then backend input (routed to windows
// as mouse and key messages, see below), then pending repaints (WM_ERASEBKGND to windows that
// need painting: after creation, after being shown, after a size change, and when their
// top-level window is resized or exposed; parents before children, bottom sibling first), to
// the windows' procedures, which may queue application events. An event is returned as soon
// as one is queued, before the next item is dispatched.
//
// The event it returns becomes the current event, which EventType / EventGadget / EventWindow
// describe until the next one is returned; window procedures running during a later dispatch
// see it as "the event the loop returned last". Returning EventNone leaves it unchanged.
//
// Input routing, as Windows does it:
// - the pointer's window is the topmost visible, enabled window under it (hidden and disabled
//   windows and everything inside them are passed over), children clipped to their parent;
// - while a mouse button is held, every mouse message goes to the window that got the press
//   (capture), with client coordinates relative to it, negative or beyond its size outside;
// - back-to-back pointer moves to the same window are coalesced into one WM_MOUSEMOVE with
//   the latest position;
// - a second press of the same button within 500 ms and 4 pixels (each axis) of the previous
//   press on the same window is WM_LBUTTONDBLCLK / WM_RBUTTONDBLCLK for windows that ask for
//   double clicks (canvases); a third press is an ordinary press again;
// - WM_MOUSELEAVE goes to a window once when the pointer leaves it (moving onto a child of it
//   counts as leaving); during a captured drag it comes after the release, if the pointer is
//   then outside;
// - WM_MOUSEWHEEL goes to the window under the pointer (or the capture window), with the
//   delta in the high word of wParam (120 per notch; raw deltas pass through); back-to-back
//   turns in one direction to the same window are folded into one
//   WM_MOUSEWHEEL with the summed delta;
// - mouse messages carry MK_* flags in wParam and client coordinates in lParam (MAKELPARAM);
// - keys go to the focus window as WM_KEYDOWN / WM_KEYUP (wParam: the VK code) and typed text
//   as one WM_CHAR per code point; without a focus window they are dropped;
// - Tab (Shift+Tab) moves the focus to the next (previous) tab stop of the focus window's
//   top-level window (tab_order.h) instead of reaching the window; with no other tab stop to go
//   to, the window gets it;
// - a left or right press (not a double click) on a window that takes the focus (a canvas
//   made with CanvasKeyboard, a text field) moves the focus there before the press arrives.
// While a message produced from an input is being handled, GetCursorPos, GetAsyncKeyState and
// GetGadgetAttribute(WheelDelta) describe that input.
//
// All functions run on the user-interface thread.
#pragma once

#include <cstdint>

#include "toolkit/basics.h"

namespace tk {

// Application events (results of WaitWindowEvent / WindowEvent).
constexpr intptr_t EventNone = 0;
constexpr intptr_t EventSizeWindow = 5;      // a top-level window's client size changed
constexpr intptr_t EventCloseWindow = 16;    // a top-level window's close button was pressed
constexpr intptr_t EventFromGadget = 13100;  // a child control reports an event (EventType)

// Kinds of gadget events (EventType). Canvases queue one for each pointer and key message
// their default procedure receives; text fields report EventTypeChange.
constexpr intptr_t EventTypeLeftDoubleClick = 2;
constexpr intptr_t EventTypeRightDoubleClick = 3;
constexpr intptr_t EventTypeMouseEnter = 65537;  // reserved: the canvases do not report it
constexpr intptr_t EventTypeMouseLeave = 65538;
constexpr intptr_t EventTypeMouseMove = 65539;
constexpr intptr_t EventTypeLeftButtonDown = 65540;
constexpr intptr_t EventTypeLeftButtonUp = 65541;
constexpr intptr_t EventTypeRightButtonDown = 65542;
constexpr intptr_t EventTypeRightButtonUp = 65543;
constexpr intptr_t EventTypeMouseWheel = 65546;
constexpr intptr_t EventTypeKeyDown = 65547;
constexpr intptr_t EventTypeKeyUp = 65548;
constexpr intptr_t EventTypeChange = 768;  // a text field's text was changed by the user

// Blocks until an event is available (timeoutMs < 0: without limit) and returns it, or
// EventNone when the timeout passed. Posting a message from another thread wakes it. On the
// headless backend the wait lets virtual time pass: the clock moves on to the next toolkit
// thread deadline (or to the timeout) instead of sleeping.
intptr_t WaitWindowEvent(int timeoutMs = -1);
// Never blocks: returns a queued event, or dispatches what was pending when it was called until
// one is queued. EventNone when none came of it (work queued meanwhile may then be pending).
intptr_t WindowEvent();

// The current event: the one WaitWindowEvent / WindowEvent returned last.
intptr_t EventType();        // its kind, for gadget events; 0 otherwise
Gadget EventGadget();        // its source child control, Any when none
WindowNumber EventWindow();  // the top-level window it belongs to, Any when none

// Queues an application event (used by default window procedures and dialogs).
void PostApplicationEvent(intptr_t event, WindowNumber window, Gadget gadget, intptr_t type);

}  // namespace tk
