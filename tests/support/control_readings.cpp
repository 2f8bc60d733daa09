/*
 * Writes the state of a control as plain text, so that two controls taken through the same steps
 * can be compared as strings. ControlReadings resolves the handle and writes the scroll and
 * pointer state, the columns, the root's cursor, a line for each row and the dragged row. Rows
 * come from ListRows, which flattens the tree, and a row is identified by its place in that list,
 * since pointers would differ between two controls. FirstDifference then finds the first line
 * where two such texts part.
 */
#include "tests/support/control_readings.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "control/kiv.h"
#include "scrolling/scroll_area.h"

namespace kivtest {
namespace {

// The rows in display order, each with whether it is laid out (every ancestor expanded).
struct Listed {
    KivItem* row;
    bool laidOut;
};

// Walks the tree depth first with its own stack, so deep nesting does not use up the call stack.
// Rows under a collapsed parent are listed too: with A collapsed over A1, followed by B, the
// result is A (true), A1 (false), B (true).
std::vector<Listed> ListRows(KivItem* root) {
    std::vector<Listed> rows;
    struct Frame {
        KivItem::ChildEntry* entry;
        bool laidOut;
    };
    std::vector<Frame> stack{{root->children.firstEntry(), true}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        // A null entry marks the end of a sibling list. A row without children pushes such a frame
        // as well, and it is popped on the next turn.
        if (!top.entry) {
            stack.pop_back();
            continue;
        }
        KivItem* row = top.entry->value;
        const bool laidOut = top.laidOut;
        // The frame is advanced before the children are pushed, because push_back may move the
        // stack's storage and leave top dangling.
        top.entry = top.entry->next();
        rows.push_back({row, laidOut});
        stack.push_back({row->children.firstEntry(), laidOut && row->expanded != 0});
    }
    return rows;
}

// The cursor's place in the list, -1 when nowhere.
intptr_t CursorPlace(const tk::CursorList<KivItem*>& list) {
    const KivItem::ChildEntry* cursor = list.currentEntry();
    if (!cursor) return -1;
    intptr_t place = 0;
    // Counts the entries ahead of the cursor, so a cursor on the third entry gives 2.
    for (const KivItem::ChildEntry* e = list.firstEntry(); e && e != cursor; e = e->next())
        ++place;
    return place;
}

void WriteRect(std::ostream& out, const KivRect& r) {
    out << " (" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

void WriteControl(std::ostream& out, intptr_t handle, const KivControl& c) {
    out << "offset " << KivGetOffsetX(handle) << "," << KivGetOffsetY(handle) << " content "
        << ScrollAreaGetAttribute(handle, ScrollAreaContentWidth) << "x"
        << ScrollAreaGetAttribute(handle, ScrollAreaContentHeight) << " y "
        << ScrollAreaGetAttribute(handle, ScrollAreaY) << "\n";
    // The edit gadget is written as open or none, not by its number, which may differ between two
    // controls in the same state.
    out << "kind " << c.eventKind << " mode " << static_cast<int>(c.mode) << " button "
        << static_cast<int>(c.buttonDown) << " press " << c.pressX << "," << c.pressY << " pointer "
        << c.pointerX << "," << c.pointerY << " edit " << (c.editGadget != -1 ? "open" : "none")
        << " items " << KivCountItems(handle) << "\n";
}

// Walked without the list's cursor, which places the columns added later.
void WriteColumns(std::ostream& out, KivControl& control) {
    intptr_t place = 0;
    for (KivColumn& column : control.columns) {
        KivRect rect;
        KivGetColumnRect(&column, &rect, KivRectCanvas);
        out << "column " << place++ << " index " << column.index << " visible "
            << static_cast<int>(KivGetColumnVisible(&column)) << " width "
            << KivGetColumnWidth(&column, 0) << "/" << KivGetColumnWidth(&column, 1);
        WriteRect(out, rect);
        out << "\n";
    }
}

// The cells of visible columns only: a hidden column's cells keep what an earlier pass left.
void WriteRow(std::ostream& out, size_t place, const Listed& listed,
              const std::vector<intptr_t>& shownColumns) {
    KivItem* row = listed.row;
    out << "row " << place << " '" << KivGetCellText(row, 0) << "' expanded "
        << static_cast<int>(KivIsExpanded(row)) << " visible "
        << static_cast<int>(KivIsVisible(row)) << " locked " << static_cast<int>(row->locked)
        << " children " << KivCountChildren(row) << " cursor " << CursorPlace(row->children)
        << " height " << row->height;
    // Level and rectangles are left out for a row below a collapsed ancestor, as it has no place
    // in the current layout. Its flags, height and cells are still written.
    if (listed.laidOut) {
        out << " level " << KivGetItemLevel(row);
        for (const intptr_t i : shownColumns) {
            KivRect rect;
            KivGetCellRect(row, i, &rect, KivRectCanvas);
            WriteRect(out, rect);
        }
    }
    // Text, lock and widgets are written for every cell, hidden columns included; only the
    // rectangles above depend on column visibility.
    for (const KivCell& cell : row->cells) {
        out << " '" << cell.text << "'" << static_cast<int>(cell.locked);
        for (const KivCellWidget& widget : cell.widgets)
            out << " w" << static_cast<int>(widget.state) << static_cast<int>(widget.look);
    }
    out << "\n";
}

}  // namespace

std::string ControlReadings(intptr_t handle) {
    KivControl* control = KivFromHandle(handle);
    if (!control) return "no control\n";
    std::ostringstream out;
    WriteControl(out, handle, *control);
    WriteColumns(out, *control);
    KivItem* root = KivGetRoot(handle);
    out << "root cursor " << CursorPlace(root->children) << "\n";
    const std::vector<Listed> rows = ListRows(root);
    // Maps each row back to its place, so the dragged row can be written as a number that is
    // comparable between controls.
    std::unordered_map<const KivItem*, size_t> places;
    for (size_t i = 0; i < rows.size(); ++i)
        places[rows[i].row] = i;
    // Collects each column's index, not its position in the list, because the index is what
    // WriteRow passes to KivGetCellRect.
    std::vector<intptr_t> shownColumns;
    for (const KivColumn& column : control->columns) {
        if (column.visible) shownColumns.push_back(column.index);
    }
    for (size_t i = 0; i < rows.size(); ++i)
        WriteRow(out, i, rows[i], shownColumns);
    // Writes -1 when nothing is dragged, -2 when the dragged item is not among the listed rows,
    // and otherwise its place.
    const KivItem* dragged = KivGetDraggedItem(handle);
    out << "dragged "
        << (dragged ? static_cast<intptr_t>(places.count(dragged) ? places.at(dragged) : -2) : -1)
        << "\n";
    return out.str();
}

// Returns an empty string when the texts agree. The labels are fixed, so the default control's
// readings must come first.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string l, r;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight) return {};
        if (!moreLeft) l = "(end)";
        if (!moreRight) r = "(end)";
        if (l != r) {
            return "line " + std::to_string(line) + ":\n  default:    " + l +
                   "\n  large tree: " + r;
        }
    }
}

}  // namespace kivtest
