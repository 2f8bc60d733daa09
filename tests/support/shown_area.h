// What a child window shows, taken from one composition. Driver::pixel composes the whole
// top-level window for every pixel it reads; a test that reads an area through it spends its
// time composing, many times over under the sanitizers and the emulator.
#pragma once

#include "toolkit/surface.h"
#include "toolkit/testing.h"
#include "toolkit/winapi.h"

namespace kivtest {

// width x height pixels from the client origin of a window inside the numbered top-level
// window, as composed on the screen: the pixel at (x, y) is driver.pixel(child, x, y).
tk::Surface ShownArea(tk::testing::Driver& driver, tk::WindowNumber window, HWND child, int width,
                      int height);

}  // namespace kivtest
