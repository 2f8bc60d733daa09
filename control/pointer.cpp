// The pointer handling inside the layout: the column grips and the cells under the pointer.
#include "control/kiv.h"
#include "control/kiv_internal.h"

// Not built yet: the column resizing and reordering work fills this in. Until then no grip
// claims the pointer and no column follows it.
void KivColumnPointer(KivControl*, KivPass&, KivColumn*, bool, bool&) {}

// Not built yet: the event-processing work fills this in (expander, drag start, selection, item
// callback). Until then the layout only places the cells.
void KivCellPointer(KivControl*, KivPass&, KivCell*, KivItem*, KivItem*, KivColumn*) {}
