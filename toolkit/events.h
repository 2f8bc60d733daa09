// The application event loop.
//
// WaitWindowEvent returns the next application event. While none is queued it dispatches, one
// at a time, posted messages, then backend input (routed to windows as mouse and key
// messages), then pending repaints (WM_ERASEBKGND to windows that need painting), to the
// windows' procedures, which may queue application events. The event it returns becomes the
// current event, which EventType / EventGadget / EventWindow describe until the next one is
// returned; window procedures running during a later dispatch see it as "the event the loop
// returned last".
#pragma once

#include <cstdint>

#include "toolkit/basics.h"

namespace tk {

// Application events (results of WaitWindowEvent / WindowEvent).
constexpr intptr_t EventNone = 0;
constexpr intptr_t EventSizeWindow = 5;    // a top-level window's client size changed
constexpr intptr_t EventCloseWindow = 16;  // a top-level window's close button was pressed
constexpr intptr_t EventGadget = 13100;    // a child control reports an event (EventType)

// Kinds of gadget events (EventType). Canvases queue one for each pointer and key message.
constexpr intptr_t EventTypeLeftDoubleClick = 2;
constexpr intptr_t EventTypeRightDoubleClick = 3;
constexpr intptr_t EventTypeMouseEnter = 65537;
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
// EventNone when the timeout passed. Posting a message from another thread wakes it.
intptr_t WaitWindowEvent(int timeoutMs = -1);
// Like WaitWindowEvent(0): dispatches what is pending, never blocks.
intptr_t WindowEvent();

// The current event: the one WaitWindowEvent / WindowEvent returned last.
intptr_t EventType();         // its kind, for gadget events; 0 otherwise
Gadget EventGadget();         // its source child control, Any when none
WindowNumber EventWindow();   // the top-level window it belongs to, Any when none

// Queues an application event (used by default window procedures and dialogs).
void PostApplicationEvent(intptr_t event, WindowNumber window, Gadget gadget, intptr_t type);

}  // namespace tk
