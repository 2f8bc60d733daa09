/*
 * Keeps one running record of pointer position, buttons and keys, updates it from SDL, and builds
 * each queued event from it, so the record has to change before the event is made. translate()
 * picks the path by event type; positions pass through moveTo(), which also remembers the window's
 * origin and scale for readGlobalPointer(). When a drag leaves, pointerLeft() sets outside_, and
 * followOutside() then polls the screen until the buttons are up or SDL reports motion again.
 * reportedUp_ ties that polling to button(), so that one release is not queued twice.
 */
#include "toolkit/backends/sdl/sdl_input.h"

#include "toolkit/basics.h"
#include "toolkit/draw/device_scale.h"

namespace tk::detail {
namespace {

using Kind = InputEvent::Kind;

// SDL names letters by their lower-case character and VK codes are the capitals, so SDLK_c is 2
// past SDLK_a and gives 'C'.
int KeyByName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<int>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<int>(key - SDLK_0);
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_DELETE:
            return VK_DELETE;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_END:
            return VK_END;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return VK_MENU;
        default:
            return 0;
    }
}

int FunctionKey(SDL_Keycode key) {
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<int>(key - SDLK_F1);
    return key == SDLK_INSERT ? VK_INSERT : 0;
}

// The keypad's digit of a key, 0 to 9, or -1.
int KeypadDigit(SDL_Keycode key) {
    // SDL numbers the keypad's 0 after its 9, so it cannot join the range below.
    if (key == SDLK_KP_0) return 0;
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 1 + static_cast<int>(key - SDLK_KP_1);
    return -1;
}

// With Num Lock off the keypad's digits and point are the movement keys printed under them.
int KeypadMovement(int digit) {
    // Indexed by digit, 0 to 9. The 5 has no movement: its 0 falls through KeyByPlace too, and
    // VirtualKey gives 0.
    static constexpr int kUnderDigit[10] = {VK_INSERT, VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,
                                            0,         VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
    return kUnderDigit[digit];
}

// Num Lock matters only for digits and the point: 7 is VK_NUMPAD0 + 7 with it and VK_HOME without.
// The operators keep one code.
int KeypadKey(const SDL_Keysym& key) {
    const bool numLock = (key.mod & KMOD_NUM) != 0;
    const int digit = KeypadDigit(key.sym);
    if (digit >= 0) return numLock ? VK_NUMPAD0 + digit : KeypadMovement(digit);
    switch (key.sym) {
        case SDLK_KP_PERIOD:
            return numLock ? VK_DECIMAL : VK_DELETE;
        case SDLK_KP_DIVIDE:
            return VK_DIVIDE;
        case SDLK_KP_MULTIPLY:
            return VK_MULTIPLY;
        case SDLK_KP_MINUS:
            return VK_SUBTRACT;
        case SDLK_KP_PLUS:
            return VK_ADD;
        default:
            return 0;
    }
}

// Goes by position alone: on a French layout the unshifted top-row key that types '&' has no code
// by name, and gives '1' here.
int KeyByPlace(SDL_Scancode place) {
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) {
        return 'A' + static_cast<int>(place - SDL_SCANCODE_A);
    }
    if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) {
        return '1' + static_cast<int>(place - SDL_SCANCODE_1);
    }
    return place == SDL_SCANCODE_0 ? '0' : 0;
}

}  // namespace

// The name goes first so that Latin layouts follow their labels: the French A key sits at SDL's Q
// place, and asking the place first would make it 'Q'.
int VirtualKey(const SDL_Keysym& key) {
    if (const int byName = KeyByName(key.sym)) return byName;
    if (const int function = FunctionKey(key.sym)) return function;
    if (const int keypad = KeypadKey(key)) return keypad;
    return KeyByPlace(key.scancode);
}

