// Kiv: a self-drawn grid, tree and list control.
//
// A control is made by KivCreate on a scroll area; its public handle is the scroll area's
// handle. Rows (KivItem), columns (KivColumn) and cell widgets (KivCellWidget) are handed out
// as pointers to their records and stay valid until they are deleted or the control is freed.
//
// Misuse. A control handle that is not a live control (0, as KivCreate returns when it cannot
// make one; a number never made; a freed control's) makes every operation do nothing and return
// its empty value (0, null, an empty text or range), and so does a null row, column or widget.
// A row, column or widget used after its deletion (or after its control was freed) is undefined
// in release builds (NDEBUG), which keep no record of what was deleted and stay as fast and as
// small as without checks. Built with assertions on, the library keeps a registry of its live
// records, refuses such a pointer as it refuses a null one, and every refusal writes
// "kiv: <operation>: <why>" on stderr; the registry goes by address, so a stale pointer whose
// memory a new record of the same kind has taken passes for that record. Not checked: the
// pass's own entries that take a KivControl record (KivLayoutRows, KivFadeRestart,
// KivFadeThread).
//
// Everything runs on the thread that owns the window, except the fade thread, which shares
// only fadeLevel, fadeRunning and fadeTickPending.
//
// An operation that changes what is shown ends with KivUpdate in redraw mode 1, unless the
// control's redrawLock is set ("redraws" below).
//
// What a redraw costs: in the default layout each one is a whole pass, and a pass that draws
// waits 20 ms first, so a loop that calls a redrawing operation 10,000 times runs for more than
// three minutes. Put such a loop in a batch (KivBeginUpdate / KivEndUpdate, or the guard
// kiv::Batch below): no pass runs inside it, and its end runs one. Operations marked "does not
// redraw" only change the records; the next pass (a batch's end, KivUpdate, any input) shows
// the change.
//
// Large trees (KivFlagLargeTree, opt-in; without it nothing below applies). The control keeps
// the vertical layout of its laid-out rows between passes and brings it up to date from the
// operations that change it, so a pass that changes none of it (a pointer move, a scroll, a fade
// tick, a redraw) lays out, hit-tests and draws only the rows on the canvas. The public readings
// (KivGetCellRect, KivGetItemLevel, KivScrollToItem, hit tests, drop zones, the scroll range)
// and the frames are those of the default mode. What differs:
// - A row record's top, bottom, level and cell rectangles are exact for the rows on the canvas
//   at the last pass and for the rows a reading or callback addresses; the raw fields of other
//   rows are not maintained. Rows inside collapsed subtrees keep stale values in both modes.
// - "Redraws" posts one pass instead of running it; requests made before it runs add nothing.
//   The scroll range and the frame are current once the posted pass has run or after a
//   KivUpdate, which runs at once, draws by its redraw mode and does not wait. Fewer passes run,
//   so the item callback may hear of a stored event kind fewer times than in the default mode.
// Between passes, in both modes (after a quiet operation, one under redrawLock or inside a
// callback, or a redraw still posted): KivScrollToItem, KivGetCellRect and KivGetItemLevel place
// a laid-out row by the tree as it is now (which rows are laid out, their order, levels and
// heights), from where the last pass began the rows and with the columns where it put them, so
// the next pass gives the same. In the default mode a row's raw fields (top, bottom, level, cell
// rectangles) keep the last pass's values until the next pass or such a reading, and a change
// made by writing a field directly (expanded, height) shows in the readings only after the next
// pass. A row that is not laid out keeps the place the last pass that laid it out gave it.
// - No pass waits before it draws.
// - A key that only moves the selection or the current row (KivFlagKeyboard) and a fade tick
//   redraw only the rows whose look changed, unless the item callback ran; the rest of the
//   canvas keeps the last frame, which holds the same pixels. A change made by writing a
//   record's field directly shows with the next whole frame (an operation's redraw, KivUpdate).
// - Rows must be changed through the operations, not by writing expanded or height directly.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control/kiv_skin.h"
#include "scrolling/scrollbar_skin.h"
#include "scrolling/wheel_sum.h"
#include "toolkit/cursor_list.h"
#include "toolkit/thread.h"
#include "toolkit/winapi.h"

struct KivControl;
struct KivItem;
struct KivColumn;
struct KivCellWidget;
struct KivLargeTree;
class KivAccessibleTable;

// ---------------------------------------------------------------------------------------------
// Constants

