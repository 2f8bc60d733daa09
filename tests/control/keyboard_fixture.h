// A control worked from the keyboard: one small tree with expanded and collapsed parents, a
// locked row and check boxes, keys named as a user would name them ("Shift+Down", "Ctrl+A"),
// and readings of the selection by row name.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "control/kiv.h"
#include "tests/control/control_fixture.h"

namespace kivtest {

class KivKeyboardTest : public KivInteractionTest {
  public:
    // Columns: tree (40 %), editable (30 %), plain (30 %). Rows, laid out in this order:
    //   a (expanded)   a1 [box in column 1]   a2 (collapsed, a21)
    //   b (locked, collapsed, b1)   c (collapsed, c1)   d [box in locked cell 1, box in 2]
    // The canvas has the focus.
    void buildTree(intptr_t flags, const KivSkin& skin = VisibleSkin());
    // Rows named in order, flat, for paging; the canvas has room for `rowsInView` rows.
    void buildList(intptr_t flags, int rows, int rowsInView);

    KivItem* row(const std::string& name) const { return rows_.at(name); }
    KivCellWidget* box(const std::string& name, intptr_t column) const;
    void focus();
    // Space-separated keys: Down, Up, Home, End, PageDown, PageUp, Right, Left, Space, F2,
    // Escape, Return, Tab, A, and the keypad's Add, Subtract, Multiply; each may carry Shift+
    // and Ctrl+. Space and the keypad's keys also type their character.
    void keys(std::string_view sequence);
    void typeText(std::string_view text);
    // Clicks the middle of a row's cell in column 2 (never locked), with Ctrl or Shift held
    // ("Ctrl", "Shift",
    // "" for none).
    void clickRow(const std::string& name, const std::string& modifier = "");

    // The selected rows as KivCollectSelected gives them, by name, space-separated.
    std::string selected();
    std::string nameOf(const KivItem* row) const;
    // The rows whose expanded flag is set, in name order.
    std::string expandedRows() const;
    // The kinds of the item callback calls so far, with their rows ("7:a 4:c").
    std::string callKinds() const;

    std::map<std::string, KivItem*> rows_;
    std::vector<KivColumn*> columns_;
};

// The keys of one token, for tables that name them.
int VirtualKeyNamed(std::string_view name);

}  // namespace kivtest
