// Writes the hand-made seed corpus: short programs that reach the control's interesting paths
// at once, so that fuzzing starts from them instead of from nothing.
//     kiv_fuzz_seeds <directory>
// Each session starts with the default control (session.cpp): columns Name (tree, editable),
// Value (editable), Notes; rows a, b (b1, b2 (b21)), c, d, known to the fuzzer in that order as
// 0 to 6; widgets: a check box on a, a toggle button on b, a flat button on c, an image on d
// and a button on b1, as 0 to 4.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_program.h"

namespace {

using kivfuzz::ActionKind;
using kivfuzz::Op;
using kivfuzz::Program;
using kivfuzz::Target;

enum Row : uint8_t { A, B, B1, B2, B21, C, D };
enum Column : uint8_t { Name, Value, Notes };
enum Widget : uint8_t { CheckBoxOnA, ToggleOnB, FlatOnC, ImageOnD, ButtonOnB1 };

// pickRow: 3 + n is the n-th live row.
constexpr uint8_t LiveRow(Row r) {
    return static_cast<uint8_t>(3 + r);
}

// Column picks of the Cell target come from its fraction byte.
Program& ClickCell(Program& p, Row row, Column column, uint8_t button = 0) {
    return p.moveTo(Target::Cell, row, 0, 0, column).op(Op::Click).byte(button);
}

Program ClicksOnRows() {
    Program p;
    ClickCell(p, A, Name);
    ClickCell(p, C, Value);
    ClickCell(p, D, Notes, 1);
    p.op(Op::Advance).byte(100);
    ClickCell(p, B1, Name);
    p.op(Op::Wheel).byte(static_cast<uint8_t>(-2)).op(Op::Wheel).byte(2);
    return p;
}

Program Expander() {
    Program p;
    p.moveTo(Target::Expander, B).op(Op::Click).byte(0);
    p.op(Op::Advance).byte(200);
    p.moveTo(Target::Expander, B).op(Op::Click).byte(0);
    p.moveTo(Target::Expander, B2).op(Op::Click).byte(0);
    return p;
}

// Press on c, move down in steps and release on d's middle third: c becomes d's child.
Program DragOntoRow() {
    Program p;
    p.moveTo(Target::Cell, C, 0, 0, Name).op(Op::Press).byte(0);
    for (uint8_t f : {40, 90, 128})
        p.moveTo(Target::RowZone, D, 0, 0, f);
    p.op(Op::Release).byte(0);
    // And a row dragged above another.
    p.moveTo(Target::Cell, A, 0, 0, Value).op(Op::Press).byte(0);
    p.moveTo(Target::RowZone, B, 0, 0, 128).moveTo(Target::RowZone, B, 0, 0, 20);
    p.op(Op::Release).byte(0);
    return p;
}

Program HeaderSwap() {
    Program p;
    p.moveTo(Target::Header, Name).op(Op::Press).byte(0);
    p.moveTo(Target::Header, Value).moveTo(Target::Header, Notes);
    p.op(Op::Release).byte(0);
    return p;
}

// The Name column's edge, pressed and dragged right, then left past its minimum width.
Program ColumnResize() {
    Program p;
    p.moveTo(Target::Grip, Name, 0, 0, 10).op(Op::Press).byte(0);
    p.moveTo(Target::Canvas, 10, 0, 0, 160).moveTo(Target::Canvas, 10, 0, 0, 220);
    p.moveTo(Target::Canvas, 10, 0, 0, 5);
    p.op(Op::Release).byte(0);
    p.op(Op::ResizeControl).bytes({60, 50});
    return p;
}

Program EditThenEnter() {
    Program p;
    p.op(Op::SetEditAction).bytes({0, 0}).action(ActionKind::None);
    p.moveTo(Target::Cell, A, 0, 0, Value).op(Op::DoubleClick).byte(0);
    p.op(Op::Type).text("typed \xC3\xA9 \xFF\xC0 text");
    p.op(Op::Key).byte(kivfuzz::kKeyEscape);
    p.op(Op::Key).byte(kivfuzz::kKeyReturn);
    // Then an edit that ends by losing the focus.
    p.moveTo(Target::Cell, B, 0, 0, Name).op(Op::DoubleClick).byte(0);
    p.op(Op::Type).text("more");
    p.op(Op::FocusAway).byte(1);
    return p;
}

Program CheckBox() {
    Program p;
    p.moveTo(Target::Widget, CheckBoxOnA).op(Op::Click).byte(0);
    p.op(Op::Action).action(ActionKind::SetLocked, LiveRow(A), 3, 255);
    p.moveTo(Target::Widget, CheckBoxOnA).op(Op::Click).byte(0);
    return p;
}

// The button's callback deletes the row it is on.
Program ButtonDeletesItsRow() {
    Program p;
    p.op(Op::SetWidgetAction).bytes({1, 1}).action(ActionKind::DeleteItem, 0);
    p.moveTo(Target::Widget, ToggleOnB).op(Op::Click).byte(0);
    p.moveTo(Target::Widget, 0).op(Op::Click).byte(0);
    return p;
}

// The item callback deletes the row it is told of, and later frees the whole control.
Program ItemCallbackDeletes() {
    Program p;
    p.op(Op::SetItemAction).bytes({1, 1}).action(ActionKind::DeleteItem, 1);
    ClickCell(p, B1, Value);
    p.op(Op::SetItemAction).bytes({2, 0}).action(ActionKind::Free, 0);
    ClickCell(p, A, Name);
    ClickCell(p, A, Name);
    return p;
}

// Operations of every kind between clicks, with the fade on.
Program Operations() {
    Program p;
    p.op(Op::Recreate).bytes({0xF9, kivfuzz::OptionFade, 0});
    p.op(Op::Action).action(ActionKind::AddItem, LiveRow(B), 0, 1).text("x\ty\tz");
    p.op(Op::Action).action(ActionKind::AddColumn, 2, 30, 10).text("More");
    p.op(Op::Action).action(ActionKind::MoveItem, LiveRow(C), LiveRow(A), 0);
    p.op(Op::Action).action(ActionKind::SortChildren, 2, 0, 6);
    p.op(Op::Action).action(ActionKind::SwapColumns, Name, Notes);
    p.op(Op::Action).action(ActionKind::SetColumnVisible, Value, 0);
    p.op(Op::Action).action(ActionKind::SetCellText, LiveRow(D), 0).text("\xE2\x82 broken");
    p.op(Op::Action).action(ActionKind::AddCellWidget, LiveRow(A), 0, 0x82);
    p.op(Op::Action).action(ActionKind::SetAttribute, 5, 0, 30);
    p.op(Op::Action).action(ActionKind::ScrollToItem, LiveRow(D));
    p.op(Op::Action).action(ActionKind::SetDraggedItem, LiveRow(B));
    ClickCell(p, A, Name);
    p.op(Op::Advance).byte(100);
    p.op(Op::Action).action(ActionKind::DeleteColumn, Name);
    p.op(Op::Action).action(ActionKind::DeleteItem, 2);
    return p;
}

// The scroll bars and the corner piece: more rows than fit, then presses along the bars.
Program ScrollBars() {
    Program p;
    for (int i = 0; i < 20; ++i)
        p.op(Op::Action).action(ActionKind::AddItem, 255, 0, 0).text("row");
    p.op(Op::Recreate).bytes({0xF9, 0, 100});
    for (int i = 0; i < 20; ++i)
        p.op(Op::Action).action(ActionKind::AddItem, 255, 0, 1).text("row");
    p.moveTo(Target::Bar, 0, 0, 0, 5).op(Op::Click).byte(0);
    p.moveTo(Target::Bar, 0, 0, 0, 128).op(Op::Press).byte(0);
    p.moveTo(Target::Bar, 0, 0, 0, 200).op(Op::Release).byte(0);
    p.moveTo(Target::Bar, 1, 0, 0, 250).op(Op::Click).byte(0);
    p.moveTo(Target::Bar, 2).op(Op::Press).byte(0);
    p.moveTo(Target::Canvas, 100, 0, 0, 100).op(Op::Release).byte(0);
    return p;
}

// Enough rows that the view scrolls, then changes above, inside and below the view, which what
// the large-tree mode keeps between passes must follow.
Program ScrolledTreeChanges() {
    Program p;
    for (int i = 0; i < 30; ++i)
        p.op(Op::Action).action(ActionKind::AddItem, 255, 0, 0).text("row");
    for (int i = 0; i < 6; ++i)
        p.op(Op::Action).action(ActionKind::AddItem, LiveRow(B1), 0, 0).text("child");
    p.op(Op::Action).action(ActionKind::Expand, LiveRow(B1), 1);
    p.op(Op::Action).action(ActionKind::ScrollToItem, 3 + 20);
    p.moveTo(Target::Canvas, 40, 20).op(Op::Wheel).byte(static_cast<uint8_t>(-1));
    p.moveTo(Target::Expander, B).op(Op::Click).byte(0);
    p.op(Op::Action).action(ActionKind::DeleteItem, 3 + 15);
    p.op(Op::Action).action(ActionKind::MoveItem, 3 + 10, 3 + 25, 2);
    p.op(Op::Action).action(ActionKind::SetItemHeight, 3 + 12, 0, 40);
    p.op(Op::Action).action(ActionKind::SortChildren, 2, 0, 6);
    p.op(Op::Action).action(ActionKind::ScrollToItem, 3 + 35);
    p.moveTo(Target::Expander, B).op(Op::Click).byte(0);
    p.op(Op::Wheel).byte(3);
    return p;
}

// A press in the edit field over a 16 KB text: placing the caret once measured the text up to
// every boundary from its start.
Program ClickInALongEditField() {
    Program p;
    p.op(Op::Action)
        .action(ActionKind::SetCellText, LiveRow(A), Value)
        .byte(kivfuzz::kLongText)
        .byte(15);
    p.moveTo(Target::Cell, A, 0, 0, Value).op(Op::DoubleClick).byte(0);
    p.moveTo(Target::EditField, 0, 0, 0, 200).op(Op::Click).byte(0);
    p.moveTo(Target::EditField, 0, 0, 0, 20).op(Op::Press).byte(0);
    p.moveTo(Target::EditField, 0, 0, 0, 240).op(Op::Release).byte(0);
    p.op(Op::Key).byte(kivfuzz::kKeyReturn);
    return p;
}

Program& KeyByCode(Program& p, Op op, uint8_t vk) {
    return p.op(op).byte(kivfuzz::kKeyByCode).byte(vk);
}

// Navigation keys with the keyboard flag: arrows, paging, expanding, type-ahead, Space, F2.
Program KeyboardKeys() {
    Program p;
    p.op(Op::Recreate).bytes({0xF9, kivfuzz::OptionKeyboard, 0});
    ClickCell(p, A, Notes);
    for (uint8_t vk : {0x28, 0x28, 0x27, 0x28, 0x22, 0x21, 0x23, 0x24, 0x25, 0x20})
        KeyByCode(p, Op::Key, vk);
    p.op(Op::Type).text("b");
    p.op(Op::Type).text("b");
    KeyByCode(p, Op::Key, 0x71);  // F2
    p.op(Op::Type).text("x");
    p.op(Op::Key).byte(kivfuzz::kKeyEscape);
    p.op(Op::FocusAway).byte(1);
    return p;
}

// Several selected rows: Ctrl and Shift clicks, Shift with the arrows, Ctrl+A, then a drag of
// the selection and a delete of a selected row.
Program MultiSelect() {
    Program p;
    p.op(Op::Recreate).bytes({0xF9, kivfuzz::OptionKeyboard | kivfuzz::OptionMultiSelect, 0});
    ClickCell(p, A, Notes);
    p.op(Op::Advance).byte(200);
    KeyByCode(p, Op::KeyDown, 0x11);  // Ctrl
    ClickCell(p, C, Notes);
    KeyByCode(p, Op::KeyUp, 0x11);
    p.op(Op::Advance).byte(200);
    KeyByCode(p, Op::KeyDown, 0x10);  // Shift
    ClickCell(p, D, Notes);
    KeyByCode(p, Op::Key, 0x26);
    KeyByCode(p, Op::KeyUp, 0x10);
    p.op(Op::Advance).byte(200);
    p.moveTo(Target::Cell, C, 0, 0, Name).op(Op::Press).byte(0);
    for (uint8_t f : {40, 90, 128})
        p.moveTo(Target::RowZone, A, 0, 0, f);
    p.op(Op::Release).byte(0);
    KeyByCode(p, Op::KeyDown, 0x11);
    KeyByCode(p, Op::Key, 0x41);  // Ctrl+A
    KeyByCode(p, Op::KeyUp, 0x11);
    p.op(Op::Action).action(ActionKind::DeleteItem, LiveRow(B));
    KeyByCode(p, Op::Key, 0x28);
    return p;
}

// Rows a and d selected, b collapsed, then d dragged up onto b in moves whose first lands on c,
// which nobody selected: only a and d may move. Then a Ctrl+click takes d out of the selection.
Program MultiRowDrag() {
    Program p;
    p.op(Op::Recreate).bytes({0xF9, kivfuzz::OptionKeyboard | kivfuzz::OptionMultiSelect, 0});
    p.moveTo(Target::Expander, B).op(Op::Click).byte(0);
    p.op(Op::Advance).byte(200);
    ClickCell(p, A, Notes);
    p.op(Op::Advance).byte(200);
    p.op(Op::ModifiedClick).bytes({1, D, Name});
    p.op(Op::Advance).byte(200);
    p.op(Op::RowDrag).bytes({D, B, 128, 0});
    p.op(Op::Advance).byte(200);
    p.op(Op::RowDrag).bytes({A, C, 200, kivfuzz::DragOneMove});
    p.op(Op::ModifiedClick).bytes({1, D, Name});
    p.op(Op::ModifiedClick).bytes({2, B1, Notes});
    return p;
}

// Escape during a row drag, with the keyboard flag: the drag ends and drops nothing, and the
// same drag without Escape then drops. With Ctrl and Shift held from the press too.
Program EscapeDuringDrag() {
    Program p;
    p.op(Op::Recreate).bytes({0xF9, kivfuzz::OptionKeyboard, 0});
    p.op(Op::RowDrag).bytes({C, D, 128, kivfuzz::DragEscape});
    p.op(Op::Advance).byte(200);
    p.op(Op::RowDrag).bytes({C, A, 40, kivfuzz::DragEscape | kivfuzz::DragCtrl});
    p.op(Op::Advance).byte(200);
    p.op(Op::RowDrag).bytes({C, D, 128, kivfuzz::DragOneMove | kivfuzz::DragShift});
    return p;
}

// The header callback sorts the rows on one click, deletes the clicked column on another.
Program HeaderCallback() {
    Program p;
    p.op(Op::SetHeaderAction).bytes({1, 0}).action(ActionKind::SortChildren, 2, 0, 5);
    p.moveTo(Target::Header, Name).op(Op::Click).byte(0);
    p.op(Op::Advance).byte(200);
    p.moveTo(Target::Header, Value).op(Op::Click).byte(0);
    p.op(Op::SetHeaderAction).bytes({1, 0}).action(ActionKind::DeleteColumn, Notes);
    p.op(Op::Advance).byte(200);
    p.moveTo(Target::Header, Notes).op(Op::Click).byte(0);
    p.op(Op::Advance).byte(200);
    p.moveTo(Target::Header, Name).op(Op::Press).byte(0);
    p.moveTo(Target::Header, Value);
    p.op(Op::Release).byte(0);
    return p;
}

// b2, given a second child, stays expanded inside a collapsed b; KivGetChild moves its cursor;
// then b opens (its own list walked, not b2's). The next pass walks b2's children, so its cursor
// ends on the last in both layouts, and the row added then goes at the end.
Program HiddenCursorSettles() {
    Program p;
    p.op(Op::Action).action(ActionKind::AddItem, LiveRow(B2), 0, 1).text("b22");
    p.op(Op::Action).action(ActionKind::Expand, LiveRow(B21));
    p.op(Op::Action).action(ActionKind::Collapse, LiveRow(B2));
    p.op(Op::Action).action(ActionKind::GetChild, LiveRow(B2), 2);
    p.op(Op::Action).action(ActionKind::Expand, LiveRow(B2));
    p.op(Op::Action).action(ActionKind::AddItem, LiveRow(B2), 0, 1).text("late");
    return p;
}

struct Seed {
    const char* name;
    Program program;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 2;
    }
    const std::vector<Seed> seeds = {
        {"clicks-on-rows", ClicksOnRows()},
        {"expander", Expander()},
        {"drag-onto-row", DragOntoRow()},
        {"header-swap", HeaderSwap()},
        {"column-resize", ColumnResize()},
        {"edit-then-enter", EditThenEnter()},
        {"check-box", CheckBox()},
        {"button-deletes-its-row", ButtonDeletesItsRow()},
        {"item-callback-deletes", ItemCallbackDeletes()},
        {"operations", Operations()},
        {"scroll-bars", ScrollBars()},
        {"click-in-a-long-edit-field", ClickInALongEditField()},
        {"scrolled-tree-changes", ScrolledTreeChanges()},
        {"keyboard-keys", KeyboardKeys()},
        {"multi-select", MultiSelect()},
        {"multi-row-drag", MultiRowDrag()},
        {"escape-during-drag", EscapeDuringDrag()},
        {"header-callback", HeaderCallback()},
        {"hidden-cursor-settles", HiddenCursorSettles()},
    };
    for (const Seed& seed : seeds) {
        const std::string path = std::string(argv[1]) + "/seed-" + seed.name;
        std::ofstream out(path, std::ios::binary);
        const std::vector<uint8_t>& data = seed.program.data();
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
