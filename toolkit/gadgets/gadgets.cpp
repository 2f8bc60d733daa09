/*
 * Maps the numbers an application uses to window records, and creates, changes and destroys those
 * windows through them. Gadget and window numbers live in two separate maps of the shared toolkit
 * state, each giving a handle that is then looked up among the live windows. Creation fills a
 * record, attaches it to its parent and registers the number last. Changes that can run window
 * procedures go through the core by handle, while plain properties are written straight to the
 * record. The default procedures at the end close the circle: they turn messages for a window back
 * into application events that carry its numbers.
 */
#include "toolkit/gadgets.h"

#include "toolkit/core/focus.h"
#include "toolkit/core/state.h"
#include "toolkit/core/window_limits.h"
#include "toolkit/draw/device_scale.h"
#include "toolkit/gadgets/procedures.h"
#include "toolkit/gadgets/text_field.h"

namespace tk {
namespace {

using detail::ToolkitState;
using detail::Window;
using detail::WindowKind;

// Looks up twice, number to handle and handle to record, and gives null if either step or the
// toolkit state is missing. The pointer is borrowed: callers use it at once and pass on the handle
// when the next step may run window procedures, since those can destroy the window.
Window* ChildWindow(Gadget gadget) {
    ToolkitState* state = detail::Ui();
    if (!state) return nullptr;
    auto it = state->gadgets.children.find(gadget);
    return it == state->gadgets.children.end() ? nullptr : state->windows.find(it->second);
}

// Searches the map of top-level windows only, so window 1 and gadget 1 can exist side by side.
Window* TopLevelWindow(WindowNumber number) {
    ToolkitState* state = detail::Ui();
    if (!state) return nullptr;
    auto it = state->gadgets.windows.find(number);
    return it == state->gadgets.windows.end() ? nullptr : state->windows.find(it->second);
}

Colour SystemColour(int index) {
    return static_cast<Colour>(GetSysColor(index));
}

// Any becomes a fresh number; a given number is freed first if a live control has it.
bool ClaimGadgetNumber(ToolkitState& state, Gadget& number) {
    if (number == Any) {
        // An application may have picked a number from the fresh range itself, so numbers already
        // taken by a control are skipped.
        do {
            number = detail::FreshNumber(detail::NumberSpace::Gadget);
        } while (state.gadgets.children.contains(number));
        return true;
    }
    if (number < 0) return false;
    // This runs the old control's destroy messages, so the caller must not rely on anything it
    // read from the state before.
    if (state.gadgets.children.contains(number)) FreeGadget(number);
    return true;
}

// Makes a child control in the current child list; `setup` fills the kind's own fields.
template <typename Setup>
Gadget CreateChild(WindowKind kind, Gadget number, int x, int y, int width, int height,
                   Setup setup) {
    ToolkitState* state = detail::Ui();
    if (!state || !ClaimGadgetNumber(*state, number)) return 0;
    // Freeing a control of the same number may have run window procedures; look again.
    state = detail::Ui();
    HWND parent = state ? state->gadgets.currentList : nullptr;
    // The list is checked only after the number was claimed. If container 5 is the current list
    // and a new gadget 5 is requested, the old container is freed, its list goes with it, and
    // creation ends here with 0.
    if (!detail::FindWindow(parent)) return 0;
    Window& w = state->windows.create(kind, DefaultProcFor(kind));
    w.gadget = number;
    w.controlId = number;
    // Position and size are clamped before setup runs, so whatever setup derives from them, such
    // as a canvas surface, matches the size the record really has.
    w.x = detail::ClampWindowCoordinate(x);
    w.y = detail::ClampWindowCoordinate(y);
    w.width = detail::ClampWindowSize(width);
    w.height = detail::ClampWindowSize(height);
    w.style = WS_VISIBLE | WS_CHILD;
    w.parent = parent;  // so that setup finds the top-level's scale; Attach links it
    setup(w);
    detail::Attach(w, parent);
    // The number resolves only from here on, which is why setup is handed the record and not the
    // number.
    state->gadgets.children[number] = w.handle;
    return number;
}

// Only Ignore (INT_MIN) means "keep"; other negative values are real coordinates. With a current
// value of 40, Ignore gives 40 and -5 gives -5.
int KeepOr(int value, int current) {
    return value == Ignore ? current : value;
}

}  // namespace

// ---- top-level windows ----

WindowNumber OpenWindow(WindowNumber number, int x, int y, int width, int height,
                        std::string_view title, uint32_t flags) {
    ToolkitState* state = detail::Ui();
    if (!state) return 0;
    if (number == Any) {
        number = detail::FreshNumber(detail::NumberSpace::Window);
    } else if (number < 0) {
        return 0;
    } else if (state->gadgets.windows.contains(number)) {
        CloseWindow(number);
    }
    // The size is clamped before centring, so that the position is worked out from the size the
    // window will really get.
    width = detail::ClampWindowSize(width);
    height = detail::ClampWindowSize(height);
    detail::Backend& backend = *state->backend;
    // The x and y passed in are dropped here. On a screen 1920 pixels wide, a window of width 800
    // that covers 1200 device pixels lands at (1920 - 1200) / 2 = 360. A window wider than the
    // screen gets a negative x and sticks out equally on both sides.
    if (flags & WindowCentred) {
        // The screen counts its own pixels: a scaled window covers its device size there.
        x = (backend.screenWidth() - detail::DeviceLength(width, state->defaultScale)) / 2;
        y = (backend.screenHeight() - detail::DeviceLength(height, state->defaultScale)) / 2;
    }
    x = detail::ClampWindowCoordinate(x);
    y = detail::ClampWindowCoordinate(y);
    Window& w = state->windows.create(WindowKind::TopLevel, DefaultProcFor(WindowKind::TopLevel));
    w.windowNumber = number;
    w.x = x;
    w.y = y;
    w.width = width;
    w.height = height;
    // The mask lets just these four styles through, so WindowCentred and unknown bits never reach
    // the style: 0xCD0001 leaves 0xCD0000.
    w.style = WS_VISIBLE | (static_cast<LONG_PTR>(flags) &
                            (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX));
    w.text = std::string(title);
    w.backColour = SystemColour(COLOR_BTNFACE);
    w.scale = state->defaultScale;
    detail::Attach(w, nullptr);
    state->gadgets.windows[number] = w.handle;
    // The list stack is left alone, so a later CloseGadgetList still returns to whatever was
    // pushed before this window opened.
    state->gadgets.currentList = w.handle;
    // The backend is told last, when the record is complete and both handle and number resolve.
    backend.topLevelOpened(w.handle, w.text, x, y, width, height);
    return number;
}

void CloseWindow(WindowNumber window) {
    if (Window* w = TopLevelWindow(window)) detail::DestroyWindowTree(w->handle);
}

bool IsWindowNumber(WindowNumber window) {
    return TopLevelWindow(window) != nullptr;
}

HWND WindowID(WindowNumber window) {
    Window* w = TopLevelWindow(window);
    return w ? w->handle : nullptr;
}

int WindowWidth(WindowNumber window) {
    Window* w = TopLevelWindow(window);
    return w ? w->width : 0;
}

int WindowHeight(WindowNumber window) {
    Window* w = TopLevelWindow(window);
    return w ? w->height : 0;
}

int WindowX(WindowNumber window) {
    Window* w = TopLevelWindow(window);
    return w ? w->x : 0;
}

int WindowY(WindowNumber window) {
    Window* w = TopLevelWindow(window);
    return w ? w->y : 0;
}

// Values to keep are read from the record before MoveWindowTo starts; the record must not be
// touched after it, because WM_SIZE may have run code that closed the window.
void ResizeWindow(WindowNumber window, int x, int y, int width, int height) {
    Window* w = TopLevelWindow(window);
    if (!w) return;
    detail::MoveWindowTo(w->handle, KeepOr(x, w->x), KeepOr(y, w->y), KeepOr(width, w->width),
                         KeepOr(height, w->height));
}

std::string GetWindowTitle(WindowNumber window) {
    Window* w = TopLevelWindow(window);
    return w ? w->text : std::string();
}

void SetWindowTitle(WindowNumber window, std::string_view title) {
    Window* w = TopLevelWindow(window);
    if (!w) return;
    w->text = std::string(title);
    // Ui() needs no check here: finding the window above proves that the state exists.
    detail::Ui()->backend->topLevelRetitled(w->handle, w->text);
}

// ---- child lists ----

HWND UseGadgetList(HWND parent) {
    ToolkitState* state = detail::Ui();
    if (!state) return nullptr;
    HWND previous = state->gadgets.currentList;
    // A null result is ambiguous for callers: there was no list, or the parent was refused below
    // and the current list still stands.
    if (!parent) return previous;
    const Window* w = state->windows.find(parent);
    if (!w || (w->kind != WindowKind::TopLevel && w->kind != WindowKind::Container)) {
        return nullptr;
    }
    state->gadgets.currentList = parent;
    return previous;
}

void OpenGadgetList(Gadget container) {
    Window* w = ChildWindow(container);
    // Nothing is pushed for an unknown number or another kind of control. A CloseGadgetList after
    // such a call would pop an outer list, so pair the two only around a live container.
    if (!w || w->kind != WindowKind::Container) return;
    ToolkitState* state = detail::Ui();
    state->gadgets.listStack.push_back(state->gadgets.currentList);
    state->gadgets.currentList = w->handle;
}

void CloseGadgetList() {
    ToolkitState* state = detail::Ui();
    if (!state || state->gadgets.listStack.empty()) return;
    // The restored entry can be null if no list was current when it was pushed; new controls then
    // fail until a list is chosen.
    state->gadgets.currentList = state->gadgets.listStack.back();
    state->gadgets.listStack.pop_back();
}

// ---- child controls ----

Gadget CanvasGadget(Gadget number, int x, int y, int width, int height, uint32_t flags) {
    return CreateChild(WindowKind::Canvas, number, x, y, width, height, [flags](Window& w) {
        detail::MakeCanvasSurface(w);
        w.wantsDoubleClicks = true;
        w.takesFocus = (flags & CanvasKeyboard) != 0;
        if (w.takesFocus) w.style |= WS_TABSTOP;
        // MoveFocus reads this to switch the backend's text input on when the canvas gains the
        // focus; text fields get that by their kind.
        w.wantsText = (flags & CanvasText) != 0;
    });
}

Gadget ContainerGadget(Gadget number, int x, int y, int width, int height, Border border) {
    return CreateChild(WindowKind::Container, number, x, y, width, height, [border](Window& w) {
        w.border = border;
        w.backColour = SystemColour(COLOR_BTNFACE);
    });
}

Gadget StringGadget(Gadget number, int x, int y, int width, int height, std::string_view text,
                    uint32_t flags) {
    // Capturing the text as a view is enough, because CreateChild calls setup before it returns.
    return CreateChild(WindowKind::TextField, number, x, y, width, height,
                       [text, flags](Window& w) {
                           w.border = (flags & StringBorderless) ? Border::None : Border::Sunken;
                           w.backColour = SystemColour(COLOR_WINDOW);
                           w.frontColour = SystemColour(COLOR_BTNTEXT);
                           w.takesFocus = true;
                           w.wantsDoubleClicks = true;  // a double click selects a word
                           w.style |= WS_TABSTOP;
                           detail::TextFieldSetText(w, text);
                       });
}

void FreeGadget(Gadget gadget) {
    if (Window* w = ChildWindow(gadget)) detail::DestroyWindowTree(w->handle);
}

bool IsGadget(Gadget gadget) {
    return ChildWindow(gadget) != nullptr;
}

HWND GadgetID(Gadget gadget) {
    Window* w = ChildWindow(gadget);
    return w ? w->handle : nullptr;
}

// A top-level window gives Any, as its number belongs to the other number space.
Gadget GadgetFromWindow(HWND hwnd) {
    Window* w = detail::FindWindow(hwnd);
    return w && w->kind != WindowKind::TopLevel ? w->gadget : Any;
}

// Passing Ignore for all but the width, as in (Ignore, Ignore, 200, Ignore), changes the width
// alone.
void ResizeGadget(Gadget gadget, int x, int y, int width, int height) {
    Window* w = ChildWindow(gadget);
    if (!w) return;
    detail::MoveWindowTo(w->handle, KeepOr(x, w->x), KeepOr(y, w->y), KeepOr(width, w->width),
                         KeepOr(height, w->height));
}

int GadgetX(Gadget gadget) {
    Window* w = ChildWindow(gadget);
    return w ? w->x : 0;
}

int GadgetY(Gadget gadget) {
    Window* w = ChildWindow(gadget);
    return w ? w->y : 0;
}

int GadgetWidth(Gadget gadget) {
    Window* w = ChildWindow(gadget);
    return w ? w->width : 0;
}

int GadgetHeight(Gadget gadget) {
    Window* w = ChildWindow(gadget);
    return w ? w->height : 0;
}

void HideGadget(Gadget gadget, bool hide) {
    if (Window* w = ChildWindow(gadget)) detail::SetVisible(w->handle, !hide);
}

void DisableGadget(Gadget gadget, bool disable) {
    if (Window* w = ChildWindow(gadget)) detail::SetEnabled(w->handle, !disable);
}

// Any clears the focus, but a number without a live control leaves it where it is. MoveFocus may
// also refuse a hidden or disabled control, and that refusal is not reported.
void SetActiveGadget(Gadget gadget) {
    if (gadget == Any) {
        detail::MoveFocus(nullptr);
    } else if (Window* w = ChildWindow(gadget)) {
        detail::MoveFocus(w->handle);
    }
}

Gadget GetActiveGadget() {
    const Window* w = detail::FindWindow(detail::FocusWindow());
    return w && w->kind != WindowKind::TopLevel ? w->gadget : Any;
}

intptr_t GetGadgetData(Gadget gadget) {
    Window* w = ChildWindow(gadget);
    return w ? w->userData : 0;
}

void SetGadgetData(Gadget gadget, intptr_t value) {
    if (Window* w = ChildWindow(gadget)) w->userData = value;
}

void SetGadgetColor(Gadget gadget, ColourKind which, Colour colour) {
    Window* w = ChildWindow(gadget);
    if (!w) return;
    (which == ColourKind::Back ? w->backColour : w->frontColour) = colour;
}

Colour GetGadgetColor(Gadget gadget, ColourKind which) {
    Window* w = ChildWindow(gadget);
    if (!w) return 0;
    return which == ColourKind::Back ? w->backColour : w->frontColour;
}

void SetGadgetFont(Gadget gadget, Font font) {
    Window* w = ChildWindow(gadget);
    if (!w) return;
    w->font = font;
    // A new font changes the width of the text before the caret, so the scroll position has to be
    // worked out again.
    if (w->kind == WindowKind::TextField) detail::TextFieldScrollToCaret(*w);
}

Font GetGadgetFont(Gadget gadget) {
    Window* w = ChildWindow(gadget);
    return w ? w->font : 0;
}

std::string GetGadgetText(Gadget gadget) {
    Window* w = ChildWindow(gadget);
    return w ? w->text : std::string();
}

void SetGadgetText(Gadget gadget, std::string_view text) {
    Window* w = ChildWindow(gadget);
    if (!w) return;
    // A text field must go through its own setter, which also resets the caret; a bare assignment
    // could leave a caret at position 10 in a text of 3 characters.
    if (w->kind == WindowKind::TextField) {
        detail::TextFieldSetText(*w, text);
    } else {
        w->text = std::string(text);
    }
}

void SetGadgetAttribute(Gadget gadget, Attribute attribute, intptr_t value) {
    Window* w = ChildWindow(gadget);
    // WheelDelta is read-only, so setting it does nothing.
    if (!w || w->kind != WindowKind::Canvas || attribute != Attribute::Cursor) return;
    w->cursor = value;
    detail::RefreshCursor();
}

void SetOverrideCursor(intptr_t cursor) {
    detail::ToolkitState* state = detail::Ui();
    if (!state) return;
    // All negative values fold into -1, the one mark for "no override". Zero has to pass, since it
    // is CursorArrow.
    state->input.overrideCursor = cursor < 0 ? -1 : cursor;
    detail::RefreshCursor();
}

intptr_t GetGadgetAttribute(Gadget gadget, Attribute attribute) {
    Window* w = ChildWindow(gadget);
    if (!w || w->kind != WindowKind::Canvas) return 0;
    switch (attribute) {
        case Attribute::Cursor:
            return w->cursor;
        case Attribute::WheelDelta:
            // The rotation belongs to the current input and not to this canvas, so every live
            // canvas reports the same value.
            return detail::CurrentWheelNotches();
    }
    return 0;
}

// The output shares ownership of the surface, so a painter can finish on it even if the canvas is
// resized or freed meanwhile. Naming the canvas lets CanvasFrameHold keep the last complete frame
// on show while painting goes on.
Output CanvasOutput(Gadget canvas) {
    Window* w = ChildWindow(canvas);
    if (!w || w->kind != WindowKind::Canvas) return Output{};
    return Output{w->surface, canvas};
}

Output WholeCanvasOutput(Gadget canvas) {
    Output output = CanvasOutput(canvas);
    // Such a painter must cover every pixel: when the sizes match, CanvasFrameHold swaps buffers
    // instead of copying, so the surface starts out with an older frame. The flag stays false when
    // there is no canvas to draw on.
    output.drawsWholeCanvas = output.surface != nullptr;
    return output;
}

// Suits small additions to a finished picture. No frame is copied, but with no other painter open
// the strokes can be shown before the painter is done.
Output CanvasPatchOutput(Gadget canvas) {
    // Without the canvas named the painter holds no frame.
    return Output{CanvasOutput(canvas).surface};
}

// ---- default procedures ----

namespace detail {
namespace {

WindowNumber WindowNumberOf(HWND hwnd) {
    const Window* top = TopLevelOf(hwnd);
    return top ? top->windowNumber : Any;
}

// The gadget event kind a canvas reports for a message, or 0.
intptr_t CanvasEventType(UINT msg) {
    switch (msg) {
        case WM_MOUSEMOVE:
            return EventTypeMouseMove;
        case WM_LBUTTONDOWN:
            return EventTypeLeftButtonDown;
        case WM_LBUTTONUP:
            return EventTypeLeftButtonUp;
        case WM_LBUTTONDBLCLK:
            return EventTypeLeftDoubleClick;
        case WM_RBUTTONDOWN:
            return EventTypeRightButtonDown;
        case WM_RBUTTONUP:
            return EventTypeRightButtonUp;
        case WM_RBUTTONDBLCLK:
            return EventTypeRightDoubleClick;
        case WM_MOUSEWHEEL:
            return EventTypeMouseWheel;
        case WM_KEYDOWN:
            return EventTypeKeyDown;
        case WM_KEYUP:
            return EventTypeKeyUp;
        case WM_MOUSELEAVE:
            return EventTypeMouseLeave;
        // WM_CHAR ends up here as well, so typed text reaches a canvas as a message only and
        // queues no event.
        default:
            return 0;
    }
}

}  // namespace

// Closing is left to the application: the window stays open until it answers EventCloseWindow with
// CloseWindow.
LRESULT TopLevelProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_SIZE) PostApplicationEvent(EventSizeWindow, WindowNumberOf(hwnd), Any, 0);
    if (msg == WM_CLOSE) PostApplicationEvent(EventCloseWindow, WindowNumberOf(hwnd), Any, 0);
    return 0;
}

// A container's look (background and border) is drawn by the compositor from its record.
LRESULT ContainerProc(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

// The event holds just the kind, the canvas and its window; wParam and lParam are not passed on. A
// procedure put in place of this one has to forward a message here for its event to be queued.
LRESULT CanvasProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    const intptr_t type = CanvasEventType(msg);
    if (type != 0) {
        PostApplicationEvent(EventFromGadget, WindowNumberOf(hwnd), GadgetFromWindow(hwnd), type);
    }
    return 0;
}

WNDPROC DefaultProcFor(WindowKind kind) {
    // Without a default case, compilers that check switches over enums can point out a new kind
    // that has no procedure yet.
    switch (kind) {
        case WindowKind::TopLevel:
            return TopLevelProc;
        case WindowKind::Canvas:
            return CanvasProc;
        case WindowKind::TextField:
            return TextFieldProc;
        case WindowKind::Container:
        case WindowKind::Dialog:
            return ContainerProc;
    }
    return ContainerProc;
}

}  // namespace detail
}  // namespace tk
