#include "toolkit/host.h"

#include "toolkit/backends/host/backend_host.h"
#include "toolkit/events.h"

namespace tk::host {

void Feed(const Event& event) {
    if (detail::HostBackend* backend = detail::RunningHost()) backend->feed(event);
}

void Step(const std::function<void(intptr_t event)>& onEvent) {
    detail::HostBackend* backend = detail::RunningHost();
    if (!backend) return;
    const bool stepping = backend->setStepping(true);
    // Each call dispatches one round; a round that gives no event has left nothing pending from
    // before it.
    while (const intptr_t event = WindowEvent()) {
        if (onEvent) onEvent(event);
        // The application may end the toolkit when it learns of an event; then the backend is
        // gone.
        if (detail::RunningHost() != backend) return;
    }
    backend->setStepping(stepping);
    backend->flush();
}

}  // namespace tk::host
