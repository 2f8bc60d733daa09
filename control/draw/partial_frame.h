// Frames of KivFlagLargeTree controls that redraw only the rows whose look changed since the
// last complete frame, when a key moved the selection or the current row and nothing else, or
// a fade tick raised the highlight. Every other frame draws the whole canvas and keeps its look.
#pragma once

#include <vector>

#include "control/draw/render_frame.h"
#include "control/kiv.h"
#include "control/model/kiv_internal.h"

// The frame's steps, which a partial frame runs clipped to each changed band: the background
// and the columns with the listed rows' cells; then what lies over the rows (the focus frame,
// the drop feedback, the header and the credit line).
void KivDrawRows(KivFrame& frame, const std::vector<KivItem*>& paintings);
void KivDrawOverRows(KivFrame& frame);

// Draws the pass's frame as the last complete frame with the changed rows redrawn, when the
// pass may (see above) and the canvas still shows that frame with every row in its place.
// False when the whole frame must be drawn.
bool KivDrawChangedRows(KivControl* control, KivPass& pass);

// A whole frame in progress: the kept look is void until complete() keeps the frame's. A frame
// drawn from inside another one (a callback's pass) keeps nothing: the outer one draws on.
class KivFrameOpen {
  public:
    explicit KivFrameOpen(KivControl* control);
    ~KivFrameOpen();
    KivFrameOpen(const KivFrameOpen&) = delete;
    KivFrameOpen& operator=(const KivFrameOpen&) = delete;

    void complete(const KivFrame& frame, const std::vector<KivItem*>& paintings) const;

  private:
    KivControl* control_;
    KivControlIdentity identity_;
    bool outermost_ = false;
};