// Creation flags (KivControl::flags).
constexpr intptr_t KivFlagRowSelect = 0x1;
constexpr intptr_t KivFlagCellMark = 0x2;   // acts only with KivFlagMultiMark
constexpr intptr_t KivFlagMultiMark = 0x4;  // cleared by KivCreate
constexpr intptr_t KivFlagColumnLines = 0x8;
constexpr intptr_t KivFlagGridLines = 0x10;
constexpr intptr_t KivFlagRowDragDrop = 0x20;
constexpr intptr_t KivFlagColumnReorder = 0x40;
constexpr intptr_t KivFlagEditable = 0x80;
constexpr intptr_t KivFlagLargeTree = 0x100;  // see "Large trees" above
// Keyboard navigation while the canvas has the focus: arrows, Home, End, Page Up and Down move
// the selection over the laid-out rows and scroll it just into view, Right and Left expand,
// collapse and move between parent and child, keypad + and - expand and collapse and keypad *
// expands the whole subtree, Space toggles the row's first check box, F2 opens the editor (with
// KivFlagEditable; Escape there closes it without the edit callback), typed text finds rows by
// the start of their tree column's text. While the left button holds a row drag, a header drag
// or a column resize, Escape calls it off (everything as before the press) and no other key
// acts until the release. The current row carries a dotted focus frame, and selections reach
// the item callback as KivEventSelect. Tab and Shift+Tab move the focus on, as everywhere in
// the toolkit. Without this flag keys are stored as event kinds only.
constexpr intptr_t KivFlagKeyboard = 0x200;
// Several selected rows: Ctrl+click toggles a row, Shift+click (and, with KivFlagKeyboard,
// Shift with the movement keys) selects the laid-out rows from the anchor, Ctrl+A selects every
// laid-out row, and a drag that starts on a selected row drags all of them, in their laid-out
// order. With KivFlagKeyboard, Ctrl with the movement keys moves the current row (and its focus
// frame) without changing the selection, and Ctrl+Space toggles the current row. Without this
// flag one row is selected, the one selectedRowSlot names.
constexpr intptr_t KivFlagMultiSelect = 0x400;
// Check boxes become part of the API: KivGetWidgetState and KivSetWidgetState read and set a
// check box's tick (KivSetWidgetState also changes its drawn look), and the item callback hears
// every change of a tick made by the user (a click on the box, or Space under KivFlagKeyboard)
// as KivEventCheck. Without this flag a check box keeps its tick to itself and the item
// callback receives only the kinds it always received.
constexpr intptr_t KivFlagCheckBoxState = 0x800;
// The frame draws no credit line (by default it draws one near the canvas's bottom left).
constexpr intptr_t KivFlagNoCredit = 0x1000;

// Interaction modes (KivControl::mode).
constexpr uint8_t KivModeIdle = 0;
constexpr uint8_t KivModeColumnResize = 1;
constexpr uint8_t KivModeColumnDrag = 2;
constexpr uint8_t KivModeRowDrag = 3;
constexpr uint8_t KivModeEditing = 5;

// Event kinds: the values of KivControl::eventKind and of the callbacks' kind argument.
constexpr intptr_t KivEventNone = 0;
constexpr intptr_t KivEventLeftDoubleClick = 2;
constexpr intptr_t KivEventRightDoubleClick = 3;
constexpr intptr_t KivEventToggle = 4;
constexpr intptr_t KivEventEditReturn = 5;
constexpr intptr_t KivEventEditLeave = 6;
// A selection made by the user under KivFlagKeyboard (keys, clicks, ranges, Ctrl+A): item
// callback only, with the first visible column's index; never stored.
constexpr intptr_t KivEventSelect = 7;
// Under KivFlagCheckBoxState: the user changed a check box's tick. Item callback only, with the
// box's row and column index, once the tick has changed and the pass that saw the click has
// drawn (so the callback may change or delete rows, or free the control); never stored.
constexpr intptr_t KivEventCheck = 8;
constexpr intptr_t KivEventMouseMove = 65539;
constexpr intptr_t KivEventLeftDown = 65540;
constexpr intptr_t KivEventLeftUp = 65541;
constexpr intptr_t KivEventRightDown = 65542;
constexpr intptr_t KivEventRightUp = 65543;
constexpr intptr_t KivEventWheel = 65546;
constexpr intptr_t KivEventKeyDown = 65547;
constexpr intptr_t KivEventKeyUp = 65548;

// Redraw modes (second argument of KivUpdate).
constexpr intptr_t KivUpdateInput = 0;
constexpr intptr_t KivUpdateRedraw = 1;
constexpr intptr_t KivUpdateFollowUp = 2;

// Column flags (KivColumn::columnFlags).
constexpr int32_t KivColumnCentred = 0x1;
constexpr int32_t KivColumnTree = 0x2;
constexpr int32_t KivColumnEditable = 0x4;

// Cell widget kinds and flags.
constexpr uint8_t KivWidgetImage = 0;
constexpr uint8_t KivWidgetCheckBox = 1;
constexpr uint8_t KivWidgetButton = 3;
constexpr intptr_t KivWidgetFlat = 0x1;
constexpr intptr_t KivWidgetToggle = 0x2;

// Sort flags of KivSortChildren.
constexpr uint8_t KivSortDescending = 0x1;
constexpr uint8_t KivSortNoCase = 0x2;
// Texts that begin with a number (after spaces; a sign, decimals and an exponent allowed)
// compare by that number, and come before texts that do not, which compare among themselves as
// without this flag. Opt-in: without it every text compares as text.
constexpr uint8_t KivSortNumeric = 0x4;

