// Type-ahead: characters typed on the canvas find the next laid-out row whose tree-column text
// starts with them, compared without case. Characters within a second of each other make one
// prefix; the same letter typed again cycles through the rows that start with it.
#include <cstdint>
#include <string>
#include <string_view>

#include "control/keys/keys.h"
#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "control/model/laid_out.h"
#include "control/model/selection_state.h"
#include "toolkit/text.h"
#include "toolkit/text/utf8.h"
#include "toolkit/thread.h"

namespace {

constexpr int64_t kPrefixPauseMs = 1000;

// The cell searched: the first visible tree column in display order, else the first column.
intptr_t SearchedColumn(KivControl* control) {
    intptr_t first = -1;
    for (const KivColumn& column : control->columns) {
        if (!column.visible) continue;
        if (column.columnFlags & KivColumnTree) return column.index;
        if (first == -1) first = column.index;
    }
    return first == -1 ? 0 : first;
}

bool StartsWith(KivItem* row, intptr_t columnIndex, std::string_view foldedPrefix) {
    const KivCell* cell = KivCellAt(row, columnIndex);
    return cell && tk::FoldCase(cell->text).starts_with(foldedPrefix);
}

// "aaa": the same character again and again.
bool OneCharacterRepeated(std::string_view prefix, std::string_view first) {
    if (prefix.size() <= first.size()) return false;
    for (size_t at = 0; at < prefix.size(); at += first.size()) {
        if (prefix.substr(at, first.size()) != first) return false;
    }
    return true;
}

// The first laid-out row from `start` on, wrapping round once, that starts with the prefix.
KivItem* Find(KivControl* control, KivItem* start, std::string_view prefix) {
    const intptr_t column = SearchedColumn(control);
    KivItem* row = start;
    do {
        if (StartsWith(row, column, prefix)) return row;
        row = KivNextLaidOut(control, row);
        if (!row) row = KivFirstLaidOut(control);
    } while (row != start);
    return nullptr;
}

}  // namespace

bool KivTypeAheadActive(const KivControl* control) {
    return !control->typeAheadPrefix.empty() &&
           tk::ElapsedMilliseconds() - control->typeAheadAt <= kPrefixPauseMs;
}

bool KivTypeCharacter(KivControl* control, char32_t character) {
    // The keypad's + - * expanded or collapsed the tree; they search for nothing.
    const char32_t keypad = control->keypadCharacter;
    control->keypadCharacter = 0;
    if (keypad != 0 && character == keypad) return true;
    if (character < 0x20 || character == 0x7F) return false;
    if ((GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0) return false;
    const std::string typed = tk::FoldCase(tk::EncodeUtf8(character));
    const bool extending = KivTypeAheadActive(control);
    if (!extending && character == U' ') return false;
    control->typeAheadPrefix = extending ? control->typeAheadPrefix + typed : typed;
    control->typeAheadAt = tk::ElapsedMilliseconds();
    KivItem* first = KivFirstLaidOut(control);
    if (!first) return false;
    KivItem* current = KivLaidOutStandIn(control, KivCurrentRow(control));
    // A new search, or the same letter again, looks from the next row; a longer prefix may
    // still fit the current row.
    const bool cycling = !extending || OneCharacterRepeated(control->typeAheadPrefix, typed);
    KivItem* start = current ? current : first;
    if (cycling && current) {
        start = KivNextLaidOut(control, current);
        if (!start) start = first;
    }
    KivItem* found = Find(control, start, cycling ? typed : control->typeAheadPrefix);
    if (!found) return false;
    const bool changed = found != current || !KivRowIsSelected(control, found);
    control->eventKind = KivEventKeyDown;
    KivSelectSole(control, found);
    KivFadeRestart(control);
    KivScrollRowIntoView(control, found);
    if (changed && !KivReportSelection(control, found)) return true;
    KivUpdate(control->scrollArea, KivUpdateRedraw, WM_NULL, 0);
    return true;
}
