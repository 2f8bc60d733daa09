// Pointer, keyboard and text input as SDL reports it, turned into the toolkit's raw input with
// the pointer position, buttons and keys held after each event. Part of the SDL backend.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>

#include "toolkit/core/backend.h"

namespace tk::detail {

// The VK code of a key (winapi.h), or 0 for keys the toolkit has no code for. Letters and digits
// of layouts without Latin letters take the code of the key's place on the keyboard.
int VirtualKey(const SDL_Keysym& key);
// Wheel rotation in WM_MOUSEWHEEL units: 120 per notch, positive away from the user, fractions
// of a notch from precise wheels and touchpads as smaller deltas.
int WheelDelta(const SDL_MouseWheelEvent& wheel);

class SdlInput {
  public:
    // The screen position of the client origin of the window with an SDL id and its scale
    // (scale.h); false when the window is not one of ours. SDL reports positions in a window
    // in device pixels; the toolkit's are logical.
    using OriginOf = std::function<bool(uint32_t windowId, POINT& origin, double& scale)>;

    // Appends the raw input for one SDL event (nothing for events that are not pointer, key or
    // text input, or that come from windows that are not ours).
    void translate(const SDL_Event& event, int64_t time, const OriginOf& originOf,
                   std::deque<InputEvent>& out);
    // The pointer left our windows: a move to where it is now on the screen, so that the window
    // it was over learns it left. Not while a button is held: the drag keeps its window, and
    // the pointer is followed outside (followOutside).
    void pointerLeft(int64_t time, std::deque<InputEvent>& out);
    // While a drag is outside our windows, SDL reports its moves only to a window that has the
    // keyboard focus, and its release without a window. What the pointer does there is read
    // from the screen instead: moves, and releases SDL has not reported yet, so that the
    // window that got the press follows the drag and learns of its end whatever the focus.
    void followOutside(int64_t time, std::deque<InputEvent>& out);
    bool followingOutside() const { return outside_; }
    // Keys held when the keyboard went to another application are never seen released: they
    // are forgotten.
    void forgetKeys();

    void latest(int& x, int& y, uint32_t& buttons, KeyState& keys) const;

  private:
    bool moveTo(uint32_t windowId, int localX, int localY, const OriginOf& originOf);
    // Where the pointer is on the screen, as SDL's global state says: a screen position in the
    // device pixels of the window it last was in, mapped to that window's logical ones.
    Uint32 readGlobalPointer(int& x, int& y) const;
    void key(const SDL_KeyboardEvent& key, int64_t time, std::deque<InputEvent>& out);
    void button(const SDL_MouseButtonEvent& b, int64_t time, const OriginOf& originOf,
                std::deque<InputEvent>& out);
    void queueButton(InputEvent::Kind kind, MouseButton which, int64_t time,
                     std::deque<InputEvent>& out);

    HeldInput held_;
    POINT lastOrigin_{};  // the window the pointer was last in
    double lastScale_ = 1.0;
    bool outside_ = false;     // a drag left our windows
    uint32_t reportedUp_ = 0;  // releases followOutside reported before SDL did
};

}  // namespace tk::detail