// The sort indicator of a header cell (KivSetSortIndicator).
constexpr uint8_t KivSortIndicatorNone = 0;
constexpr uint8_t KivSortIndicatorAscending = 1;   // a triangle pointing up
constexpr uint8_t KivSortIndicatorDescending = 2;  // a triangle pointing down

// Modes of KivMoveItem.
constexpr intptr_t KivMoveInto = 0;
constexpr intptr_t KivMoveBefore = 1;
constexpr intptr_t KivMoveAfter = 2;

// `which` of KivSetAttribute: the skin field it sets.
constexpr intptr_t KivAttributeBackColour = 0;
constexpr intptr_t KivAttributeLineColour = 1;
constexpr intptr_t KivAttributeTextColour = 2;
constexpr intptr_t KivAttributeHighlightColour = 3;
constexpr intptr_t KivAttributeHeaderHeight = 4;
constexpr intptr_t KivAttributeRowHeight = 5;
constexpr intptr_t KivAttributeWidgetGap = 6;
constexpr intptr_t KivAttributeHeaderFont = 7;
constexpr intptr_t KivAttributeItemFont = 8;

// Modifier bits of KivKey::modifiers.
constexpr intptr_t KivKeyShift = 0x1;
constexpr intptr_t KivKeyControl = 0x2;
constexpr intptr_t KivKeyAlt = 0x4;

// Origins of KivGetColumnRect / KivGetCellRect.
constexpr intptr_t KivRectCanvas = 0;
constexpr intptr_t KivRectParent = 1;
constexpr intptr_t KivRectScreen = 2;

// ---------------------------------------------------------------------------------------------
// Callbacks

// Row and cell events: (control handle, row, column index, event kind).
using KivItemCallback = void (*)(intptr_t control, KivItem* row, intptr_t columnIndex,
                                 intptr_t kind);
// Button clicks: (control handle, row, column index, widget, widget id); a nonzero result asks
// for one more full pass.
using KivWidgetCallback = intptr_t (*)(intptr_t control, KivItem* row, intptr_t columnIndex,
                                       KivCellWidget* widget, intptr_t id);
// The end of an in-place edit: returns the text the cell keeps.
using KivEditCallback = std::string (*)(intptr_t control, KivItem* row, intptr_t columnIndex,
                                        const std::string& oldText, const std::string& newText,
                                        intptr_t reason);
// Header clicks: (control handle, column) when the left button is pressed and released on the
// same header cell, with no column resize in between and without the pointer leaving the cell (a
// reorder drag). Opt-in: without one (the default) a header press does what it always did.
using KivHeaderCallback = void (*)(intptr_t control, KivColumn* column);

// The same four with a context: the pointer given to their setter comes back as the last
// argument of every call (KivSetItemCallback and the others below).
using KivItemContextCallback = void (*)(intptr_t control, KivItem* row, intptr_t columnIndex,
                                        intptr_t kind, void* context);
using KivWidgetContextCallback = intptr_t (*)(intptr_t control, KivItem* row, intptr_t columnIndex,
                                              KivCellWidget* widget, intptr_t id, void* context);
using KivEditContextCallback = std::string (*)(intptr_t control, KivItem* row, intptr_t columnIndex,
                                               const std::string& oldText,
                                               const std::string& newText, intptr_t reason,
                                               void* context);
using KivHeaderContextCallback = void (*)(intptr_t control, KivColumn* column, void* context);

// The order of a comparator sort: true when a goes before b (a strict weak order), given the
// column index and the context handed to KivSortChildren. It must not change the control.
using KivCompare = bool (*)(const KivItem* a, const KivItem* b, intptr_t columnIndex,
                            void* context);

// ---------------------------------------------------------------------------------------------
// Records. Fields in their agreed order and widths; private bookkeeping follows them.

struct KivCellWidget {
    uint8_t id = 0;
    intptr_t control = 0;
    intptr_t columnIndex = 0;
    uint8_t kind = 0;
    intptr_t image = 0;
    uint8_t state = 0;
    uint8_t look = 0;
    intptr_t size = 0;
    intptr_t widgetFlags = 0;

    // Bookkeeping: the name assistive technology gives it (KivSetWidgetName).
    std::string accessibleName;
};

struct KivCell {
    intptr_t userData = 0;
    std::string text;
    uint8_t locked = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    tk::CursorList<KivCellWidget> widgets;
};

struct KivItem {
    // Rows are referred to by address, never through their entry in items.
// Xlib's None macro (see toolkit/cursor_list.h) must not reach the enumerator.
#pragma push_macro("None")
#undef None
    using ItemsList = tk::CursorList<KivItem, tk::EntryRefs::None>;
#pragma pop_macro("None")
    using ItemsEntry = ItemsList::Entry;
    using ChildEntry = tk::CursorList<KivItem*>::Entry;

