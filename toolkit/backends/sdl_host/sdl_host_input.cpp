/*
 * Decides for each SDL event whether it belongs to the toolkit, and feeds it on in area
 * coordinates if so. route() sends the event to its handler, whose result tells the caller whether
 * the program should still see it. A press sets held_ and keyboard_, which then decide who gets
 * the matching release, the drag and the typing. Positions stay in window coordinates until they
 * are fed.
 */
#include "toolkit/backends/sdl_host/sdl_host_input.h"

#include "toolkit/backends/sdl/sdl_input.h"

namespace tk::detail {
namespace {

using Kind = host::Event::Kind;

}  // namespace

// The right and bottom edges are outside: an area at x 100 with width 200 covers 100 to 299.
bool SdlHostInput::inside(int x, int y) const {
    return x >= area_.x && y >= area_.y && x < area_.x + area_.width && y < area_.y + area_.height;
}

void SdlHostInput::feedAt(Kind kind, int x, int y, host::Button button) {
    host::Event event;
    event.kind = kind;
    event.x = x - area_.x;
    event.y = y - area_.y;
    event.button = button;
    host::Feed(event);
    fedAny_ = true;
    fedX_ = x;
    fedY_ = y;
}

// Also a move that leaves the area, so that the toolkit learns the pointer has gone.
void SdlHostInput::movePointer(int x, int y) {
    const bool in = inside(x, y);
    // The move that leaves the area still passes because over_ is true; later ones outside are
    // dropped unless a drag holds a button.
    if (!in && !over_ && held_ == 0) return;
    over_ = in;
    if (fedAny_ && x == fedX_ && y == fedY_) return;
    feedAt(Kind::PointerMoved, x, y);
}

bool SdlHostInput::button(const SDL_MouseButtonEvent& b) {
    if (b.button != SDL_BUTTON_LEFT && b.button != SDL_BUTTON_RIGHT) return false;
    const uint32_t mask = SDL_BUTTON(b.button);
    const bool down = b.type == SDL_MOUSEBUTTONDOWN;
    if (down) {
        keyboard_ = inside(b.x, b.y);
        if (!keyboard_) return false;
        held_ |= mask;
    } else {
        // A release follows its press: it is the toolkit's even outside the area, and the
        // program's if the press was.
        if (!(held_ & mask)) return false;
        held_ &= ~mask;
    }
    // The move goes first, so the toolkit has the pointer in place before a press there.
    movePointer(b.x, b.y);
    feedAt(down ? Kind::ButtonDown : Kind::ButtonUp, b.x, b.y,
           b.button == SDL_BUTTON_LEFT ? host::Button::Left : host::Button::Right);
    if (!down) movePointer(b.x, b.y);  // a drag that ended outside leaves the area
    return true;
}

bool SdlHostInput::wheel(const SDL_MouseWheelEvent& w) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    if (!inside(x, y)) return false;
    const int delta = WheelDelta(w);
    // Taken but not fed, so the program does not scroll under the toolkit's area.
    if (delta == 0) return true;
    host::Event event;
    event.kind = Kind::Wheel;
    event.x = x - area_.x;
    event.y = y - area_.y;
    event.wheelDelta = delta;
    host::Feed(event);
    return true;
}

bool SdlHostInput::key(const SDL_KeyboardEvent& k) {
    if (!keyboard_) return false;
    const int vk = VirtualKey(k.keysym);
    // A key without a virtual key code is still withheld from the program while the toolkit has
    // the keyboard.
    if (vk == 0) return true;
    host::Event event;
    event.kind = k.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
    event.vk = vk;
    host::Feed(event);
    return true;
}

bool SdlHostInput::text(const SDL_TextInputEvent& t) {
    if (!keyboard_) return false;
    host::Event event;
    event.kind = Kind::Text;
    event.text = t.text;
    host::Feed(event);
    return true;
}

bool SdlHostInput::route(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            movePointer(e.motion.x, e.motion.y);
            // Judged after the move, so the move that leaves the area reaches both the toolkit and
            // the program.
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
            // No motion follows once the pointer has left the window, so a move to -1,-1 in area
            // coordinates stands in for it. During a drag this is left out, as the button is still
            // held.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE && held_ == 0 && over_) {
                over_ = false;
                feedAt(Kind::PointerMoved, area_.x - 1, area_.y - 1);
            }
            return false;
        default:
            return false;
    }
}

}  // namespace tk::detail
