// SdlHost's share of an SDL program's input: turns the SDL events that fall on the toolkit's
// area into host events (tk::host::Feed), in the area's coordinates. The pointer over the area
// or in a drag that began there, the wheel over it, and keys and text while the toolkit has the
// keyboard (after a click into the area, until a click outside it). Part of SdlHost.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "toolkit/host.h"

namespace tk::detail {

class SdlHostInput {
  public:
    explicit SdlHostInput(host::Rect area) : area_(area) {}

    void setArea(host::Rect area) { area_ = area; }
    // True when the event was the toolkit's.
    bool route(const SDL_Event& event);

  private:
    bool inside(int x, int y) const;
    // Feeds a move to a window position, unless the toolkit has it already: every move the
    // toolkit is given costs a pass of whatever lies under the pointer.
    void movePointer(int x, int y);
    bool button(const SDL_MouseButtonEvent& event);
    bool wheel(const SDL_MouseWheelEvent& event);
    bool key(const SDL_KeyboardEvent& event);
    bool text(const SDL_TextInputEvent& event);
    void feedAt(host::Event::Kind kind, int x, int y, host::Button button = host::Button::Left);

    host::Rect area_;
    uint32_t held_ = 0;  // buttons pressed in the area, as SDL_BUTTON masks
    bool over_ = false;  // the toolkit has seen the pointer inside the area and not yet outside
    bool keyboard_ = false;
    bool fedAny_ = false;
    int fedX_ = 0;  // the window position of the pointer the toolkit was given last
    int fedY_ = 0;
};

}  // namespace tk::detail
