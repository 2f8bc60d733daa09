/*
 * Keeps the window records and what follows from their tree: coordinates, stacking, messages,
 * canvas surfaces, repaints and destruction. WindowRegistry::create makes a record, Attach joins
 * it to its parent, MoveWindowTo, SetVisible and SetEnabled change it and send the matching
 * message, and DestroyWindowTree ends it. Children are listed bottom sibling first, which stacking
 * and the repaint of uncovered siblings rely on. Send runs window procedures that may destroy
 * windows, so a record pointer must not be used after it; a handle can be looked up again, because
 * none is given out twice.
 */
#include "toolkit/core/window.h"

#include <algorithm>
#include <cstdint>

#include "toolkit/accessible.h"
#include "toolkit/core/focus.h"
#include "toolkit/core/state.h"
#include "toolkit/core/window_limits.h"
#include "toolkit/draw/device_scale.h"

namespace tk {

// Declared with the gadgets (gadgets.h), whose borders these are; the window records measure
// their client areas by it.
int BorderWidth(Border border) {
    switch (border) {
        case Border::None:
            return 0;
        case Border::Flat:
        case Border::Single:
            return 1;
        case Border::Raised:
        case Border::Sunken:
            return 2;
    }
    return 0;
}

}  // namespace tk

namespace tk::detail {

void ProviderDeleter::operator()(a11y::Provider* provider) const {
    // Needs the complete type from accessible.h; with Provider merely declared, the delete would
    // not run its destructor.
    delete provider;
}

HWND ToHandle(uintptr_t value) {
    return reinterpret_cast<HWND>(value);
}
uintptr_t HandleValue(HWND handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

// ---- registry ----

Window& WindowRegistry::create(WindowKind kind, WNDPROC proc) {
    // The record can be found from here on, but it has no parent, is in no list of top-level
    // windows and takes no posted messages until Attach.
    auto window = std::make_unique<Window>();
    window->handle = ToHandle(static_cast<uintptr_t>(FreshNumber(NumberSpace::Handle)));
    window->kind = kind;
    window->proc = proc;
    // Taken before the move empties the pointer. The record itself stays at its place on the heap,
    // so the reference holds until erase.
    Window& made = *window;
    windows_.emplace(HandleValue(made.handle), std::move(window));
    return made;
}

Window* WindowRegistry::find(HWND handle) {
    auto it = windows_.find(HandleValue(handle));
    return it == windows_.end() ? nullptr : it->second.get();
}

const Window* WindowRegistry::find(HWND handle) const {
    auto it = windows_.find(HandleValue(handle));
    return it == windows_.end() ? nullptr : it->second.get();
}

void WindowRegistry::erase(HWND handle) {
    std::erase(topLevels_, handle);
    windows_.erase(HandleValue(handle));
}

std::vector<HWND> WindowRegistry::roots() const {
    std::vector<HWND> result;
    for (const auto& [value, window] : windows_) {
        // This also takes in children that RemoveRecord left without a parent.
        if (!window->parent) result.push_back(window->handle);
    }
    // Handles grow with creation, so this is the order in which the windows were made.
    std::sort(result.begin(), result.end(),
              [](HWND a, HWND b) { return HandleValue(a) < HandleValue(b); });
    return result;
}

// ---- lookups ----

Window* FindWindow(HWND handle) {
    // Ui() is null off the user-interface thread, so lookups made there find nothing.
    ToolkitState* state = Ui();
    return state && handle ? state->windows.find(handle) : nullptr;
}

Window* TopLevelOf(HWND handle) {
    Window* w = FindWindow(handle);
    while (w && w->parent)
        w = FindWindow(w->parent);
    // Null when the chain ends in a root of another kind, such as a child whose parent's record
    // went first.
    return w && w->kind == WindowKind::TopLevel ? w : nullptr;
}

double ScaleOf(const Window& w) {
    const Window* top = &w;
    while (top->parent) {
        const Window* parent = FindWindow(top->parent);
        if (!parent) break;
        top = parent;
    }
    // The scale is kept by the top-level window and holds for everything inside it; a chain that
    // ends elsewhere counts as 1.
    return top->kind == WindowKind::TopLevel ? top->scale : 1.0;
}

// ---- geometry ----

int BorderWidthOf(const Window& w) {
    return BorderWidth(w.border);
}
int ClientWidth(const Window& w) {
    // A window narrower than its two borders has no client area: width 3 with borders of 2 would
    // give -1 and becomes 0.
    return std::max(0, w.width - 2 * BorderWidthOf(w));
}
int ClientHeight(const Window& w) {
    return std::max(0, w.height - 2 * BorderWidthOf(w));
}

POINT ClientOriginOnScreen(HWND handle) {
    // Summed in 64 bits, so that deep nesting cannot overflow before the clamp at the end.
    int64_t x = 0;
    int64_t y = 0;
    for (const Window* w = FindWindow(handle); w; w = FindWindow(w->parent)) {
        x += w->x;
        y += w->y;
        // A top-level window's own border is not added. One at (100, 50) with a child at (10, 20)
        // that has a border of 1 gives (111, 71) for the child.
        if (w->kind == WindowKind::TopLevel) break;
        x += BorderWidthOf(*w);
        y += BorderWidthOf(*w);
        if (!w->parent) break;
    }
    return {ClampScreenOrigin(x), ClampScreenOrigin(y)};
}

bool VisibleChain(HWND handle) {
    for (const Window* w = FindWindow(handle); w; w = FindWindow(w->parent)) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (!w->parent) return true;
    }
    // An unknown handle, or a parent that cannot be found, counts as not visible.
    return false;
}

bool EnabledChain(HWND handle) {
    for (const Window* w = FindWindow(handle); w; w = FindWindow(w->parent)) {
        if (w->style & WS_DISABLED) return false;
        if (!w->parent) return true;
    }
    return false;
}

bool IsInSubtree(HWND handle, HWND ancestor) {
    for (const Window* w = FindWindow(handle); w; w = FindWindow(w->parent)) {
        if (w->handle == ancestor) return true;
    }
    return false;
}

// Returns a snapshot, so callers may send messages that change the tree while they go through it,
// as long as they look each handle up again. A root 1 with children 2 and 4, and 3 inside 2, gives
// 1, 2, 3, 4.
std::vector<HWND> SubtreePreorder(HWND root) {
    std::vector<HWND> order;
    std::vector<HWND> stack{root};
    while (!stack.empty()) {
        HWND h = stack.back();
        stack.pop_back();
        const Window* w = FindWindow(h);
        if (!w) continue;
        order.push_back(h);
        // Push in reverse so that the bottom sibling comes out first.
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
            stack.push_back(*it);
    }
    return order;
}

// ---- tree ----

void Attach(Window& w, HWND parent) {
    ToolkitState* state = Ui();
    w.parent = parent;
    if (Window* p = FindWindow(parent)) {
        // Last in the list, which puts a new child on top of its siblings.
        p->children.push_back(w.handle);
    } else {
        // An unknown parent is dropped, so that the window becomes a root and does not point to a
        // record that is not there.
        w.parent = nullptr;
        if (state) state->windows.addTopLevel(w.handle);
    }
    // Posting to the window succeeds from here on.
    if (state) state->posted.windowCreated(w.handle);
}

namespace {

void Reorder(std::vector<HWND>& siblings, HWND handle, HWND insertAfter) {
    if (insertAfter == handle) return;
    const auto own = std::find(siblings.begin(), siblings.end(), handle);
    if (own == siblings.end()) return;
    if (insertAfter == HWND_TOP) {
        // The end of the list is the top. Rotating moves this one window and keeps the order of
        // the others.
        std::rotate(own, own + 1, siblings.end());
        return;
    }
    if (insertAfter == HWND_BOTTOM) {
        std::rotate(siblings.begin(), own, own + 1);
        return;
    }
    const auto other = std::find(siblings.begin(), siblings.end(), insertAfter);
    if (other == siblings.end()) return;  // not a sibling: leave the order alone
    // Windows places the window just behind (below) insertAfter; the list is bottom first.
    if (own > other) {
        // Placing 4 behind 2 in [1, 2, 3, 4] gives [1, 4, 2, 3].
        std::rotate(other, own, own + 1);
    } else {
        // Placing 1 behind 4 in [1, 2, 3, 4] gives [2, 3, 1, 4]: the window stops just before the
        // other one.
        std::rotate(own, own + 1, other);
    }
}

}  // namespace

void Restack(HWND handle, HWND insertAfter) {
    Window* w = FindWindow(handle);
    if (!w) return;
    // A window without a parent keeps its place; only children are restacked here.
    if (Window* p = FindWindow(w->parent)) {
        Reorder(p->children, handle, insertAfter);
    }
}

// ---- messages ----

LRESULT Send(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam) {
    const Window* w = FindWindow(handle);
    if (!w || !w->proc) return 0;
    // Copied out first, because the procedure may replace itself in the record or destroy the
    // window.
    WNDPROC proc = w->proc;
    return proc(handle, msg, wParam, lParam);
}

void SendToSubtree(HWND root, UINT msg, WPARAM wParam, LPARAM lParam) {
    for (HWND h : SubtreePreorder(root)) {
        if (FindWindow(h)) Send(h, msg, wParam, lParam);
    }
}

// ---- state changes ----

namespace {

// Where a canvas's surface lies on its top-level's device pixels: at scale 1 nowhere in
// particular, since every grid is the same there.
DeviceGrid CanvasGrid(const Window& canvas) {
    const double scale = ScaleOf(canvas);
    if (scale == 1.0) return {};
    const Window* top = TopLevelOf(canvas.handle);
    const Window* parent = FindWindow(canvas.parent);
    if (!top || !parent) return {scale, canvas.x, canvas.y};
    const POINT origin = ClientOriginOnScreen(parent->handle);
    // Measured from the top-level window and not from the screen, so moving the whole window
    // leaves the grid as it is. A parent client area at 130 in a window at 100, with the canvas at
    // 5, gives 35.
    return {scale, int64_t{origin.x} - top->x + canvas.x, int64_t{origin.y} - top->y + canvas.y};
}

SurfaceSize CanvasSurfaceSize(const Window& canvas, const DeviceGrid& grid) {
    const auto length = [](int64_t v) {
        // Clamped while still 64 bits wide, so that the cast to int keeps the value; a negative
        // length becomes 0.
        return static_cast<int>(std::clamp<int64_t>(v, 0, MaxWindowCoordinate * int64_t{4}));
    };
    return BoundedSurfaceSize(length(grid.x(canvas.width)), length(grid.y(canvas.height)));
}

}  // namespace

void MakeCanvasSurface(Window& canvas) {
    const DeviceGrid grid = CanvasGrid(canvas);
    const SurfaceSize size = CanvasSurfaceSize(canvas, grid);
    canvas.surface = std::make_shared<Surface>(size.width, size.height, Rgb(255, 255, 255), true);
    canvas.surface->scale = grid.scale;
    canvas.surface->gridX = static_cast<int>(grid.gridX);
    canvas.surface->gridY = static_cast<int>(grid.gridY);
}

namespace {

// A canvas keeps what it shows where old and new size overlap; the rest is white.
void ResizeSurface(Window& w) {
    // Held until its pixels are copied. Whoever else shares the old surface keeps that one and
    // does not see the new one.
    const SurfacePtr old = std::move(w.surface);
    MakeCanvasSurface(w);
    const SurfacePtr& grown = w.surface;
    // Pixels drawn at another scale would come out at the wrong size, so after a change of scale
    // the canvas starts white.
    if (old && old->scale == grown->scale) {
        const int cw = std::min(old->width, grown->width);
        const int ch = std::min(old->height, grown->height);
        // An empty overlap copies nothing: a zero-width surface has no pixel to address.
        for (int y = 0; cw > 0 && y < ch; ++y) {
            // Each surface has its own row length: from width 4 to width 6, row 2 starts at pixel
            // 8 in the old one and at 12 in the new one.
            std::copy_n(old->pixels.data() + static_cast<size_t>(y) * old->width, cw,
                        grown->pixels.data() + static_cast<size_t>(y) * grown->width);
        }
    }
}

// A canvas that a move placed elsewhere on the device grid of a scaled window gets a surface
// that fits there, keeping its pixels where they overlap, and repaints.
void FitCanvasesToGrid(HWND root) {
    for (HWND h : SubtreePreorder(root)) {
        Window* w = FindWindow(h);
        if (!w || w->kind != WindowKind::Canvas || !w->surface) continue;
        const DeviceGrid grid = CanvasGrid(*w);
        const SurfaceSize size = CanvasSurfaceSize(*w, grid);
        const Surface& s = *w->surface;
        // A surface that still fits is kept, which spares the canvas a repaint.
        if (s.gridX == grid.gridX && s.gridY == grid.gridY && s.width == size.width &&
            s.height == size.height) {
            continue;
        }
        ResizeSurface(*w);
        w->needsPaint = true;
    }
}

bool Overlaps(const Window& w, int x, int y, int width, int height) {
    // Rectangles that only share an edge, such as 0 to 10 and 10 to 20, do not overlap.
    return w.x < x + width && x < w.x + w.width && w.y < y + height && y < w.y + w.height;
}

// A child that disappears from (x, y, width, height), by being hidden, destroyed or moved,
// uncovers its parent and the siblings below it there: they paint again, as they would on a
// screen that only remembers what each window last drew.
void InvalidateUncovered(const Window& child, int x, int y, int width, int height) {
    // A hidden child covered nothing. Callers therefore have to come here while WS_VISIBLE is
    // still set.
    if (!(child.style & WS_VISIBLE) || width <= 0 || height <= 0) return;
    Window* parent = FindWindow(child.parent);
    if (!parent) return;
    parent->needsPaint = true;
    for (HWND sibling : parent->children) {
        if (sibling == child.handle) break;  // the siblings above it were not covered
        Window* s = FindWindow(sibling);
        if (s && (s->style & WS_VISIBLE) && Overlaps(*s, x, y, width, height)) {
            s->needsPaint = true;
        }
    }
}

}  // namespace

void MoveWindowTo(HWND handle, int x, int y, int width, int height) {
    Window* w = FindWindow(handle);
    if (!w) return;
    // Clamped before the comparison, so that a request beyond the limits that ends at the present
    // place counts as no change and sends nothing.
    x = ClampWindowCoordinate(x);
    y = ClampWindowCoordinate(y);
    width = ClampWindowSize(width);
    height = ClampWindowSize(height);
    const bool sized = width != w->width || height != w->height;
    const bool moved = x != w->x || y != w->y;
    if (!sized && !moved) return;
    InvalidateUncovered(*w, w->x, w->y, w->width, w->height);
    w->x = x;
    w->y = y;
    w->width = width;
    w->height = height;
    if (w->kind == WindowKind::Canvas && sized) ResizeSurface(*w);
    // A move alone can change how many device pixels a canvas covers when the scale is not 1, so
    // the whole subtree is looked at. A top-level window is left out because the grids are
    // measured from it.
    if (w->kind != WindowKind::TopLevel && ScaleOf(*w) != 1.0) FitCanvasesToGrid(handle);
    if (w->kind == WindowKind::TopLevel) {
        if (ToolkitState* state = Ui()) state->backend->topLevelMoved(handle, x, y, width, height);
    }
    if (!sized) return;
    if (w->kind == WindowKind::TopLevel) {
        InvalidateTree(handle);
    } else {
        w->needsPaint = true;
    }
    // Comes last because the handler may destroy the window; the client size is read before the
    // call.
    Send(handle, WM_SIZE, 0, MAKELPARAM(ClientWidth(*w), ClientHeight(*w)));
}

void SetVisible(HWND handle, bool visible) {
    Window* w = FindWindow(handle);
    // Without a change no message is sent, so a handler that sets the same state again does not
    // recurse.
    if (!w || ((w->style & WS_VISIBLE) != 0) == visible) return;
    if (visible) {
        w->style |= WS_VISIBLE;
        InvalidateTree(handle);
    } else {
        InvalidateUncovered(*w, w->x, w->y, w->width, w->height);
        // Cleared before the focus is dropped, so that code run by the focus change already finds
        // the window hidden.
        w->style &= ~WS_VISIBLE;
        DropFocusWithin(handle);
    }
    Send(handle, WM_SHOWWINDOW, visible ? 1 : 0, 0);
}

bool SetEnabled(HWND handle, bool enabled) {
    Window* w = FindWindow(handle);
    if (!w || ((w->style & WS_DISABLED) == 0) == enabled) return false;
    if (enabled) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        DropFocusWithin(handle);
    }
    Send(handle, WM_ENABLE, enabled ? 1 : 0, 0);
    return true;
}

