// The walk over laid-out rows, shared by the control's own files.
#pragma once

#include "control/kiv.h"

// Laid-out rows, found from the tree itself (children lists and expanded flags), never from
// the geometry in the records, which need not be current for rows out of view. The walks use
// list entries, not the lists' cursors, so that they leave the cursors where they were.

// Every ancestor below the root is expanded.
bool KivIsLaidOut(const KivControl* control, const KivItem* row);
KivItem* KivFirstLaidOut(KivControl* control);
KivItem* KivLastLaidOut(KivControl* control);
// The laid-out row after / before a laid-out row, or null at the end.
KivItem* KivNextLaidOut(KivControl* control, KivItem* row);
KivItem* KivPreviousLaidOut(KivControl* control, KivItem* row);
// The row itself when laid out, else its nearest laid-out ancestor.
KivItem* KivLaidOutStandIn(KivControl* control, KivItem* row);
// The row's height as the layout gives it.
float KivLaidOutHeight(const KivControl* control, const KivItem* row);
// The distance from the top of the first row to the top of a laid-out row.
float KivContentOffset(KivControl* control, const KivItem* row);
// The height of every laid-out row together.
float KivLaidOutTotal(KivControl* control);
