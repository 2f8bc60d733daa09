// The scroll area's record, creation, teardown, operations and window procedure.
#include "scrolling/scroll_area.h"

#include <cstdint>

#include "scrolling/internal/scroll_access.h"
#include "scrolling/internal/scroll_area_layout.h"
#include "scrolling/internal/scroll_grip.h"
#include "scrolling/internal/widget_common.h"
#include "scrolling/scrollbar.h"
#include "toolkit/accessible.h"
#include "toolkit/gadgets.h"

namespace {

// The window property that holds the container's former procedure. It also marks the window as a
// scroll area: ScrollAreaFromHandle finds a record only through it.
constexpr const char* kPreviousProcProperty = "saProc";

// The first match wins when several border flags are set: Flat together with Sunken gives Flat.
tk::Border BorderOfFlags(intptr_t flags) {
    if (flags & ScrollAreaBorderFlat) return tk::Border::Flat;
    if (flags & ScrollAreaBorderRaised) return tk::Border::Raised;
    if (flags & ScrollAreaBorderSingle) return tk::Border::Single;
    if (flags & ScrollAreaBorderSunken) return tk::Border::Sunken;
    return tk::Border::None;
}

int Px(intptr_t v) {
    return static_cast<int>(v);
}

// Creates one bar inside the area's container (whose list is open) and links it to the area.
intptr_t AddBar(ScrollArea& area, intptr_t x, intptr_t y, intptr_t width, intptr_t height,
                intptr_t total, intptr_t step, intptr_t* offset, ScrollBar*& record) {
    // Returns -1, with `record` null, when no bar came into being.
    const intptr_t bar = ScrollBarCreate(-1, x, y, width, height, total, step, area.skin);
    record = ScrollBarFromHandle(bar);
    if (!record) return -1;
    // `offset` points into the area's record, so the binding has to be cut before the record is
    // deleted; DetachWidgets does that.
    ScrollBarBindVariable(bar, offset);
    // The owner is the container's handle, not the record's address, so the bar's side reaches the
    // area through a lookup that can fail cleanly.
    ScrollBarSetOwner(bar, area.container);
    return bar;
}

// Bars lie along the right and bottom edges and leave the corner to the grip. With 200 x 150 and a
// thickness of 16, the vertical bar is at (184, 0) sized 16 x 134, the horizontal one at (0, 134)
// sized 184 x 16, and the grip at (184, 134) sized 16 x 16. Without a skin the thickness is 0.
void AddBars(ScrollArea& area, intptr_t width, intptr_t height, intptr_t step) {
    const intptr_t t = area.skin ? area.skin->thickness : 0;
    area.verticalBar = -1;
    area.horizontalBar = -1;
    if (area.flags & ScrollAreaVertical) {
        area.verticalBar = AddBar(area, width - t, 0, t, height - t, area.contentHeight, step,
                                  &area.offsetY, area.verticalBarRecord);
    }
    if (area.flags & ScrollAreaHorizontal) {
        area.horizontalBar = AddBar(area, 0, height - t, width - t, t, area.contentWidth, step,
                                    &area.offsetX, area.horizontalBarRecord);
    }
    // Made whichever bars the flags ask for.
    area.grip = ScrollGripCreate(-1, width - t, height - t, t, t, area.skin, &area);
}

// Nests two containers: the view, as large as the room the bars leave, and inside it the content
// at its full size, which takes the caller's children.
void AddInnerContainers(ScrollArea& area, intptr_t width, intptr_t height) {
    const intptr_t t = area.skin ? area.skin->thickness : 0;
    const tk::Gadget view = tk::ContainerGadget(tk::Any, 0, 0, Px(width - t), Px(height - t));
    // Both handles then keep their -1, and ScrollAreaCreate opens the outer container for the
    // children instead.
    if (view == 0) return;
    area.viewChild = view;
    // The content must be created while the view's list is open, or it would land beside the view
    // rather than in it.
    tk::OpenGadgetList(view);
    const tk::Gadget content =
        tk::ContainerGadget(tk::Any, 0, 0, Px(area.contentWidth), Px(area.contentHeight));
    if (content != 0) area.content = content;
    tk::CloseGadgetList();
}

// Puts ScrollAreaWindowProc in front of the container's procedure and keeps the old one in the
// property, where the new one reads it for each message. From here on the area can be found from
// its handle.
void Subclass(const ScrollArea& area) {
    HWND window = tk::GadgetID(area.container);
    const LONG_PTR previous =
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ScrollAreaWindowProc));
    SetWindowProperty(window, kPreviousProcProperty, previous);
}

