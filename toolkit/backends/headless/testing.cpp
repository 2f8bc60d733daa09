/*
 * Lets a test act as the user of the headless backend. Input methods turn gadgets and window
 * numbers into handles and queue events in the backend; pump then runs the toolkit and records the
 * events it returns; the capture and pixel methods compose a fresh picture from the window tree.
 * Input is only queued, so a test has to pump before it looks at the effect. The backend is looked
 * up anew in each method that needs it, and without one such a method does nothing or returns
 * zero, false or something empty.
 */
#include "toolkit/testing.h"

#include "toolkit/backends/compositor.h"
#include "toolkit/backends/headless/backend_headless.h"
#include "toolkit/core/event_loop.h"
#include "toolkit/core/state.h"
#include "toolkit/draw/device_scale.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"
#include "toolkit/image.h"

namespace tk::testing {
namespace {

using detail::Headless;
using detail::HeadlessBackend;

detail::MouseButton ToMouse(Button b) {
    return b == Button::Left ? detail::MouseButton::Left : detail::MouseButton::Right;
}

// The composed top-level of a window (logical pixels) and the window's client origin in it.
struct Composed {
    Surface surface;
    int originX = 0;
    int originY = 0;
};

// Composes the whole top-level window, so anything that covers the given window shows in the
// result as well. The origin is a difference of screen positions: a client area at (150, 90) in a
// top-level at (100, 50) gives (50, 40).
Composed ComposeAround(HWND window) {
    const detail::Window* top = detail::TopLevelOf(window);
    if (!top || !Headless()) return {};
    const POINT origin = detail::ClientOriginOnScreen(window);
    return {detail::ComposeTopLevelLogical(top->handle), origin.x - top->x, origin.y - top->y};
}

// The bounds test also covers an empty surface, so callers need not check whether composing
// succeeded.
Colour PixelAt(const Surface& surface, int x, int y) {
    return surface.contains(x, y) ? surface.at(x, y) : 0;
}

// The logical pixel of a top-level's client area whose device block holds device pixel (x, y).
POINT LogicalOfDevice(HWND topLevel, int x, int y) {
    const detail::Window* top = detail::FindWindow(topLevel);
    // An unknown window counts as scale 1. At scale 2, device pixels 6 and 7 both give logical
    // pixel 3.
    const double scale = top ? top->scale : 1.0;
    const auto logical = [scale](int v) {
        return static_cast<int32_t>(detail::LogicalFromDevice(v, scale));
    };
    return {logical(x), logical(y)};
}

// The part of a surface inside a rectangle (clipped to it).
Surface Crop(const Surface& source, int x, int y, int width, int height) {
    // The result keeps the requested place and size even where the rectangle leaves the source;
    // those pixels are 0, hence the surface is not marked opaque.
    Surface out(width, height, 0, false);
    for (int row = 0; row < out.height; ++row) {
        for (int col = 0; col < out.width; ++col)
            out.at(col, row) = PixelAt(source, x + col, y + row);
    }
    return out;
}

}  // namespace

Driver::Driver() = default;

// The backend can outlive the driver, while the handlers may refer to objects of the test, so they
// are removed here.
Driver::~Driver() {
    if (HeadlessBackend* backend = Headless()) {
        backend->setMessageBoxHandler(nullptr);
        backend->setMessageBoxWindows(nullptr);
    }
}

void Driver::moveTo(Gadget gadget, int x, int y) {
    moveTo(GadgetID(gadget), x, y);
}

void Driver::moveTo(HWND window, int x, int y) {
    POINT p{x, y};
    // The position is converted at the time of the call; if the window moves before the next pump,
    // the pointer does not follow. When the conversion fails, the pointer stays where it is.
    if (ClientToScreen(window, &p)) moveToScreen(p.x, p.y);
}

void Driver::moveToScreen(int x, int y) {
    if (HeadlessBackend* backend = Headless()) backend->movePointer(x, y);
}

void Driver::moveToWindow(WindowNumber window, int x, int y) {
    moveTo(WindowID(window), x, y);
}

// The pointer moves in whole logical pixels, so device pixels of the same block lead to the same
// position.
void Driver::moveToDevice(WindowNumber window, int x, int y) {
    HWND handle = WindowID(window);
    if (!handle) return;
    const POINT logical = LogicalOfDevice(handle, x, y);
    moveTo(handle, logical.x, logical.y);
}

// The position after the last move queued, even if no pump has handled that move yet.
int Driver::pointerX() const {
    HeadlessBackend* backend = Headless();
    return backend ? backend->pointerX() : 0;
}

int Driver::pointerY() const {
    HeadlessBackend* backend = Headless();
    return backend ? backend->pointerY() : 0;
}

void Driver::press(Button button) {
    if (HeadlessBackend* backend = Headless()) backend->pressButton(ToMouse(button));
}

void Driver::release(Button button) {
    if (HeadlessBackend* backend = Headless()) backend->releaseButton(ToMouse(button));
}

// Both events carry the same virtual time, as the clock does not move between them.
void Driver::click(Button button) {
    press(button);
    release(button);
}

// All four events have one time stamp, so no time lies between the two clicks. For clicks apart in
// time, call advance between them.
void Driver::doubleClick(Button button) {
    click(button);
    click(button);
}

void Driver::wheel(int notches) {
    wheelDelta(notches * WHEEL_DELTA);
}

// Takes the raw delta, so a test can also turn the wheel by part of a notch.
void Driver::wheelDelta(int delta) {
    if (HeadlessBackend* backend = Headless()) backend->turnWheel(delta);
}

void Driver::keyDown(int vk) {
    if (HeadlessBackend* backend = Headless()) backend->pressKey(vk);
}

void Driver::keyUp(int vk) {
    if (HeadlessBackend* backend = Headless()) backend->releaseKey(vk);
}

// Queues key events without text, just as type queues text without key events; a test that needs
// both has to send both.
void Driver::key(int vk) {
    keyDown(vk);
    keyUp(vk);
}

void Driver::type(std::string_view utf8) {
    if (HeadlessBackend* backend = Headless()) backend->typeText(utf8);
}

// Acts as one finished resize: the new size comes with Resized, while ResizeEnded carries 0 x 0
// and only marks the end.
void Driver::resizeWindow(WindowNumber window, int width, int height) {
    HeadlessBackend* backend = Headless();
    HWND handle = WindowID(window);
    if (!backend || !handle) return;
    backend->windowEvent(detail::InputEvent::Kind::Resized, handle, width, height);
    backend->windowEvent(detail::InputEvent::Kind::ResizeEnded, handle);
}

// Queues the request only; the window still exists when this returns.
void Driver::closeButton(WindowNumber window) {
    HeadlessBackend* backend = Headless();
    if (HWND handle = WindowID(window); backend && handle) {
        backend->windowEvent(detail::InputEvent::Kind::CloseRequest, handle);
    }
}

void Driver::expose(WindowNumber window) {
    HeadlessBackend* backend = Headless();
    if (HWND handle = WindowID(window); backend && handle) {
        backend->windowEvent(detail::InputEvent::Kind::Exposed, handle);
    }
}

// Moves the virtual clock but records nothing: events that come due appear in events() only after
// a pump.
void Driver::advance(int ms) {
    if (HeadlessBackend* backend = Headless()) backend->scheduler().advance(ms);
}

int64_t Driver::now() const {
    HeadlessBackend* backend = Headless();
    return backend ? backend->scheduler().now() : 0;
}

// maxEvents limits the calls of WindowEvent, not the events returned. With a limit of 10 and three
// calls that return EventNone while work is pending, at most 7 events are recorded.
int Driver::pump(int maxEvents) {
    if (!Headless()) return 0;
    int returned = 0;
    for (int calls = 0; calls < maxEvents; ++calls) {
        const intptr_t event = WindowEvent();
        if (event != EventNone) {
            // EventType, EventGadget and EventWindow describe the event just returned, so they are
            // read before the next WindowEvent call.
            events_.push_back({event, EventType(), EventGadget(), EventWindow()});
            ++returned;
        } else if (!detail::AnythingPending()) {
            // No event and nothing pending: further calls would bring nothing new until there is
            // input or time moves on.
            break;
        }
    }
    return returned;
}

// Refers to the live list: a later pump may move its elements, and clearEvents removes them.
const std::vector<RecordedEvent>& Driver::events() const {
    return events_;
}

void Driver::clearEvents() {
    events_.clear();
}

void Driver::onMessageBox(std::function<int(const MessageBoxRequest&)> handler) {
    HeadlessBackend* backend = Headless();
    if (!backend) return;
    // An empty function must be passed on as null. Wrapped in the lambda below it would look like
    // a set handler and throw when called.
    if (!handler) {
        backend->setMessageBoxHandler(nullptr);
        return;
    }
    // The lambda keeps its own copy of the handler and turns the internal box into the public
    // request type.
    backend->setMessageBoxHandler([handler](const detail::MessageBoxContent& box) {
        return handler(MessageBoxRequest{box.title, box.text, box.flags});
    });
}

// An empty function removes the hook, and boxes are answered by the handler again.
void Driver::showMessageBoxWindows(std::function<void(HWND box)> whenIdle) {
    if (HeadlessBackend* backend = Headless()) backend->setMessageBoxWindows(std::move(whenIdle));
}

// Rebuilds the list on each call, so a reference from an earlier call shows the new content and
// references to its elements no longer hold.
const std::vector<MessageBoxRequest>& Driver::messageBoxes() const {
    boxes_.clear();
    if (HeadlessBackend* backend = Headless()) {
        for (const auto& box : backend->messageBoxes()) {
            boxes_.push_back({box.title, box.text, box.flags});
        }
    }
    return boxes_;
}

Colour Driver::pixel(Gadget gadget, int x, int y) {
    return pixel(GadgetID(gadget), x, y);
}

// Coordinates count from the client corner, so (0, 0) lies inside the border and -1 reaches into
// it. Each call composes the whole top-level; to read many pixels, capture once and read the
// surface.
Colour Driver::pixel(HWND window, int x, int y) {
    const Composed composed = ComposeAround(window);
    return PixelAt(composed.surface, composed.originX + x, composed.originY + y);
}

Colour Driver::pixelOfWindow(WindowNumber window, int x, int y) {
    return pixel(WindowID(window), x, y);
}

Colour Driver::screenPixel(int x, int y) {
    return PixelAt(captureScreen(), x, y);
}

Surface Driver::capture(WindowNumber window) {
    return captureTopLevel(WindowID(window));
}

// The handle of a child window gives an empty surface too, since only top-level windows are
// composed.
Surface Driver::captureTopLevel(HWND topLevel) {
    return topLevel && Headless() ? detail::ComposeTopLevelLogical(topLevel) : Surface();
}

Surface Driver::captureDevice(WindowNumber window) {
    return captureTopLevelDevice(WindowID(window));
}

// In device pixels: at scale 2 a window of 100 x 50 gives 200 x 100.
Surface Driver::captureTopLevelDevice(HWND topLevel) {
    return topLevel && Headless() ? detail::ComposeTopLevel(topLevel) : Surface();
}

Surface Driver::captureScreen() {
    HeadlessBackend* backend = Headless();
    if (!backend) return Surface();
    return detail::ComposeScreen(backend->screenWidth(), backend->screenHeight());
}

bool Driver::save(Gadget gadget, const std::string& pngPath) {
    HWND handle = GadgetID(gadget);
    const Composed composed = ComposeAround(handle);
    if (composed.surface.pixels.empty()) return false;
    // The outer area: the client origin lies inside the border.
    const int border = BorderWidth(detail::FindWindow(handle)->border);
    // Steps back from the client corner to the outer one: with a border of 2 and the origin at
    // (50, 40), the crop starts at (48, 38) and has the gadget's full size.
    return SavePng(Crop(composed.surface, composed.originX - border, composed.originY - border,
                        GadgetWidth(gadget), GadgetHeight(gadget)),
                   pngPath);
}

bool Driver::saveWindow(WindowNumber window, const std::string& pngPath) {
    return saveTopLevel(WindowID(window), pngPath);
}

bool Driver::saveTopLevel(HWND topLevel, const std::string& pngPath) {
    const Surface surface = captureTopLevel(topLevel);
    // False means either that there was no picture or that writing failed.
    return !surface.pixels.empty() && SavePng(surface, pngPath);
}

bool Driver::saveScreen(const std::string& pngPath) {
    const Surface surface = captureScreen();
    return !surface.pixels.empty() && SavePng(surface, pngPath);
}

// Reads the cursor stored with the gadget, wherever the pointer is; shownCursor gives the one the
// toolkit last handed to the backend.
intptr_t Driver::cursorOf(Gadget gadget) const {
    return GetGadgetAttribute(gadget, Attribute::Cursor);
}

intptr_t Driver::shownCursor() const {
    HeadlessBackend* backend = Headless();
    return backend ? backend->cursor() : 0;
}

}  // namespace tk::testing
