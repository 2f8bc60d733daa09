// Composes windows into screen pixels from the window tree: every backend shows what this
// draws. Containers and top-level windows fill their client area with their background colour
// and draw their border; canvases show their surface (their last complete frame while a
// painter draws on them); text fields show their text in their font, scrolled, with the
// selection and the caret while focused. Children are clipped to their parent's client area
// and drawn bottom first. Internal to the toolkit.
#pragma once

#include "toolkit/basics.h"
#include "toolkit/surface.h"
#include "toolkit/winapi.h"

namespace tk::detail {

// What the virtual screen shows where no window is.
constexpr Colour DesktopColour = Rgba(58, 110, 165, 255);

// The client area of a top-level window with everything visible in it (opaque pixels), in the
// device pixels of its scale (scale.h); an empty surface for anything else.
Surface ComposeTopLevel(HWND topLevel);
// The same in logical pixels: each one shows the first device pixel of its block. At scale 1
// the two are one.
Surface ComposeTopLevelLogical(HWND topLevel);
// The screen, in logical pixels: the desktop with the visible top-level windows, bottom to top.
Surface ComposeScreen(int width, int height);

}  // namespace tk::detail
