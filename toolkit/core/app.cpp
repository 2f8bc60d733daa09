/*
 * Keeps the pointer to the one running toolkit state, and makes and ends that state. Start()
 * builds the backend before the state and publishes the pointer last; Shutdown() takes things down
 * while the pointer is still set and clears it before the state is deleted. Ui() and AnyThread()
 * are the two ways to read it, with and without a check of the calling thread. The counters of
 * FreshNumber() lie outside the state, so numbering continues after a restart.
 */
#include "toolkit/app.h"

#include <atomic>

#include "toolkit/backends/headless/backend_headless.h"
#include "toolkit/backends/host/backend_host.h"
#include "toolkit/backends/sdl/backend_sdl.h"
#include "toolkit/core/state.h"
#include "toolkit/core/thread_internal.h"
#include "toolkit/font.h"
#include "toolkit/image.h"

namespace tk {
namespace detail {
namespace {

// The toolkit's registry: the only global state, made by Init and ended by Shutdown.
std::atomic<ToolkitState*> running{nullptr};

// The one place that chooses a backend.
std::unique_ptr<Backend> MakeBackend(BackendKind kind, host::Host* host, std::string* error) {
    switch (kind) {
        case BackendKind::Headless:
            return std::make_unique<HeadlessBackend>();
        case BackendKind::Sdl:
            return MakeSdlBackend(error);
        case BackendKind::Host:
            return MakeHostBackend(host, error);
    }
    if (error) *error = "unknown backend";
    return nullptr;
}

void DestroyAllWindows(ToolkitState& state) {
    while (!state.windows.empty()) {
        auto roots = state.windows.roots();
        if (roots.empty()) break;
        for (HWND root : roots)
            DestroyWindowTree(root);
    }
}

}  // namespace

// Null both when nothing runs and on a thread other than the one that called Init, so callers get
// the thread check from the null test.
ToolkitState* Ui() {
    ToolkitState* state = running.load(std::memory_order_acquire);
    if (!state || state->uiThread != std::this_thread::get_id()) return nullptr;
    return state;
}

ToolkitState* AnyThread() {
    // Pairs with the release store in Start(): a thread that sees the pointer also sees the fields
    // filled in before it. The pointer does not keep the state alive past Shutdown().
    return running.load(std::memory_order_acquire);
}

intptr_t FreshNumber(NumberSpace space) {
    // Child and window numbers start high so that they never meet the small numbers that
    // applications choose themselves.
    static std::atomic<intptr_t> handles{0x10000};
    // Gadgets and windows count separately, so the same number can occur in both spaces.
    static std::atomic<intptr_t> gadgets{0x40000000};
    static std::atomic<intptr_t> windows{0x40000000};
    static std::atomic<intptr_t> threads{1};
    switch (space) {
        case NumberSpace::Handle:
            // fetch_add returns the value before the step, so handles run 0x10000, 0x10010,
            // 0x10020, and two threads do not get the same one.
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

}  // namespace detail

namespace {

bool Start(BackendKind backend, host::Host* host, std::string* error) {
    if (detail::AnyThread()) return true;
    auto made = detail::MakeBackend(backend, host, error);
    // Nothing has been published yet, so a failed Init can be tried again, perhaps with another
    // backend.
    if (!made) return false;
    auto* state = new detail::ToolkitState;
    state->kind = backend;
    state->uiThread = std::this_thread::get_id();
    state->backend = std::move(made);
    detail::running.store(state, std::memory_order_release);
    return true;
}

}  // namespace

bool Init(BackendKind backend, std::string* error) {
    return Start(backend, nullptr, error);
}

bool Init(BackendKind backend, host::Host& host, std::string* error) {
    return Start(backend, &host, error);
}

void Shutdown() {
    detail::ToolkitState* state = detail::Ui();
    if (!state) return;
    detail::DestroyAllWindows(*state);
    detail::StopAllThreads(*state);
    detail::ReleaseAllImages();
    detail::ReleaseAllFonts();
    // Takes ownership here but deletes at the end of the function, once the store below has made
    // the state unreachable through Ui() and AnyThread().
    std::unique_ptr<detail::ToolkitState> ended(state);
    detail::running.store(nullptr, std::memory_order_release);
}

bool IsRunning() {
    return detail::AnyThread() != nullptr;
}

BackendKind CurrentBackend() {
    detail::ToolkitState* state = detail::AnyThread();
    // Headless is also the answer when nothing runs; IsRunning() tells the two apart.
    return state ? state->kind : BackendKind::Headless;
}

}  // namespace tk
