// The changes of the tree and of the column order that both the operations and the drawing
// make: each changes the records and the kept layout and runs no pass, so that an operation
// closes it with its redraw and a drop, made while the frame is drawn, leaves the redraw to
// the follow-up pass.
#pragma once

#include <cstdint>

#include "control/kiv.h"

// Unlinks one entry of parent's children (as deleting it at the cursor would: the cursor goes
// back one) and drops the selection when the entry held it.
void KivUnlinkChildEntry(KivControl* control, KivItem* parent, KivItem::ChildEntry* entry);

// Removes a row from items and releases it with its cells and widgets, after clearing every
// reference the control holds to it. The row must already be unlinked from its parent.
void KivReleaseRow(KivControl* control, KivItem* row);

// KivMoveItem without its redraw. False when the move is refused (nothing changed); true when
// the rows may have changed, which it has noted (KivRowsMayHaveChanged).
bool KivMoveItemWithoutRedraw(KivItem* a, KivItem* b, intptr_t mode);

// KivSwapColumns without its redraw; notes that the rows may have changed.
void KivSwapColumnsWithoutRedraw(KivColumn* a, KivColumn* b);
