// Toolkit-internal parts of the thread module.
#pragma once

namespace tk::detail {

struct ToolkitState;

// Asks every toolkit thread to stop and joins them all (Shutdown).
void StopAllThreads(ToolkitState& state);

}  // namespace tk::detail
