#include "toolkit/host_input.h"

#include <utility>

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

InputEvent HostInput::made(Kind kind, int64_t time) const {
    InputEvent event;
    event.kind = kind;
    event.time = time;
    event.x = x_;
    event.y = y_;
    event.buttons = buttons_;
    event.keys = keys_;
    return event;
}

void HostInput::pointer(const host::Event& e, int64_t time, std::deque<InputEvent>& out) {
    x_ = e.x;
    y_ = e.y;
    switch (e.kind) {
        case HostKind::ButtonDown:
        case HostKind::ButtonUp: {
            const MouseButton button = ButtonOf(e.button);
            const bool down = e.kind == HostKind::ButtonDown;
            // A release of a button that is up is not a release (the press went elsewhere).
            if (!down && !(buttons_ & ButtonBit(button))) return;
            buttons_ = down ? buttons_ | ButtonBit(button) : buttons_ & ~ButtonBit(button);
            InputEvent event = made(down ? Kind::ButtonDown : Kind::ButtonUp, time);
            event.button = button;
            out.push_back(std::move(event));
            return;
        }
        case HostKind::Wheel: {
            if (e.wheelDelta == 0) return;
            InputEvent event = made(Kind::Wheel, time);
            event.wheelDelta = e.wheelDelta;
            out.push_back(std::move(event));
            return;
        }
        default:
            out.push_back(made(Kind::PointerMoved, time));
            return;
    }
}

void HostInput::key(const host::Event& e, int64_t time, std::deque<InputEvent>& out) {
    if (e.vk <= 0 || e.vk >= static_cast<int>(keys_.size())) return;
    const bool down = e.kind == HostKind::KeyDown;
    keys_.set(static_cast<size_t>(e.vk), down);
    InputEvent event = made(down ? Kind::KeyDown : Kind::KeyUp, time);
    event.vk = e.vk;
    out.push_back(std::move(event));
}

void HostInput::window(const host::Event& e, int64_t time, std::deque<InputEvent>& out) {
    InputEvent event = made(e.kind == HostKind::Resized ? Kind::Resized : Kind::CloseRequest, time);
    event.window = e.window;
    event.width = e.width;
    event.height = e.height;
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
        InputEvent event = made(Kind::Text, time);
        event.text = e.text;
        out.push_back(std::move(event));
    } else {
        window(e, time, out);
    }
}

void HostInput::latest(int& x, int& y, uint32_t& buttons, KeyState& keys) const {
    x = x_;
    y = y_;
    buttons = buttons_;
    keys = keys_;
}

}  // namespace tk::detail
