// Routes the SDL input that belongs to Kiv's panel to Kiv (tk::host::Feed), in the panel's
// coordinates: the pointer over the panel or in a drag that began there, the wheel over it, and
// keys and text while the panel has the keyboard (after a click into it, until a click outside).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdl_host {

class PanelInput {
  public:
    explicit PanelInput(SDL_Rect panel) : panel_(panel) {}

    // True when the event was Kiv's.
    bool route(const SDL_Event& event);

  private:
    bool inside(int x, int y) const;
    void movePointer(int x, int y);
    bool button(const SDL_MouseButtonEvent& event);
    bool wheel(const SDL_MouseWheelEvent& event);
    bool key(const SDL_KeyboardEvent& event);
    bool text(const SDL_TextInputEvent& event);

    SDL_Rect panel_;
    uint32_t held_ = 0;  // buttons pressed in the panel, as SDL_BUTTON masks
    bool over_ = false;  // Kiv has seen the pointer inside the panel and not yet outside
    bool keyboard_ = false;
};

}  // namespace sdl_host
