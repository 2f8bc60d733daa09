// The one toolkit state object: everything Init makes and Shutdown ends. Internal.
//
// All of it belongs to the user-interface thread, except the parts that say otherwise (the
// post queue, the thread table and the backend's scheduler, which are thread-safe).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "toolkit/app.h"
#include "toolkit/basics.h"
#include "toolkit/core/backend.h"
#include "toolkit/core/focus.h"
#include "toolkit/core/input_routing.h"
#include "toolkit/core/post_queue.h"
#include "toolkit/core/window.h"
#include "toolkit/events.h"
#include "toolkit/thread.h"

namespace tk::detail {

struct AppEvent {
    intptr_t event = EventNone;
    WindowNumber window = Any;
    Gadget gadget = Any;
    intptr_t type = 0;
};

struct GadgetTable {
    std::unordered_map<Gadget, HWND> children;
    std::unordered_map<WindowNumber, HWND> windows;
    HWND currentList = nullptr;   // receives new child controls
    std::vector<HWND> listStack;  // lists saved by OpenGadgetList
};

struct EventLoopState {
    std::deque<AppEvent> queue;
    AppEvent current;
};

struct ThreadTable {
    std::mutex mutex;
    std::unordered_map<Thread, std::thread> threads;
};

struct ToolkitState {
    BackendKind kind = BackendKind::Headless;
    std::thread::id uiThread;
    std::unique_ptr<Backend> backend;
    WindowRegistry windows;
    GadgetTable gadgets;
    PostQueue posted;
    EventLoopState events;
    InputState input;
    HWND focus = nullptr;
    FocusCause focusCause = FocusCause::Request;  // of the focus move being made (focus.h)
    std::string clipboard;                        // where the backend has no system clipboard
    ThreadTable threads;
    double defaultScale = 1.0;  // of top-level windows opened from now on (scale.h)
};

// The state while the toolkit runs and the caller is the user-interface thread, else null:
// every user-interface function starts with it and does nothing without it.
ToolkitState* Ui();
// The state while the toolkit runs, from any thread (for the thread-safe functions).
ToolkitState* AnyThread();
// Init publishes the state it made, Shutdown takes it back (null).
void SetRunningState(ToolkitState* state);

// Fresh numbers, never reused while the process runs (also across Shutdown and Init), so that
// a stale number or handle can never name a new object.
enum class NumberSpace { Handle, Gadget, Window, Thread };
intptr_t FreshNumber(NumberSpace space);

}  // namespace tk::detail
