// What the three scroll widgets (bar, area, corner piece) share: the record behind a handle,
// the event a window message stands for, and the button tile of a look.
#pragma once

#include <cstdint>

#include "scrolling/scrollbar_skin.h"
#include "toolkit/basics.h"
#include "toolkit/winapi.h"

// The gadget data of a widget's handle, or 0 when the handle is not a live window that was
// subclassed with the given property. Only the widget's own windows carry the property, so the
// user data of any other control is never taken for a record.
intptr_t ScrollWidgetRecord(intptr_t handle, const char* previousProcProperty);

// The toolkit event kind a window message stands for in a widget's pass: presses, releases,
// moves, wheel turns and keys; any other message keeps currentEvent. The pointer's leaving is
// not among them: only the corner piece reads it as an event of its own.
intptr_t ScrollEventOfMessage(UINT message, intptr_t currentEvent);

// The button tile of a look: 0 normal, 1 hover, 2 pressed; none for any other look.
tk::Image ScrollButtonForLook(const ScrollBarSkin& skin, uint8_t look);
