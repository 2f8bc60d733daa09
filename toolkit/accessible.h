// What assistive technology (screen readers, UI-test tools) sees of a window or a part of one.
//
// A gadget or control describes itself through a Provider; a platform layer (kiv_a11y: ATK on
// Linux, in toolkit/a11y/atk/) turns providers into the platform's objects on demand. The interface
// names no platform type, so another platform layer can implement it unchanged. Everything here
// belongs to the user-interface thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/winapi.h"

namespace tk::a11y {

enum class Role {
    Application,
    Frame,
    TreeTable,
    TableCell,
    ColumnHeader,
    PushButton,
    ToggleButton,
    CheckBox,
    Image,
    ScrollBar,
    ScrollPane,
    Alert,
    Label,
    Text,
    Filler,
};

// States, as bits of Provider::states().
enum State : uint32_t {
    StateEnabled = 1u << 0,
    StateSensitive = 1u << 1,
    StateShowing = 1u << 2,
    StateVisible = 1u << 3,
    StateFocusable = 1u << 4,
    StateFocused = 1u << 5,
    StateSelectable = 1u << 6,
    StateSelected = 1u << 7,
    StateExpandable = 1u << 8,
    StateExpanded = 1u << 9,
    StateCheckable = 1u << 10,
    StateChecked = 1u << 11,
    StateEditable = 1u << 12,
    StateActive = 1u << 13,
    StateManagesDescendants = 1u << 14,
    StateMultiSelectable = 1u << 15,
    StateTransient = 1u << 16,
    StateSingleLine = 1u << 17,
    StateHorizontal = 1u << 18,
    StateVertical = 1u << 19,
    StateModal = 1u << 20,
};

// The optional interfaces a provider answers, as bits of Provider::interfaces().
enum Interface : uint32_t {
    InterfaceComponent = 1u << 0,
    InterfaceAction = 1u << 1,
    InterfaceSelection = 1u << 2,
    InterfaceTable = 1u << 3,
    InterfaceTableCell = 1u << 4,
    InterfaceValue = 1u << 5,
    InterfaceText = 1u << 6,
    InterfaceEditableText = 1u << 7,
    // A top-level window (a frame, an alert): it tells its activation.
    InterfaceWindow = 1u << 8,
};

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Provider {
  public:
    Provider() = default;
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;
    // Tells the platform layer, which marks its object defunct.
    virtual ~Provider();

    virtual Role role() const = 0;
    virtual std::string name() const = 0;
    virtual uint32_t states() const = 0;
    virtual uint32_t interfaces() const { return 0; }
    virtual Provider* parent() const = 0;
    virtual int childCount() { return 0; }
    virtual Provider* child(int) { return nullptr; }
    virtual int indexInParent() { return -1; }

    // Component: where it is on the screen; false when it has no place.
    virtual bool extents(ScreenRect&) { return false; }

    // Action: the names of its actions; doAction answers at once, the act may follow later.
    virtual std::vector<std::string> actions() { return {}; }
    virtual bool doAction(int) { return false; }

    // Table and Selection (on the table), TableCell (on a cell).
    virtual int rowCount() { return 0; }
    virtual int columnCount() { return 0; }
    virtual Provider* cellAt(int, int) { return nullptr; }
    virtual Provider* columnHeader(int) { return nullptr; }
    virtual bool cellPosition(int& row, int& column) {
        row = column = -1;
        return false;
    }
    virtual int selectedCount() { return 0; }
    virtual Provider* selectedChild(int) { return nullptr; }
    virtual bool selectChild(int) { return false; }
    virtual bool deselectChild(int) { return false; }
    virtual bool clearSelection() { return false; }
    virtual bool isChildSelected(int) { return false; }

    // Value.
    virtual double value() { return 0; }
    virtual double minimum() { return 0; }
    virtual double maximum() { return 0; }
    virtual bool setValue(double) { return false; }
    // The smallest change a user makes to it at once (a scroll bar's arrow).
    virtual double step() { return 1; }

    // Text: the whole text (UTF-8); offsets count characters (code points).
    virtual std::string text() { return {}; }
    virtual int caretOffset() { return 0; }
    virtual bool setCaretOffset(int) { return false; }
    // The selected characters [start, end); false when nothing is selected.
    virtual bool selection(int& start, int& end) {
        start = end = 0;
        return false;
    }
    virtual bool setSelection(int, int) { return false; }
    // EditableText: each changes the text as the user's typing would (the owner hears of it).
    virtual bool setText(const std::string&) { return false; }
    virtual bool insertText(int, const std::string&) { return false; }
    virtual bool deleteText(int, int) { return false; }
};

// The message a window answers with its provider (a tk::a11y::Provider*, as LRESULT; 0: none).
constexpr UINT WM_GETPROVIDER = 0x003D;
// Posted by a provider to its own window so that an act a client asked for (which may open a
// modal box) runs from the event loop, after the client's call has been answered.
constexpr UINT WM_PROVIDERACT = 0x003E;

// Events a provider reports; each does nothing while no platform layer runs.
void StateChanged(Provider& source, State state, bool on);
void SelectionChanged(Provider& table);
// The focus moved to `descendant` of `container` (a table's current cell).
void ActiveDescendantChanged(Provider& container, Provider& descendant);
void RowsInserted(Provider& table, int row, int count);
void RowsDeleted(Provider& table, int row, int count);
void NameChanged(Provider& source);
void ValueChanged(Provider& source);
void ChildrenChanged(Provider& parent);
// Text: `count` characters with this text were inserted at, or deleted from, `position`.
void TextInserted(Provider& source, int position, int count, const std::string& text);
void TextDeleted(Provider& source, int position, int count, const std::string& text);
void CaretMoved(Provider& source, int offset);

// The providers of a window's shown child windows, depth first and in z-order: a child that
// answers WM_GETPROVIDER stands for its whole subtree.
std::vector<Provider*> ChildProviders(HWND window);
// The provider a window's own provider has as its parent: the nearest ancestor window's, else
// the frame of its top-level window.
Provider* ParentOfWindow(HWND window);
// The position of `child` among the children of its parent, or -1.
int IndexInParent(Provider& child);

// True while a platform layer serves a client: providers need only be made and events sent then.
bool Active();

}  // namespace tk::a11y
