// Reordering the tree: moving a row with its subtree.
#include <cstdint>

#include "control/changes/changes.h"
#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"
#include "control/pass/redraw.h"

void KivMoveItem(KivItem* a, KivItem* b, intptr_t mode) {
    if (!KivLiveRow(a, "KivMoveItem")) return;
    if (!KivLiveRow(b, "KivMoveItem")) return;
    if (KivMoveItemWithoutRedraw(a, b, mode)) KivRedraw(KivControlOf(a));
}