// Restores the container's own procedure, so that a container that outlives its record (while
// the toolkit is tearing it down) still gets its messages handled.
void Unsubclass(const ScrollArea& area) {
    HWND window = tk::GadgetID(area.container);
    const HANDLE previous = GetPropW(window, kPreviousProcProperty);
    const auto ours = reinterpret_cast<LONG_PTR>(&ScrollAreaWindowProc);
    // Put back only while ours is still the installed procedure; otherwise a procedure set later
    // by someone else would be thrown out.
    if (previous && GetWindowLongPtrW(window, GWLP_WNDPROC) == ours) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, previous);
    }
    RemovePropW(window, kPreviousProcProperty);
}

// Bars and the corner piece may outlive the record by a few messages; they must not reach it.
void DetachWidgets(ScrollArea& area) {
    for (intptr_t handle : {area.verticalBar, area.horizontalBar}) {
        ScrollBar* bar = ScrollBarFromHandle(handle);
        if (!bar) continue;
        // With no owner a bar has no area to lay out, and with no bound variable it cannot write
        // into the deleted record's offsets. Handles of -1, for bars never made, are skipped
        // above.
        bar->owner = -1;
        bar->boundVariable = nullptr;
    }
    if (ScrollGrip* grip = ScrollGripFromHandle(area.grip)) grip->area = nullptr;
}

// Used both by ScrollAreaFree and when the window is destroyed. Everything that leads to the
// record (provider, bars, grip, property, gadget data) is cut first and the delete comes last,
// since those steps still read the record.
void ReleaseRecord(ScrollArea* area) {
    ScrollAreaForgetProvider(area->container);
    DetachWidgets(*area);
    Unsubclass(*area);
    tk::SetGadgetData(area->container, 0);
    delete area;
}

}  // namespace

ScrollArea* ScrollAreaFromHandle(intptr_t area) {
    return reinterpret_cast<ScrollArea*>(ScrollWidgetRecord(area, kPreviousProcProperty));
}

// Builds the area inside a new container and returns the container's number, or 0 when none was
// made. On success a gadget list is left open, which the caller closes after adding its children;
// on failure none is.
intptr_t ScrollAreaCreate(intptr_t handle, intptr_t x, intptr_t y, intptr_t width, intptr_t height,
                          intptr_t contentWidth, intptr_t contentHeight, intptr_t step,
                          ScrollBarSkin* skin, intptr_t flags) {
    const tk::Gadget container =
        tk::ContainerGadget(handle, Px(x), Px(y), Px(width), Px(height), BorderOfFlags(flags));
    // 0 is a valid number when it was asked for; for Any it means the toolkit made nothing.
    if ((handle == tk::Any && container == 0) || !tk::IsGadget(container)) return 0;
    SetClipAndZOrder(tk::GadgetID(container), 1);

    auto* area = new ScrollArea{};
    area->skin = skin;
    area->container = container;
    area->flags = flags;
    area->contentWidth = contentWidth;
    area->contentHeight = contentHeight;
    area->inset = 1;
    // -1 stands for "none" here, as 0 can be a real gadget number.
    area->viewChild = -1;
    area->content = -1;
    if (skin) {
        tk::SetGadgetColor(container, tk::ColourKind::Back,
                           static_cast<tk::Colour>(skin->frameColour));
    }

    // Bars, grip and inner containers are created in whichever list is open, so the container's
    // has to be open around both calls.
    tk::OpenGadgetList(container);
    AddBars(*area, width, height, step);
    // With an external child the program supplies the view later through ScrollAreaSetChild, and
    // `content` stays -1.
    if (!(flags & ScrollAreaExternalChild)) AddInnerContainers(*area, width, height);
    tk::CloseGadgetList();

    // The record is attached before Subclass adds the property, so a lookup that finds the
    // property also finds the record.
    tk::SetGadgetData(container, reinterpret_cast<intptr_t>(area));
    ScrollAreaLayoutRecord(*area, ScrollAreaRefresh);
    Subclass(*area);

    // Leaves exactly one list open for the caller's children.
    tk::OpenGadgetList(area->content != -1 ? area->content : container);
    return container;
}

