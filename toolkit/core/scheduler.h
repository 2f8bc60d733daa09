// The toolkit clock and every wait of a toolkit thread (Delay, PauseThread), in one place so
// that a virtual clock can step through the threads' deadlines deterministically.
//
// With virtual time the clock moves only when the user-interface thread lets time pass
// (advance, or an idle wait of the event loop). It then steps from deadline to deadline in
// order; at each it wakes the threads whose deadline has passed and waits until every
// toolkit thread is waiting again (in a delay or a pause) or has finished. A toolkit thread
// that never waits therefore holds the clock. With real time the same calls sleep.
//
// Thread-safe. Internal to the toolkit.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace tk::detail {

class Scheduler {
  public:
    using ThreadId = intptr_t;

    explicit Scheduler(bool virtualTime);
    // Real time whose clock is someone else's (a host application's); the waits still sleep.
    // The clock is read from any thread.
    explicit Scheduler(std::function<int64_t()> clock);

    bool virtualTime() const { return virtualTime_; }
    int64_t now() const;  // ms since the scheduler was made

    // User-interface thread: lets ms pass (virtual: steps through the deadlines in between).
    void advance(int64_t ms);
    // User-interface thread: idles until wake() was called or timeoutMs passed (< 0: no
    // limit). Virtual time moves forward to each thread deadline on the way.
    void idleWait(int64_t timeoutMs);
    // Any thread: ends the current or the next idleWait.
    void wake();

    // Bookkeeping of toolkit threads. add() is called before the thread starts, so that
    // the clock waits for its first wait.
    void add(ThreadId thread);
    void finished(ThreadId thread);
    void remove(ThreadId thread);
    bool running(ThreadId thread) const;  // added and not finished

    // In the calling toolkit thread. Both return false when a stop is requested.
    bool delay(ThreadId self, int64_t ms);
    bool pause(ThreadId self);
    // From any thread.
    void resume(ThreadId thread);
    void requestStop(ThreadId thread);
    bool stopRequested(ThreadId thread) const;

    // A thread that is not a toolkit thread and not the user-interface thread sleeps here.
    void sleepUntracked(int64_t ms);

  private:
    enum class State { Running, Delaying, Paused, Finished };
    struct Waiter {
        State state = State::Running;
        int64_t deadline = 0;
        bool permit = false;  // a resume that came before the pause
        bool stop = false;
    };
    using Lock = std::unique_lock<std::mutex>;

    int64_t nowLocked() const;
    bool anyRunning() const;
    bool nextDeadline(int64_t& deadline) const;
    void waitSettled(Lock& lock);
    void stepTo(Lock& lock, int64_t time);
    void wakeDue();

    const bool virtualTime_;
    const std::chrono::steady_clock::time_point start_;
    const std::function<int64_t()> clock_;
    mutable std::mutex mutex_;
    std::condition_variable threadsCv_;  // toolkit threads wait here
    std::condition_variable uiCv_;       // the user-interface thread waits here
    int64_t virtualNow_ = 0;
    bool woken_ = false;
    std::unordered_map<ThreadId, Waiter> waiters_;
};

}  // namespace tk::detail
