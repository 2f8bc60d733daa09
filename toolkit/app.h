// Start and end of the toolkit, and the choice of backend.
#pragma once

#include <string>

namespace tk {

namespace host {
class Host;
}

enum class BackendKind {
    Headless,  // virtual screen, pointer, keyboard and clock; for tests
    Sdl,       // real windows and input through SDL2, real time
    Host,      // the application's own window, loop and input (host.h); real time
};

// Initialises the toolkit with the given backend. The calling thread becomes the
// user-interface thread: toolkit functions called from other threads do nothing, except those
// documented as thread-safe (PostMessageW, and the thread functions of thread.h). Returns false,
// with a one-line reason in *error when given, if the backend cannot start (for SDL: no display).
// Calling Init while the toolkit is running does nothing and returns true.
bool Init(BackendKind backend, std::string* error = nullptr);
// The same with the host that the Host backend runs in (host.h); it must outlive Shutdown. The
// Host backend cannot start without one.
bool Init(BackendKind backend, host::Host& host, std::string* error = nullptr);

// Destroys every window (with WM_DESTROY / WM_NCDESTROY as usual), stops and joins every
// toolkit thread, frees every image and font, and ends the backend; all toolkit state is
// reset, so Init may be called again. Only on the user-interface thread (the thread that
// called Init), and not from a window procedure. Threads that are not toolkit threads must
// have stopped posting before.
void Shutdown();

bool IsRunning();
BackendKind CurrentBackend();

}  // namespace tk