void ScrollAreaFree(intptr_t handle) {
    ScrollArea* area = ScrollAreaFromHandle(handle);
    // Without a record the handle may already belong to another control: leave it alone.
    if (!area) return;
    // Goes before FreeGadget: the container has its own procedure back by the time it is
    // destroyed, so WM_NCDESTROY does not release the record a second time.
    ReleaseRecord(area);
    tk::FreeGadget(handle);
}

void ScrollAreaSetChild(intptr_t handle, intptr_t child, ScrollAreaCallback callback) {
    ScrollArea* area = ScrollAreaFromHandle(handle);
    if (!area) return;
    area->viewChild = child;
    // A null callback keeps the one set earlier, so the child can be exchanged alone; it cannot be
    // used to remove the callback.
    if (callback) area->scrollCallback = callback;
    ScrollAreaLayoutRecord(*area, ScrollAreaRelayout);
}

// Only the addresses are stored, and no layout runs here. Both floats must outlive the area or be
// replaced by another call.
void ScrollAreaBindOffsets(intptr_t handle, float* x, float* y) {
    ScrollArea* area = ScrollAreaFromHandle(handle);
    if (!area) return;
    area->offsetXVar = x;
    area->offsetYVar = y;
}

// The pointer stays the caller's: releasing the area does not free what it points to.
void ScrollAreaSetUserData(intptr_t handle, void* data) {
    if (ScrollArea* area = ScrollAreaFromHandle(handle)) area->userData = data;
}

void* ScrollAreaGetUserData(intptr_t handle) {
    ScrollArea* area = ScrollAreaFromHandle(handle);
    return area ? area->userData : nullptr;
}

// Gives -1 both for a handle that is no area and for an area without a content container of its
// own, such as one with an external child.
intptr_t ScrollAreaGetContent(intptr_t handle) {
    ScrollArea* area = ScrollAreaFromHandle(handle);
    return area ? area->content : -1;
}

// Passes the state on to the bars and the grip only; the container's own enabled state is not
// changed, so WM_ENABLE can call this without setting off another one.
void ScrollAreaSetDisabled(intptr_t handle, uint8_t disabled) {
    ScrollArea* area = ScrollAreaFromHandle(handle);
    if (!area) return;
    ScrollBarDisable(area->verticalBar, disabled);
    ScrollBarDisable(area->horizontalBar, disabled);
    ScrollGripSetDisabled(area->grip, disabled);
}

// Reacts to size, enabling and the end of a move, then lets the container's former procedure
// handle the same message. The provider question and WM_NCDESTROY are answered here and go no
// further.
LRESULT ScrollAreaWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kPreviousProcProperty));
    // The control ID of the window is the gadget number the area is known by.
    const intptr_t handle = GetDlgCtrlID(hwnd);
    if (message == tk::a11y::WM_GETPROVIDER) return ScrollAreaProvide(handle);
    switch (message) {
        case WM_SIZE:
            ScrollAreaLayout(handle, ScrollAreaRefresh);
            break;
        case WM_ENABLE:
            // Asks the window for its state and turns it round: an enabled window gives 0, a
            // disabled one 1.
            ScrollAreaSetDisabled(handle, !IsWindowEnabled(hwnd));
            break;
        case WM_EXITSIZEMOVE:
            ScrollAreaLayout(handle, ScrollAreaScrolled);
            break;
        case WM_NCDESTROY:
            // An area destroyed with its parent (or by the toolkit's shutdown) was never given
            // to ScrollAreaFree.
            if (ScrollArea* area = ScrollAreaFromHandle(handle)) ReleaseRecord(area);
            // Also covers a window whose record is already gone; after ReleaseRecord the property
            // no longer exists and this does nothing.
            RemovePropW(hwnd, kPreviousProcProperty);
            return 0;
        default:
            break;
    }
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}
