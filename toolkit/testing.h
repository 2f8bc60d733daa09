// The test driver: user actions and screen reads on the headless backend.
//
//     tk::Init(tk::BackendKind::Headless);
//     tk::testing::Driver driver;
//     driver.moveTo(control, 30, 40); driver.press(); driver.release(); driver.pump();
//     EXPECT_EQ(KivGetCellText(row, 0), "...");
//
// Actions queue backend input exactly as a real pointer and keyboard would produce it, stamped
// with the virtual clock; pump() lets the event loop dispatch it. Mouse moves and wheel turns
// queued back to back coalesce like real ones. Nothing happens until pump() (or an event loop
// function) runs.
//
// Use it on the user-interface thread while the toolkit runs on the headless backend; without
// that every action does nothing and every read gives 0 / false.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/basics.h"
#include "toolkit/surface.h"
#include "toolkit/winapi.h"

namespace tk::testing {

enum class Button { Left, Right };

struct MessageBoxRequest {
    std::string title;
    std::string text;
    uint32_t flags;  // MessageBoxOk / MessageBoxYesNo | MessageBoxIconQuestion (dialog.h)
};

struct RecordedEvent {
    intptr_t event;  // EventFromGadget, EventSizeWindow, ...
    intptr_t type;   // EventType() for gadget events
    Gadget gadget;
    WindowNumber window;
};

class Driver {
  public:
    Driver();
    // Drops the message box handler, so that it cannot outlive what it refers to.
    ~Driver();

    // Pointer position: client coordinates of a child control or window, or the screen.
    void moveTo(Gadget gadget, int x, int y);
    void moveTo(HWND window, int x, int y);
    void moveToScreen(int x, int y);
    void moveToWindow(WindowNumber window, int x, int y);  // client area of a top-level
    // A device pixel of a top-level's client area at its scale (scale.h): the pointer goes to
    // the logical pixel whose device block holds it, as a backend maps a device position.
    void moveToDevice(WindowNumber window, int x, int y);
    int pointerX() const;  // screen coordinates
    int pointerY() const;

    void press(Button button = Button::Left);
    void release(Button button = Button::Left);      // does nothing when the button is up
    void click(Button button = Button::Left);        // press + release
    void doubleClick(Button button = Button::Left);  // two clicks, quickly, in place
    void wheel(int notches);                         // 120 per notch, positive away
    void wheelDelta(int delta);                      // raw delta
    void keyDown(int vk);
    void keyUp(int vk);
    void key(int vk);  // down + up
    void type(std::string_view utf8);

    // What the window manager does for the user: a drag of the window's sizing border to a new
    // client size (WM_SIZE, EventSizeWindow, then WM_EXITSIZEMOVE to the window and every
    // window in it), a press of its close button (WM_CLOSE, EventCloseWindow), and a repaint
    // request (every window in it gets WM_ERASEBKGND).
    void resizeWindow(WindowNumber window, int width, int height);
    void closeButton(WindowNumber window);
    void expose(WindowNumber window);

    // Advances the virtual clock by ms, stepping through every thread deadline in between;
    // returns once every toolkit thread whose deadline has passed has run and is waiting
    // again. Does not dispatch messages: call pump() for that.
    void advance(int ms);
    int64_t now() const;

    // Runs the event loop (WindowEvent, so the current event is set as in an application) until
    // nothing is pending (input, posted messages, repaints), or until it has called WindowEvent
    // maxEvents times, so that a window that keeps posting (an animation) cannot hold a test
    // forever. Returns the number of application events returned.
    int pump(int maxEvents = 100000);
    // Every application event pump() has returned since the last clear.
    const std::vector<RecordedEvent>& events() const;
    void clearEvents();

    // Answers message boxes. Without a handler a message box is answered with AnswerNone.
    void onMessageBox(std::function<int(const MessageBoxRequest&)> handler);
    const std::vector<MessageBoxRequest>& messageBoxes() const;  // every box shown
    // Shows message boxes as the toolkit's own windows, run modally as on a display, instead of
    // answering them with the handler. `whenIdle` runs, with the box's top-level window, each
    // time the box's loop has dispatched everything pending: it acts as the user (queues input,
    // reads pixels; it does not pump). When it leaves nothing to dispatch, the box closes with
    // AnswerNone, so a test cannot wait forever. A null function goes back to the handler.
    void showMessageBoxWindows(std::function<void(HWND box)> whenIdle);

    // Pixels as composed on the screen (windows, z-order, clipping), in client coordinates;
    // opaque colours, 0 outside the top-level window. Coordinates and pictures are logical at
    // every scale: a window at scale s (scale.h) shows for each logical pixel the first device
    // pixel of its block. The device frame itself comes from captureDevice.
    Colour pixel(Gadget gadget, int x, int y);
    Colour pixel(HWND window, int x, int y);
    Colour pixelOfWindow(WindowNumber window, int x, int y);
    Colour screenPixel(int x, int y);
    // Whole pictures, for reading many pixels at once: a top-level window's client area, and
    // the screen (1280 x 1024, the desktop where no window is).
    Surface capture(WindowNumber window);
    Surface captureTopLevel(HWND topLevel);  // any top-level, numbered or not (a message box)
    Surface captureScreen();
    // A top-level window's client area in the device pixels of its scale: round(width * s) x
    // round(height * s), as a backend presents it; the same as capture at scale 1.
    Surface captureDevice(WindowNumber window);
    Surface captureTopLevelDevice(HWND topLevel);
    // PNG files: a child control's outer area as composed, a window's client area, the screen.
    bool save(Gadget gadget, const std::string& pngPath);
    bool saveWindow(WindowNumber window, const std::string& pngPath);
    bool saveTopLevel(HWND topLevel, const std::string& pngPath);
    bool saveScreen(const std::string& pngPath);

    intptr_t cursorOf(Gadget gadget) const;  // the canvas cursor attribute last set
    intptr_t shownCursor() const;            // the cursor the screen shows now

  private:
    std::vector<RecordedEvent> events_;
    mutable std::vector<MessageBoxRequest> boxes_;
};

}  // namespace tk::testing
