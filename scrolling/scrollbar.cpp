// The scroll bar's record, creation, operations and window procedure.
#include "scrolling/scrollbar.h"

#include <cstdint>

#include "scrolling/internal/scroll_access.h"
#include "scrolling/internal/widget_common.h"
#include "scrolling/scroll_area.h"
#include "toolkit/accessible.h"
#include "toolkit/gadgets.h"

ScrollBarShared scrollBarShared{};

namespace {

constexpr const char* kPreviousProcProperty = "sbProc";

HWND WindowOf(intptr_t bar) {
    return tk::GadgetID(bar);
}

// The owning area keeps the bar's handle and record; once the record is gone the area must not
// reach it any more.
void DetachFromOwner(const ScrollBar* record) {
    if (record->owner <= -1) return;
    ScrollArea* area = ScrollAreaFromHandle(record->owner);
    if (!area) return;
    if (area->verticalBarRecord == record) {
        area->verticalBarRecord = nullptr;
        area->verticalBar = -1;
    }
    if (area->horizontalBarRecord == record) {
        area->horizontalBarRecord = nullptr;
        area->horizontalBar = -1;
    }
}

// Releases the bar's record once; the canvas (if it still lives) keeps running the window
// procedure, which then finds no record and passes messages on untouched.
void ReleaseRecord(intptr_t bar) {
    ScrollBar* record = ScrollBarFromHandle(bar);
    if (!record) return;
    ScrollBarForgetProvider(bar);
    tk::SetGadgetData(bar, 0);
    DetachFromOwner(record);
    delete record;
}

float* AttributeField(ScrollBar& bar, intptr_t which) {
    switch (which) {
        case ScrollBarStep:
            return &bar.step;
        case ScrollBarTotal:
            return &bar.total;
        case ScrollBarPosition:
            return &bar.position;
        default:
            return nullptr;
    }
}

}  // namespace

ScrollBar* ScrollBarFromHandle(intptr_t bar) {
    return reinterpret_cast<ScrollBar*>(ScrollWidgetRecord(bar, kPreviousProcProperty));
}

intptr_t ScrollBarCreate(intptr_t id, intptr_t x, intptr_t y, intptr_t width, intptr_t height,
                         intptr_t total, intptr_t step, ScrollBarSkin* skin) {
    const tk::Gadget created =
        tk::CanvasGadget(id, static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                         static_cast<int>(height), tk::CanvasKeyboard);
    if ((id == tk::Any && created == 0) || !tk::IsGadget(created)) return 0;

    auto* record = new ScrollBar{};
    record->owner = -1;
    record->step = static_cast<float>(step);
    record->total = static_cast<float>(total);
    record->thumbOffset = 0;
    record->control = created;
    record->skin = skin;
    record->vertical = width < height;
    record->viewLength = -1;

    HWND window = WindowOf(created);
    // A press focuses the bar, but Tab passes it by, as it passes the bars of a list.
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) & ~WS_TABSTOP);
    record->previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ScrollBarWindowProc)));
    SetPropW(window, kPreviousProcProperty, reinterpret_cast<HANDLE>(record->previousProc));
    tk::SetGadgetData(created, reinterpret_cast<intptr_t>(record));

    ScrollBarUpdate(created, UpdateMouse, 0);
    return created;
}

void ScrollBarFree(intptr_t bar) {
    ReleaseRecord(bar);
    tk::FreeGadget(bar);
}

void ScrollBarDisable(intptr_t bar, uint8_t state) {
    ScrollBar* record = ScrollBarFromHandle(bar);
    if (!record) return;
    record->disabled = state;
    tk::DisableGadget(bar, state != 0);
    ScrollBarUpdate(bar, UpdateRedraw, 0);
}

void ScrollBarBindVariable(intptr_t bar, intptr_t* variable) {
    ScrollBar* record = ScrollBarFromHandle(bar);
    if (!record) return;
    record->boundVariable = variable;
    ScrollBarUpdate(bar, UpdateRedraw, 0);
}

void ScrollBarSetOwner(intptr_t bar, intptr_t owner) {
    ScrollBar* record = ScrollBarFromHandle(bar);
    if (!record) return;
    record->owner = owner;
    ScrollBarUpdate(bar, UpdateRedraw, 0);
}

void ScrollBarSetSkin(intptr_t bar, ScrollBarSkin* skin) {
    ScrollBar* record = ScrollBarFromHandle(bar);
    if (!record) return;
    record->skin = skin;
    ScrollBarUpdate(bar, UpdateRedraw, 0);
}

intptr_t ScrollBarGetAttribute(intptr_t bar, intptr_t which) {
    ScrollBar* record = ScrollBarFromHandle(bar);
    if (!record) return 0;
    const float* field = AttributeField(*record, which);
    return field ? tk::Round(*field) : 0;
}

void ScrollBarSetAttribute(intptr_t bar, intptr_t which, intptr_t value) {
    ScrollBar* record = ScrollBarFromHandle(bar);
    if (!record) return;
    if (float* field = AttributeField(*record, which)) *field = static_cast<float>(value);
}

intptr_t ScrollBarGetPosition(intptr_t bar) {
    return ScrollBarGetAttribute(bar, ScrollBarPosition);
}

void ScrollBarSetPosition(intptr_t bar, intptr_t value) {
    ScrollBar* record = ScrollBarFromHandle(bar);
    if (!record) return;
    if (record->boundVariable) {
        // The variable holds the value itself until the next pass writes the negated position.
        *record->boundVariable = value;
        record->position = static_cast<float>(*record->boundVariable);
    } else {
        record->position = static_cast<float>(value);
    }
}

LRESULT ScrollBarWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kPreviousProcProperty));
    const intptr_t bar = GetDlgCtrlID(hwnd);
    if (message == tk::a11y::WM_GETPROVIDER) return ScrollBarProvide(bar);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
            ScrollBarUpdate(bar, UpdateMouse, message);
            break;
        case WM_MOUSELEAVE:
        case WM_DISPLAYCHANGE:
        case WM_ENABLE:
        case WM_ACTIVATE:
        case WM_KEYDOWN:
        case WM_KEYUP:
            ScrollBarUpdate(bar, UpdateQuiet, message);
            break;
        case WM_MOUSEWHEEL:
            ScrollBarTurnWheel(bar, GET_WHEEL_DELTA_WPARAM(wParam));
            break;
        case WM_SIZE:
        case WM_ERASEBKGND:
        case WM_EXITSIZEMOVE:
            ScrollBarUpdate(bar, UpdateRedraw, message);
            break;
        case WM_NCDESTROY:
            // A bar destroyed with its parent was never given to ScrollBarFree.
            ReleaseRecord(bar);
            RemovePropW(hwnd, kPreviousProcProperty);
            return 0;
        default:
            break;
    }
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}
