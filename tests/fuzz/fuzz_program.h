// The fuzzer's input language: a sequence of steps, each an opcode byte and its argument bytes,
// read front to back. A step whose arguments run past the end of the input reads zeros, so every
// byte string is a valid program. The seed writer encodes its programs with Program below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kivfuzz {

// What one step does. Arguments are listed after each opcode, one byte each unless told.
enum class Op : uint8_t {
    // ---- the user ----
    MoveToScreen,   // x lo, x hi, y lo, y hi: anywhere on the screen (signed 16-bit each)
    MoveToTarget,   // target kind, which, dx, dy, fraction: a place the layout names (Target)
    Press,          // button (bit 0: right)
    Release,        // button
    Click,          // button: press, pump, release
    DoubleClick,    // button
    Wheel,          // notches (signed)
    WheelDelta,     // delta lo, delta hi (signed 16-bit: fractional notches)
    KeyDown,        // key (KeyOf)
    KeyUp,          // key
    Key,            // key: down and up
    Type,           // text (Text)
    Advance,        // milliseconds / 4, then a pump
    Pump,           //
    ResizeControl,  // width / 4, height / 4 (0 makes the control empty)
    ResizeWindow,   // width / 4, height / 4
    Expose,         // the window is asked to repaint
    FocusAway,      // where (bit 0: the bystander field, else nowhere)
    HideControl,    // hide (bit 0), disable (bit 1)
    // ---- the control's life ----
    Recreate,     // flags, options (Options), minimum content width / 8
    FreeControl,  //
    CloseWindow,  // the window goes, and the control with its canvas
    // ---- operations ----
    Action,  // an action (Action below), done now
    // ---- callbacks ----
    SetItemAction,    // event filter (ItemFilter), repeat, action
    SetWidgetAction,  // result, repeat, action
    SetEditAction,    // kept text (EditAnswer), repeat, action
    // ---- gestures and the header callback ----
    RowDrag,          // from row, to row, drop zone fraction, how (DragHow)
    ModifiedClick,    // modifiers (bit 0: Ctrl, bit 1: Shift), row, column
    SetHeaderAction,  // on (bit 0), repeat, action
    Count,
};

// Bits of RowDrag's how: the keys held from the press on, Escape pressed and let go during the
// drag, and a drag whose first move after the press already lands on the target row.
constexpr uint8_t DragCtrl = 0x1;
constexpr uint8_t DragShift = 0x2;
constexpr uint8_t DragEscape = 0x4;
constexpr uint8_t DragOneMove = 0x8;

// What an operation step or a callback does to the control. Arguments: a, b, c bytes, then
// the kind's own (a text for the text-taking kinds). Rows, columns and widgets are picked from
// the live ones by a byte, modulo their count; the callback's own row is picked by PickOwnRow.
enum class ActionKind : uint8_t {
    None,
    AddItem,           // a: parent, b: position mode, c: redraw; text
    DeleteItem,        // a: row
    MoveItem,          // a: row, b: target, c: mode (0..3)
    SortChildren,      // a: row, b: column index, c: flags and subtree
    Expand,            // a: row, b: subtree
    Collapse,          // a: row, b: subtree
    SetLocked,         // a: row, b: value and include row, c: column index or -1
    SetCellLocked,     // a: row, b: column index, c: flag
    SetCellText,       // a: row, b: column index; text
    SetAttribute,      // a: which, b, c: value (Value)
    AddColumn,         // a: flags, b: width, c: min width; text
    DeleteColumn,      // a: column
    SwapColumns,       // a: column, b: column
    SetColumnVisible,  // a: column, b: flag
    SetColumnWidth,    // a: column, b, c: value
    AddCellWidget,     // a: row, b: column index, c: kind, flags and size
    RemoveCellWidget,  // a: widget
    SetWidgetState,    // a: widget, b: state
    ScrollToItem,      // a: row
    SetItemHeight,     // a: row, b, c: value
    SetDraggedItem,    // a: row (or none)
    GetChild,          // a: row, b: n: moves the row's child cursor
    GetColumn,         // a: position: moves the column cursor
    Collect,           // a: row, b: include row, c: subtree
    SetTags,           // a: row, b: which (drag tags / drop filter); text
    SetWidgetLook,     // a: widget, b: image or size, c: value
    MessageBox,        // b: yes/no; text
    Free,              // a: KivFree, freeing the control's gadget, or closing the window
    Count,
};

