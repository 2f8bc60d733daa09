#include "toolkit/events.h"

#include <algorithm>

#include "toolkit/core/event_loop.h"
#include "toolkit/core/state.h"

namespace tk {
namespace detail {
namespace {

// Windows that need WM_ERASEBKGND and can be seen, parents before children, bottom first.
std::vector<HWND> WindowsToPaint(ToolkitState& state) {
    std::vector<HWND> result;
    for (HWND top : state.windows.topLevels()) {
        for (HWND h : SubtreePreorder(top)) {
            const Window* w = state.windows.find(h);
            if (w && w->needsPaint && VisibleChain(h)) result.push_back(h);
        }
    }
    return result;
}

bool PaintNext(ToolkitState& state) {
    const auto pending = WindowsToPaint(state);
    if (pending.empty()) return false;
    Window* w = state.windows.find(pending.front());
    // Cleared first, so that a window that changes size while it paints is painted again.
    w->needsPaint = false;
    Send(pending.front(), WM_ERASEBKGND);
    return true;
}

bool DispatchPosted(ToolkitState& state) {
    PostedMessage m{};
    if (!state.posted.pop(m)) return false;
    Send(m.window, m.msg, m.wParam, m.lParam);
    return true;
}

// What one call of WindowEvent may dispatch: the items pending when it began, so that it ends
// even while something keeps posting (an animation thread, a window that repaints itself), and
// input queued before such posts is not held up by them.
struct Round {
    size_t posted = 0;
    size_t input = 0;
    size_t repaints = 0;
};

Round Pending(ToolkitState& state) {
    return {state.posted.size(), state.backend->pendingInput(), WindowsToPaint(state).size()};
}

// One item, in priority order within the round: a posted message, backend input, a repaint.
bool DispatchOne(ToolkitState& state, Round& round) {
    if (round.posted > 0 && DispatchPosted(state)) {
        --round.posted;
        return true;
    }
    round.posted = 0;
    const size_t queued = state.backend->pendingInput();
    if (round.input > 0 && DispatchNextInput()) {
        // Coalesced moves take several raw events at once.
        const size_t taken = queued - std::min(queued, state.backend->pendingInput());
        round.input -= std::min(round.input, std::max<size_t>(taken, 1));
        return true;
    }
    round.input = 0;
    if (round.repaints > 0 && PaintNext(state)) {
        --round.repaints;
        return true;
    }
    return false;
}

size_t PendingWork(ToolkitState& state) {
    return state.posted.size() + state.backend->pendingInput() + WindowsToPaint(state).size();
}

intptr_t ReturnQueued(ToolkitState& state) {
    state.events.current = state.events.queue.front();
    state.events.queue.pop_front();
    return state.events.current.event;
}

// The next queued event, or what one round of dispatching produces (EventNone if nothing).
intptr_t NextEvent(ToolkitState* state) {
    if (!state->events.queue.empty()) return ReturnQueued(*state);
    state->backend->pollInput();
    Round round = Pending(*state);
    while (DispatchOne(*state, round)) {
        state = Ui();
        if (!state) return EventNone;
        state->backend->dispatched();
        // An event goes out before the next item is dispatched, so that procedures handling
        // that item see it as the current event.
        if (!state->events.queue.empty()) return ReturnQueued(*state);
    }
    return EventNone;
}

}  // namespace

bool AnythingPending() {
    ToolkitState* state = Ui();
    return state && (!state->events.queue.empty() || PendingWork(*state) > 0);
}

bool WorkPending() {
    ToolkitState* state = Ui();
    return state && PendingWork(*state) > 0;
}

bool DispatchRound(const std::function<bool()>& done) {
    ToolkitState* state = Ui();
    if (!state) return false;
    state->backend->pollInput();
    Round round = Pending(*state);
    bool dispatched = false;
    while (DispatchOne(*state, round)) {
        dispatched = true;
        state = Ui();
        if (!state) break;
        state->backend->dispatched();
        if (done && done()) break;
    }
    return dispatched;
}

}  // namespace detail

void PostApplicationEvent(intptr_t event, WindowNumber window, Gadget gadget, intptr_t type) {
    if (detail::ToolkitState* state = detail::Ui()) {
        state->events.queue.push_back(detail::AppEvent{event, window, gadget, type});
    }
}

intptr_t WindowEvent() {
    detail::ToolkitState* state = detail::Ui();
    if (!state) return EventNone;
    state->backend->loopEntered();
    return detail::NextEvent(state);
}

intptr_t WaitWindowEvent(int timeoutMs) {
    detail::ToolkitState* state = detail::Ui();
    if (!state) return EventNone;
    state->backend->loopEntered();
    detail::Scheduler& clock = state->backend->scheduler();
    const int64_t start = clock.now();
    for (;;) {
        if (intptr_t event = detail::NextEvent(state)) return event;
        state = detail::Ui();
        if (!state) return EventNone;
        if (detail::AnythingPending()) continue;
        if (timeoutMs == 0) return EventNone;
        int64_t remaining = -1;
        if (timeoutMs > 0) {
            remaining = timeoutMs - (clock.now() - start);
            if (remaining <= 0) return EventNone;
        }
        state->backend->waitForInput(static_cast<int>(remaining));
    }
}

intptr_t EventType() {
    detail::ToolkitState* state = detail::Ui();
    if (!state || state->events.current.event != EventFromGadget) return 0;
    return state->events.current.type;
}

Gadget EventGadget() {
    detail::ToolkitState* state = detail::Ui();
    return state ? state->events.current.gadget : Any;
}

WindowNumber EventWindow() {
    detail::ToolkitState* state = detail::Ui();
    return state ? state->events.current.window : Any;
}

}  // namespace tk
