// Start and end of the toolkit: Init makes the state with the backend it chooses, Shutdown
// ends both. The one place that chooses a backend, so it stands above them all.
#include "toolkit/app.h"

#include <memory>
#include <string>
#include <thread>

#include "toolkit/backends/headless/backend_headless.h"
#include "toolkit/backends/host/backend_host.h"
#include "toolkit/backends/sdl/backend_sdl.h"
#include "toolkit/core/state.h"
#include "toolkit/core/thread_internal.h"
#include "toolkit/font.h"
#include "toolkit/image.h"
#include "toolkit/scale.h"

namespace tk {
namespace detail {
namespace {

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
    // Reached only by a value outside the enumeration; error may be null.
    if (error) *error = "unknown backend";
    return nullptr;
}

void DestroyAllWindows(ToolkitState& state) {
    // Roots are fetched anew on each pass, so windows opened while others are destroyed go too.
    // The break prevents an endless loop if windows remain but none is a root.
    while (!state.windows.empty()) {
        auto roots = state.windows.roots();
        if (roots.empty()) break;
        for (HWND root : roots)
            DestroyWindowTree(root);
    }
}

}  // namespace

}  // namespace detail

namespace {

// When a toolkit already runs, this succeeds and ignores the arguments: the first backend stays.
// The calling thread becomes the user-interface thread.
bool Start(BackendKind backend, host::Host* host, std::string* error) {
    if (detail::AnyThread()) return true;
    auto made = detail::MakeBackend(backend, host, error);
    if (!made) return false;
    auto* state = new detail::ToolkitState;
    state->kind = backend;
    state->uiThread = std::this_thread::get_id();
    state->backend = std::move(made);
    // A scale that is not allowed leaves defaultScale at its initial value.
    if (IsAllowedScale(state->backend->startScale()))
        state->defaultScale = state->backend->startScale();
    // Last, so that the state is complete before others can find it.
    detail::SetRunningState(state);
    return true;
}

}  // namespace

bool Init(BackendKind backend, std::string* error) {
    return Start(backend, nullptr, error);
}

bool Init(BackendKind backend, host::Host& host, std::string* error) {
    return Start(backend, &host, error);
}

// Does nothing when called from a thread other than the user-interface thread, because Ui() gives
// null there.
void Shutdown() {
    detail::ToolkitState* state = detail::Ui();
    if (!state) return;
    // Windows go first, while the backend and the running state still exist.
    detail::DestroyAllWindows(*state);
    detail::StopAllThreads(*state);
    detail::ReleaseAllImages();
    detail::ReleaseAllFonts();
    // Deletes the state and its backend on return, after the running pointer has been cleared
    // below.
    std::unique_ptr<detail::ToolkitState> ended(state);
    detail::SetRunningState(nullptr);
}

bool IsRunning() {
    return detail::AnyThread() != nullptr;
}

BackendKind CurrentBackend() {
    detail::ToolkitState* state = detail::AnyThread();
    return state ? state->kind : BackendKind::Headless;
}

}  // namespace tk
