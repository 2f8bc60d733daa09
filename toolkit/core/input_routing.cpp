/*
 * Takes raw input from the backend one event at a time, merges moves or wheel turns queued behind
 * it, and turns the result into window messages. Pointer events are hit-tested against the window
 * tree, settle which window the pointer left, and then go to the capture window or else to the one
 * hit; keys and text go to the focus window. Capture, hover, the last press and the shown cursor
 * live in InputState and carry over from event to event, so ForgetInputWindow has to drop a
 * destroyed window from them. The query functions at the end answer from the event being
 * dispatched, or from the backend when there is none.
 */
#include "toolkit/core/input_routing.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/core/focus.h"
#include "toolkit/core/state.h"
#include "toolkit/core/tab_order.h"
#include "toolkit/text/utf8.h"

namespace tk::detail {
namespace {

using Kind = InputEvent::Kind;

// WM_MOUSEWHEEL carries the delta in a signed 16-bit word.
constexpr int WheelDeltaMin = -32768;
constexpr int WheelDeltaMax = 32767;

// Marks the input whose messages are being dispatched, for GetCursorPos and friends.
class DispatchScope {
  public:
    // The previous event is kept because a window procedure can run a nested loop that dispatches
    // more input; when the inner event is done, the outer one is current again. The event must
    // outlive the scope, as only its address is stored.
    DispatchScope(InputState& input, const InputEvent& event)
        : input_(input), previous_(input.dispatching) {
        input_.dispatching = &event;
    }
    ~DispatchScope() { input_.dispatching = previous_; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

  private:
    InputState& input_;
    const InputEvent* previous_;
};

HWND Alive(HWND window) {
    return FindWindow(window) ? window : nullptr;
}

// Shift and Control come from the event's own key snapshot, so the flags match the moment of the
// input even when it is dispatched late.
WPARAM MouseKeys(const InputEvent& e) {
    WPARAM keys = 0;
    if (e.buttons & ButtonBitLeft) keys |= MK_LBUTTON;
    if (e.buttons & ButtonBitRight) keys |= MK_RBUTTON;
    if (e.keys[VK_SHIFT]) keys |= MK_SHIFT;
    if (e.keys[VK_CONTROL]) keys |= MK_CONTROL;
    return keys;
}

// Both coordinates are packed into 16-bit words. With a capture the point can lie left of or above
// the window, so x = -5 travels as 0xFFFB and has to be read back as signed.
LPARAM ClientPoint(HWND window, const InputEvent& e) {
    const POINT origin = ClientOriginOnScreen(window);
    return MAKELPARAM(e.x - origin.x, e.y - origin.y);
}

// The right and bottom edges are exclusive: a window at x = 10 of width 20 holds 10 to 29, so
// adjacent windows never both claim a pixel.
bool Contains(const Window& w, int x, int y) {
    return x >= w.x && y >= w.y && x < w.x + w.width && y < w.y + w.height;
}

// The deepest visible, enabled window at a point given in `window`'s client coordinates.
// Children are clipped to the client area and searched from the top of the z-order.
HWND HitChild(HWND window, int x, int y) {
    const Window* w = FindWindow(window);
    // A point outside the client area, such as on the window's own border, belongs to the window
    // itself and not to a child.
    if (!w || x < 0 || y < 0 || x >= ClientWidth(*w) || y >= ClientHeight(*w)) return window;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        const Window* c = FindWindow(*it);
        // Hidden and disabled children are passed over, so the point falls through to a sibling
        // below them or to the parent.
        if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
        if (!Contains(*c, x, y)) continue;
        const int border = BorderWidthOf(*c);
        // A child's position is that of its outer edge, so its border is taken off as well: x = 15
        // over a child at 10 with a border of 1 becomes 4. On the border itself the result is -1,
        // which makes the recursive call return the child.
        return HitChild(*it, x - c->x - border, y - c->y - border);
    }
    return window;
}

// The window that gets a mouse message: the capture window while there is one.
HWND MouseTarget(const InputState& input, HWND under) {
    // A capture window that no longer exists counts as no capture.
    HWND captured = Alive(input.capture);
    return captured ? captured : under;
}

void UpdateHover(InputState& input, HWND under) {
    // While a window has the capture, hover stays as it was, so no window is told of a leave in
    // the middle of a drag; ButtonUp catches up afterwards.
    if (Alive(input.capture) || input.hover == under) return;
    HWND left = input.hover;
    // Hover is updated before the message goes out, so input dispatched by the handler does not
    // report the same leave again.
    input.hover = under;
    if (Alive(left)) Send(left, WM_MOUSELEAVE);
    RefreshCursor();
}

bool IsDoubleClick(const InputState& input, HWND target, const InputEvent& e) {
    if (!input.lastPress) return false;
    const PressRecord& first = *input.lastPress;
    // Both limits are inclusive: after a press at 1000 ms and x = 100, one at 1500 ms and x = 104
    // still qualifies, while 1501 ms or x = 105 does not.
    return first.window == target && first.button == e.button &&
           e.time - first.time <= DoubleClickMs && std::abs(e.x - first.x) <= DoubleClickDistance &&
           std::abs(e.y - first.y) <= DoubleClickDistance;
}

void PointerMoved(InputState& input, const InputEvent& e) {
    HWND under = WindowAtPoint(e.x, e.y);
    UpdateHover(input, under);
    if (HWND target = MouseTarget(input, under)) {
        Send(target, WM_MOUSEMOVE, MouseKeys(e), ClientPoint(target, e));
    }
}

UINT PressMessage(MouseButton button, bool doubleClick) {
    if (button == MouseButton::Left) return doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    return doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
}

void ButtonDown(InputState& input, const InputEvent& e) {
    HWND under = WindowAtPoint(e.x, e.y);
    UpdateHover(input, under);
    HWND target = MouseTarget(input, under);
    const Window* w = FindWindow(target);
    if (!w) return;
    // The first button pressed takes the capture; a second one pressed during the drag leaves it
    // where it is.
    if (!Alive(input.capture)) input.capture = target;
    // A window that does not want double clicks gets every press as an ordinary one, and each is
    // recorded anew.
    const bool doubleClick = w->wantsDoubleClicks && IsDoubleClick(input, target, e);
    if (doubleClick) {
        input.lastPress.reset();  // a third press is an ordinary press again
    } else {
        input.lastPress = PressRecord{target, e.button, e.time, e.x, e.y};
    }
    // The focus moves before the press arrives, so the window handles it already focused.
    if (!doubleClick && w->takesFocus) MoveFocus(target, FocusCause::Press);
    // Moving the focus sends messages whose handlers may destroy the target, hence the second
    // look.
    if (Alive(target)) {
        Send(target, PressMessage(e.button, doubleClick), MouseKeys(e), ClientPoint(target, e));
    }
}

void ButtonUp(InputState& input, const InputEvent& e) {
    HWND under = WindowAtPoint(e.x, e.y);
    UpdateHover(input, under);
    if (HWND target = MouseTarget(input, under)) {
        const UINT msg = e.button == MouseButton::Left ? WM_LBUTTONUP : WM_RBUTTONUP;
        Send(target, msg, MouseKeys(e), ClientPoint(target, e));
    }
    // Only the release of the last held button ends the capture, so letting go of one of two
    // buttons keeps the drag going.
    if (e.buttons == 0 && input.capture) {
        // The drag is over; if it ended outside the window, that window now learns it left.
        input.capture = nullptr;
        // The capture has to be cleared first, or UpdateHover would return at once. The point is
        // looked up again because the handler of the release may have moved, hidden or destroyed
        // windows.
        UpdateHover(input, WindowAtPoint(e.x, e.y));
        // UpdateHover skips the cursor when the hover window is unchanged, yet the cursor may have
        // been that of the capture window until now.
        RefreshCursor();
    }
}

void Wheel(InputState& input, const InputEvent& e) {
    HWND under = WindowAtPoint(e.x, e.y);
    UpdateHover(input, under);
    // Division truncates toward zero, so with 120 to a notch a delta of 300 counts as 2 and one of
    // -60 as 0. The message below still carries the delta itself.
    input.lastWheelNotches = e.wheelDelta / WHEEL_DELTA;
    if (HWND target = MouseTarget(input, under)) {
        // Without the clamp a delta of 32768 would wrap to -32768 in its 16-bit word and scroll
        // the other way.
        const int delta = std::clamp(e.wheelDelta, WheelDeltaMin, WheelDeltaMax);
        Send(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(MouseKeys(e)), delta),
             ClientPoint(target, e));
    }
}

void Key(const InputEvent& e) {
    HWND focus = Alive(FocusWindow());
    if (!focus) return;
    if (e.kind == Kind::KeyDown) {
        // Tab moves the focus, as dialogs do; Ctrl+Tab and Alt+Tab are someone else's.
        const bool plainTab = e.vk == VK_TAB && !e.keys[VK_CONTROL] && !e.keys[VK_MENU];
        // When the focus cannot be moved by Tab, the key falls through to the window as an
        // ordinary WM_KEYDOWN. The matching key-up is not filtered and goes to whichever window
        // has the focus by then.
        if (plainTab && MoveFocusByTab(focus, e.keys[VK_SHIFT])) return;
        Send(focus, WM_KEYDOWN, static_cast<WPARAM>(e.vk), 1);
    } else {
        Send(focus, WM_KEYUP, static_cast<WPARAM>(e.vk), static_cast<LPARAM>(0xC0000001u));
    }
}

void Text(const InputEvent& e) {
    // The focus may move while a character is handled; each goes where the focus is now.
    ForEachCodePoint(e.text, [](char32_t cp) {
        // A code point travels whole in wParam: U+1F600 is one WM_CHAR, not a surrogate pair.
        if (HWND focus = Alive(FocusWindow())) Send(focus, WM_CHAR, cp, 1);
    });
}

void WindowManagerEvent(const InputEvent& e) {
    const Window* w = FindWindow(e.window);
    if (!w || w->kind != WindowKind::TopLevel) return;
    switch (e.kind) {
        case Kind::CloseRequest:
            Send(e.window, WM_CLOSE);
            break;
        case Kind::Resized:
            // The event brings only a size, so the position is passed back unchanged.
            MoveWindowTo(e.window, w->x, w->y, e.width, e.height);
            break;
        case Kind::ResizeEnded:
            SendToSubtree(e.window, WM_EXITSIZEMOVE);
            break;
        case Kind::Exposed:
            InvalidateTree(e.window);
            break;
        default:
            break;
    }
}

// Kinds are user input unless listed here, so a new window manager kind must be added or an open
// message box would swallow it. The list matches what Dispatch leaves to WindowManagerEvent.
bool IsUserInput(Kind kind) {
    return kind != Kind::CloseRequest && kind != Kind::Resized && kind != Kind::ResizeEnded &&
           kind != Kind::Exposed;
}

void Dispatch(InputState& input, const InputEvent& e) {
    DispatchScope scope(input, e);
    switch (e.kind) {
        case Kind::PointerMoved:
            PointerMoved(input, e);
            break;
        case Kind::ButtonDown:
            ButtonDown(input, e);
            break;
        case Kind::ButtonUp:
            ButtonUp(input, e);
            break;
        case Kind::Wheel:
            Wheel(input, e);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            Key(e);
            break;
        case Kind::Text:
            Text(e);
            break;
        default:
            WindowManagerEvent(e);
            break;
    }
}

// Moves are coalesced like real ones: back-to-back moves that would reach the same window
// become one move to the latest position.
void Coalesce(const InputState& input, Backend& backend, InputEvent& e) {
    while (const InputEvent* next = backend.peekInput()) {
        if (next->kind != Kind::PointerMoved) break;
        // With a live capture all moves reach the same window, so no hit test is needed. Otherwise
        // each queued move is compared with the latest one merged, as nextInput overwrites e.
        if (!Alive(input.capture) && WindowAtPoint(e.x, e.y) != WindowAtPoint(next->x, next->y)) {
            break;
        }
        backend.nextInput(e);
    }
}

// The wheel folds like moves: turns queued back to back in one direction to the same window
// become one turn of their summed delta, so a fast flick is one scroll instead of one per notch.
// A turn the other way is kept apart, so that partial notches of one direction never cancel a
// whole notch of the other.
bool FoldsInto(const InputState& input, const InputEvent& e, const InputEvent& next) {
    // A delta of zero is grouped with the negative ones.
    if (next.kind != Kind::Wheel || (next.wheelDelta > 0) != (e.wheelDelta > 0)) return false;
    const int sum = e.wheelDelta + next.wheelDelta;
    // The sum must fit the message's signed word, so 32700 and 120 stay two turns rather than lose
    // the excess to the clamp in Wheel.
    if (sum < WheelDeltaMin || sum > WheelDeltaMax) return false;
    return Alive(input.capture) || WindowAtPoint(e.x, e.y) == WindowAtPoint(next.x, next.y);
}

void FoldWheel(const InputState& input, Backend& backend, InputEvent& e) {
    while (const InputEvent* next = backend.peekInput()) {
        if (!FoldsInto(input, e, *next)) break;
        // The sum is computed before nextInput, which overwrites e and takes the peeked event off
        // the queue. The folded turn thus keeps the position, buttons and keys of the latest
        // event.
        const int sum = e.wheelDelta + next->wheelDelta;
        backend.nextInput(e);
        e.wheelDelta = sum;
    }
}

}  // namespace

