/*
 * Decides which SDL events belong to the panel and feeds them on as host events, with coordinates
 * relative to its corner. route() picks a handler by type, and three fields carry state between
 * events: a press in the panel sets held_ and keyboard_, held_ keeps a drag alive outside it, and
 * over_ lets one last move through when the pointer leaves.
 */
#include "panel_input.h"

#include <cmath>

#include "key_codes.h"
#include "toolkit/host.h"
#include "toolkit/winapi.h"

namespace sdl_host {
namespace {

using Kind = tk::host::Event::Kind;

tk::host::Event Made(Kind kind) {
    tk::host::Event event;
    event.kind = kind;
    return event;
}

}  // namespace

// The right and bottom edges are outside: x = 460 with width 480 covers 460 to 939.
bool PanelInput::inside(int x, int y) const {
    const SDL_Point p{x, y};
    return SDL_PointInRect(&p, &panel_) == SDL_TRUE;
}

// Also a move that leaves the panel, so that Kiv learns the pointer has gone.
void PanelInput::movePointer(int x, int y) {
    const bool in = inside(x, y);
    if (!in && !over_ && held_ == 0) return;
    over_ = in;
    tk::host::Event event = Made(Kind::PointerMoved);
    // Goes negative in a drag to the left: x = 450 with the panel at 460 gives -10.
    event.x = x - panel_.x;
    event.y = y - panel_.y;
    tk::host::Feed(event);
}

bool PanelInput::button(const SDL_MouseButtonEvent& b) {
    if (b.button != SDL_BUTTON_LEFT && b.button != SDL_BUTTON_RIGHT) return false;
    const uint32_t mask = SDL_BUTTON(b.button);
    const bool down = b.type == SDL_MOUSEBUTTONDOWN;
    if (down) {
        // A left or right press anywhere settles who has the keyboard; one outside takes it from
        // the panel.
        keyboard_ = inside(b.x, b.y);
        if (!keyboard_) return false;
        held_ |= mask;
    } else {
        // A release counts only if its press did. Otherwise a drag from elsewhere that ends over
        // the panel would give Kiv a ButtonUp without a ButtonDown.
        if (!(held_ & mask)) return false;
        held_ &= ~mask;
    }
    // Feeds the position ahead of a press, so that the pointer is already there when the button
    // goes down.
    movePointer(b.x, b.y);
    tk::host::Event event = Made(down ? Kind::ButtonDown : Kind::ButtonUp);
    event.x = b.x - panel_.x;
    event.y = b.y - panel_.y;
    event.button = b.button == SDL_BUTTON_LEFT ? tk::host::Button::Left : tk::host::Button::Right;
    tk::host::Feed(event);
    if (!down) movePointer(b.x, b.y);  // the drag may have ended outside
    return true;
}

bool PanelInput::wheel(const SDL_MouseWheelEvent& w) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    if (!inside(x, y)) return false;
    float notches = w.preciseY;
    // SDL reports flipped wheels with the sign reversed; this undoes it.
    if (w.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    tk::host::Event event = Made(Kind::Wheel);
    event.x = x - panel_.x;
    event.y = y - panel_.y;
    // Fractions of a notch survive: at 120 per notch, 0.5 becomes 60.
    event.wheelDelta = static_cast<int>(std::lround(notches * WHEEL_DELTA));
    tk::host::Feed(event);
    return true;
}

bool PanelInput::key(const SDL_KeyboardEvent& k) {
    if (!keyboard_) return false;
    const int vk = VirtualKeyOf(k.keysym);
    // A key without a code is still claimed while the panel has the keyboard, but nothing is fed.
    if (vk == 0) return true;
    tk::host::Event event = Made(k.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp);
    event.vk = vk;
    tk::host::Feed(event);
    return true;
}

bool PanelInput::text(const SDL_TextInputEvent& t) {
    if (!keyboard_) return false;
    tk::host::Event event = Made(Kind::Text);
    event.text = t.text;
    tk::host::Feed(event);
    return true;
}

bool PanelInput::route(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            movePointer(e.motion.x, e.motion.y);
            // Judged after the move, so the one that leaves the panel returns false although Kiv
            // was told of it.
            return over_ || held_ != 0;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return button(e.button);
        case SDL_MOUSEWHEEL:
            return wheel(e.wheel);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return key(e.key);
        case SDL_TEXTINPUT:
            return text(e.text);
        case SDL_WINDOWEVENT:
            // (-1, -1) stands for a point outside the panel. It is held back during a drag, which
            // ends with its release.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE && held_ == 0) movePointer(-1, -1);
            return false;
        default:
            return false;
    }
}

}  // namespace sdl_host
