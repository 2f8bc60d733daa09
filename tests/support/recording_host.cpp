/*
 * Stands in for both the screen and the user of the toolkit. Input calls build events and queue
 * them in given_; when the toolkit waits, waitForInput may run one scripted act, then feeds the
 * queue or blocks until a wake-up or a limit. Frames come the other way: present copies the
 * changed rectangle into a kept picture and counts differing pixels. Only the wake flag, under
 * mutex_, and the atomic clock offset are synchronised; queues, pictures and records have no lock.
 */
#include "tests/support/recording_host.h"

#include <cstring>
#include <utility>

namespace kivsupport {
namespace {

using tk::host::Button;
using tk::host::Event;
using Kind = tk::host::Event::Kind;

Event PointerEvent(Kind kind, int x, int y, Button button = Button::Left) {
    Event e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

Event KeyEvent(Kind kind, int vk) {
    Event e;
    e.kind = kind;
    e.vk = vk;
    return e;
}

const tk::Colour* FrameRow(const tk::host::Frame& frame, int y) {
    // The stride is applied before the cast, so it counts in units of frame.pixels, not in
    // colours.
    return reinterpret_cast<const tk::Colour*>(frame.pixels +
                                               static_cast<ptrdiff_t>(y) * frame.stride);
}

}  // namespace

int64_t RecordingHost::now() const {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() + offset_.load();
}

void RecordingHost::handOver() {
    std::deque<Event> given;
    // Swapped out first, so that input given while Feed runs joins a fresh queue for the next
    // hand-over instead of changing the one being walked.
    given.swap(given_);
    for (const Event& e : given)
        tk::host::Feed(e);
}

void RecordingHost::feedNow() {
    handOver();
}

void RecordingHost::waitForWake(int timeoutMs) {
    const bool unlimited = timeoutMs < 0;
    const auto limit = std::chrono::milliseconds(unlimited ? PatienceMs : timeoutMs);
    std::unique_lock lock(mutex_);
    // The flag is tested before sleeping, so a wake() that came earlier ends the wait at once;
    // several of them count as one.
    const bool woken = woken_.wait_for(lock, limit, [this] { return wakePending_; });
    wakePending_ = false;
    if (woken) ++wakeups;
    if (woken || !unlimited) return;
    // Nothing will come: the window shown last (a message box, most likely) is closed, so that
    // the loop waiting for it ends.
    ++stuck;
    // Feed runs without the lock, so that a wake() during it can take mutex_.
    lock.unlock();
    if (!frames.empty()) {
        Event close;
        close.kind = Kind::CloseRequest;
        close.window = frames.back().window;
        tk::host::Feed(close);
    }
}

void RecordingHost::waitForInput(int timeoutMs) {
    ++waits;
    // A zero timeout is a mere poll and uses up no act.
    if (given_.empty() && !acts_.empty() && timeoutMs != 0) {
        // Taken off the queue before it runs, so that an act which leads to another wait is not
        // run twice.
        const std::function<void()> act = std::move(acts_.front());
        acts_.pop_front();
        act();
    }
    if (!given_.empty()) {
        handOver();
        return;
    }
    if (timeoutMs == 0) return;
    waitForWake(timeoutMs);
}

void RecordingHost::wake() {
    std::lock_guard lock(mutex_);
    wakePending_ = true;
    woken_.notify_all();
}

void RecordingHost::present(const tk::host::Frame& frame) {
    tk::Surface& kept = pictures_[frame.window];
    // A new window or a new size starts from a fresh surface; what the old picture held is
    // dropped.
    if (kept.width != frame.width || kept.height != frame.height) {
        kept = tk::Surface(frame.width, frame.height, 0, true);
    }
    const tk::host::Rect& r = frame.changed;
    for (int y = r.y; y < r.y + r.height; ++y)
        std::memcpy(kept.row(y) + r.x, FrameRow(frame, y) + r.x, r.width * sizeof(tk::Colour));
    // Counted after the copy, so pixels inside the rectangle already agree. If x = 0 and x = 1
    // changed but the rectangle covers only x = 0, missed is 1.
    int64_t missed = 0;
    for (int y = 0; y < frame.height; ++y) {
        const tk::Colour* given = FrameRow(frame, y);
        for (int x = 0; x < frame.width; ++x)
            missed += kept.at(x, y) != given[x];
    }
    frames.push_back({frame.window, frame.x, frame.y, frame.width, frame.height, r, missed});
}

void RecordingHost::withdraw(HWND window) {
    pictures_.erase(window);
    withdrawn.push_back(window);
}

void RecordingHost::moveTo(int x, int y) {
    give(PointerEvent(Kind::PointerMoved, x, y));
}

void RecordingHost::press(int x, int y, Button button) {
    give(PointerEvent(Kind::ButtonDown, x, y, button));
}

void RecordingHost::release(int x, int y, Button button) {
    give(PointerEvent(Kind::ButtonUp, x, y, button));
}

void RecordingHost::click(int x, int y, Button button) {
    moveTo(x, y);
    press(x, y, button);
    release(x, y, button);
}

void RecordingHost::wheel(int x, int y, int delta) {
    Event e = PointerEvent(Kind::Wheel, x, y);
    e.wheelDelta = delta;
    give(std::move(e));
}

void RecordingHost::keyDown(int vk) {
    give(KeyEvent(Kind::KeyDown, vk));
}

void RecordingHost::keyUp(int vk) {
    give(KeyEvent(Kind::KeyUp, vk));
}

void RecordingHost::key(int vk) {
    keyDown(vk);
    keyUp(vk);
}

void RecordingHost::type(std::string text) {
    Event e;
    e.kind = Kind::Text;
    e.text = std::move(text);
    give(std::move(e));
}

const tk::Surface& RecordingHost::picture(HWND window) const {
    static const tk::Surface none;
    const auto it = pictures_.find(window);
    return it == pictures_.end() ? none : it->second;
}

tk::Colour RecordingHost::pixel(HWND window, int x, int y) const {
    const tk::Surface& p = picture(window);
    return p.contains(x, y) ? p.at(x, y) : 0;
}

std::vector<RecordingHost::Presented> RecordingHost::framesOf(HWND window) const {
    std::vector<Presented> result;
    for (const Presented& f : frames)
        if (f.window == window) result.push_back(f);
    return result;
}

// The count in stuck, the pictures and the queued input and acts are kept.
void RecordingHost::clearRecords() {
    frames.clear();
    withdrawn.clear();
    cursors.clear();
    textInput.clear();
    waits = 0;
    wakeups = 0;
}

}  // namespace kivsupport
