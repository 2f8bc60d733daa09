// The frame a canvas shows while it is being drawn. A painter open on a canvas holds the canvas's
// last complete frame for the screen, so that whatever is presented meanwhile (a message box
// opened from inside the drawing, a repaint of another window) shows that frame instead of a
// half-drawn one. The hold ends with the last painter open on the canvas; the screen then shows
// the new frame. User-interface thread only, like painters.
#pragma once

#include "toolkit/basics.h"
#include "toolkit/surface.h"
#include "toolkit/winapi.h"

namespace tk::detail {

struct Window;

class CanvasFrameHold {
  public:
    // Any, or a number that is not a canvas: holds nothing. wholeCanvas: the drawing paints every
    // pixel before it reads any, so the frame is held by exchanging buffers, not by a copy.
    CanvasFrameHold(Gadget canvas, bool wholeCanvas);
    ~CanvasFrameHold();
    CanvasFrameHold(const CanvasFrameHold&) = delete;
    CanvasFrameHold& operator=(const CanvasFrameHold&) = delete;

  private:
    HWND canvas_ = nullptr;
};

// What the screen shows of a canvas: its held frame while it is being drawn, else its surface
// (null when it has none).
const Surface* ShownCanvasFrame(const Window& canvas);

}  // namespace tk::detail
