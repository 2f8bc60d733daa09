// Toolkit-internal view of the event loop.
#pragma once

#include <functional>

namespace tk::detail {

// True when an application event is queued or anything waits to be dispatched (posted
// messages, backend input, repaints).
bool AnythingPending();
// True when posted messages, backend input or repaints wait to be dispatched, whatever the
// application event queue holds.
bool WorkPending();

// Dispatches what was pending when it was called, as one round of WindowEvent does, but leaves
// the application events it produces queued for the application's own loop. Stops after the
// item that makes `done` return true. For loops nested in a window procedure, such as a modal
// box's. Returns whether it dispatched anything.
bool DispatchRound(const std::function<bool()>& done);

}  // namespace tk::detail
