/*
 * Translates one host event at a time into zero, one or two queued input events. The held state is
 * updated first and the queued event is built from it, so each event carries the position, buttons
 * and keys as they stand after it. Pointer positions are first mapped from device pixels to the
 * toolkit's coordinates, which depends on the window hit last; events must therefore be translated
 * in the order they happened.
 */
#include "toolkit/backends/host/host_input.h"

#include <utility>

#include "toolkit/core/state.h"
#include "toolkit/draw/device_scale.h"

namespace tk::detail {
namespace {

using Kind = InputEvent::Kind;
using HostKind = host::Event::Kind;

MouseButton ButtonOf(host::Button button) {
    return button == host::Button::Left ? MouseButton::Left : MouseButton::Right;
}

bool IsPointer(HostKind kind) {
    return kind == HostKind::PointerMoved || kind == HostKind::ButtonDown ||
           kind == HostKind::ButtonUp || kind == HostKind::Wheel;
}

bool IsKey(HostKind kind) {
    return kind == HostKind::KeyDown || kind == HostKind::KeyUp;
}

}  // namespace

POINT HostInput::toScreen(int x, int y) {
    const ToolkitState* state = Ui();
    if (!state) return {x, y};
    const std::vector<HWND>& tops = state->windows.topLevels();
    // Searched from the back, so where windows overlap the later one in the list decides. Hidden
    // windows are passed over.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        const Window* w = state->windows.find(*it);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        const int64_t dx = int64_t{x} - w->x, dy = int64_t{y} - w->y;
        if (dx >= 0 && dy >= 0 && dx < DeviceLength(w->width, w->scale) &&
            dy < DeviceLength(w->height, w->scale)) {
            lastOrigin_ = {w->x, w->y};
            lastScale_ = w->scale;
            break;
        }
    }
    // When no window was hit, the last origin and scale still apply, so a drag that leaves a
    // scaled window goes on in the same coordinates. With origin 100 and scale 2, device position
    // 150 is offset 50, logical 25, and so 125.
    if (lastScale_ == 1.0) return {x, y};
    const auto map = [this](int v, int origin) {
        return static_cast<int32_t>(origin + LogicalFromDevice(int64_t{v} - origin, lastScale_));
    };
    return {map(x, lastOrigin_.x), map(y, lastOrigin_.y)};
}

void HostInput::pointer(const host::Event& e, int64_t time, std::deque<InputEvent>& out) {
    const POINT at = toScreen(e.x, e.y);
    // Stored before the checks below: a release or wheel event that is dropped still moves the
    // held position.
    held_.x = at.x;
    held_.y = at.y;
    switch (e.kind) {
        case HostKind::ButtonDown:
        case HostKind::ButtonUp: {
            const MouseButton button = ButtonOf(e.button);
            const bool down = e.kind == HostKind::ButtonDown;
            // A release of a button that is up is not a release (the press went elsewhere).
            if (!down && !(held_.buttons & ButtonBit(button))) return;
            held_.buttons =
                down ? held_.buttons | ButtonBit(button) : held_.buttons & ~ButtonBit(button);
            InputEvent event = held_.event(down ? Kind::ButtonDown : Kind::ButtonUp, time);
            event.button = button;
            out.push_back(std::move(event));
            return;
        }
        case HostKind::Wheel: {
            if (e.wheelDelta == 0) return;
            InputEvent event = held_.event(Kind::Wheel, time);
            event.wheelDelta = e.wheelDelta;
            out.push_back(std::move(event));
            return;
        }
        default:
            out.push_back(held_.event(Kind::PointerMoved, time));
            return;
    }
}

void HostInput::key(const host::Event& e, int64_t time, std::deque<InputEvent>& out) {
    // The code indexes the held keys, so it must lie within them; 0 counts as no key. Repeated
    // presses of a held key are all queued.
    if (e.vk <= 0 || e.vk >= static_cast<int>(held_.keys.size())) return;
    const bool down = e.kind == HostKind::KeyDown;
    held_.keys.set(static_cast<size_t>(e.vk), down);
    InputEvent event = held_.event(down ? Kind::KeyDown : Kind::KeyUp, time);
    event.vk = e.vk;
    out.push_back(std::move(event));
}

void HostInput::window(const host::Event& e, int64_t time, std::deque<InputEvent>& out) {
    // Whatever kind is not a resize becomes a close request here, as translate sends on everything
    // that is not pointer, key or text.
    InputEvent event =
        held_.event(e.kind == HostKind::Resized ? Kind::Resized : Kind::CloseRequest, time);
    event.window = e.window;
    // The host counts its screen's pixels; a scaled window's size is logical.
    const Window* w = FindWindow(e.window);
    const double scale = w ? w->scale : 1.0;
    // At scale 1.5 a width of 300 device pixels becomes 200. A window without a record counts as
    // unscaled.
    event.width = scale == 1.0 ? e.width : RoundToInt(e.width / scale);
    event.height = scale == 1.0 ? e.height : RoundToInt(e.height / scale);
    // Copied, not moved, because the same event is queued again below as ResizeEnded with the same
    // size.
    out.push_back(event);
    // The host's resizes are done when it reports them: there is no drag to wait for.
    if (e.kind == HostKind::Resized) {
        event.kind = Kind::ResizeEnded;
        out.push_back(std::move(event));
    }
}

void HostInput::translate(const host::Event& e, int64_t time, std::deque<InputEvent>& out) {
    if (IsPointer(e.kind)) {
        pointer(e, time, out);
    } else if (IsKey(e.kind)) {
        key(e, time, out);
    } else if (e.kind == HostKind::Text) {
        if (e.text.empty()) return;
        InputEvent event = held_.event(Kind::Text, time);
        event.text = e.text;
        out.push_back(std::move(event));
    } else {
        window(e, time, out);
    }
}

// This is the state after the last translated event, which may be ahead of events still waiting in
// the queue.
void HostInput::latest(int& x, int& y, uint32_t& buttons, KeyState& keys) const {
    x = held_.x;
    y = held_.y;
    buttons = held_.buttons;
    keys = held_.keys;
}

}  // namespace tk::detail
