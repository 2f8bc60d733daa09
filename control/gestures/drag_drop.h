// The parts of column reordering and row drag and drop that run inside the drawing: their
// feedback is drawn over the frame, and a release performs the drop there.
#pragma once

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "toolkit/painter.h"

// Row drop feedback and the drop itself, drawn after the cells and before the header, while
// a row is being dragged. May ask for the follow-up pass through pass.followUpWanted.
void KivDrawRowDrop(KivControl* control, KivPass& pass, tk::Painter& painter);

// Header drag feedback and the header drop, drawn after the header and the column lines, while
// a header is being dragged. May ask for the follow-up pass through pass.followUpWanted.
void KivDrawHeaderDrop(KivControl* control, KivPass& pass, tk::Painter& painter);

// True when row r may take the dragged row d as a child: r's drop filter is empty, or one of the
// non-empty "&"-separated fields of d's drag tags occurs somewhere in r's filter.
bool KivAcceptsDrop(const KivItem* d, const KivItem* r);
