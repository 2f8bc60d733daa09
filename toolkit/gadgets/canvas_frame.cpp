#include "toolkit/canvas_frame.h"

#include "toolkit/core/state.h"
#include "toolkit/core/window.h"

namespace tk::detail {

CanvasFrameHold::CanvasFrameHold(Gadget canvas) {
    if (canvas == Any) return;
    Window* w = FindWindow(GadgetID(canvas));
    if (!w || w->kind != WindowKind::Canvas || !w->surface) return;
    canvas_ = w->handle;
    // Nested painters keep the frame the outermost one found: only it was complete.
    if (w->openPainters++ == 0) w->heldFrame = *w->surface;
}

CanvasFrameHold::~CanvasFrameHold() {
    Window* w = FindWindow(canvas_);
    if (!w || w->openPainters == 0) return;
    if (--w->openPainters == 0) w->heldFrame = Surface();
}

const Surface* ShownCanvasFrame(const Window& canvas) {
    if (canvas.openPainters > 0) return &canvas.heldFrame;
    return canvas.surface.get();
}

}  // namespace tk::detail
