/*
 * Turns calls on the virtual devices into input events and hands them to the toolkit through a
 * queue. A device call first changes the pointer, button or key state, then queue() stamps the
 * event with the clock and that state, so a waiting event keeps the state of its own moment.
 * Message boxes are recorded and then answered by a hook or a handler.
 */
#include "toolkit/backends/headless/backend_headless.h"

#include "toolkit/core/event_loop.h"
#include "toolkit/core/state.h"
#include "toolkit/dialog.h"
#include "toolkit/dialogs/message_box.h"

namespace tk::detail {

HeadlessBackend* Headless() {
    ToolkitState* state = Ui();
    return state ? dynamic_cast<HeadlessBackend*>(state->backend.get()) : nullptr;
}

bool HeadlessBackend::nextInput(InputEvent& out) {
    if (input_.empty()) return false;
    out = std::move(input_.front());
    input_.pop_front();
    return true;
}

// The pointer leads into the queue and holds only until nextInput takes that event out.
const InputEvent* HeadlessBackend::peekInput() const {
    return input_.empty() ? nullptr : &input_.front();
}

// Reads the devices as they are now, which may be ahead of events still waiting in the queue.
void HeadlessBackend::latestInputState(int& x, int& y, uint32_t& buttons, KeyState& keys) const {
    x = pointerX_;
    y = pointerY_;
    buttons = buttons_;
    keys = keys_;
}

int HeadlessBackend::showMessageBox(const MessageBoxContent& box) {
    // Recorded before anything answers, so a box without a handler is listed too.
    boxes_.push_back(box);
    // Copied, so that a hook or handler that installs another one stays alive while it runs.
    if (MessageBoxWindowHook hook = windowHook_) {
        return RunMessageBoxWindow(box, [&hook](HWND window) {
            hook(window);
            return WorkPending();
        });
    }
    MessageBoxHandler handler = handler_;
    // The handler answers out of sight; meanwhile the windows take no input, as under a box.
    ToolkitState* state = Ui();
    if (state) ++state->input.modalDepth;
    const int answer = handler ? handler(box) : AnswerNone;
    // Fetched again, because the handler may have ended the toolkit; the old pointer would then
    // dangle.
    state = Ui();
    if (state) --state->input.modalDepth;
    return answer;
}

namespace {

InputEvent Made(InputEvent::Kind kind) {
    InputEvent event;
    event.kind = kind;
    return event;
}

}  // namespace

// Overwrites time, position, buttons and keys, so callers set only the fields of their own kind.
void HeadlessBackend::queue(InputEvent event) {
    event.time = scheduler_.now();
    event.x = pointerX_;
    event.y = pointerY_;
    event.buttons = buttons_;
    event.keys = keys_;
    input_.push_back(std::move(event));
}

void HeadlessBackend::movePointer(int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
    queue(Made(InputEvent::Kind::PointerMoved));
}

// There is no test for a button already down: a second press queues another ButtonDown.
void HeadlessBackend::pressButton(MouseButton button) {
    buttons_ |= ButtonBit(button);
    InputEvent event = Made(InputEvent::Kind::ButtonDown);
    event.button = button;
    queue(std::move(event));
}

void HeadlessBackend::releaseButton(MouseButton button) {
    if (!(buttons_ & ButtonBit(button))) return;  // a button that is up cannot be released
    buttons_ &= ~ButtonBit(button);
    InputEvent event = Made(InputEvent::Kind::ButtonUp);
    event.button = button;
    queue(std::move(event));
}

void HeadlessBackend::turnWheel(int delta) {
    InputEvent event = Made(InputEvent::Kind::Wheel);
    event.wheelDelta = delta;
    queue(std::move(event));
}

void HeadlessBackend::pressKey(int vk) {
    // Codes outside the key table are dropped without an event.
    if (vk < 0 || vk >= static_cast<int>(keys_.size())) return;
    keys_.set(static_cast<size_t>(vk));
    InputEvent event = Made(InputEvent::Kind::KeyDown);
    event.vk = vk;
    queue(std::move(event));
}

// Unlike releaseButton, this queues the event even if the key was not down.
void HeadlessBackend::releaseKey(int vk) {
    if (vk < 0 || vk >= static_cast<int>(keys_.size())) return;
    keys_.reset(static_cast<size_t>(vk));
    InputEvent event = Made(InputEvent::Kind::KeyUp);
    event.vk = vk;
    queue(std::move(event));
}

// The text is copied, since the event outlives the view. No key state changes and no key events
// are made.
void HeadlessBackend::typeText(std::string_view utf8) {
    InputEvent event = Made(InputEvent::Kind::Text);
    event.text = std::string(utf8);
    queue(std::move(event));
}

void HeadlessBackend::windowEvent(InputEvent::Kind kind, HWND window, int width, int height) {
    InputEvent event = Made(kind);
    event.window = window;
    event.width = width;
    event.height = height;
    queue(std::move(event));
}

}  // namespace tk::detail
