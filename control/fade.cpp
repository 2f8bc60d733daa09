// The fade of the selection highlight: a thread that raises fadeLevel in steps.
#include "control/kiv.h"
#include "toolkit/thread.h"

// Not built yet beyond its life cycle: the event-processing work adds the steps. Until then the
// thread waits paused, as it does between fades, until the control's teardown stops it.
void KivFadeThread(void*) {
    while (tk::PauseThread()) {
    }
}

// Not built yet: the event-processing work fills this in.
void KivFadeRestart(KivControl*) {}
