// A host for the toolkit's host backend, built from the host interface alone, as an application
// would build one: it keeps the picture of each top-level window from the frames it is given
// (copying only the rectangle that changed), records every frame, cursor and text-input
// request, and acts as the user through a script of input that it hands over when the toolkit
// waits for input.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "toolkit/host.h"
#include "toolkit/surface.h"

namespace kivsupport {

class RecordingHost final : public tk::host::Host {
  public:
    static constexpr int ScreenWidth = 1024;
    static constexpr int ScreenHeight = 768;
    // Waits without a limit are bounded, so that a broken test fails instead of hanging.
    static constexpr int PatienceMs = 20000;

    struct Presented {
        HWND window;
        int x, y, width, height;
        tk::host::Rect changed;
        int64_t missed;  // pixels that changed outside the rectangle
    };

    int screenWidth() const override { return ScreenWidth; }
    int screenHeight() const override { return ScreenHeight; }
    double scale() const override { return deviceScale; }
    int64_t now() const override;
    void waitForInput(int timeoutMs) override;
    void wake() override;
    void present(const tk::host::Frame& frame) override;
    void withdraw(HWND window) override;
    void setCursor(intptr_t cursor) override { cursors.push_back(cursor); }
    void setTextInput(bool on) override { textInput.push_back(on); }

    // Moves the clock on without waiting (a user who takes their time).
    void later(int ms) { offset_ += ms; }

    // Input handed over at the next wait for input (or fed now with feedNow).
    void give(tk::host::Event event) { given_.push_back(std::move(event)); }
    void feedNow();
    // The user's acts: each time the toolkit waits with nothing given, the next one runs (it
    // may give input). With none left the wait is a real one, ended by wake() or its timeout.
    void thenAct(std::function<void()> act) { acts_.push_back(std::move(act)); }

    // Input as a user makes it, at a point of the screen.
    void moveTo(int x, int y);
    void press(int x, int y, tk::host::Button button = tk::host::Button::Left);
    void release(int x, int y, tk::host::Button button = tk::host::Button::Left);
    void click(int x, int y, tk::host::Button button = tk::host::Button::Left);
    void wheel(int x, int y, int delta);
    void keyDown(int vk);
    void keyUp(int vk);
    void key(int vk);
    void type(std::string text);

    // The window's picture as the host keeps it from the changed rectangles; empty if not shown.
    const tk::Surface& picture(HWND window) const;
    tk::Colour pixel(HWND window, int x, int y) const;
    bool shows(HWND window) const { return pictures_.count(window) > 0; }
    // Frames presented for one window.
    std::vector<Presented> framesOf(HWND window) const;
    void clearRecords();

    std::vector<Presented> frames;
    std::vector<HWND> withdrawn;
    std::vector<intptr_t> cursors;
    std::vector<bool> textInput;
    double deviceScale = 1.0;  // what scale() reports: set before Init
    int waits = 0;             // calls of waitForInput
    int wakeups = 0;           // waits ended by wake()
    int stuck = 0;             // unlimited waits that ran out of patience

  private:
    void handOver();
    void waitForWake(int timeoutMs);

    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::atomic<int64_t> offset_{0};
    std::deque<tk::host::Event> given_;
    std::deque<std::function<void()>> acts_;
    std::map<HWND, tk::Surface> pictures_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool wakePending_ = false;
};

}  // namespace kivsupport
