// What the rest of the control calls of the drawing: the frame of a pass, and the fade.
#pragma once

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "toolkit/thread.h"

// Draws the whole canvas; KivUpdate then ends a release and runs the follow-up pass when the
// drawing asked for it.
void KivRender(KivControl* control, KivPass& pass);

// Starts the fade thread of a control whose canvas exists; the thread posts to canvasWindow,
// which only the user-interface thread can look up. KivFadeThread's argument is the context
// this makes, which the thread owns.
tk::Thread KivStartFadeThread(KivControl* control, HWND canvasWindow);
