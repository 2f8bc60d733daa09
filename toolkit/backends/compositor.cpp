#include "toolkit/backends/compositor.h"

#include <algorithm>

#include "toolkit/canvas_frame.h"
#include "toolkit/core/state.h"
#include "toolkit/core/window_limits.h"
#include "toolkit/gadgets/text_field.h"
#include "toolkit/painter.h"

namespace tk::detail {
namespace {

struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Colour Opaque(Colour c) {
    return WithAlpha(c, 0xFF);
}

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
        const Colour* from = source.row(ty - y) + (r.x0 - x);
        Colour* to = target.row(ty) + r.x0;
        std::transform(from, from + (r.x1 - r.x0), to, Opaque);
    }
}

// One ring of a border: top and left in one colour, bottom and right in another.
void Ring(Surface& target, const Rect& o, const Rect& clip, Colour topLeft, Colour bottomRight) {
    Fill(target, {o.x0, o.y0, o.x1, o.y0 + 1}, clip, topLeft);
    Fill(target, {o.x0, o.y0, o.x0 + 1, o.y1}, clip, topLeft);
    Fill(target, {o.x0, o.y1 - 1, o.x1, o.y1}, clip, bottomRight);
    Fill(target, {o.x1 - 1, o.y0, o.x1, o.y1}, clip, bottomRight);
}

void DrawBorder(Surface& target, Border border, const Rect& outer, const Rect& clip) {
    const Colour white = Rgba(255, 255, 255, 255);
    const Colour light = Rgba(227, 227, 227, 255);
    const Colour shadow = Opaque(GetSysColor(COLOR_BTNSHADOW));
    const Colour dark = Rgba(105, 105, 105, 255);
    const Rect inner{outer.x0 + 1, outer.y0 + 1, outer.x1 - 1, outer.y1 - 1};
    switch (border) {
        case Border::None:
            break;
        case Border::Flat:
            Ring(target, outer, clip, shadow, shadow);
            break;
        case Border::Single:
            Ring(target, outer, clip, dark, dark);
            break;
        case Border::Raised:
            Ring(target, outer, clip, white, dark);
            Ring(target, inner, clip, light, shadow);
            break;
        case Border::Sunken:
            Ring(target, outer, clip, shadow, white);
            Ring(target, inner, clip, dark, light);
            break;
    }
}

// The client area of a text field: background, text scrolled by scrollX, and while focused
// the selection (highlighted) and the caret.
Surface RenderTextField(const Window& w, bool focused) {
    const SurfaceSize size = BoundedSurfaceSize(ClientWidth(w), ClientHeight(w));
    auto surface = std::make_shared<Surface>(size.width, size.height, w.backColour, true);
    {
        Painter p(Output{surface});
        p.setFont(w.font);
        p.setMode(DrawTransparent);
        const int textHeight = p.textHeight(w.text);
        const int top = (surface->height - textHeight) / 2;
        const int left = -w.field.scrollX;
        const Colour front = Opaque(w.frontColour);
        p.text(left, top, w.text, front);
        const size_t start = std::min(w.field.caret, w.field.anchor);
        const size_t end = std::max(w.field.caret, w.field.anchor);
        if (focused && start != end) {
            const int x0 = left + TextFieldPrefixWidth(w, start);
            const int x1 = left + TextFieldPrefixWidth(w, end);
            p.box(x0, top, x1 - x0, textHeight, Opaque(GetSysColor(COLOR_HIGHLIGHT)));
            p.text(x0, top, std::string_view(w.text).substr(start, end - start),
                   Opaque(GetSysColor(COLOR_HIGHLIGHTTEXT)));
        }
        if (focused) {
            p.box(left + TextFieldPrefixWidth(w, w.field.caret), top, 1, textHeight, front);
        }
    }
    return std::move(*surface);
}

// Draws a window whose outer top-left lies at (x, y) of the target, then its children.
void DrawWindow(Surface& target, const ToolkitState& state, HWND handle, int x, int y,
                const Rect& clip) {
    const Window* w = state.windows.find(handle);
    if (!w || !(w->style & WS_VISIBLE)) return;
    const Rect outer{x, y, x + w->width, y + w->height};
    const Rect visible = Intersect(outer, clip);
    if (visible.empty()) return;
    const int b = BorderWidthOf(*w);
    const Rect client{outer.x0 + b, outer.y0 + b, outer.x1 - b, outer.y1 - b};
    switch (w->kind) {
        case WindowKind::Canvas:
            if (const Surface* frame = ShownCanvasFrame(*w)) Blit(target, *frame, x, y, visible);
            break;
        case WindowKind::TextField:
            Blit(target, RenderTextField(*w, state.focus == handle), client.x0, client.y0,
                 Intersect(client, visible));
            break;
        default:
            Fill(target, client, visible, Opaque(w->backColour));
            break;
    }
    DrawBorder(target, w->border, outer, visible);
    const Rect childClip = Intersect(client, visible);
    for (HWND child : w->children) {
        const Window* c = state.windows.find(child);
        if (c) DrawWindow(target, state, child, client.x0 + c->x, client.y0 + c->y, childClip);
    }
}

}  // namespace

Surface ComposeTopLevel(HWND topLevel) {
    const ToolkitState* state = Ui();
    const Window* w = state ? state->windows.find(topLevel) : nullptr;
    if (!w || w->kind != WindowKind::TopLevel) return Surface();
    const SurfaceSize size = BoundedSurfaceSize(w->width, w->height);
    Surface target(size.width, size.height, Opaque(w->backColour), true);
    DrawWindow(target, *state, topLevel, 0, 0, {0, 0, size.width, size.height});
    return target;
}

Surface ComposeScreen(int width, int height) {
    Surface screen(width, height, DesktopColour, true);
    const ToolkitState* state = Ui();
    if (!state) return screen;
    for (HWND top : state->windows.topLevels()) {
        const Window* w = state->windows.find(top);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        Blit(screen, ComposeTopLevel(top), w->x, w->y, {0, 0, width, height});
    }
    return screen;
}

}  // namespace tk::detail