int WheelDelta(const SDL_MouseWheelEvent& wheel) {
#if SDL_VERSION_ATLEAST(2, 0, 18)
    // A quarter notch gives 30. A turn too small to round to 1 gives 0, which translate() drops.
    int delta = RoundToInt(static_cast<double>(wheel.preciseY) * WHEEL_DELTA);
#else
    int delta = wheel.y * WHEEL_DELTA;
#endif
    // SDL reverses the values under natural scrolling; negating restores the direction the wheel
    // was turned.
    return wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -delta : delta;
}

bool SdlInput::moveTo(uint32_t windowId, int localX, int localY, const OriginOf& originOf) {
    POINT origin{};
    double scale = 1.0;
    // The lookup fills locals, so an unknown window leaves the held position and the last origin
    // as they were.
    if (!originOf(windowId, origin, scale)) return false;
    // Any position in a logical pixel's device block is that pixel.
    held_.x = origin.x + static_cast<int>(LogicalFromDevice(localX, scale));
    held_.y = origin.y + static_cast<int>(LogicalFromDevice(localY, scale));
    lastOrigin_ = origin;
    lastScale_ = scale;
    return true;
}

// Only the distance from the origin is scaled: with origin 100 and scale 2, device 160 is 60 away,
// so logical 130. The result is SDL's button mask, whose bits are tested with SDL_BUTTON_LMASK and
// the like, not ButtonBit().
Uint32 SdlInput::readGlobalPointer(int& x, int& y) const {
    int deviceX = 0, deviceY = 0;
    const Uint32 held = SDL_GetGlobalMouseState(&deviceX, &deviceY);
    x = lastOrigin_.x + static_cast<int>(LogicalFromDevice(deviceX - lastOrigin_.x, lastScale_));
    y = lastOrigin_.y + static_cast<int>(LogicalFromDevice(deviceY - lastOrigin_.y, lastScale_));
    return held;
}

void SdlInput::key(const SDL_KeyboardEvent& key, int64_t time, std::deque<InputEvent>& out) {
    const int vk = VirtualKey(key.keysym);
    const bool down = key.type == SDL_KEYDOWN;
    // Must precede the modifier lines: releasing left Shift while right Shift is down clears
    // VK_SHIFT here, and the next line sets it again.
    if (vk != 0) held_.keys.set(static_cast<size_t>(vk), down);
    // Either Shift (Ctrl, Alt) key holds the one code: the pair's state is what SDL says.
    held_.keys.set(VK_SHIFT, (key.keysym.mod & KMOD_SHIFT) != 0);
    held_.keys.set(VK_CONTROL, (key.keysym.mod & KMOD_CTRL) != 0);
    held_.keys.set(VK_MENU, (key.keysym.mod & KMOD_ALT) != 0);
    // A key without a code queues nothing, yet the modifier state above is already refreshed.
    if (vk == 0) return;
    InputEvent event = held_.event(down ? Kind::KeyDown : Kind::KeyUp, time);
    event.vk = vk;
    out.push_back(std::move(event));
}

void SdlInput::queueButton(Kind kind, MouseButton which, int64_t time,
                           std::deque<InputEvent>& out) {
    if (kind == Kind::ButtonDown) {
        held_.buttons |= ButtonBit(which);
    } else {
        held_.buttons &= ~ButtonBit(which);
    }
    // Following ends with the last button only: with both held, releasing the left one keeps the
    // drag going.
    if (held_.buttons == 0) outside_ = false;
    InputEvent event = held_.event(kind, time);
    event.button = which;
    out.push_back(std::move(event));
}