    intptr_t control = 0;
    uint8_t expanded = 0;
    uint8_t locked = 0;
    uint8_t visible = 0;
    intptr_t height = 0;
    intptr_t level = 0;
    std::string dragTags;
    std::string dropFilter;
    std::string sortKey;
    intptr_t userData = 0;
    float top = 0;
    float bottom = 0;
    KivItem* parent = nullptr;
    std::vector<KivCell> cells;
    tk::CursorList<KivItem*> children;

    // Bookkeeping: the row's own entry in the control's items (null for the root) and its
    // entry in its parent's children, so that neither has to be searched for.
    ItemsEntry* itemsEntry = nullptr;
    ChildEntry* parentEntry = nullptr;
    // Under KivFlagMultiSelect: the row is one of the selected rows.
    uint8_t selected = 0;
    // Under KivFlagLargeTree: which block of the kept layout holds the row (0: none). It sits in
    // the padding after selected, so a 64-bit row is no bigger for it.
    uint32_t keptBlock = 0;
};

struct KivColumn {
    using ColumnsEntry = tk::CursorList<KivColumn>::Entry;

    intptr_t control = 0;
    std::string title;
    float width = 0;
    float minWidth = 0;
    intptr_t index = 0;
    uint8_t visible = 0;
    uint8_t resizing = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float padLeft = 0;
    int32_t columnFlags = 0;

    // Bookkeeping: the header's sort indicator (KivSortIndicator*).
    uint8_t sortIndicator = 0;
};

// The key of a key event (KivGetEventKey).
struct KivKey {
    intptr_t code = 0;       // the virtual-key code (VK_DELETE, 'A', ...); 0 for none
    intptr_t modifiers = 0;  // KivKeyShift, KivKeyControl, KivKeyAlt held with it
};

// Releases a large-tree control's kept layout.
struct KivLargeTreeDeleter {
    void operator()(KivLargeTree* tree) const;
};

// Releases the control's accessible side.
struct KivAccessibleDeleter {
    void operator()(KivAccessibleTable* table) const;
};

// How many processing passes ran, by redraw mode, and how many of them went on to draw.
struct KivPassCounts {
    intptr_t byRedrawMode[3] = {0, 0, 0};
    intptr_t drawn = 0;
    intptr_t asked = 0;  // redraws asked for under KivFlagLargeTree, which post a pass
};

struct KivControl {
    intptr_t canvas = 0;
    intptr_t scrollArea = 0;
    intptr_t editGadget = -1;
    KivSkin skin{};
    tk::Thread fadeThread = 0;
    std::atomic<intptr_t> fadeLevel{0};
    std::atomic<intptr_t> fadeRunning{0};
    intptr_t flags = 0;
    intptr_t indent = 0;
    float canvasX = 0;
    float canvasY = 0;
    uint8_t buttonDown = 0;
    intptr_t eventKind = KivEventNone;
    intptr_t minContentWidth = 0;
    uint8_t mode = KivModeIdle;
    intptr_t pressX = 0, pressY = 0;
    intptr_t pointerX = 0, pointerY = 0;
    tk::EntryRef selectedRowSlot;  // an entry of the selected row's parent's children
    KivColumn* draggedColumn = nullptr;
    KivItem* draggedItem = nullptr;
    intptr_t dragSourceIndex = 0;
    uint8_t widgetCallbackResult = 0;
    uint8_t redrawLock = 0;
    KivItem root;
    KivItemCallback itemCallback = nullptr;
    KivEditCallback editCallback = nullptr;
    KivWidgetCallback widgetCallback = nullptr;
    KivItem::ItemsList items;
    tk::CursorList<KivColumn> columns;
    tk::winapi::WNDPROC canvasOldProc = nullptr;
    tk::winapi::WNDPROC editOldProc = nullptr;

