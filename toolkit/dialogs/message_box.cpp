#include "toolkit/dialogs/message_box.h"

#include <algorithm>
#include <memory>

#include "toolkit/core/event_loop.h"
#include "toolkit/core/focus.h"
#include "toolkit/core/state.h"
#include "toolkit/dialog.h"
#include "toolkit/dialogs/message_box_paint.h"
#include "toolkit/dialogs/message_box_provider.h"
#include "toolkit/draw/device_scale.h"
#include "toolkit/font.h"
#include "toolkit/gadgets/procedures.h"

namespace tk::detail {
namespace {

// Room kept between a box and the edges of the screen.
constexpr int ScreenMargin = 40;
constexpr int IconFontPoints = 16;
// The property by which the box's two windows find their box.
constexpr const char* BoxProperty = "tk.MessageBox";

struct OpenBox {
    MessageBoxLayout layout;
    uint32_t flags = 0;
    MessageBoxLook look;
    HWND frame = nullptr;  // the top-level window
    HWND face = nullptr;   // the canvas that fills it: painting, keys, clicks
    int answer = AnswerNone;
    bool done = false;
    std::string text;
    // What assistive technology sees of it; made on a client's first question.
    std::unique_ptr<a11y::Provider> accessible;
};

OpenBox* BoxOf(HWND hwnd) {
    const Window* w = FindWindow(hwnd);
    if (!w) return nullptr;
    const auto it = w->properties.find(BoxProperty);
    return it == w->properties.end() ? nullptr : reinterpret_cast<OpenBox*>(it->second);
}

void Answer(OpenBox& box, int answer) {
    if (box.done) return;
    box.answer = answer;
    box.done = true;
}

void Repaint(const OpenBox& box) {
    const Window* face = FindWindow(box.face);
    if (face && face->surface) PaintMessageBox(face->surface, box.layout, box.look);
}

void SetLook(OpenBox& box, int hot, int pressed) {
    if (box.look.hot == hot && box.look.pressed == pressed) return;
    box.look.hot = hot;
    box.look.pressed = pressed;
    Repaint(box);
}

// A click answers when the button is released over the button it was pressed on.
void Release(OpenBox& box, int x, int y) {
    const int over = ButtonIndexAt(box.layout, x, y);
    const int pressed = box.look.pressed;
    SetLook(box, over, -1);
    if (pressed >= 0 && over == pressed) Answer(box, box.layout.buttons[over].answer);
}

LRESULT Provide(OpenBox& box) {
    if (!box.accessible) {
        OpenBox* open = &box;
        box.accessible = MakeMessageBoxProvider({box.frame, box.face, &box.layout, box.text,
                                                 [open](int answer) { Answer(*open, answer); }});
    }
    return reinterpret_cast<LRESULT>(box.accessible.get());
}

// The top-level window: its close button answers AnswerNone. It queues no application events.
LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    OpenBox* box = BoxOf(hwnd);
    if (box && msg == WM_CLOSE) Answer(*box, AnswerNone);
    if (box && msg == a11y::WM_GETPROVIDER) return Provide(*box);
    return 0;
}

LRESULT FaceProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    OpenBox* box = BoxOf(hwnd);
    if (!box) return 0;
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (msg) {
        case WM_ERASEBKGND:
            Repaint(*box);
            break;
        case WM_KEYDOWN:
            if (wParam == static_cast<WPARAM>(VK_RETURN)) Answer(*box, EnterAnswer(box->flags));
            if (wParam == static_cast<WPARAM>(VK_ESCAPE)) Answer(*box, EscapeAnswer(box->flags));
            break;
        case WM_MOUSEMOVE:
            SetLook(*box, ButtonIndexAt(box->layout, x, y), box->look.pressed);
            break;
        case WM_LBUTTONDOWN: {
            const int over = ButtonIndexAt(box->layout, x, y);
            SetLook(*box, over, over);
            break;
        }
        case WM_LBUTTONUP:
            Release(*box, x, y);
            break;
        case WM_MOUSELEAVE:
            SetLook(*box, -1, box->look.pressed);
            break;
        default:
            break;
    }
    return 0;
}

// The window the box belongs to: the topmost visible, enabled top-level window, or none.
HWND OwnerWindow(const ToolkitState& state) {
    const auto& tops = state.windows.topLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        const Window* w = state.windows.find(*it);
        if (w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED)) return *it;
    }
    return nullptr;
}

