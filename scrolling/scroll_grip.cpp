// The corner piece's record, creation and window procedure.
#include "scrolling/internal/scroll_grip.h"

#include <cstdint>

#include "scrolling/internal/widget_common.h"
#include "scrolling/scroll_area.h"
#include "toolkit/gadgets.h"

ScrollGripShared scrollGripShared{};

namespace {

// Serves two purposes: it holds the procedure that messages are passed on to, and its presence
// marks a canvas as a corner piece for ScrollGripFromHandle.
constexpr const char* kPreviousProcProperty = "sgProc";

void ReleaseRecord(intptr_t grip) {
    // A second call for the same piece finds no record and does nothing, because the user data is
    // cleared before the record is deleted.
    ScrollGrip* record = ScrollGripFromHandle(grip);
    if (!record) return;
    tk::SetGadgetData(grip, 0);
    // The area forgets the handle only if it still names this piece, so a handle stored there for
    // another piece is kept.
    if (record->area && record->area->grip == grip) record->area->grip = -1;
    // A drag whose piece is gone can never see its release.
    if (scrollGripShared.draggingGrip == grip) {
        scrollGripShared.dragging = 0;
        scrollGripShared.draggingGrip = 0;
    }
    delete record;
}

bool RunsPass(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
        case WM_MOUSELEAVE:
        case WM_DISPLAYCHANGE:
        case WM_ENABLE:
        case WM_ACTIVATE:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_MOUSEWHEEL:
        case WM_MOUSEACTIVATE:
        case WM_SIZE:
        case WM_EXITSIZEMOVE:
            return true;
        default:
            return false;
    }
}

}  // namespace

ScrollGrip* ScrollGripFromHandle(intptr_t grip) {
    return reinterpret_cast<ScrollGrip*>(ScrollWidgetRecord(grip, kPreviousProcProperty));
}

intptr_t ScrollGripCreate(intptr_t handle, intptr_t x, intptr_t y, intptr_t width, intptr_t height,
                          ScrollBarSkin* skin, ScrollArea* area) {
    const tk::Gadget grip = tk::CanvasGadget(handle, static_cast<int>(x), static_cast<int>(y),
                                             static_cast<int>(width), static_cast<int>(height));
    // Returning here comes before the record is allocated, so a failed creation leaves nothing to
    // release.
    if ((handle == tk::Any && grip == 0) || !tk::IsGadget(grip)) return -1;

    auto* record = new ScrollGrip{};
    record->area = area;
    record->skin = skin;
    HWND window = tk::GadgetID(grip);
    const LONG_PTR previous =
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ScrollGripWindowProc));
    // Both the property and the user data must be in place before the first ScrollGripUpdate,
    // since ScrollGripFromHandle needs the one to recognise the canvas and the other to find the
    // record.
    SetWindowProperty(window, kPreviousProcProperty, previous);
    tk::SetGadgetData(grip, reinterpret_cast<intptr_t>(record));
    ScrollGripUpdate(grip, 1, 0);
    return grip;
}

void ScrollGripSetDisabled(intptr_t grip, uint8_t disabled) {
    ScrollGrip* record = ScrollGripFromHandle(grip);
    if (!record) return;
    record->disabled = disabled;
    ScrollGripUpdate(grip, 1, 0);
}

LRESULT ScrollGripWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kPreviousProcProperty));
    const intptr_t grip = GetDlgCtrlID(hwnd);
    if (message == WM_NCDESTROY) {
        // The record goes before the property: with the property already removed,
        // ScrollGripFromHandle would return null and the record would leak.
        ReleaseRecord(grip);
        RemovePropW(hwnd, kPreviousProcProperty);
        return 0;
    }
    // Redraw is 0 here, so a message repaints the piece only when the pass changes something.
    if (RunsPass(message)) ScrollGripUpdate(grip, 0, message);
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}
