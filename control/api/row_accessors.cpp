// Reading and setting single fields of a row.
#include <cstdint>
#include <string_view>

#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"
#include "control/pass/redraw.h"
#include "scrolling/scroll_area.h"
#include "toolkit/basics.h"

intptr_t KivGetItemData(KivItem* row) {
    if (!KivLiveRow(row, "KivGetItemData")) return 0;
    return row->userData;
}
void KivSetItemData(KivItem* row, intptr_t value) {
    if (!KivLiveRow(row, "KivSetItemData")) return;
    row->userData = value;
}
void KivSetItemHeight(KivItem* row, intptr_t pixels) {
    if (!KivLiveRow(row, "KivSetItemHeight")) return;
    row->height = pixels;
    KivKeepHeight(KivControlOf(row), row);
}
intptr_t KivGetItemLevel(KivItem* row) {
    if (!KivLiveRow(row, "KivGetItemLevel")) return 0;
    KivPlaceRowForReading(KivControlOf(row), row);
    return row->level;
}
intptr_t KivGetItemControl(KivItem* row) {
    if (!KivLiveRow(row, "KivGetItemControl")) return 0;
    return row->control;
}
uint8_t KivIsExpanded(KivItem* row) {
    if (!KivLiveRow(row, "KivIsExpanded")) return 0;
    return row->expanded;
}
uint8_t KivIsVisible(KivItem* row) {
    if (!KivLiveRow(row, "KivIsVisible")) return 0;
    return row->visible;
}
intptr_t KivCountChildren(KivItem* row) {
    if (!KivLiveRow(row, "KivCountChildren")) return 0;
    return row->children.size();
}

KivItem* KivGetChild(KivItem* row, intptr_t n) {
    if (!KivLiveRow(row, "KivGetChild")) return nullptr;
    KivItem** child = row->children.select(n);
    KivNoteChildCursor(KivControlOf(row), row);
    return child ? *child : nullptr;
}

KivChildRange KivChildren(const KivItem* row) {
    return KivChildRange(KivLiveRow(row, "KivChildren") ? row : nullptr);
}

void KivSetDragTags(KivItem* row, std::string_view tags) {
    if (!KivLiveRow(row, "KivSetDragTags")) return;
    row->dragTags = tags;
}
void KivSetDropFilter(KivItem* row, std::string_view filter) {
    if (!KivLiveRow(row, "KivSetDropFilter")) return;
    row->dropFilter = filter;
}

namespace {

// The scroll position that brings the row's top edge to the bottom of the header (whose height
// counts whether it is shown or not). A laid-out row is placed where the next pass will put it:
// an operation since the last pass may have moved it, and the last pass's offset and header may
// be gone. A row that is not laid out has only the top the last pass that placed it gave it.
double ScrollPositionOf(KivControl* control, KivItem* row) {
    const KivSkin& skin = control->skin;
    const auto headerHeight = static_cast<double>(skin.headerHeight);
    double offset = 0;
    if (KivReadingOffset(control, row, offset)) {
        return offset + (skin.headerShown ? headerHeight : 0.0) - headerHeight;
    }
    return static_cast<double>(row->top) - static_cast<double>(control->canvasY) - headerHeight;
}

}  // namespace

void KivScrollToItem(intptr_t handle, KivItem* row) {
    KivControl* control = KivLiveControl(handle, "KivScrollToItem");
    if (!control || !KivLiveRow(row, "KivScrollToItem")) return;
    const intptr_t position = tk::Round(ScrollPositionOf(control, row));
    const bool redraw = control->redrawLock == 0;
    ScrollAreaSetAttribute(handle, ScrollAreaY, position, redraw ? 1 : 0);
    if (!redraw) return;
    if (KivIsLargeTree(control)) {
        KivPostPass(control);
    } else {
        KivUpdate(handle, KivUpdateRedraw, WM_NULL, 0);
    }
}
