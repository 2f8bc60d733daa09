#include "toolkit/host.h"

#include "toolkit/backend_host.h"
#include "toolkit/events.h"

namespace tk::host {

void Feed(const Event& event) {
    if (detail::HostBackend* backend = detail::RunningHost()) backend->feed(event);
}

void Step(const std::function<void(intptr_t event)>& onEvent) {
    detail::HostBackend* backend = detail::RunningHost();
    if (!backend) return;
    {
        detail::HostBackend::Stepping stepping(*backend);
        // Each call dispatches one round; a round that gives no event has left nothing pending
        // from before it.
        while (const intptr_t event = WindowEvent()) {
            if (onEvent) onEvent(event);
            if (!detail::RunningHost()) return;  // the callback shut the toolkit down
        }
    }
    if (detail::HostBackend* still = detail::RunningHost()) still->flush();
}

}  // namespace tk::host
