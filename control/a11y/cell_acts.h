// What a client of assistive technology can ask a cell to do, and its doing: each act goes the
// way the user's pointer or keys would, so the control, its callbacks and the screen answer it
// exactly as they answer the user.
#pragma once

#include <cstdint>
#include <string>

#include "control/kiv.h"

enum class KivCellAct {
    ExpandOrContract,  // the expander
    Toggle,            // a click on the check box
    Click,             // a click on the button, or on the cell's text for the cell itself
    Activate,          // a double click on the cell's text
    Edit,              // the in-place editor, as F2 opens it, on this cell
};

// The name a client reads for an act.
std::string KivCellActName(KivCellAct act);

// Runs an act on a row's cell; `widget` is the check box or button it clicks (null: the cell's
// own). The row is scrolled into view first. The control may be gone afterwards.
void KivRunCellAct(KivControl* control, KivItem* row, intptr_t cellIndex, KivCellAct act,
                   const KivCellWidget* widget);
