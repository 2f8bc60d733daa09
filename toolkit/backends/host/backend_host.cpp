#include "toolkit/backends/host/backend_host.h"

#include <algorithm>
#include <utility>

#include "toolkit/core/loop_source.h"
#include "toolkit/core/state.h"
#include "toolkit/dialogs/message_box.h"

namespace tk::detail {

HostBackend::HostBackend(host::Host& host)
    : host_(host), scheduler_([&host] { return host.now(); }) {}

bool HostBackend::nextInput(InputEvent& out) {
    if (queue_.empty()) return false;
    out = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

const InputEvent* HostBackend::peekInput() const {
    return queue_.empty() ? nullptr : &queue_.front();
}

void HostBackend::latestInputState(int& x, int& y, uint32_t& buttons, KeyState& keys) const {
    input_.latest(x, y, buttons, keys);
}

void HostBackend::feed(const host::Event& event) {
    input_.translate(event, host_.now(), queue_);
}

void HostBackend::pollInput() {
    // Every round begins by showing what the last one changed, as the other backends do, so a
    // press shows when it was handled, not once the release queued behind it is handled too.
    flush();
    // The host owns the waits: the accessibility bridge's calls are served once a round.
    IterateLoopSource();
    // Stepping: the host hands its input over itself.
    if (stepping_) return;
    host_.waitForInput(0);
}

void HostBackend::waitForInput(int timeoutMs) {
    flush();
    if (queue_.empty()) host_.waitForInput(timeoutMs);
}

void HostBackend::flush() {
    if (!changed_) return;
    changed_ = false;
    // Copied: presenting must not see the list change under it.
    const std::vector<HWND> windows = topLevels_;
    for (HWND window : windows)
        frames_.update(window, host_);
}

void HostBackend::topLevelOpened(HWND window, const std::string&, int, int, int, int) {
    topLevels_.push_back(window);
    changed_ = true;
}

void HostBackend::topLevelClosed(HWND window) {
    std::erase(topLevels_, window);
    frames_.forget(window, host_);
}

int HostBackend::showMessageBox(const MessageBoxContent& box) {
    // The box's loop takes the host's input even when a Step opened it: the host's own loop
    // waits for the box to be answered.
    const bool stepping = setStepping(false);
    const int answer = RunMessageBoxWindow(box, [this](HWND) {
        waitForInput(-1);
        return true;
    });
    setStepping(stepping);
    return answer;
}

std::unique_ptr<Backend> MakeHostBackend(host::Host* host, std::string* error) {
    if (host) return std::make_unique<HostBackend>(*host);
    if (error) *error = "the host backend needs a host: tk::Init(BackendKind::Host, host)";
    return nullptr;
}

HostBackend* RunningHost() {
    ToolkitState* state = Ui();
    return state ? dynamic_cast<HostBackend*>(state->backend.get()) : nullptr;
}

}  // namespace tk::detail