// Where MoveToTarget puts the pointer; `which` picks the row, column, widget or bar.
enum class Target : uint8_t {
    Cell,      // the middle of a live row's cell in a column, plus dx, dy
    Expander,  // the expander zone of a row's cell in a tree column
    Header,    // a column's header cell
    Grip,      // a column's right edge
    Widget,    // a live widget
    Bar,       // a scroll bar or the corner piece, at a fraction of its length
    EditField,
    Canvas,   // canvas coordinates dx * 4, dy * 4
    Outside,  // the window beside the control, or beyond the window
    RowZone,  // a row at a fraction of its height: the drop zones
    Count,
};

// Which item callback calls act.
enum class ItemFilter : uint8_t { Any, LeftDown, LeftUp, Toggle, DoubleClick, Right, Count };

// What the edit callback returns.
enum class EditAnswer : uint8_t { NewText, OldText, Empty, Invalid, Long, Count };

// Bits of Recreate's options.
constexpr uint8_t OptionFade = 0x1;
constexpr uint8_t OptionNoHeader = 0x2;
constexpr uint8_t OptionNoRows = 0x4;
constexpr uint8_t OptionNoCallbacks = 0x8;
constexpr uint8_t OptionRedrawLockInCallbacks = 0x10;
// The opt-in creation flags, which do not fit the flags byte.
constexpr uint8_t OptionKeyboard = 0x20;
constexpr uint8_t OptionMultiSelect = 0x40;

// Keys, by index: the ones the control and the edit field react to, then any code.
constexpr int kKeys[] = {0x0D, 0x1B, 0x25, 0x27, 0x24, 0x23, 0x08, 0x2E,
                         0x10, 0x11, 0x41, 0x09, 0x20, 0x26, 0x28};
constexpr size_t kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);
constexpr uint8_t kKeyReturn = 0;
constexpr uint8_t kKeyEscape = 1;
// The pick that takes the key code from the next byte (F2, Page Down, the keypad, ...).
constexpr uint8_t kKeyByCode = kKeyCount;

// A text argument: a length byte, then that many bytes. Length 255 stands for a long text of a
// repeated pattern (the next byte picks its size, 1 to 16 kilobytes), so that a short input can
// ask for one. Texts of a megabyte are the hostile-data tests' business: here they would only
// slow every pass down.
constexpr uint8_t kLongText = 255;

// Encodes programs for the seed corpus.
class Program {
  public:
    Program& op(Op o) { return byte(static_cast<uint8_t>(o)); }
    Program& byte(uint8_t b) {
        bytes_.push_back(b);
        return *this;
    }
    Program& bytes(std::initializer_list<uint8_t> list) {
        for (uint8_t b : list)
            byte(b);
        return *this;
    }
    Program& text(std::string_view t) {
        byte(static_cast<uint8_t>(t.size() < kLongText ? t.size() : kLongText - 1));
        for (size_t i = 0; i < t.size() && i < kLongText - 1; ++i)
            byte(static_cast<uint8_t>(t[i]));
        return *this;
    }
    Program& moveTo(Target t, uint8_t which, int8_t dx = 0, int8_t dy = 0, uint8_t fraction = 128) {
        return op(Op::MoveToTarget)
            .bytes({static_cast<uint8_t>(t), which, static_cast<uint8_t>(dx),
                    static_cast<uint8_t>(dy), fraction});
    }
    Program& action(ActionKind k, uint8_t a = 0, uint8_t b = 0, uint8_t c = 0) {
        return byte(static_cast<uint8_t>(k)).bytes({a, b, c});
    }
    const std::vector<uint8_t>& data() const { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
};

// Reads a program front to back; past the end every read gives 0.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return pos_ >= size_; }
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int8_t signedByte() { return static_cast<int8_t>(byte()); }
    int16_t signed16() {
        const uint8_t lo = byte();
        const uint8_t hi = byte();
        return static_cast<int16_t>(lo | (hi << 8));
    }
    // allowLong: whether length 255 asks for a long text.
    std::string text(bool allowLong = true) {
        const uint8_t length = byte();
        if (length == kLongText && allowLong) return longText(byte());
        std::string t;
        for (uint8_t i = 0; i < length && !done(); ++i)
            t.push_back(static_cast<char>(byte()));
        return t;
    }

  private:
    // A pattern with tabs, an ampersand and an ill-formed sequence in it, repeated.
    static std::string longText(uint8_t kilobytes) {
        static constexpr std::string_view kPattern = "long\tcell&text \xC3\x28 \xE2\x82";
        const size_t size = (static_cast<size_t>(kilobytes) % 16 + 1) * 1024;
        std::string t;
        t.reserve(size);
        while (t.size() < size)
            t.append(kPattern);
        t.resize(size);
        return t;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace kivfuzz
