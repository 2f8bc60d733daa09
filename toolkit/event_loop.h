// Toolkit-internal view of the event loop.
#pragma once

namespace tk::detail {

// True when an application event is queued or anything waits to be dispatched (posted
// messages, backend input, repaints).
bool AnythingPending();

}  // namespace tk::detail
