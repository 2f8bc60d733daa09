// The headless backend: a virtual screen of 1280 x 1024 pixels, a virtual pointer with two
// buttons, a virtual keyboard and a virtual clock. Nothing is shown; the test driver
// (testing.h, testing.cpp beside this file) queues input here and reads pixels through the
// compositor. Internal.
//
// The template for a new backend: it implements the whole of Backend (core/backend.h) without
// any device or library behind it, so each part below is the least a backend must do. A new
// backend gets a folder of its own under backends/, a Make function for start.cpp, and its
// sources in the toolkit's CMakeLists.
//
// What it implements of Backend:
//   clock and waits   scheduler(): a virtual clock; waitForInput() idles on it, moving virtual
//                     time to each thread's deadline, until wake() or the timeout
//   screen            screenWidth(), screenHeight(): the fixed virtual screen
//   input             nextInput(), peekInput(), pendingInput(): the queue the driver fills;
//                     latestInputState(): pointer, buttons and keys after the last event
//   top-level windows topLevelOpened/Closed/Moved/Retitled(): nothing to mirror
//   cursor, text      setCursor(), setTextInput(): remembered for the driver to read
//   presenting        present(): nothing; the driver composes on demand
//   message box       showMessageBox(): answered by a handler the test sets, or, with a hook,
//                     the toolkit's own drawn box with its modal loop
//   other sources     pollInput(): the accessibility bridge's calls, served without waiting
//                     when a test turned accessibility on
//   left out          modal and activation hints, dispatched, loopEntered and the clipboard
//                     keep Backend's defaults (the toolkit's own clipboard serves)
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "toolkit/core/backend.h"
#include "toolkit/core/loop_source.h"

namespace tk::detail {

class HeadlessBackend final : public Backend {
  public:
    static constexpr int ScreenWidth = 1280;
    static constexpr int ScreenHeight = 1024;

    using MessageBoxHandler = std::function<int(const MessageBoxContent&)>;
    // Acts as the user while a message box window is open (see setMessageBoxWindows).
    using MessageBoxWindowHook = std::function<void(HWND box)>;

    Scheduler& scheduler() override { return scheduler_; }
    int screenWidth() const override { return ScreenWidth; }
    int screenHeight() const override { return ScreenHeight; }

    bool nextInput(InputEvent& out) override;
    const InputEvent* peekInput() const override;
    size_t pendingInput() const override { return input_.size(); }
    void latestInputState(int& x, int& y, uint32_t& buttons, KeyState& keys) const override;
    void waitForInput(int timeoutMs) override { scheduler_.idleWait(timeoutMs); }
    // A test that turned accessibility on gets the bridge's calls served in every round, without
    // waiting on them; without it nothing changes.
    void pollInput() override { IterateLoopSource(); }
    void wake() override { scheduler_.wake(); }

    void topLevelOpened(HWND, const std::string&, int, int, int, int) override {}
    void topLevelClosed(HWND) override {}
    void topLevelMoved(HWND, int, int, int, int) override {}
    void topLevelRetitled(HWND, const std::string&) override {}
    void setCursor(intptr_t cursor) override { cursor_ = cursor; }
    void present(HWND) override {}
    void setTextInput(bool on) override { textInput_ = on; }
    int showMessageBox(const MessageBoxContent& box) override;

    // ---- the virtual devices, driven by the test driver ----
    void movePointer(int x, int y);
    void pressButton(MouseButton button);
    void releaseButton(MouseButton button);
    void turnWheel(int delta);
    void pressKey(int vk);
    void releaseKey(int vk);
    void typeText(std::string_view utf8);
    void windowEvent(InputEvent::Kind kind, HWND window, int width = 0, int height = 0);

    int pointerX() const { return pointerX_; }
    int pointerY() const { return pointerY_; }
    intptr_t cursor() const { return cursor_; }
    bool textInput() const { return textInput_; }

    void setMessageBoxHandler(MessageBoxHandler handler) { handler_ = std::move(handler); }
    // With a hook, message boxes are the toolkit's own windows with their modal loop, as on a
    // display, instead of being answered by the handler: the hook runs each time the box's loop
    // has dispatched everything pending, and when it leaves nothing to dispatch the box closes
    // with AnswerNone. Without one (null), the handler answers.
    void setMessageBoxWindows(MessageBoxWindowHook hook) { windowHook_ = std::move(hook); }
    const std::vector<MessageBoxContent>& messageBoxes() const { return boxes_; }

  private:
    // Stamps the event with the clock and the devices' state, and queues it.
    void queue(InputEvent event);

    Scheduler scheduler_{true};
    std::deque<InputEvent> input_;
    int pointerX_ = 0;
    int pointerY_ = 0;
    uint32_t buttons_ = 0;
    KeyState keys_;
    intptr_t cursor_ = 0;
    bool textInput_ = false;
    MessageBoxHandler handler_;
    MessageBoxWindowHook windowHook_;
    std::vector<MessageBoxContent> boxes_;
};

// The running headless backend, or null (not running, another backend, another thread).
HeadlessBackend* Headless();

}  // namespace tk::detail
