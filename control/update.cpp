// KivUpdate: the one processing pass for everything that can change what the control shows.
#include <algorithm>
#include <cstdint>

#include "control/kiv.h"
#include "control/kiv_internal.h"
#include "toolkit/gadgets.h"

namespace {

bool WantsDrawing(const KivControl* control, const KivPass& pass) {
    return pass.redrawMode == KivUpdateRedraw || pass.redrawMode == KivUpdateFollowUp ||
           control->mode != KivModeIdle || pass.message == WM_USER;
}

// The mode doubles as the index into byRedrawMode, so a value outside 0 to KivUpdateFollowUp goes
// uncounted, though its pass still runs.
void CountPass(KivControl* control, intptr_t redrawMode) {
    if (redrawMode >= 0 && redrawMode <= KivUpdateFollowUp) {
        ++control->passCounts.byRedrawMode[redrawMode];
    }
}

}  // namespace

void KivUpdate(intptr_t handle, intptr_t redrawMode, UINT message, intptr_t wheelNotches) {
    KivControl* control = KivFromHandle(handle);
    if (!control) return;
    CountPass(control, redrawMode);

    KivPass pass;
    pass.redrawMode = redrawMode;
    pass.message = message;
    pass.wheelNotches = wheelNotches;
    pass.canvasWidth = static_cast<float>(tk::GadgetWidth(control->canvas));
    pass.canvasHeight = static_cast<float>(tk::GadgetHeight(control->canvas));
    // The wider of the two wins: with a minimum of 400, a 300-pixel canvas gives 400 and a
    // 490-pixel one 490.
    control->layoutWidth = std::max(pass.canvasWidth, static_cast<float>(control->minContentWidth));
    // A leave message is counted and refreshes layoutWidth, but runs no stage.
    if (message == WM_MOUSELEAVE) return;

    // Input comes first because it can scroll and raise pass.redrawMode, which WantsDrawing reads
    // below; columns precede the rows whose cells are placed in them.
    KivTrackInput(control, pass);
    KivLayoutColumns(control, pass);
    KivLayoutAndReport(control, pass);
    if (!WantsDrawing(control, pass)) return;
    ++control->passCounts.drawn;
    KivRender(control, pass);
}