HWND WindowAtPoint(int x, int y) {
    ToolkitState* state = Ui();
    if (!state) return nullptr;
    const auto& tops = state->windows.topLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        const Window* t = state->windows.find(*it);
        // A disabled top-level window does not block the point: the search goes on to the windows
        // below it.
        if (!t || !(t->style & WS_VISIBLE) || (t->style & WS_DISABLED)) continue;
        if (x >= t->x && y >= t->y && x < t->x + t->width && y < t->y + t->height) {
            return HitChild(*it, x - t->x, y - t->y);
        }
    }
    return nullptr;
}

bool DispatchNextInput() {
    ToolkitState* state = Ui();
    if (!state) return false;
    InputEvent e;
    if (!state->backend->nextInput(e)) return false;
    if (e.kind == Kind::PointerMoved) Coalesce(state->input, *state->backend, e);
    if (e.kind == Kind::Wheel) FoldWheel(state->input, *state->backend, e);
    // Recorded before the message box check, so that TakenKeyDown stays current even for input the
    // windows never see.
    state->input.taken = true;
    state->input.takenButtons = e.buttons;
    state->input.takenKeys = e.keys;
    // While a message box is open, windows take no input (the window manager's still counts).
    if (state->input.modalDepth > 0 && IsUserInput(e.kind)) return true;
    Dispatch(state->input, e);
    return true;
}