    // Bookkeeping.
    float layoutWidth = 0;  // the larger of the canvas width and minContentWidth, per pass
    KivPassCounts passCounts;
    // Depth stacks for the row walks of the layout, one per walk in progress (a callback may
    // start a pass inside a pass), kept so that a pass allocates nothing once the tree has been
    // walked before. A deque, so that a stack in use stays where it is while another is added.
    std::deque<std::vector<KivItem*>> walkStacks;
    intptr_t walkDepth = 0;
    // The rows' geometry is that of one complete layout from the root, nothing has changed the
    // rows since, and no height is negative, so the rows' tops grow in the layout's order. The
    // drawing then stops looking for rows to paint where none can lie on the canvas.
    bool rowsInLayoutOrder = false;
    // Readings between passes: where the last pass began the rows (canvasY plus the header then;
    // NaN before the first pass), how many changes of the laid-out rows (which, their order,
    // levels and heights) the operations have made, and how many of them the rows' places in
    // the records include. A reading that places a row places the rows again when they differ.
    float rowOrigin = std::numeric_limits<float>::quiet_NaN();
    uint64_t rowChanges = 0;
    uint64_t rowChangesPlaced = 0;
    // The fade thread has posted a tick (WM_USER) that the canvas has not yet begun to handle.
    // It posts no other until then, so that ticks coming faster than the passes they cause do
    // not pile up in the queue; the pass draws whatever level is current.
    std::atomic<bool> fadeTickPending{false};
    // Large trees only: the kept layout; a redraw asked for and not yet run, and whether the
    // message that runs it is in the canvas's queue.
    std::unique_ptr<KivLargeTree, KivLargeTreeDeleter> largeTree;
    bool passPending = false;
    bool passPosted = false;
    // Wheel turns over the canvas short of a whole notch, kept for the next turn.
    ScrollBarWheelSum wheel;
    // Selection and keyboard bookkeeping (KivFlagKeyboard, KivFlagMultiSelect). Row pointers
    // here are cleared when their row is released.
    KivItem* selectedRowSeen = nullptr;  // the row selectedRowSlot named when last looked up
    KivItem* currentRow = nullptr;       // multiple selection: the row the keys move from
    KivItem* pendingSoleRow = nullptr;   // a press on a selected row: select it alone on release
    KivItem* pressedRow = nullptr;       // multiple selection: the row a press began on, which a
                                         // drag then takes, wherever the pointer has moved
    KivItem* editRequestRow = nullptr;   // F2: the drawing opens the editor on this row's cell
    intptr_t editRequestColumn = -1;
    // Escape ended a gesture while the button is still held: keys wait for the release.
    bool keysWaitForRelease = false;
    // A keypad + - * acted on the tree: the character it types next is not type-ahead.
    char32_t keypadCharacter = 0;
    std::string typeAheadPrefix;  // folded to lower case
    int64_t typeAheadAt = 0;      // toolkit time of the last character typed
    // Set by KivSetHeaderCallback; the header cell a press began on while one is set.
    KivHeaderCallback headerCallback = nullptr;
    KivColumn* pressedHeader = nullptr;
    // KivBeginUpdate calls not yet ended: while above 0 no pass runs.
    intptr_t batchDepth = 0;
    // Callbacks with a context. While one is set, the plain field of its kind (itemCallback,
    // ...) holds the control's own relay to it.
    KivItemContextCallback itemContextCallback = nullptr;
    void* itemContext = nullptr;
    KivWidgetContextCallback widgetContextCallback = nullptr;
    void* widgetContext = nullptr;
    KivEditContextCallback editContextCallback = nullptr;
    void* editContext = nullptr;
    KivHeaderContextCallback headerContextCallback = nullptr;
    void* headerContext = nullptr;
    // The key message that set eventKind last, when it was a key message.
    KivKey eventKey;
    // What assistive technology sees of the control: made when a client first asks; the name
    // it has there (KivSetControlName).
    std::unique_ptr<KivAccessibleTable, KivAccessibleDeleter> accessible;
    std::string accessibleName;
    // While a client's act clicks (a check box, a button, a cell): the pass reads the pointer
    // here, in canvas coordinates, instead of where the user's pointer is.
    bool actPointerSet = false;
    tk::winapi::POINT actPointer{};
};

// The widths the records promise to callers.
static_assert(sizeof(KivCellWidget::id) == 1 && sizeof(KivCellWidget::kind) == 1);
static_assert(sizeof(KivCellWidget::state) == 1 && sizeof(KivCellWidget::look) == 1);
static_assert(sizeof(KivCellWidget::control) == sizeof(void*));
static_assert(sizeof(KivCellWidget::size) == sizeof(void*));
static_assert(sizeof(KivCell::locked) == 1 && sizeof(KivCell::x1) == 4);
static_assert(sizeof(KivItem::expanded) == 1 && sizeof(KivItem::locked) == 1);
static_assert(sizeof(KivItem::visible) == 1);
static_assert(sizeof(KivItem::height) == sizeof(void*) && sizeof(KivItem::level) == sizeof(void*));
static_assert(sizeof(KivItem::top) == 4 && sizeof(KivItem::bottom) == 4);
static_assert(sizeof(KivColumn::width) == 4 && sizeof(KivColumn::minWidth) == 4);
static_assert(sizeof(KivColumn::index) == sizeof(void*));
static_assert(sizeof(KivColumn::visible) == 1 && sizeof(KivColumn::resizing) == 1);
static_assert(sizeof(KivColumn::padLeft) == 4 && sizeof(KivColumn::columnFlags) == 4);
static_assert(sizeof(KivControl::canvasX) == 4 && sizeof(KivControl::canvasY) == 4);
static_assert(sizeof(KivControl::buttonDown) == 1 && sizeof(KivControl::mode) == 1);
static_assert(sizeof(KivControl::widgetCallbackResult) == 1);
static_assert(sizeof(KivControl::redrawLock) == 1);
static_assert(sizeof(KivControl::fadeLevel) == sizeof(void*));
static_assert(std::atomic<intptr_t>::is_always_lock_free);
static_assert(sizeof(KivControl::flags) == sizeof(void*));
static_assert(sizeof(KivControl::eventKind) == sizeof(void*));

