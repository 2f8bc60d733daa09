/*
 * Translates an SDL key symbol to a VK code, by arithmetic for letters and digits and by a table
 * search for the rest.
 */
#include "key_codes.h"

#include <array>
#include <utility>

#include "toolkit/winapi.h"

namespace sdl_host {
namespace {

// Left and right modifiers share one code, as do both Enter keys. The array's size must grow with
// the list.
constexpr std::array<std::pair<SDL_Keycode, int>, 21> Named{{
    {SDLK_RETURN, VK_RETURN},  {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB},         {SDLK_DELETE, VK_DELETE},
    {SDLK_HOME, VK_HOME},      {SDLK_END, VK_END},         {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},          {SDLK_RIGHT, VK_RIGHT},     {SDLK_DOWN, VK_DOWN},
    {SDLK_PAGEUP, VK_PRIOR},   {SDLK_PAGEDOWN, VK_NEXT},   {SDLK_SPACE, VK_SPACE},
    {SDLK_LSHIFT, VK_SHIFT},   {SDLK_RSHIFT, VK_SHIFT},    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},  {SDLK_LALT, VK_MENU},       {SDLK_RALT, VK_MENU},
}};

}  // namespace

int VirtualKeyOf(const SDL_Keysym& key) {
    // VK codes of letters are the ASCII capitals: SDLK_c gives 'A' + 2 = 'C'.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return 'A' + static_cast<int>(key.sym - SDLK_a);
    // The top row's digits; keypad digits have other symbols and end at 0.
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return '0' + static_cast<int>(key.sym - SDLK_0);
    for (const auto& [sym, vk] : Named)
        if (sym == key.sym) return vk;
    return 0;
}

}  // namespace sdl_host