POINT CurrentPointer() {
    ToolkitState* state = Ui();
    if (!state) return {0, 0};
    // A handler sees the position its message was made from, even if the pointer has moved on
    // since.
    if (const InputEvent* e = state->input.dispatching) return {e->x, e->y};
    int x = 0, y = 0;
    uint32_t buttons = 0;
    KeyState keys;
    state->backend->latestInputState(x, y, buttons, keys);
    return {x, y};
}

uint32_t CurrentButtons() {
    ToolkitState* state = Ui();
    if (!state) return 0;
    if (const InputEvent* e = state->input.dispatching) return e->buttons;
    int x = 0, y = 0;
    uint32_t buttons = 0;
    KeyState keys;
    state->backend->latestInputState(x, y, buttons, keys);
    return buttons;
}

bool CurrentKeyDown(int vk) {
    // Mouse buttons are kept in the button mask, not in the key table, so they are answered before
    // the table is consulted.
    if (vk == VK_LBUTTON) return (CurrentButtons() & ButtonBitLeft) != 0;
    if (vk == VK_RBUTTON) return (CurrentButtons() & ButtonBitRight) != 0;
    ToolkitState* state = Ui();
    if (!state || vk < 0 || vk >= static_cast<int>(KeyState().size())) return false;
    if (const InputEvent* e = state->input.dispatching) return e->keys[vk];
    int x = 0, y = 0;
    uint32_t buttons = 0;
    KeyState keys;
    state->backend->latestInputState(x, y, buttons, keys);
    return keys[vk];
}