// The box's client origin: centred over the owner's client area, or the screen, and kept on it.
// The screen counts its own pixels: scaled windows cover their device size on it.
POINT PlaceOver(const ToolkitState& state, HWND owner, const MessageBoxLayout& layout) {
    const int screenWidth = state.backend->screenWidth();
    const int screenHeight = state.backend->screenHeight();
    const int width = DeviceLength(layout.width, state.defaultScale);
    const int height = DeviceLength(layout.height, state.defaultScale);
    int x = (screenWidth - width) / 2;
    int y = (screenHeight - height) / 2;
    if (const Window* w = state.windows.find(owner)) {
        x = w->x + (DeviceLength(w->width, w->scale) - width) / 2;
        y = w->y + (DeviceLength(w->height, w->scale) - height) / 2;
    }
    return {std::clamp(x, 0, std::max(0, screenWidth - width)),
            std::clamp(y, 0, std::max(0, screenHeight - height))};
}

// Disables every enabled top-level window and returns them, to be enabled again afterwards.
std::vector<HWND> DisableTopLevels(ToolkitState& state) {
    std::vector<HWND> disabled;
    const std::vector<HWND> tops = state.windows.topLevels();
    for (HWND top : tops) {
        const Window* w = FindWindow(top);
        if (w && !(w->style & WS_DISABLED) && SetEnabled(top, false)) disabled.push_back(top);
    }
    return disabled;
}

void MakeWindows(ToolkitState& state, OpenBox& box, const std::string& title, POINT at) {
    const int width = box.layout.width;
    const int height = box.layout.height;
    Window& frame =
        state.windows.create(WindowKind::TopLevel, DefaultProcFor(WindowKind::TopLevel));
    frame.x = at.x;
    frame.y = at.y;
    frame.width = width;
    frame.height = height;
    frame.style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    frame.text = title;
    frame.backColour = GetSysColor(COLOR_BTNFACE);
    frame.scale = state.defaultScale;
    frame.proc = FrameProc;
    frame.properties[BoxProperty] = reinterpret_cast<HANDLE>(&box);
    Attach(frame, nullptr);
    box.frame = frame.handle;

    Window& face = state.windows.create(WindowKind::Canvas, DefaultProcFor(WindowKind::Canvas));
    face.width = width;
    face.height = height;
    face.style = WS_VISIBLE | WS_CHILD;
    face.proc = FaceProc;
    face.properties[BoxProperty] = reinterpret_cast<HANDLE>(&box);
    Attach(face, frame.handle);
    MakeCanvasSurface(face);
    std::fill(face.surface->pixels.begin(), face.surface->pixels.end(), MessageBoxStripColour);
    box.face = face.handle;
}

bool StillOpen(const OpenBox& box) {
    return !box.done && FindWindow(box.frame) && FindWindow(box.face);
}

void Close(OpenBox& box, HWND owner, const std::vector<HWND>& disabled) {
    ToolkitState* state = Ui();
    if (!state) return;
    if (state->focus && IsInSubtree(state->focus, box.frame)) MoveFocus(nullptr);
    // The other windows come back before the box goes, so that one of them is active again.
    for (HWND top : disabled)
        SetEnabled(top, true);
    DestroyWindowTree(box.frame);
    // The keyboard of the display goes back to the window the box belonged to: without a
    // window manager nothing else would give it back.
    state = Ui();
    if (state && FindWindow(owner)) state->backend->topLevelActivated(owner);
}

}  // namespace

int RunMessageBoxWindow(const MessageBoxContent& content, const MessageBoxIdle& idle) {
    ToolkitState* state = Ui();
    if (!state) return AnswerNone;
    OpenBox box;
    box.flags = content.flags;
    box.text = content.text;
    box.look.font = DefaultFont();
    if (content.flags & MessageBoxIconQuestion) {
        box.look.iconFont = LoadFont("Arial", IconFontPoints, FontBold);
    }
    Backend& backend = *state->backend;
    box.layout = LayOutMessageBox(content.text, content.flags, box.look.font,
                                  backend.screenWidth() - 2 * ScreenMargin,
                                  backend.screenHeight() - 2 * ScreenMargin);
    const HWND owner = OwnerWindow(*state);
    const POINT at = PlaceOver(*state, owner, box.layout);
    const std::vector<HWND> disabled = DisableTopLevels(*state);
    MakeWindows(*state, box, content.title, at);
    backend.topLevelOpened(box.frame, content.title, at.x, at.y, box.layout.width,
                           box.layout.height);
    backend.topLevelModalFor(box.frame, owner);
    // A drag in the disabled windows ends here, as a modal box cancels it on a real desktop.
    state->input.capture = nullptr;
    MoveFocus(box.face);

    while (StillOpen(box)) {
        if (DispatchRound([&box] { return box.done; })) continue;
        if (box.done || !idle || !idle(box.frame)) break;
    }
    Close(box, owner, disabled);
    // Its object turns defunct now, not when the box's record goes.
    box.accessible.reset();
    if (box.look.iconFont) FreeFont(box.look.iconFont);
    return box.answer;
}

const MessageBoxLayout* OpenMessageBoxLayout(HWND box) {
    const OpenBox* open = BoxOf(box);
    return open ? &open->layout : nullptr;
}

}  // namespace tk::detail
