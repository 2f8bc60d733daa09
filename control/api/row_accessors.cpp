// Reading and setting single fields of a row.
#include <cstdint>
#include <string_view>

#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "scrolling/scroll_area.h"
#include "toolkit/basics.h"

intptr_t KivGetItemData(KivItem* row) {
    return row->userData;
}
void KivSetItemData(KivItem* row, intptr_t value) {
    row->userData = value;
}
void KivSetItemHeight(KivItem* row, intptr_t pixels) {
    row->height = pixels;
    KivKeepHeight(KivControlOf(row), row);
}
intptr_t KivGetItemLevel(KivItem* row) {
    KivPlaceRowForReading(KivControlOf(row), row);
    return row->level;
}
intptr_t KivGetItemControl(KivItem* row) {
    return row->control;
}
uint8_t KivIsExpanded(KivItem* row) {
    return row->expanded;
}
uint8_t KivIsVisible(KivItem* row) {
    return row->visible;
}
intptr_t KivCountChildren(KivItem* row) {
    return row->children.size();
}

KivItem* KivGetChild(KivItem* row, intptr_t n) {
    KivItem** child = row->children.select(n);
    KivNoteChildCursor(KivControlOf(row), row);
    return child ? *child : nullptr;
}

void KivSetDragTags(KivItem* row, std::string_view tags) {
    row->dragTags = tags;
}
void KivSetDropFilter(KivItem* row, std::string_view filter) {
    row->dropFilter = filter;
}

// Brings the row's top edge to the bottom of the header, from the geometry of the last pass.
void KivScrollToItem(intptr_t handle, KivItem* row) {
    KivControl* control = KivFromHandle(handle);
    KivPlaceRowForReading(control, row);
    const intptr_t position =
        tk::Round(row->top - control->canvasY - static_cast<float>(control->skin.headerHeight));
    const bool redraw = control->redrawLock == 0;
    ScrollAreaSetAttribute(handle, ScrollAreaY, position, redraw ? 1 : 0);
    if (!redraw) return;
    if (KivIsLargeTree(control)) {
        KivPostPass(control);
    } else {
        KivUpdate(handle, KivUpdateRedraw, WM_NULL, 0);
    }
}