bool TakenKeyDown(int vk) {
    ToolkitState* state = Ui();
    // Until a first input has been taken there is no snapshot to answer from.
    if (!state || !state->input.taken) return CurrentKeyDown(vk);
    if (vk == VK_LBUTTON) return (state->input.takenButtons & ButtonBitLeft) != 0;
    if (vk == VK_RBUTTON) return (state->input.takenButtons & ButtonBitRight) != 0;
    if (vk < 0 || vk >= static_cast<int>(KeyState().size())) return false;
    return state->input.takenKeys[static_cast<size_t>(vk)];
}

int CurrentWheelNotches() {
    ToolkitState* state = Ui();
    if (!state) return 0;
    // Outside the dispatch of a wheel event the answer is the last turn that Wheel handled; one
    // dropped for a message box does not change it.
    if (const InputEvent* e = state->input.dispatching; e && e->kind == Kind::Wheel) {
        return e->wheelDelta / WHEEL_DELTA;
    }
    return state->input.lastWheelNotches;
}

void ForgetInputWindow(HWND window) {
    ToolkitState* state = Ui();
    if (!state) return;
    InputState& input = state->input;
    // Cleared without messages, since the window is going away; a drag it held simply loses its
    // capture.
    if (input.capture == window) input.capture = nullptr;
    if (input.hover == window) input.hover = nullptr;
    if (input.lastPress && input.lastPress->window == window) input.lastPress.reset();
}

void RefreshCursor() {
    ToolkitState* state = Ui();
    if (!state) return;
    InputState& input = state->input;
    HWND over = Alive(input.capture) ? input.capture : input.hover;
    const Window* w = FindWindow(over);
    // Only a canvas has a cursor of its own; over other windows, or none, the arrow is shown. An
    // override of 0 or more wins over both.
    intptr_t cursor = w && w->kind == WindowKind::Canvas ? w->cursor : CursorArrow;
    if (input.overrideCursor >= 0) cursor = input.overrideCursor;
    // Called on every hover change, so the backend hears of a cursor only when it differs from the
    // last one given.
    if (cursor == input.shownCursor) return;
    input.shownCursor = cursor;
    state->backend->setCursor(cursor);
}

}  // namespace tk::detail
