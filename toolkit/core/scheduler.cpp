/*
 * Keeps every tracked wait in one table under one mutex, with two condition variables: threadsCv_
 * for threads that delay, pause or sleep, uiCv_ for the user-interface thread. In virtual time
 * delay() parks a thread with a deadline; advance() or idleWait() moves virtualNow_ to the
 * earliest one, marks the due threads Running and waits until none is Running. In real time a
 * delay is a timed wait that a stop request cuts short. A thread has to be passed to add() first,
 * or delay() and pause() return at once.
 */
#include "toolkit/core/scheduler.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace tk::detail {

Scheduler::Scheduler(bool virtualTime)
    : virtualTime_(virtualTime), start_(std::chrono::steady_clock::now()) {}

Scheduler::Scheduler(std::function<int64_t()> clock)
    : virtualTime_(false), start_(std::chrono::steady_clock::now()), clock_(std::move(clock)) {}

int64_t Scheduler::now() const {
    Lock lock(mutex_);
    return nowLocked();
}

// The caller holds mutex_. A clock_ function runs under that lock too, so it must not call back
// into the scheduler.
int64_t Scheduler::nowLocked() const {
    if (virtualTime_) return virtualNow_;
    if (clock_) return clock_();
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

bool Scheduler::anyRunning() const {
    return std::any_of(waiters_.begin(), waiters_.end(),
                       [](const auto& entry) { return entry.second.state == State::Running; });
}

// Writes deadline only when it returns true. Paused threads have no deadline and so never move the
// clock.
bool Scheduler::nextDeadline(int64_t& deadline) const {
    bool found = false;
    for (const auto& [id, waiter] : waiters_) {
        if (waiter.state != State::Delaying) continue;
        if (!found || waiter.deadline < deadline) deadline = waiter.deadline;
        found = true;
    }
    return found;
}

void Scheduler::waitSettled(Lock& lock) {
    uiCv_.wait(lock, [this] { return !anyRunning(); });
}

// The state changes here and not in the woken thread: waitSettled would otherwise find no thread
// Running and the clock would step on before that thread got the mutex.
void Scheduler::wakeDue() {
    for (auto& [id, waiter] : waiters_) {
        if (waiter.state == State::Delaying && waiter.deadline <= virtualNow_) {
            waiter.state = State::Running;
        }
    }
}

void Scheduler::stepTo(Lock& lock, int64_t time) {
    virtualNow_ = std::max(virtualNow_, time);
    wakeDue();
    threadsCv_.notify_all();
    waitSettled(lock);
}

void Scheduler::advance(int64_t ms) {
    if (!virtualTime_) {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    Lock lock(mutex_);
    const int64_t target = virtualNow_ + std::max<int64_t>(ms, 0);
    // A thread still running may be about to set a deadline before target, so it has to settle
    // first. From 100, advance(50) with deadlines at 120 and 170 steps to 120, then sets the clock
    // to 150 and leaves 170 pending.
    waitSettled(lock);
    int64_t deadline = 0;
    while (nextDeadline(deadline) && deadline <= target)
        stepTo(lock, deadline);
    virtualNow_ = target;
    threadsCv_.notify_all();  // untracked sleepers watch the clock
}

void Scheduler::idleWait(int64_t timeoutMs) {
    Lock lock(mutex_);
    if (!virtualTime_) {
        // A wake() that came before the wait ends it at once. The flag is cleared on the way out,
        // so several wakes count as one.
        auto woken = [this] { return woken_; };
        if (timeoutMs < 0) {
            uiCv_.wait(lock, woken);
        } else {
            uiCv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), woken);
        }
        woken_ = false;
        return;
    }
    const bool limited = timeoutMs >= 0;
    const int64_t limit = limited ? virtualNow_ + timeoutMs : 0;
    for (;;) {
        waitSettled(lock);
        // Looked at after each step, so that a wake() from a thread released at one deadline is
        // answered before the clock goes on to the next.
        if (woken_) break;
        int64_t deadline = 0;
        const bool due = nextDeadline(deadline);
        if (due && (!limited || deadline <= limit)) {
            stepTo(lock, deadline);
            continue;
        }
        if (limited) {
            virtualNow_ = std::max(virtualNow_, limit);
            threadsCv_.notify_all();
            break;
        }
        // Nothing will happen on the virtual clock: only another thread can end this wait.
        uiCv_.wait(lock, [this] {
            int64_t unused = 0;
            return woken_ || (!anyRunning() && nextDeadline(unused));
        });
    }
    woken_ = false;
}

