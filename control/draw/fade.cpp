// The fade of the selection highlight: a thread raises fadeLevel in steps and has the canvas
// redraw after each one.
//
// The thread shares only fadeLevel, fadeRunning and fadeTickPending with the user-interface
// thread. A restart writes level 0 and then resumes the thread; the toolkit keeps a resume that
// arrives before the thread pauses, and the thread raises the level with a compare-and-swap, so
// a restart is never overwritten by a step that began before it and never lost while the
// thread is about to pause: after a restart the levels always run up to 255 again. A tick is
// not posted while the previous one waits in the queue: while the button is held every tick's
// pass restarts the fade, and a pass slower than a tick (a callback that redraws) would
// otherwise let the ticks pile up without end.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "control/draw/render.h"
#include "control/kiv.h"
#include "toolkit/thread.h"
#include "toolkit/winapi.h"

namespace {

constexpr int kStepMilliseconds = 20;
constexpr intptr_t kStep = 20;
constexpr intptr_t kOpaque = 255;

// What the thread needs: the two shared fields, and the canvas's window, which only the
// user-interface thread can look up.
struct FadeContext {
    KivControl* control;
    HWND canvasWindow;
};

// One step; true when it reached the top.
bool RaiseLevel(std::atomic<intptr_t>& level) {
    intptr_t seen = level.load();
    intptr_t raised = 0;
    do {
        raised = std::min(seen + kStep, kOpaque);
    } while (!level.compare_exchange_weak(seen, raised));
    return raised == kOpaque;
}

// Waits for the next restart. A restart that came while the fade still ran has already been
// seen by the steps; its kept resume must not start a fade of a highlight that is opaque.
bool AwaitRestart(const KivControl* control) {
    do {
        if (!tk::PauseThread()) return false;
    } while (control->fadeLevel.load() >= kOpaque);
    return true;
}

}  // namespace

tk::Thread KivStartFadeThread(KivControl* control, HWND canvasWindow) {
    auto context = std::make_unique<FadeContext>(FadeContext{control, canvasWindow});
    const tk::Thread thread = tk::CreateThread(&KivFadeThread, context.get());
    // The thread owns its context from here on.
    if (thread != 0) context.release();
    return thread;
}

void KivFadeThread(void* argument) {
    const std::unique_ptr<FadeContext> context(static_cast<FadeContext*>(argument));
    KivControl* control = context->control;
    if (!tk::PauseThread()) return;
    while (tk::Delay(kStepMilliseconds)) {
        const bool last = control->fadeRunning.load() == 1 && RaiseLevel(control->fadeLevel);
        if (!control->fadeTickPending.exchange(true)) {
            PostMessageW(context->canvasWindow, WM_USER, 0, 0);
        }
        if (last && !AwaitRestart(control)) return;
    }
}

void KivFadeRestart(KivControl* control) {
    if (!control->skin.fade) return;
    control->fadeRunning = 1;
    control->fadeLevel = 0;
    tk::ResumeThread(control->fadeThread);
}
