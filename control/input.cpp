// The input stage of the processing pass: pointer position, event kind, button and press
// tracking, the wheel and the drag auto-scroll.
#include "control/kiv.h"
#include "control/kiv_internal.h"

// Not built yet: the event-processing work fills this in. Until then a pass translates no
// message, so eventKind keeps whatever it holds and the redraw mode stays as the caller gave it.
void KivTrackInput(KivControl*, KivPass&) {}
