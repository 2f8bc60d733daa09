// The redraw rule, which every operation that changes what the control shows ends with.
#pragma once

#include <cstdint>

#include "control/kiv.h"

// Applies the redraw rule: a pass in redraw mode 1 unless redrawLock is set; under the
// large-tree flag the pass is posted, and operations in a row share it.
void KivRedraw(KivControl* control);

// The redraw rule under the large-tree flag: marks the control and posts one pass.
void KivPostPass(KivControl* control);
// A pass begins: a redraw that was asked for is folded into it. Returns the redraw mode.
intptr_t KivFoldPendingPass(KivControl* control, intptr_t redrawMode);
// The canvas's message that runs the posted pass.
constexpr UINT KivMessagePostedPass = WM_USER + 0x100;
void KivRunPostedPass(KivControl* control);
