// The toolkit's registry: the only global state, made by Init and ended by Shutdown, and the
// numbers it hands out.
#include "toolkit/core/state.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace tk::detail {
namespace {

std::atomic<ToolkitState*> running{nullptr};

}  // namespace

void SetRunningState(ToolkitState* state) {
    running.store(state, std::memory_order_release);
}

ToolkitState* Ui() {
    ToolkitState* state = running.load(std::memory_order_acquire);
    if (!state || state->uiThread != std::this_thread::get_id()) return nullptr;
    return state;
}

ToolkitState* AnyThread() {
    return running.load(std::memory_order_acquire);
}

intptr_t FreshNumber(NumberSpace space) {
    // Child and window numbers start high so that they never meet the small numbers that
    // applications choose themselves.
    static std::atomic<intptr_t> handles{0x10000};
    static std::atomic<intptr_t> gadgets{0x40000000};
    static std::atomic<intptr_t> windows{0x40000000};
    static std::atomic<intptr_t> threads{1};
    switch (space) {
        case NumberSpace::Handle:
            return handles.fetch_add(0x10);
        case NumberSpace::Gadget:
            return gadgets.fetch_add(1);
        case NumberSpace::Window:
            return windows.fetch_add(1);
        case NumberSpace::Thread:
            return threads.fetch_add(1);
    }
    return 0;
}

}  // namespace tk::detail