// A rectangle as the rectangle queries fill it.
struct KivRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// ---------------------------------------------------------------------------------------------
// Creation, teardown, columns, rows and cell widgets

// The record of a control handle, or null for a handle that is not a live control.
KivControl* KivFromHandle(intptr_t control);

// Creates a control inside parentWindow (0: the current child list). handle -1 lets the
// toolkit choose the handle. The skin is copied; the scroll-bar skin is shared and must outlive
// the control. Returns the control's handle, 0 when the scroll area cannot be made.
intptr_t KivCreate(intptr_t handle, intptr_t x, intptr_t y, intptr_t width, intptr_t height,
                   intptr_t minContentWidth, const KivSkin& skin, ScrollBarSkin* scrollBarSkin,
                   intptr_t flags, KivItemCallback itemCallback, KivWidgetCallback widgetCallback,
                   HWND parentWindow);
void KivFree(intptr_t control);
const char* KivVersion();

// Adds a column after the column cursor (normally at the end); its index is its position.
// Rows that exist already get a cell for it. Does not redraw.
KivColumn* KivAddColumn(intptr_t control, std::string_view title, intptr_t width,
                        intptr_t columnFlags, intptr_t minWidth);
void KivDeleteColumn(KivColumn* column);  // redraws

// Adds a row under parent (0: the root) after the parent's child cursor (normally at the end).
// The text's tab-separated fields fill the cells, one per column that exists now; fields beyond
// them are dropped, so add the columns first. position orders only the flat row list.
// Redraws when redraw is nonzero.
KivItem* KivAddItem(intptr_t control, intptr_t position, std::string_view text, KivItem* parent,
                    uint8_t redraw);

// Adds a widget at the end of a cell's widget strip; null when the row has no such cell. Does
// not redraw, and neither does KivRemoveCellWidget.
KivCellWidget* KivAddCellWidget(KivItem* row, intptr_t id, intptr_t columnIndex, intptr_t kind,
                                intptr_t size, intptr_t image, intptr_t widgetFlags);
// 1 when removed, 0 when the widget was not in its cell.
intptr_t KivRemoveCellWidget(KivItem* row, KivCellWidget* widget);
void KivSetEditCallback(intptr_t control, KivEditCallback callback);
// Null (the default) turns header clicks off again. The callback runs once the pass that saw the
// release has drawn, so it may sort, change or delete columns and rows, or free the control.
void KivSetHeaderCallback(intptr_t control, KivHeaderCallback callback);

// Setters for every callback, usable at any time after KivCreate. Each replaces the callback of
// its kind, plain or with a context; the forms with a context hand `context` back on every call.
// Null turns the callback off.
void KivSetItemCallback(intptr_t control, KivItemCallback callback);
void KivSetItemCallback(intptr_t control, KivItemContextCallback callback, void* context);
void KivSetWidgetCallback(intptr_t control, KivWidgetCallback callback);
void KivSetWidgetCallback(intptr_t control, KivWidgetContextCallback callback, void* context);
void KivSetEditCallback(intptr_t control, KivEditContextCallback callback, void* context);
void KivSetHeaderCallback(intptr_t control, KivHeaderContextCallback callback, void* context);

// ---------------------------------------------------------------------------------------------
// Tree operations

void KivDeleteItem(KivItem* row);                          // the row and its subtree; redraws
void KivExpandItem(KivItem* row, uint8_t wholeSubtree);    // does not redraw
void KivCollapseItem(KivItem* row, uint8_t wholeSubtree);  // does not redraw
// Adds rows after the list's cursor, depth first, a row before its descendants.
void KivCollectItems(KivItem* row, tk::CursorList<KivItem*>& list, uint8_t includeRow,
                     uint8_t wholeSubtree);
// columnIndex -1 locks rows, else that cell of each row. Redraws.
void KivSetLocked(KivItem* row, uint8_t value, uint8_t includeRow, intptr_t columnIndex);
// KivMoveInto, KivMoveBefore or KivMoveAfter. Refused (nothing changes, no redraw) when b lies
// in a's subtree, a is b, a is the root, or b is the root beside which nothing can stand.
void KivMoveItem(KivItem* a, KivItem* b, intptr_t mode);
// Sorts the row's children by the text of their cell columnIndex; equal texts keep their order.
// Does not redraw (in a batch, its end shows the new order).
void KivSortChildren(KivItem* row, intptr_t columnIndex, uint8_t sortFlags, uint8_t wholeSubtree);
// The same by a comparator: less(a, b, columnIndex, context). Rows it finds equal keep their
// order; KivSortDescending reverses the order (equal rows still keep theirs), the other flags
// are the comparator's business. Does not redraw.
void KivSortChildren(KivItem* row, intptr_t columnIndex, KivCompare less, void* context,
                     uint8_t sortFlags, uint8_t wholeSubtree);
