// Drawing the whole canvas, and what a pass does after drawing.
#include "control/kiv.h"
#include "control/kiv_internal.h"

// Not built yet: the rendering work fills this in (the frame, the drops, the end of a release
// and the follow-up pass). Until then a pass that decides to draw draws nothing.
void KivRender(KivControl*, KivPass&) {}
