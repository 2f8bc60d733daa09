// Toolkit threads, the toolkit clock and Delay.
//
// On the SDL backend time is real. On the headless backend it is a virtual clock: Delay on the
// user-interface thread advances it without sleeping, and other toolkit threads sleeping in
// Delay wake when the clock reaches their deadline (see testing.h for how tests step it).
#pragma once

#include <cstdint>

namespace tk {

using Thread = intptr_t;  // 0 is never a valid thread

using ThreadProc = void (*)(void* argument);

// Starts a thread running proc(argument). Returns its handle.
Thread CreateThread(ThreadProc proc, void* argument);

// Pauses the calling toolkit thread until ResumeThread is called for it or a stop is
// requested. A resume that arrives before the pause is kept, so the pause then returns at
// once (several early resumes count as one). Returns false when a stop was requested.
bool PauseThread();
// Lets a paused thread continue (or makes its next pause return at once).
void ResumeThread(Thread thread);

// Asks the thread to stop, wakes it from PauseThread and Delay, and waits until it has ended.
// The thread sees the request through ThreadStopRequested, PauseThread and Delay.
void StopThread(Thread thread);
bool ThreadStopRequested();  // in the calling thread
bool IsThread(Thread thread);

// Sleeps ms milliseconds of toolkit time. In a toolkit thread other than the user-interface
// thread it returns early, with false, when a stop is requested.
bool Delay(int ms);

// Milliseconds of toolkit time since Init.
int64_t ElapsedMilliseconds();

}  // namespace tk
