// The window system's records: the window tree, z-order, styles, properties, window
// procedures and sending. Internal to the toolkit; callers use winapi.h and gadgets.h.
//
// A window handle is an opaque number looked up in the registry, never dereferenced, so a
// handle of a destroyed window is simply unknown. Window procedures may create and destroy
// windows while they run: code that sends a message looks the window up again afterwards
// instead of keeping a pointer across the call.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/basics.h"
#include "toolkit/gadgets.h"
#include "toolkit/surface.h"
#include "toolkit/winapi.h"

namespace tk::a11y {
class Provider;
}

namespace tk::detail {

enum class WindowKind { TopLevel, Container, Canvas, TextField, Dialog };

// Editing state of a text field. Positions are byte offsets on code point boundaries.
// A text field's text with its caret and selection, as undo and redo bring it back.
struct TextFieldSnapshot {
    std::string text;
    size_t caret = 0;
    size_t anchor = 0;
};

struct TextFieldState {
    size_t caret = 0;
    size_t anchor = 0;       // the other end of the selection; == caret: no selection
    int scrollX = 0;         // pixels of text scrolled out at the left
    bool selecting = false;  // a press is extending the selection
    // Undo and redo (gadgets/text_history.h): the states before the edits, latest last, and the
    // states undone, latest last; the kind of edit a run of typing or deleting continues.
    std::vector<TextFieldSnapshot> undo;
    std::vector<TextFieldSnapshot> redo;
    uint8_t run = 0;
};

// A window's properties: a handful of names at most, so a short list searched in order beats
// hashing the name on every lookup. Shaped like the map it replaces.
class PropertyTable {
  public:
    using Entries = std::vector<std::pair<std::string, HANDLE>>;
    using iterator = Entries::iterator;
    using const_iterator = Entries::const_iterator;

    iterator find(std::string_view name) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [name](const auto& e) { return e.first == name; });
    }
    const_iterator find(std::string_view name) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [name](const auto& e) { return e.first == name; });
    }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    HANDLE& operator[](std::string_view name) {
        const iterator it = find(name);
        if (it != entries_.end()) return it->second;
        return entries_.emplace_back(std::string(name), HANDLE{}).second;
    }
    void erase(iterator it) { entries_.erase(it); }
    void clear() { entries_.clear(); }

  private:
    Entries entries_;
};

// Deletes a window's provider (its accessible side), which only a platform layer's client
// makes; the type stays incomplete here.
struct ProviderDeleter {
    void operator()(a11y::Provider* provider) const;
};

struct Window {
    HWND handle = nullptr;
    WindowKind kind = WindowKind::Container;
    HWND parent = nullptr;
    std::vector<HWND> children;  // z-order: first = bottom
    // Outer rectangle, relative to the parent's client area; for a top-level window, its
    // client area on the screen.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    LONG_PTR style = WS_VISIBLE;
    WNDPROC proc = nullptr;
    PropertyTable properties;
    intptr_t controlId = 0;
    intptr_t userData = 0;
    Gadget gadget = Any;              // the number of a child control
    WindowNumber windowNumber = Any;  // the number of a top-level window
    Border border = Border::None;
    Colour backColour = 0;
    Colour frontColour = 0;
    bool takesFocus = false;
    bool wantsDoubleClicks = false;
    bool wantsText = false;  // text input while focused (text fields always)
    bool needsPaint = true;
    bool destroying = false;
    SurfacePtr surface;  // canvases
    // Device pixels per logical pixel, kept by top-level windows (scale.h); children read it
    // through ScaleOf.
    double scale = 1.0;
    // Painters open on a canvas, and the frame the screen shows meanwhile (canvas_frame.h).
    int openPainters = 0;
    Surface heldFrame;
    // The outermost painter draws the whole canvas: the held frame was exchanged with the
    // surface's pixels, and stays as the buffer the next such drawing exchanges.
    bool heldFrameExchanged = false;
    intptr_t cursor = CursorArrow;
    std::string text;  // title of a top-level, text of a text field
    Font font = 0;
    TextFieldState field;
    // What assistive technology sees of a kind the toolkit describes itself (a text field).
    std::unique_ptr<a11y::Provider, ProviderDeleter> accessible;
};

class WindowRegistry {
  public:
    // Makes a window record with its window procedure (the kind's default, procedures.h);
    // the caller fills it and links it with attach().
    Window& create(WindowKind kind, WNDPROC proc);
    Window* find(HWND handle);
    const Window* find(HWND handle) const;
    void erase(HWND handle);
    bool empty() const { return windows_.empty(); }
    // Handles of windows without a parent (top-levels, and windows orphaned while being
    // destroyed), in the order they were made.
    std::vector<HWND> roots() const;
    // Top-level windows from bottom to top.
    const std::vector<HWND>& topLevels() const { return topLevels_; }
    void addTopLevel(HWND handle) { topLevels_.push_back(handle); }

  private:
    std::unordered_map<uintptr_t, std::unique_ptr<Window>> windows_;
    std::vector<HWND> topLevels_;
};

HWND ToHandle(uintptr_t value);
uintptr_t HandleValue(HWND handle);

// ---- lookups on the current toolkit (null when the toolkit is not running) ----
Window* FindWindow(HWND handle);
// The top-level window a window belongs to (itself for a top-level), or null.
Window* TopLevelOf(HWND handle);

// The scale of the window's top-level (scale.h); 1 for a window outside any top-level.
double ScaleOf(const Window& w);

// ---- tree and geometry ----
int BorderWidthOf(const Window& w);
int ClientWidth(const Window& w);
int ClientHeight(const Window& w);
// Screen position of the window's client area.
POINT ClientOriginOnScreen(HWND handle);
// True when the window and every ancestor are visible / enabled.
bool VisibleChain(HWND handle);
bool EnabledChain(HWND handle);
// True when `handle` is `ancestor` or lies below it.
bool IsInSubtree(HWND handle, HWND ancestor);
// The window and every window below it, parents before children, bottom sibling first.
std::vector<HWND> SubtreePreorder(HWND root);

// Links a new window under `parent` (on top of its siblings), or as a top-level (null).
void Attach(Window& w, HWND parent);
// Moves a child within its siblings: to the top, to the bottom, or just below `below`.
void Restack(HWND handle, HWND insertAfter);

// ---- messages ----
LRESULT Send(HWND handle, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Sends `msg` to the window and every window below it (looked up afresh for each).
void SendToSubtree(HWND root, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

// ---- state changes, with the messages that belong to them ----
// Outer size change sends WM_SIZE (client size) synchronously.
void MoveWindowTo(HWND handle, int x, int y, int width, int height);
void SetVisible(HWND handle, bool visible);
// Returns true when the state changed (WM_ENABLE was sent).
bool SetEnabled(HWND handle, bool enabled);
// A canvas's surface for its current size at its top-level's scale, white.
void MakeCanvasSurface(Window& canvas);
// Marks the window, or the window and its subtree, as needing WM_ERASEBKGND.
void InvalidateTree(HWND root);

// Frees the window and its subtree: WM_DESTROY to the window, then each child the same way,
// then WM_NCDESTROY; then its properties and record go. Re-entrant and idempotent.
void DestroyWindowTree(HWND handle);

}  // namespace tk::detail
