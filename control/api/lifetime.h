// The end of a control, shared by KivFree and the canvas procedure, which ends the control
// when its canvas is destroyed with it.
#pragma once

#include "control/kiv.h"

// KivFree for a record already found: ends the fade thread, releases the records, frees the
// scroll area.
void KivFreeControl(KivControl* control);