// True when t lies in d's subtree (false for t == d).
bool KivIsInSubtree(KivItem* t, KivItem* d);
// visible := value for every descendant, at every depth. Does not redraw.
void KivSetSubtreeVisible(KivItem* row, uint8_t value);

// ---------------------------------------------------------------------------------------------
// Accessors. A column index addresses a row's cells (the column's index); for a row without
// that cell, getters give empty / 0 and setters change nothing. Setters not marked "redraws" do
// not redraw.

intptr_t KivGetItemData(KivItem* row);
void KivSetItemData(KivItem* row, intptr_t value);
void KivSetItemHeight(KivItem* row, intptr_t pixels);  // 0: the skin's row height
intptr_t KivGetItemLevel(KivItem* row);
intptr_t KivGetItemControl(KivItem* row);
uint8_t KivIsExpanded(KivItem* row);
uint8_t KivIsVisible(KivItem* row);
intptr_t KivCountChildren(KivItem* row);
// The n-th child or null; moves the child cursor there, so KivAddItem inserts right after it.
// KivChildren (below) walks the children without moving it.
KivItem* KivGetChild(KivItem* row, intptr_t n);
void KivSetDragTags(KivItem* row, std::string_view tags);
void KivSetDropFilter(KivItem* row, std::string_view filter);
void KivScrollToItem(intptr_t control, KivItem* row);  // redraws

// The selection. Without KivFlagMultiSelect they act on the one selected row (selectedRowSlot);
// with it on every selected row, without moving the anchor or the current row (a deselected
// anchor becomes none). KivSetSelected may select rows hidden in collapsed subtrees.
uint8_t KivIsSelected(KivItem* row);
void KivSetSelected(KivItem* row, uint8_t selected);  // redraws
void KivClearSelection(intptr_t control);             // redraws
// Adds the selected rows after the list's cursor: those laid out in their laid-out order, then
// those inside collapsed subtrees in tree order.
void KivCollectSelected(intptr_t control, tk::CursorList<KivItem*>& list);

intptr_t KivCountItems(intptr_t control);
KivItem* KivGetRoot(intptr_t control);
KivItem* KivGetDraggedItem(intptr_t control);
void KivSetDraggedItem(intptr_t control, KivItem* row);  // redraws
intptr_t KivGetOffsetX(intptr_t control);
intptr_t KivGetOffsetY(intptr_t control);
void KivSetAttribute(intptr_t control, intptr_t which, intptr_t value);  // redraws
// The key that raised the stored KivEventKeyDown or KivEventKeyUp, with the modifiers held at
// that moment; {0, 0} while the stored kind is any other. Read it from a callback or after the
// event loop returned: the key stays current until the next pointer or key message.
KivKey KivGetEventKey(intptr_t control);

// The column at a position (null when none); moves the column cursor there.
KivColumn* KivGetColumn(intptr_t control, intptr_t position);
intptr_t KivGetColumnIndex(KivColumn* column);    // its position; 0 when not in the list
void KivSwapColumns(KivColumn* a, KivColumn* b);  // redraws
void KivSetColumnWidth(KivColumn* column, intptr_t percent);  // redraws
// which 0: laid-out width in pixels; 1: width in percent; 2: minWidth; else 0. Rounded.
intptr_t KivGetColumnWidth(KivColumn* column, intptr_t which);
void KivSetColumnVisible(KivColumn* column, uint8_t visible);  // redraws
uint8_t KivGetColumnVisible(KivColumn* column);
void KivGetColumnRect(KivColumn* column, KivRect* rect, intptr_t which);
void KivSetColumnTitle(KivColumn* column, std::string_view title);  // redraws
// The name assistive technology gives the control (a screen reader says it as the table's
// name); empty by default.
void KivSetControlName(intptr_t control, std::string_view name);
// Draws a small triangle at the right end of the column's header cell, pointing up for
// KivSortIndicatorAscending and down for KivSortIndicatorDescending; KivSortIndicatorNone (the
// default) removes it. Each column keeps its own: clear the previous column's when the sort
// moves to another. It says nothing of the order; sorting is KivSortChildren's. Redraws.
void KivSetSortIndicator(KivColumn* column, uint8_t direction);
uint8_t KivGetSortIndicator(KivColumn* column);

std::string KivGetCellText(KivItem* row, intptr_t columnIndex);
void KivSetCellText(KivItem* row, intptr_t columnIndex, std::string_view text);  // redraws
intptr_t KivGetCellData(KivItem* row, intptr_t columnIndex);
void KivSetCellData(KivItem* row, intptr_t columnIndex, intptr_t value);
void KivSetCellLocked(KivItem* row, intptr_t columnIndex, uint8_t locked);  // redraws
void KivGetCellRect(KivItem* row, intptr_t columnIndex, KivRect* rect, intptr_t which);

