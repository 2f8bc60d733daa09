// Making a control on its scroll area and tearing it down again.
#include <cstdint>

#include "control/api/lifetime.h"
#include "control/draw/render.h"
#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"
#include "scrolling/scroll_area.h"
#include "toolkit/gadgets.h"
#include "toolkit/thread.h"

namespace {

constexpr intptr_t kAreaFlags = ScrollAreaHorizontal | ScrollAreaVertical | ScrollAreaExternalChild;
constexpr intptr_t kInitialContentSize = 1;
constexpr intptr_t kScrollStep = 10;
constexpr int kInitialCanvasSize = 100;
constexpr intptr_t kIndent = 20;
constexpr intptr_t kInitialFadeLevel = 128;
constexpr const char* kControlProperty = "KIVPROC";

// The scroll area tells of every scroll; the control shows the content at its new offsets.
void ScrollNotification(intptr_t area) {
    // While the area goes down with its control it may still report; nothing is left to show.
    if (KivFromHandle(area)) KivUpdate(area, KivUpdateRedraw, WM_NULL, 0);
}

// A canvas that outlives its control, while the toolkit takes it down, gets its own procedure
// back.
void RestoreCanvasProc(HWND canvasWindow, WNDPROC previous) {
    const auto ours = reinterpret_cast<LONG_PTR>(&KivCanvasProc);
    if (previous && GetWindowLongPtrW(canvasWindow, GWLP_WNDPROC) == ours) {
        SetWindowLongPtrW(canvasWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
}

void ReleaseRecords(KivControl* control) {
    KivRecordControlGone(control);
    // The accessible side and the kept layout refer to rows; they go first.
    control->accessible.reset();
    control->largeTree.reset();
    // The root's children only refer to rows; the rows themselves go with items.
    control->root.children.clear();
    control->items.clear();
    control->columns.clear();
    delete control;
}

}  // namespace

intptr_t KivCreate(intptr_t handle, intptr_t x, intptr_t y, intptr_t width, intptr_t height,
                   intptr_t minContentWidth, const KivSkin& skin, ScrollBarSkin* scrollBarSkin,
                   intptr_t flags, KivItemCallback itemCallback, KivWidgetCallback widgetCallback,
                   HWND parentWindow) {
    auto* control = new KivControl;
    control->root.cells.resize(1);

    const HWND previousList = parentWindow ? tk::UseGadgetList(parentWindow) : nullptr;
    control->skin = skin;
    control->fadeLevel = kInitialFadeLevel;
    control->flags = flags & ~KivFlagMultiMark;
    control->itemCallback = itemCallback;
    control->widgetCallback = widgetCallback;
    if (flags & KivFlagLargeTree) KivStartLargeTree(control);

    const intptr_t area =
        ScrollAreaCreate(handle, x, y, width, height, kInitialContentSize, kInitialContentSize,
                         kScrollStep, scrollBarSkin, kAreaFlags);
    // A requested handle may be 0, so only the area's own record tells whether it was made.
    if ((handle == tk::Any && area == 0) || !ScrollAreaFromHandle(area)) {
        if (parentWindow) tk::UseGadgetList(previousList);
        delete control;
        return 0;
    }
    // Type-ahead needs the typed text, which backends give only to windows that ask for it.
    const uint32_t canvasFlags =
        tk::CanvasKeyboard | ((flags & KivFlagKeyboard) ? tk::CanvasText : 0);
    control->canvas =
        tk::CanvasGadget(tk::Any, 0, 0, kInitialCanvasSize, kInitialCanvasSize, canvasFlags);
    const HWND canvasWindow = tk::GadgetID(control->canvas);
    if (skin.fade) control->fadeThread = KivStartFadeThread(control, canvasWindow);
    SetClipAndZOrder(canvasWindow, 1);
    ScrollAreaSetChild(area, control->canvas, &ScrollNotification);
    ScrollAreaBindOffsets(area, &control->canvasX, &control->canvasY);
    tk::CloseGadgetList();

    control->editGadget = -1;
    control->scrollArea = area;
    control->indent = kIndent;
    control->root.expanded = 1;
    // The root is a row like any other to the operations that take rows, so it must find its
    // control too.
    control->root.control = area;
    KivRecordLive(&control->root);
    control->minContentWidth = minContentWidth;
    ScrollAreaSetAttribute(area, ScrollAreaContentWidth, minContentWidth, 1);
    ScrollAreaSetUserData(area, control);
    SetWindowProperty(canvasWindow, kControlProperty, reinterpret_cast<intptr_t>(control));
    control->canvasOldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(canvasWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KivCanvasProc)));

    if (parentWindow) tk::UseGadgetList(previousList);
    return area;
}

void KivFree(intptr_t handle) {
    if (KivControl* control = KivLiveControl(handle, "KivFree")) KivFreeControl(control);
}

void KivFreeControl(KivControl* control) {
    const intptr_t handle = control->scrollArea;
    // From here on no other thread touches the record.
    if (control->fadeThread) {
        tk::StopThread(control->fadeThread);
        control->fadeThread = 0;
    }
    const HWND canvasWindow = tk::GadgetID(control->canvas);
    RemovePropW(canvasWindow, kControlProperty);
    RestoreCanvasProc(canvasWindow, control->canvasOldProc);
    KivCloseEditField(control);
    // Whatever the area still reports while it goes down finds no control.
    ScrollAreaSetUserData(handle, nullptr);
    ReleaseRecords(control);
    ScrollAreaFree(handle);
}

const char* KivVersion() {
    return "1.1B";
}
