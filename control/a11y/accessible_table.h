// What the rest of the control calls of its accessible side: made when a client first asks
// the canvas for its provider, told of released rows and of every pass.
#pragma once

#include "control/kiv.h"

namespace tk::a11y {
class Provider;
}

// The table's provider, made on first call.
tk::a11y::Provider* KivAccessibleProvider(KivControl* control);
// A row is released: its cells' objects go (turn defunct) at once.
void KivAccessibleForgetRow(KivControl* control, KivItem* row);
// After a pass: the events for what the pass changed in what a client has seen.
void KivAccessibleRefresh(KivControl* control);
// KivSetControlName changed the table's name.
void KivAccessibleNameChanged(KivControl* control);
// Where the laid-out rows change, so that a client hears of rows inserted or deleted at their
// place: a row placed (with its subtree), a row about to leave, a row whose subtree was laid out
// anew (the root: every row).
enum class KivRowsChange { Placed, Leaving, SubtreeRelaid };
void KivAccessibleRowsChange(KivControl* control, KivItem* row, KivRowsChange change);
// KivSetWidgetName changed a widget's name.
void KivAccessibleWidgetNameChanged(KivControl* control, const KivCellWidget* widget);
// The acts clients asked for, run from the event loop.
void KivAccessibleAct(KivControl* control);
