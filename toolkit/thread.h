// Toolkit threads, the toolkit clock and Delay.
//
// On the SDL backend time is real. On the headless backend it is a virtual clock: Delay on the
// user-interface thread advances it without sleeping, stepping through every toolkit thread's
// deadline in order; at each deadline the threads whose time has come run until they wait again
// (in Delay or PauseThread) or end, before the clock moves on. Delay in another toolkit thread
// blocks until the clock reaches its deadline (or a stop is requested). So a toolkit thread
// must not run for long without waiting: while it runs, the virtual clock stands still.
//
// Threads: CreateThread runs on the user-interface thread; every other function here may be
// called from any thread. Shutdown stops and joins every toolkit thread still running.
#pragma once

#include <cstdint>

namespace tk {

using Thread = intptr_t;  // 0 is never a valid thread; handles are never reused

using ThreadProc = void (*)(void* argument);

// Starts a toolkit thread running proc(argument). Returns its handle, 0 when the toolkit is not
// running. The thread exists for the clock from this call on: a Delay or advance on the
// user-interface thread first waits until the new thread waits (or ends).
Thread CreateThread(ThreadProc proc, void* argument);

// The handle of the calling toolkit thread; 0 on any other thread.
Thread CurrentThread();

// Pauses the calling toolkit thread until ResumeThread is called for it or a stop is
// requested. A resume that arrives before the pause is kept, so the pause then returns at
// once (several early resumes count as one). Returns false when a stop was requested, and at
// once (false) on a thread that is not a toolkit thread.
bool PauseThread();
// Lets a paused thread continue (or makes its next pause return at once).
void ResumeThread(Thread thread);

// Asks the thread to stop, wakes it from PauseThread and Delay, and waits until it has ended;
// called by the thread itself it only asks. The thread sees the request through
// ThreadStopRequested, PauseThread and Delay. Unknown or already stopped threads are ignored.
void StopThread(Thread thread);
bool ThreadStopRequested();  // in the calling thread
// True from CreateThread until the thread's procedure has returned.
bool IsThread(Thread thread);

// Sleeps ms milliseconds of toolkit time. In a toolkit thread other than the user-interface
// thread it returns early, with false, when a stop is requested; otherwise it returns true.
bool Delay(int ms);

// Milliseconds of toolkit time since Init.
int64_t ElapsedMilliseconds();

}  // namespace tk
