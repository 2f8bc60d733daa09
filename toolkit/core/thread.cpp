/*
 * Runs toolkit threads as std::thread objects in the state's table, while their waits and stop
 * flags live in the backend's scheduler under the same handle. currentThread tells a toolkit
 * thread from the others, which decides how Delay waits. Ending is cooperative: StopThread and
 * StopAllThreads request a stop and Join then waits for the procedure to return, so a procedure
 * has to heed a false result from Delay or PauseThread.
 */
#include "toolkit/thread.h"

#include <vector>

#include "toolkit/core/state.h"
#include "toolkit/core/thread_internal.h"

namespace tk {
namespace {

// The handle of the toolkit thread running on this thread; 0 elsewhere.
thread_local Thread currentThread = 0;

detail::Scheduler* SchedulerOf(detail::ToolkitState* state) {
    return state ? &state->backend->scheduler() : nullptr;
}

// Takes the thread's std::thread out of the table and joins it (not from the thread itself).
void Join(detail::ToolkitState& state, Thread thread) {
    // Moved out under the lock but joined outside it, since the ending thread may need the table
    // itself. A second caller finds no entry and returns.
    std::thread worker;
    {
        std::lock_guard lock(state.threads.mutex);
        auto it = state.threads.threads.find(thread);
        if (it == state.threads.threads.end()) return;
        worker = std::move(it->second);
        state.threads.threads.erase(it);
    }
    if (worker.joinable()) worker.join();
    // Only after the join, as the thread uses its scheduler entry until it ends.
    state.backend->scheduler().remove(thread);
}

}  // namespace

Thread CreateThread(ThreadProc proc, void* argument) {
    detail::ToolkitState* state = detail::Ui();
    if (!state || !proc) return 0;
    const Thread thread = detail::FreshNumber(detail::NumberSpace::Thread);
    detail::Scheduler& scheduler = state->backend->scheduler();
    scheduler.add(thread);
    // Held across the start, so that Join cannot look for the new thread before its entry is in
    // the table. The thread keeps a reference to the scheduler, so the backend has to outlive it.
    std::lock_guard lock(state->threads.mutex);
    state->threads.threads.emplace(thread, std::thread([&scheduler, thread, proc, argument] {
                                       currentThread = thread;
                                       proc(argument);
                                       scheduler.finished(thread);
                                   }));
    return thread;
}

Thread CurrentThread() {
    return currentThread;
}

bool PauseThread() {
    detail::Scheduler* scheduler = SchedulerOf(detail::AnyThread());
    if (!scheduler || currentThread == 0) return false;
    return scheduler->pause(currentThread);
}

void ResumeThread(Thread thread) {
    if (detail::Scheduler* scheduler = SchedulerOf(detail::AnyThread())) scheduler->resume(thread);
}

// A thread that stops itself stays in the table until StopThread from another thread or
// StopAllThreads joins it.
void StopThread(Thread thread) {
    detail::ToolkitState* state = detail::AnyThread();
    if (!state || thread == 0) return;
    state->backend->scheduler().requestStop(thread);
    if (thread == currentThread) return;  // a thread cannot wait for its own end
    Join(*state, thread);
}

bool ThreadStopRequested() {
    detail::Scheduler* scheduler = SchedulerOf(detail::AnyThread());
    return scheduler && currentThread != 0 && scheduler->stopRequested(currentThread);
}

bool IsThread(Thread thread) {
    detail::Scheduler* scheduler = SchedulerOf(detail::AnyThread());
    return scheduler && thread != 0 && scheduler->running(thread);
}

bool Delay(int ms) {
    detail::ToolkitState* state = detail::AnyThread();
    if (!state) return true;
    detail::Scheduler& scheduler = state->backend->scheduler();
    if (currentThread != 0) return scheduler.delay(currentThread, ms);
    // The user-interface thread moves the virtual clock; a foreign thread only watches it.
    if (state->uiThread == std::this_thread::get_id()) {
        scheduler.advance(ms);
    } else {
        scheduler.sleepUntracked(ms);
    }
    return true;
}

int64_t ElapsedMilliseconds() {
    detail::Scheduler* scheduler = SchedulerOf(detail::AnyThread());
    return scheduler ? scheduler->now() : 0;
}

namespace detail {

void StopAllThreads(ToolkitState& state) {
    std::vector<Thread> threads;
    {
        // The handles are copied because Join takes this mutex and erases from the table.
        std::lock_guard lock(state.threads.mutex);
        for (const auto& entry : state.threads.threads)
            threads.push_back(entry.first);
    }
    // All are asked before the first join, so that they wind down side by side.
    for (Thread thread : threads)
        state.backend->scheduler().requestStop(thread);
    for (Thread thread : threads)
        Join(state, thread);
}

}  // namespace detail
}  // namespace tk
