// The input stage of the processing pass: pointer position, event kind, button and press
// tracking, the wheel and the drag auto-scroll.
#include <cmath>
#include <cstdint>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/pass/stages.h"
#include "scrolling/scroll_area.h"
#include "toolkit/basics.h"
#include "toolkit/gadgets.h"

namespace {

// Within this many pixels of the canvas's top or bottom edge a row drag scrolls the view.
constexpr float kAutoScrollZone = 80;
constexpr float kAutoScrollDivisor = 4;

// A pass that already draws for its own reason (a follow-up) keeps that reason.
void RaiseToRedraw(KivPass& pass) {
    if (pass.redrawMode < KivUpdateRedraw) pass.redrawMode = KivUpdateRedraw;
}

void ReadPointer(const KivControl* control, KivPass& pass) {
    if (control->actPointerSet) {
        pass.mx = static_cast<float>(control->actPointer.x);
        pass.my = static_cast<float>(control->actPointer.y);
        return;
    }
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(tk::GadgetID(control->canvas), &point);
    pass.mx = static_cast<float>(point.x);
    pass.my = static_cast<float>(point.y);
}

// The stored kind of a message, or KivEventNone for messages that leave it as it is.
intptr_t KindOf(UINT message) {
    switch (message) {
        case WM_MOUSEMOVE:
            return KivEventMouseMove;
        case WM_LBUTTONDOWN:
            return KivEventLeftDown;
        case WM_LBUTTONUP:
            return KivEventLeftUp;
        case WM_LBUTTONDBLCLK:
            return KivEventLeftDoubleClick;
        case WM_RBUTTONDOWN:
            return KivEventRightDown;
        case WM_RBUTTONUP:
            return KivEventRightUp;
        case WM_RBUTTONDBLCLK:
            return KivEventRightDoubleClick;
        case WM_MOUSEWHEEL:
            return KivEventWheel;
        case WM_KEYDOWN:
            return KivEventKeyDown;
        case WM_KEYUP:
            return KivEventKeyUp;
        default:
            return KivEventNone;
    }
}

bool IsLeftButtonMessage(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK;
}

// A release the canvas never saw: outside it, or taken by a modal box that opened during the
// click. The button is asked as of the last input taken from the queue, so that a release still
// on its way behind a tick, a size message or an operation's redraw keeps the press (a wobbled
// click then still fires on that release); such passes drop the press only where it would
// start a drag.
void ForgetLostRelease(KivControl* control, const KivPass& pass) {
    if (!control->buttonDown || IsLeftButtonMessage(pass.message)) return;
    if (GetKeyState(VK_LBUTTON) != 0) return;
    const bool inputMessage = KindOf(pass.message) != KivEventNone;
    const bool pointerLeftPress =
        tk::Round(pass.mx) != control->pressX || tk::Round(pass.my) != control->pressY;
    if (inputMessage || pointerLeftPress) control->buttonDown = 0;
}

void TranslateMessage(KivControl* control, KivPass& pass) {
    const intptr_t kind = KindOf(pass.message);
    if (kind == KivEventNone) return;
    if (pass.message == WM_LBUTTONDBLCLK) RaiseToRedraw(pass);
    control->eventKind = kind;
    pass.newInput = true;
}

void ScrollByWheel(const KivControl* control, const KivPass& pass) {
    if (pass.wheelNotches == 0) return;
    const intptr_t area = control->scrollArea;
    const intptr_t position = ScrollAreaGetAttribute(area, ScrollAreaY);
    const intptr_t step = ScrollAreaGetAttribute(area, ScrollAreaStep);
    ScrollAreaSetAttribute(area, ScrollAreaY, position - pass.wheelNotches * step, 1);
}

// Reacts to the stored kind, which may come from an earlier message.
void ReactToKind(KivControl* control, KivPass& pass) {
    switch (control->eventKind) {
        case KivEventMouseMove:
            RaiseToRedraw(pass);
            break;
        case KivEventLeftDown:
        case KivEventLeftDoubleClick:
            // The second press of a double click holds the button as the first did, so that its
            // release acts as the first one's did. A press seen while the button is already
            // held is not a new press, and neither is a pass that only carries the stored kind.
            if (control->buttonDown != 0 || !pass.newInput) break;
            control->pressX = tk::Round(pass.mx);
            control->pressY = tk::Round(pass.my);
            control->buttonDown = 1;
            control->mode = KivModeIdle;
            control->pressedRow = nullptr;  // the row walk of this pass finds it
            RaiseToRedraw(pass);
            break;
        case KivEventLeftUp:
            if (control->buttonDown != 1 || !pass.newInput) break;
            control->buttonDown = 0;
            RaiseToRedraw(pass);
            break;
        case KivEventWheel:
            RaiseToRedraw(pass);
            ScrollByWheel(control, pass);
            break;
        default:
            break;
    }
}

// Near the bottom edge the speed is the distance to that edge, so it falls towards the edge and
// grows again below the canvas; near the top it grows towards the edge and beyond.
void AutoScroll(const KivControl* control, const KivPass& pass) {
    const float h = pass.canvasHeight;
    const float my = pass.my;
    const intptr_t area = control->scrollArea;
    const auto position = static_cast<float>(ScrollAreaGetAttribute(area, ScrollAreaY));
    if (my > h - kAutoScrollZone) {
        const float target = position + std::fabs(h - my) / kAutoScrollDivisor;
        ScrollAreaSetAttribute(area, ScrollAreaY, tk::Round(target), 1);
    } else if (my <= kAutoScrollZone) {
        const float target = position - (kAutoScrollZone - my) / kAutoScrollDivisor;
        ScrollAreaSetAttribute(area, ScrollAreaY, tk::Round(target), 1);
    }
}

bool IsRightButtonMessage(UINT message) {
    return message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_RBUTTONDBLCLK;
}

void FollowPointer(KivControl* control, KivPass& pass) {
    if (control->buttonDown) {
        control->pointerX = tk::Round(pass.mx);
        control->pointerY = tk::Round(pass.my);
        if (control->mode == KivModeRowDrag) AutoScroll(control, pass);
        KivStartPressedRowDrag(control);
        RaiseToRedraw(pass);
    }
    // So that the item callback reports the cell under the right-button event.
    if (IsRightButtonMessage(pass.message)) {
        control->pointerX = tk::Round(pass.mx);
        control->pointerY = tk::Round(pass.my);
    }
}

}  // namespace

void KivTrackInput(KivControl* control, KivPass& pass) {
    ReadPointer(control, pass);
    ForgetLostRelease(control, pass);
    TranslateMessage(control, pass);
    ReactToKind(control, pass);
    FollowPointer(control, pass);
}