// Only toggle buttons keep a state, and under KivFlagCheckBoxState check boxes too (their tick,
// 0 or 1; setting one also sets its look). Both redraw either way.
void KivSetWidgetState(KivCellWidget* widget, uint8_t state);
uint8_t KivGetWidgetState(KivCellWidget* widget);
void KivSetWidgetImage(KivCellWidget* widget, intptr_t image);  // redraws
void KivSetWidgetSize(KivCellWidget* widget, intptr_t pixels);  // redraws
// The name assistive technology gives a widget (a screen reader says it for a button that shows
// only an image); empty by default. Does not redraw.
void KivSetWidgetName(KivCellWidget* widget, std::string_view name);

// ---------------------------------------------------------------------------------------------
// The processing pass

// The canvas's window procedure, installed by KivCreate.
LRESULT KivCanvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The wheel delta of a WM_MOUSEWHEEL wParam in notches, truncated towards zero.
intptr_t KivWheelNotches(WPARAM wParam);
// The one pass for everything that can change what the control shows.
void KivUpdate(intptr_t control, intptr_t redrawMode, UINT message, intptr_t wheelNotches);
// Lays out parent's children and every expanded subtree below them from y on, leaving y at the
// bottom of the last row placed.
void KivLayoutRows(KivControl* control, KivItem* parent, float& y, intptr_t level);

// The selection fade: the thread body and the restart of the fade. KivCreate starts the thread
// when the skin asks for it and hands it a context that names the control and its canvas's
// window (which only the user-interface thread could look up); the thread owns the context.
void KivFadeThread(void* context);
void KivFadeRestart(KivControl* control);

// ---------------------------------------------------------------------------------------------
// Batches

// Opens a batch: until the matching KivEndUpdate no pass runs, nothing waits and no callback is
// called. Operations still change the records at once, and readings that need a pass (rectangles,
// levels) are those of the last pass until the batch ends. Input that reaches the canvas while a
// batch is open (a program that runs its event loop inside one) is not acted on. Batches nest;
// only the outermost end counts.
void KivBeginUpdate(intptr_t control);
// Ends a batch; the outermost end runs one pass in redraw mode 1, at once in both layouts. An end
// without a batch open does nothing.
void KivEndUpdate(intptr_t control);

namespace kiv {

// A batch for the lifetime of a scope: `kiv::Batch batch(control);`.
class Batch {
  public:
    explicit Batch(intptr_t control) : control_(control) { KivBeginUpdate(control_); }
    ~Batch() { KivEndUpdate(control_); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

  private:
    intptr_t control_;
};

}  // namespace kiv

// ---------------------------------------------------------------------------------------------
// Walking rows without side effects
//
//     for (KivItem* row : KivChildren(parent)) ...   // the direct children, in order
//     for (KivItem* row : KivRows(control)) ...      // every row, in tree order
//
// Neither moves any list's cursor, so KivAddItem afterwards inserts where it would have without
// the walk. Adding, deleting, moving or sorting rows during the loop is undefined: collect the
// rows first (KivCollectItems) when the loop changes the tree.

// The direct children of a row; none for null.
class KivChildRange {
  public:
    class iterator {
      public:
        using value_type = KivItem*;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(KivItem::ChildEntry* entry) : entry_(entry) {}
        KivItem* operator*() const { return entry_->value; }
        iterator& operator++() {
            entry_ = entry_->next();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const = default;

      private:
        KivItem::ChildEntry* entry_ = nullptr;
    };

    explicit KivChildRange(const KivItem* row)
        : first_(row ? row->children.firstEntry() : nullptr) {}
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(); }

  private:
    KivItem::ChildEntry* first_;
};

// Every row of a control in tree order (a row, then its subtree, then its next sibling),
// collapsed subtrees included, the root left out.
class KivRowRange {
  public:
    class iterator {
      public:
        using value_type = KivItem*;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(KivItem* row) : row_(row) {}
        KivItem* operator*() const { return row_; }
        iterator& operator++() {
            row_ = Following(row_);
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const = default;

      private:
        // The first child, else the next sibling of the row or of its nearest ancestor that has
        // one; the root, which has no entry in a parent, ends the walk.
        static KivItem* Following(const KivItem* row) {
            if (const KivItem::ChildEntry* child = row->children.firstEntry()) return child->value;
            for (; row->parentEntry; row = row->parent) {
                if (const KivItem::ChildEntry* next = row->parentEntry->next()) return next->value;
            }
            return nullptr;
        }
        KivItem* row_ = nullptr;
    };

    explicit KivRowRange(const KivItem* root)
        : first_(root && root->children.firstEntry() ? root->children.firstEntry()->value
                                                     : nullptr) {}
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(); }

  private:
    KivItem* first_;
};

// No children for a null row (nor, with assertions on, for a deleted one).
KivChildRange KivChildren(const KivItem* row);
// No rows for a handle that is not a live control.
KivRowRange KivRows(intptr_t control);
