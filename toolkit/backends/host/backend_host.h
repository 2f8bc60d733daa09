// The host backend: the application's own window, loop and input (host.h). Input comes from
// the host through Feed; composed top-level windows, cursors and text-input requests go out to
// it; waits go through the host's wait function; the clock is the host's. Internal.
//
// What it implements of Backend (backend_host.cpp, with host.cpp, host_frames and host_input
// beside it):
//   clock and waits   scheduler(): the host's clock; waitForInput() and wake() call the
//                     host's
//   screen            screenWidth(), screenHeight(): the area the host gives
//   input             pollInput() takes what Feed queued (host_input translates it);
//                     nextInput(), peekInput(), pendingInput(), latestInputState()
//   top-level windows topLevelOpened/Closed/Moved/Retitled(): the pictures kept per window
//                     follow them; a closed one is withdrawn from the host
//   cursor, text      setCursor(), setTextInput(): handed to the host
//   presenting        present(), dispatched(), loopEntered(): changed pictures handed to the
//                     host (host_frames)
//   message box       showMessageBox(): the toolkit's own drawn box, run by the host's loop
//   left out          modal and activation hints and the clipboard keep Backend's defaults
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/backends/host/host_frames.h"
#include "toolkit/backends/host/host_input.h"
#include "toolkit/core/backend.h"
#include "toolkit/host.h"

namespace tk::detail {

class HostBackend final : public Backend {
  public:
    explicit HostBackend(host::Host& host);

    Scheduler& scheduler() override { return scheduler_; }
    int screenWidth() const override { return host_.screenWidth(); }
    int screenHeight() const override { return host_.screenHeight(); }
    double startScale() const override { return host_.scale(); }

    void pollInput() override;
    bool nextInput(InputEvent& out) override;
    const InputEvent* peekInput() const override;
    size_t pendingInput() const override { return queue_.size(); }
    void latestInputState(int& x, int& y, uint32_t& buttons, KeyState& keys) const override;
    void waitForInput(int timeoutMs) override;
    void wake() override { host_.wake(); }

    void topLevelOpened(HWND window, const std::string&, int, int, int, int) override;
    void topLevelClosed(HWND window) override;
    void topLevelMoved(HWND, int, int, int, int) override { changed_ = true; }
    void topLevelRetitled(HWND, const std::string&) override {}

    void setCursor(intptr_t cursor) override { host_.setCursor(cursor); }
    void present(HWND topLevel) override { frames_.update(topLevel, host_); }
    void dispatched() override { changed_ = true; }
    void loopEntered() override { changed_ = true; }
    void setTextInput(bool on) override { host_.setTextInput(on); }
    int showMessageBox(const MessageBoxContent& box) override;

    // host::Feed.
    void feed(const host::Event& event);
    // Presents the windows whose picture may have changed.
    void flush();

    // While the host's own loop steps the toolkit, the event loop takes only what was fed: it
    // does not ask the host for more (a message box's loop does, as the box must be answered).
    // Returns the previous setting.
    bool setStepping(bool on) { return std::exchange(stepping_, on); }

  private:
    host::Host& host_;
    Scheduler scheduler_;
    HostInput input_;
    std::deque<InputEvent> queue_;
    std::vector<HWND> topLevels_;  // in the order they opened
    HostFrames frames_;
    bool changed_ = true;
    bool stepping_ = false;
};

// Makes the backend; null, with a one-line reason in *error (when given), without a host.
std::unique_ptr<Backend> MakeHostBackend(host::Host* host, std::string* error);

// The running host backend, or null (not running, another backend, another thread).
HostBackend* RunningHost();

}  // namespace tk::detail
