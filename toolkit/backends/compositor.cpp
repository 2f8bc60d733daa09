/*
 * Draws window trees into surfaces, anew on each call, from the state that Ui() returns.
 * ComposeTopLevel makes an opaque surface in device pixels and hands it to DrawWindow, which
 * paints a window's content, then its border, then calls itself for the children with a narrower
 * clip. Positions stay logical on the way down and are turned into device pixels only where
 * something is painted or clipped. The logical and the screen picture are both derived from that
 * device frame.
 */
#include "toolkit/backends/compositor.h"

#include <algorithm>

#include "toolkit/canvas_frame.h"
#include "toolkit/core/state.h"
#include "toolkit/core/window_limits.h"
#include "toolkit/draw/device_scale.h"
#include "toolkit/gadgets/text_field.h"
#include "toolkit/painter.h"

namespace tk::detail {
namespace {

// Serves for logical and for device rectangles alike; the type does not tell which, so keep the
// two apart by name.
struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// Rectangles that do not meet give an inverted result: 0..10 with 20..30 becomes 20..10. empty()
// counts that as empty, so test it before using the result for a loop.
Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// A logical rectangle on the device pixels of a window at `scale`, edges snapped.
Rect ToDevice(const Rect& r, double scale) {
    // The clamp keeps the cast to int defined when scaling carries a coordinate past 32 bits.
    const auto edge = [scale](int v) {
        return static_cast<int>(std::clamp<int64_t>(DeviceEdge(v, scale), INT32_MIN, INT32_MAX));
    };
    // Edges are scaled one by one, never a width, so two rectangles that share a logical edge also
    // share the device edge, with no gap or overlap between them.
    return {edge(r.x0), edge(r.y0), edge(r.x1), edge(r.y1)};
}

// A rectangle narrower than twice `by` comes out inverted, which Fill treats as empty.
Rect Inset(const Rect& r, int by) {
    return {r.x0 + by, r.y0 + by, r.x1 - by, r.y1 - by};
}

Colour Opaque(Colour c) {
    return WithAlpha(c, 0xFF);
}

// Rows are addressed without a bounds check, so the clip must lie inside the target; the area
// itself may reach outside.
void Fill(Surface& target, const Rect& area, const Rect& clip, Colour colour) {
    const Rect r = Intersect(area, clip);
    if (r.empty()) return;
    for (int y = r.y0; y < r.y1; ++y)
        std::fill(target.row(y) + r.x0, target.row(y) + r.x1, colour);
}

// Copies `source` with its top-left at (x, y) of the target, inside clip.
void Blit(Surface& target, const Surface& source, int x, int y, const Rect& clip) {
    const Rect r = Intersect({x, y, x + source.width, y + source.height}, clip);
    if (r.empty()) return;
    for (int ty = r.y0; ty < r.y1; ++ty) {
        // Skips the source rows and columns that the clip cuts off: with x = -5 and a clip from 0,
        // copying starts at source column 5.
        const Colour* from = source.row(ty - y) + (r.x0 - x);
        Colour* to = target.row(ty) + r.x0;
        // Pixels replace what is there and are not blended: a half-transparent source pixel
        // arrives in its full colour.
        std::transform(from, from + (r.x1 - r.x0), to, Opaque);
    }
}

// One logical pixel's ring of a border, between the logical rectangle o and o inset by one:
// top and left in one colour, bottom and right in another. On a scaled window the ring covers
// the device pixels between the two snapped rectangles.
void Ring(Surface& target, const Rect& logical, double scale, const Rect& clip, Colour topLeft,
          Colour bottomRight) {
    // At scale 2 an outer 0..10 becomes 0..20 and the inset 1..9 becomes 2..18, so the ring is two
    // device pixels thick.
    const Rect o = ToDevice(logical, scale);
    const Rect i = ToDevice(Inset(logical, 1), scale);
    Fill(target, {o.x0, o.y0, o.x1, i.y0}, clip, topLeft);
    Fill(target, {o.x0, o.y0, i.x0, o.y1}, clip, topLeft);
    // Painted after the top and left strips, so the top-right and bottom-left corners take the
    // bottomRight colour.
    Fill(target, {o.x0, i.y1, o.x1, o.y1}, clip, bottomRight);
    Fill(target, {i.x1, o.y0, o.x1, o.y1}, clip, bottomRight);
}

// Raised and Sunken borders paint two rings, the others at most one. These counts must agree with
// BorderWidthOf, by which DrawWindow insets the client area; a ring too many would cover the
// client's edge.
void DrawBorder(Surface& target, Border border, const Rect& outer, double scale, const Rect& clip) {
    const Colour white = Rgba(255, 255, 255, 255);
    const Colour light = Rgba(227, 227, 227, 255);
    const Colour shadow = Opaque(GetSysColor(COLOR_BTNSHADOW));
    const Colour dark = Rgba(105, 105, 105, 255);
    const Rect inner = Inset(outer, 1);
    switch (border) {
        case Border::None:
            break;
        case Border::Flat:
            Ring(target, outer, scale, clip, shadow, shadow);
            break;
        case Border::Single:
            Ring(target, outer, scale, clip, dark, dark);
            break;
        case Border::Raised:
            Ring(target, outer, scale, clip, white, dark);
            Ring(target, inner, scale, clip, light, shadow);
            break;
        case Border::Sunken:
            Ring(target, outer, scale, clip, shadow, white);
            Ring(target, inner, scale, clip, dark, light);
            break;
    }
}

// The client area of a text field: background, text scrolled by scrollX, and while focused
// the selection (highlighted) and the caret.
// On a scaled window it is drawn at its place on the window's device grid, `client` (logical).
Surface RenderTextField(const Window& w, bool focused, double scale, const Rect& client) {
    // With a fractional scale the device width depends on the place: at 1.5, two neighbouring
    // logical pixels share three device pixels, so one gets two and the other one. Hence the size
    // comes from the snapped edges.
    const Rect onDevice = ToDevice(client, scale);
    const SurfaceSize size = scale == 1.0
                                 ? BoundedSurfaceSize(ClientWidth(w), ClientHeight(w))
                                 : BoundedSurfaceSize(std::max(0, onDevice.x1 - onDevice.x0),
                                                      std::max(0, onDevice.y1 - onDevice.y0));
    auto surface = std::make_shared<Surface>(size.width, size.height, w.backColour, true);
    if (scale != 1.0) {
        surface->scale = scale;
        surface->gridX = client.x0;
        surface->gridY = client.y0;
    }
    {
        // The inner block ends the painter before the pixels are moved out of the surface below.
        Painter p(Output{surface});
        p.setFont(w.font);
        p.setMode(DrawTransparent);
        const int textHeight = p.textHeight(w.text);
        // Centres the text: height 20 with text 13 high gives top 3. Text higher than the field
        // gives a negative top and loses pixels above and below.
        const int top = (p.outputHeight() - textHeight) / 2;
        const int left = -w.field.scrollX;
        const Colour front = Opaque(w.frontColour);
        p.text(left, top, w.text, front);
        // The caret may stand before or after the anchor; ordered, they are offsets into the text:
        // caret 5 and anchor 2 select the three bytes from 2.
        const size_t start = std::min(w.field.caret, w.field.anchor);
        const size_t end = std::max(w.field.caret, w.field.anchor);
        if (focused && start != end) {
            const int x0 = left + TextFieldPrefixWidth(w, start);
            const int x1 = left + TextFieldPrefixWidth(w, end);
            // The whole text is already drawn, so the box covers the selected part and that part
            // is drawn again on top. Both ends are measured as prefixes of the whole text, which
            // keeps the piece in line with it.
            p.box(x0, top, x1 - x0, textHeight, Opaque(GetSysColor(COLOR_HIGHLIGHT)));
            p.text(x0, top, std::string_view(w.text).substr(start, end - start),
                   Opaque(GetSysColor(COLOR_HIGHLIGHTTEXT)));
        }
        // Drawn last, so that the highlight cannot cover the caret.
        if (focused) {
            p.box(left + TextFieldPrefixWidth(w, w.field.caret), top, 1, textHeight, front);
        }
    }
    return std::move(*surface);
}

// Draws a window whose outer top-left lies at the logical (x, y) of the target, then its
// children. The target and the clip are in device pixels of the scale.
void DrawWindow(Surface& target, const ToolkitState& state, HWND handle, int x, int y,
                const Rect& clip, double scale) {
    // A hidden window returns before its children are reached, so its whole subtree stays out of
    // the picture.
    const Window* w = state.windows.find(handle);
    if (!w || !(w->style & WS_VISIBLE)) return;
    const Rect outer{x, y, x + w->width, y + w->height};
    const Rect outerOnDevice = ToDevice(outer, scale);
    const Rect visible = Intersect(outerOnDevice, clip);
    // Children are clipped to this area too, so nothing below this window could show either.
    if (visible.empty()) return;
    const int b = BorderWidthOf(*w);
    const Rect client = Inset(outer, b);
    const Rect clientOnDevice = ToDevice(client, scale);
    switch (w->kind) {
        case WindowKind::Canvas:
            // The frame starts at the outer corner, not at the client area, and the border is
            // painted over its edges. Without a frame the parent's pixels stay.
            if (const Surface* frame = ShownCanvasFrame(*w))
                Blit(target, *frame, outerOnDevice.x0, outerOnDevice.y0, visible);
            break;
        case WindowKind::TextField:
            Blit(target, RenderTextField(*w, state.focus == handle, scale, client),
                 clientOnDevice.x0, clientOnDevice.y0, Intersect(clientOnDevice, visible));
            break;
        default:
            Fill(target, clientOnDevice, visible, Opaque(w->backColour));
            break;
    }
    // Has to follow the content, since a canvas frame also covers the border's pixels.
    DrawBorder(target, w->border, outer, scale, visible);
    const Rect childClip = Intersect(clientOnDevice, visible);
    for (HWND child : w->children) {
        const Window* c = state.windows.find(child);
        if (c) {
            // Child positions count from the client corner: a window at 10 with a border of 2 puts
            // a child with x = 5 at 17.
            DrawWindow(target, state, child, client.x0 + c->x, client.y0 + c->y, childClip, scale);
        }
    }
}

// What a device frame shows of each logical pixel: the first device pixel of its block.
Surface LogicalView(Surface device, int width, int height, double scale) {
    if (scale == 1.0) return device;
    Surface view(width, height, 0, device.opaque);
    for (int y = 0; y < view.height; ++y) {
        const int64_t dy = DeviceEdge(y, scale);
        for (int x = 0; x < view.width; ++x) {
            const int64_t dx = DeviceEdge(x, scale);
            // The device frame's size is bounded, so it may end before the last logical pixels;
            // those keep the value 0.
            if (dx < device.width && dy < device.height)
                view.at(x, y) = device.at(static_cast<int>(dx), static_cast<int>(dy));
        }
    }
    return view;
}

}  // namespace

// A hidden top-level window still gives a surface of full size, filled with its background colour
// alone, because DrawWindow returns at once.
Surface ComposeTopLevel(HWND topLevel) {
    const ToolkitState* state = Ui();
    const Window* w = state ? state->windows.find(topLevel) : nullptr;
    if (!w || w->kind != WindowKind::TopLevel) return Surface();
    const SurfaceSize size =
        BoundedSurfaceSize(DeviceLength(w->width, w->scale), DeviceLength(w->height, w->scale));
    Surface target(size.width, size.height, Opaque(w->backColour), true);
    target.scale = w->scale;
    DrawWindow(target, *state, topLevel, 0, 0, {0, 0, size.width, size.height}, w->scale);
    return target;
}

Surface ComposeTopLevelLogical(HWND topLevel) {
    const ToolkitState* state = Ui();
    const Window* w = state ? state->windows.find(topLevel) : nullptr;
    if (!w || w->kind != WindowKind::TopLevel) return Surface();
    const SurfaceSize size = BoundedSurfaceSize(w->width, w->height);
    return LogicalView(ComposeTopLevel(topLevel), size.width, size.height, w->scale);
}

// Later windows overwrite earlier ones, so the order of topLevels() decides what is in front.
// Without toolkit state the result is the bare desktop.
Surface ComposeScreen(int width, int height) {
    Surface screen(width, height, DesktopColour, true);
    const ToolkitState* state = Ui();
    if (!state) return screen;
    for (HWND top : state->windows.topLevels()) {
        const Window* w = state->windows.find(top);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        Blit(screen, ComposeTopLevelLogical(top), w->x, w->y, {0, 0, width, height});
    }
    return screen;
}

}  // namespace tk::detail
