#include "toolkit/canvas_frame.h"

#include <utility>

#include "toolkit/core/state.h"
#include "toolkit/core/window.h"

namespace tk::detail {

namespace {

bool SameSize(const Surface& a, const Surface& b) {
    return a.width == b.width && a.height == b.height && a.pixels.size() == b.pixels.size();
}

}  // namespace

CanvasFrameHold::CanvasFrameHold(Gadget canvas, bool wholeCanvas) {
    if (canvas == Any) return;
    Window* w = FindWindow(GadgetID(canvas));
    if (!w || w->kind != WindowKind::Canvas || !w->surface) return;
    canvas_ = w->handle;
    // Nested painters keep the frame the outermost one found: only it was complete.
    if (w->openPainters++ != 0) return;
    w->heldFrameExchanged = wholeCanvas;
    if (wholeCanvas && SameSize(w->heldFrame, *w->surface)) {
        // The buffer of the frame before last becomes the one drawn on.
        std::swap(w->heldFrame.pixels, w->surface->pixels);
        w->heldFrame.opaque = w->surface->opaque;
    } else {
        w->heldFrame = *w->surface;
    }
}

CanvasFrameHold::~CanvasFrameHold() {
    Window* w = FindWindow(canvas_);
    if (!w || w->openPainters == 0) return;
    if (--w->openPainters == 0 && !w->heldFrameExchanged) w->heldFrame = Surface();
}

const Surface* ShownCanvasFrame(const Window& canvas) {
    if (canvas.openPainters > 0) return &canvas.heldFrame;
    return canvas.surface.get();
}

}  // namespace tk::detail