void InvalidateTree(HWND root) {
    for (HWND h : SubtreePreorder(root)) {
        if (Window* w = FindWindow(h)) w->needsPaint = true;
    }
}

// ---- destruction ----

namespace {

void ForgetNumbers(ToolkitState& state, const Window& w) {
    auto child = state.gadgets.children.find(w.gadget);
    // The number may have passed to a newer window by now; only an entry that still names this one
    // is dropped.
    if (child != state.gadgets.children.end() && child->second == w.handle) {
        state.gadgets.children.erase(child);
    }
    auto top = state.gadgets.windows.find(w.windowNumber);
    if (top != state.gadgets.windows.end() && top->second == w.handle) {
        state.gadgets.windows.erase(top);
    }
    if (state.gadgets.currentList == w.handle) state.gadgets.currentList = nullptr;
    for (HWND& saved : state.gadgets.listStack) {
        // Set to null and not removed, so that the lists saved around it keep their places in the
        // stack.
        if (saved == w.handle) saved = nullptr;
    }
}

// Drops the record of a window whose WM_NCDESTROY has been sent.
void RemoveRecord(HWND handle) {
    ToolkitState* state = Ui();
    Window* w = FindWindow(handle);
    if (!state || !w) return;
    ForgetInputWindow(handle);
    if (state->focus == handle) ClearFocusSilently();
    // Ends posting from other threads and drops what is queued, before the record goes.
    state->posted.windowDestroyed(handle);
    if (Window* parent = FindWindow(w->parent)) std::erase(parent->children, handle);
    // Children still being destroyed by an outer call live on as roots until they finish.
    for (HWND child : w->children) {
        if (Window* c = FindWindow(child)) c->parent = nullptr;
    }
    ForgetNumbers(*state, *w);
    // Read now, because the erase below frees the record.
    const bool topLevel = w->kind == WindowKind::TopLevel;
    state->windows.erase(handle);
    if (topLevel) state->backend->topLevelClosed(handle);
}

// The first child that is not already being destroyed, or null.
HWND NextChildToDestroy(HWND handle) {
    const Window* w = FindWindow(handle);
    if (!w) return nullptr;
    for (HWND child : w->children) {
        const Window* c = FindWindow(child);
        // A child marked as destroying is finished by the call that began it. Returning it would
        // keep the loop in DestroyWindowTree going forever, since the nested call returns at once
        // for it.
        if (c && !c->destroying) return child;
    }
    return nullptr;
}

}  // namespace

void DestroyWindowTree(HWND handle) {
    Window* w = FindWindow(handle);
    if (!w || w->destroying) return;
    // Set before any message goes out, so that a WM_DESTROY handler that destroys the same window
    // again gets no further than the check above.
    w->destroying = true;
    InvalidateUncovered(*w, w->x, w->y, w->width, w->height);
    DropFocusWithin(handle);
    Send(handle, WM_DESTROY);
    // The next child is looked up afresh each time, since window procedures may destroy or add
    // siblings. A parent with one child sees WM_DESTROY first, then the child gets WM_DESTROY and
    // WM_NCDESTROY, and the parent's WM_NCDESTROY comes last.
    while (HWND child = NextChildToDestroy(handle))
        DestroyWindowTree(child);
    Send(handle, WM_NCDESTROY);
    RemoveRecord(handle);
}

}  // namespace tk::detail