void Scheduler::wake() {
    Lock lock(mutex_);
    woken_ = true;
    uiCv_.notify_all();
}

void Scheduler::add(ThreadId thread) {
    Lock lock(mutex_);
    waiters_[thread] = Waiter{};
}

void Scheduler::finished(ThreadId thread) {
    Lock lock(mutex_);
    auto it = waiters_.find(thread);
    if (it != waiters_.end()) it->second.state = State::Finished;
    // The clock may be held in waitSettled by this thread, which will not wait again.
    uiCv_.notify_all();
}

void Scheduler::remove(ThreadId thread) {
    Lock lock(mutex_);
    waiters_.erase(thread);
    uiCv_.notify_all();
}

bool Scheduler::running(ThreadId thread) const {
    Lock lock(mutex_);
    auto it = waiters_.find(thread);
    return it != waiters_.end() && it->second.state != State::Finished;
}

bool Scheduler::delay(ThreadId self, int64_t ms) {
    Lock lock(mutex_);
    auto it = waiters_.find(self);
    if (it == waiters_.end()) return true;
    // The reference stays good while the waits below release the lock: inserting into an
    // unordered_map does not move its elements, and thread.cpp removes the entry after joining the
    // thread.
    Waiter& waiter = it->second;
    if (waiter.stop) return false;
    if (!virtualTime_) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        threadsCv_.wait_until(lock, until, [&waiter] { return waiter.stop; });
        return !waiter.stop;
    }
    waiter.deadline = virtualNow_ + std::max<int64_t>(ms, 0);
    waiter.state = State::Delaying;
    uiCv_.notify_all();
    threadsCv_.wait(lock, [&waiter] { return waiter.state == State::Running; });
    return !waiter.stop;
}

bool Scheduler::pause(ThreadId self) {
    Lock lock(mutex_);
    auto it = waiters_.find(self);
    if (it == waiters_.end()) return true;
    Waiter& waiter = it->second;
    if (waiter.stop) return false;
    // Permits do not add up: two early resumes let one pause through, and the next one waits.
    if (waiter.permit) {
        waiter.permit = false;
        return true;
    }
    waiter.state = State::Paused;
    uiCv_.notify_all();
    threadsCv_.wait(lock, [&waiter] { return waiter.state == State::Running; });
    return !waiter.stop;
}

void Scheduler::resume(ThreadId thread) {
    Lock lock(mutex_);
    auto it = waiters_.find(thread);
    if (it == waiters_.end()) return;
    Waiter& waiter = it->second;
    if (waiter.state == State::Paused) {
        waiter.state = State::Running;
        threadsCv_.notify_all();
    } else if (waiter.state != State::Finished) {
        // A resume does not cut a delay short; it is kept for the next pause.
        waiter.permit = true;
    }
}

void Scheduler::requestStop(ThreadId thread) {
    Lock lock(mutex_);
    auto it = waiters_.find(thread);
    if (it == waiters_.end()) return;
    Waiter& waiter = it->second;
    waiter.stop = true;
    // A virtual delay and a pause wait for Running, not for stop. A real delay watches stop itself
    // and stays Running throughout.
    if (waiter.state == State::Delaying || waiter.state == State::Paused) {
        waiter.state = State::Running;
    }
    threadsCv_.notify_all();
}

bool Scheduler::stopRequested(ThreadId thread) const {
    Lock lock(mutex_);
    auto it = waiters_.find(thread);
    return it != waiters_.end() && it->second.stop;
}

void Scheduler::sleepUntracked(int64_t ms) {
    if (!virtualTime_) {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    Lock lock(mutex_);
    const int64_t deadline = virtualNow_ + std::max<int64_t>(ms, 0);
    // This thread is not in waiters_, so the clock neither stops at its deadline nor waits for it
    // to settle.
    threadsCv_.wait(lock, [this, deadline] { return virtualNow_ >= deadline; });
}

}  // namespace tk::detail