void SdlInput::button(const SDL_MouseButtonEvent& b, int64_t time, const OriginOf& originOf,
                      std::deque<InputEvent>& out) {
    // Other buttons never enter held_.buttons, so holding the middle one does not count as a drag
    // in pointerLeft().
    if (b.button != SDL_BUTTON_LEFT && b.button != SDL_BUTTON_RIGHT) return;
    const MouseButton which = b.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right;
    const bool down = b.type == SDL_MOUSEBUTTONDOWN;
    const uint32_t bit = ButtonBit(which);
    if (down) {
        // A new press ends the wait for SDL's late release; a mark left standing would swallow
        // this press's own release.
        reportedUp_ &= ~bit;
    } else if (reportedUp_ & bit) {
        reportedUp_ &= ~bit;  // followOutside has reported this release already
        return;
    }
    if (!moveTo(b.windowID, b.x, b.y, originOf)) {
        // Without a capture (the window has no keyboard focus) SDL gives a release outside our
        // windows no window: it happened where the pointer is.
        if (down || !(held_.buttons & bit)) return;
        readGlobalPointer(held_.x, held_.y);
    }
    queueButton(down ? Kind::ButtonDown : Kind::ButtonUp, which, time, out);
}

void SdlInput::translate(const SDL_Event& e, int64_t time, const OriginOf& originOf,
                         std::deque<InputEvent>& out) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (moveTo(e.motion.windowID, e.motion.x, e.motion.y, originOf)) {
                outside_ = false;  // SDL reports the drag again
                out.push_back(held_.event(Kind::PointerMoved, time));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            button(e.button, time, originOf, out);
            break;
        case SDL_MOUSEWHEEL: {
            const int delta = WheelDelta(e.wheel);
            if (delta == 0) break;  // a sideways turn
#if SDL_VERSION_ATLEAST(2, 26, 0)
            // From this version the event carries its own position; older builds use the last one
            // held.
            if (!moveTo(e.wheel.windowID, e.wheel.mouseX, e.wheel.mouseY, originOf)) break;
#endif
            InputEvent event = held_.event(Kind::Wheel, time);
            event.wheelDelta = delta;
            out.push_back(std::move(event));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e.key, time, out);
            break;
        case SDL_TEXTINPUT: {
            InputEvent event = held_.event(Kind::Text, time);
            event.text = e.text.text;
            out.push_back(std::move(event));
            break;
        }
        default:
            break;
    }
}

void SdlInput::pointerLeft(int64_t time, std::deque<InputEvent>& out) {
    // No move is queued here; followOutside() takes over from the position held now.
    if (held_.buttons != 0) {
        outside_ = true;
        return;
    }
    readGlobalPointer(held_.x, held_.y);
    out.push_back(held_.event(Kind::PointerMoved, time));
}

void SdlInput::followOutside(int64_t time, std::deque<InputEvent>& out) {
    if (!outside_) return;
    int x = 0, y = 0;
    const Uint32 held = readGlobalPointer(x, y);
    // This is polled, so a resting pointer must queue nothing. The position is stored before the
    // buttons are checked, so a release found below carries it.
    if (x != held_.x || y != held_.y) {
        held_.x = x;
        held_.y = y;
        out.push_back(held_.event(Kind::PointerMoved, time));
    }
    const std::pair<MouseButton, Uint32> buttons[] = {{MouseButton::Left, SDL_BUTTON_LMASK},
                                                      {MouseButton::Right, SDL_BUTTON_RMASK}};
    for (const auto& [which, mask] : buttons) {
        // Only buttons already held here are checked, so a press made outside is not picked up.
        if ((held_.buttons & ButtonBit(which)) && !(held & mask)) {
            // Marked so that button() drops SDL's own report of this release if it still comes.
            reportedUp_ |= ButtonBit(which);
            queueButton(Kind::ButtonUp, which, time, out);
        }
    }
}

// No KeyUp is queued for the forgotten keys; the buttons and position stay, so a drag can go on.
void SdlInput::forgetKeys() {
    held_.keys.reset();
}

// Gives the state after the last input handled here, without asking SDL again.
void SdlInput::latest(int& x, int& y, uint32_t& buttons, KeyState& keys) const {
    x = held_.x;
    y = held_.y;
    buttons = held_.buttons;
    keys = held_.keys;
}

}  // namespace tk::detail
