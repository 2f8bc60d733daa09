// An RGBA pixel surface: the storage of canvases and images.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/basics.h"

namespace tk {

struct Surface {
    int width = 0;
    int height = 0;
    // Opaque surfaces (canvases) keep alpha FF in every pixel; drawing never changes that.
    bool opaque = false;
    // Device pixels per logical pixel: the scale of the window a canvas belongs to (scale.h).
    // Painters map their logical coordinates by it; images and other surfaces keep 1.
    double scale = 1.0;
    // Where the top-left pixel lies on its window's logical grid (a canvas: its position in the
    // client area of its top-level). Edges snap on that grid, so that a canvas meets the
    // windows beside it on whole device pixels. Nothing at scale 1.
    int gridX = 0;
    int gridY = 0;
    // Row-major, width * height words, each a Colour (red in the low byte, straight alpha).
    std::vector<Colour> pixels;

    Surface() = default;
    Surface(int w, int h, Colour fill, bool isOpaque);

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Colour at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    Colour& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    // The first pixel of row y.
    const Colour* row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    Colour* row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
};

using SurfacePtr = std::shared_ptr<Surface>;

// Where a Painter draws. Made by CanvasOutput (gadgets) or ImageOutput (images); an output
// without a surface draws nothing.
struct Output {
    SurfacePtr surface;
    // The canvas whose surface it is (Any for images): drawing on it holds its shown frame.
    Gadget canvas = Any;
    // The drawing paints every pixel of the canvas before it reads any (WholeCanvasOutput).
    bool drawsWholeCanvas = false;
};

// The surface of a canvas, or an empty output for anything else.
Output CanvasOutput(Gadget canvas);
// The same for a drawing that paints every pixel of the canvas before it reads any, as a frame
// drawn from its background up does. The screen keeps the last frame meanwhile by exchanging
// buffers instead of copying the canvas, so the surface holds the pixels of an older frame when
// the drawing starts; the canvas keeps a second buffer for that while it is drawn this way.
Output WholeCanvasOutput(Gadget canvas);
// The same for a drawing that changes only a part of the canvas's last complete frame and calls
// out to nothing meanwhile (no callback, no message box, no event loop), so that nothing can
// present the screen before it ends: the surface is drawn on as it stands, with no frame held
// and nothing copied.
Output CanvasPatchOutput(Gadget canvas);
// The surface of an image, or an empty output for an unknown handle.
Output ImageOutput(Image image);

}  // namespace tk
