// In-place editing: the borderless text field over a cell's text line, opened by a double click
// on an editable cell, kept over its cell by every pass, closed by Enter or the loss of focus.
#include <cmath>
#include <cstdint>
#include <string>

#include "control/draw/render_frame.h"
#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/model/selection_state.h"
#include "scrolling/scroll_area.h"
#include "toolkit/font.h"
#include "toolkit/gadgets.h"

namespace {

constexpr const char* kControlProperty = "KIV";
constexpr const char* kCellProperty = "KIVCELL";
constexpr const char* kRowProperty = "KIVITEM";
constexpr const char* kColumnProperty = "COLUMN";
// Set while the edit callback runs: a dialog it shows takes the focus, and that loss of focus
// must not hand the same edit over a second time.
constexpr const char* kCommittingProperty = "KIVCOMMITTING";

struct FieldRect {
    int x, y, width, height;
};

// The cell's text line, after its widget strip. An empty text gets the height of a line of the
// item font, centred as a line of text would be, so that the field can show the caret.
FieldRect FieldGeometry(const KivControl* control, const KivCell* cell, float v) {
    const auto th = static_cast<float>(tk::TextHeight(control->skin.itemFont, cell->text));
    return {KivPixel(cell->x1 + v),
            KivPixel(cell->y1 + std::floor((cell->y2 - cell->y1) / 2 - th / 2)),
            KivPixel(cell->x2 - cell->x1 - v), KivPixel(th)};
}

// The expander zone of a tree cell whose row has children: the arrow's width left of the text.
bool PressOnExpander(const KivFrame& frame, const KivItem* row, const KivCell* cell) {
    const KivControl* control = frame.control;
    if (!(frame.column->columnFlags & KivColumnTree) || row->children.empty()) return false;
    const intptr_t x = control->pressX;
    const intptr_t y = control->pressY;
    return KivBound(cell->x1 - control->skin.arrowSize) < x && x < KivBound(cell->x1) &&
           KivInRowBand(cell->y1, cell->y2, y);
}

// A double click on the cell's text area; one on the expander or a widget is theirs alone.
bool WantsEditor(const KivFrame& frame, const KivItem* row, const KivCell* cell, bool locked) {
    const KivControl* control = frame.control;
    const KivColumn* column = frame.column;
    if (!(control->flags & KivFlagEditable) || !(column->columnFlags & KivColumnEditable)) {
        return false;
    }
    const intptr_t x = control->pressX;
    const intptr_t y = control->pressY;
    // The header lies over rows scrolled under it: a press there is the header's.
    const intptr_t rowsTop = control->skin.headerShown ? control->skin.headerHeight : 0;
    const bool onCell = KivBound(column->x1) < x && x < KivBound(column->x2) &&
                        KivInRowBand(cell->y1, cell->y2, y) && y >= rowsTop;
    return frame.pass.newInput && control->eventKind == KivEventLeftDoubleClick &&
           control->editGadget == -1 && !locked && onCell && !PressOnExpander(frame, row, cell) &&
           !KivPressOnWidget(frame, cell);
}

void SetCellProperties(HWND window, tk::Gadget field, KivCell* cell) {
    SetWindowProperty(window, kCellProperty, reinterpret_cast<intptr_t>(cell));
    tk::SetGadgetData(field, reinterpret_cast<intptr_t>(cell));
}

// The field is a window above the canvas and the scroll bars: drawn over the header or the
// bars it would float over them. It is shown only while its text line lies wholly in the rows'
// area; elsewhere it has no height, which hides it without taking the focus from it.
bool InRowsArea(const KivControl* control, const FieldRect& r) {
    const int rowsTop =
        control->skin.headerShown ? static_cast<int>(control->skin.headerHeight) : 0;
    // Far-off rows put the field at the ends of the int range.
    const int64_t bottom = int64_t{r.y} + r.height;
    return r.y >= rowsTop && bottom <= tk::GadgetHeight(control->canvas);
}

// The field is a child of the scroll area's container, beside and above the canvas, so canvas
// coordinates serve as its coordinates there.
void OpenField(KivFrame& frame, KivItem* row, KivCell* cell, float v) {
    KivControl* control = frame.control;
    const ScrollArea* area = ScrollAreaFromHandle(control->scrollArea);
    if (!area) return;
    const FieldRect r = FieldGeometry(control, cell, v);
    tk::OpenGadgetList(area->container);
    const tk::Gadget field =
        tk::StringGadget(tk::Any, r.x, r.y, r.width, InRowsArea(control, r) ? r.height : 0,
                         cell->text, tk::StringBorderless);
    if (field == 0) {
        tk::CloseGadgetList();
        return;
    }
    control->editGadget = field;
    const HWND window = tk::GadgetID(field);
    SetClipAndZOrder(window, 0);
    SetWindowProperty(window, kControlProperty, reinterpret_cast<intptr_t>(control));
    SetWindowProperty(window, kRowProperty, reinterpret_cast<intptr_t>(row));
    SetWindowProperty(window, kColumnProperty, frame.column->index);
    SetCellProperties(window, field, cell);
    tk::SetGadgetFont(field, control->skin.itemFont);
    control->editOldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KivEditWindowProc)));
    control->mode = KivModeEditing;
    frame.fieldToFocus = field;
    tk::CloseGadgetList();
}

// The field is found by its row and column rather than by the cell's address, which moves when
// a column added later grows the row's cells.
bool FieldBelongsTo(const KivControl* control, const KivItem* row, intptr_t columnIndex) {
    const HWND window = tk::GadgetID(control->editGadget);
    return window && GetPropW(window, kRowProperty) == reinterpret_cast<HANDLE>(row) &&
           GetPropW(window, kColumnProperty) == columnIndex;
}

void StowField(tk::Gadget field) {
    tk::ResizeGadget(field, tk::GadgetX(field), tk::GadgetY(field), tk::GadgetWidth(field), 0);
}

void PlaceField(const KivControl* control, KivCell* cell, float v) {
    const tk::Gadget field = control->editGadget;
    const FieldRect r = FieldGeometry(control, cell, v);
    tk::ResizeGadget(field, r.x, r.y, r.width, InRowsArea(control, r) ? r.height : 0);
    if (tk::GetGadgetData(field) != reinterpret_cast<intptr_t>(cell)) {
        SetCellProperties(tk::GadgetID(field), field, cell);
    }
}

// Hands the field's text to the edit callback and keeps what it returns, then closes the field.
// The callback may do anything (show a dialog, delete rows, free the control), so everything
// it needs is read before, and after it returns only records found alive again are touched.
void Commit(KivControl* control, HWND window, intptr_t reason) {
    const tk::Gadget field = tk::GadgetFromWindow(window);
    if (control->editGadget != field || GetPropW(window, kCommittingProperty)) return;
    if (control->editCallback) {
        const KivControlIdentity identity(control);
        const intptr_t handle = control->scrollArea;
        auto* row = reinterpret_cast<KivItem*>(GetPropW(window, kRowProperty));
        const intptr_t columnIndex = GetPropW(window, kColumnProperty);
        const KivCell* cell = KivCellAt(row, columnIndex);
        const std::string oldText = cell ? cell->text : std::string();
        const std::string newText = tk::GetGadgetText(field);
        SetPropW(window, kCommittingProperty, 1);
        // Under the large-tree flag the row may lie outside the rows the last pass placed.
        KivPlaceRowForReading(control, row);
        const std::string kept =
            control->editCallback(handle, row, columnIndex, oldText, newText, reason);
        // A gone control took its field with it.
        if (!identity.alive()) return;
        KivRowsMayHaveChanged(control);
        RemovePropW(window, kCommittingProperty);
        // The field closes with its row when the row is deleted.
        if (control->editGadget != field) return;
        if (KivCell* edited = KivCellAt(row, columnIndex)) edited->text = kept;
    }
    // editGadget is -1 before the field goes, so the loss of focus that its destruction brings
    // finds no edit in progress.
    KivCloseEditField(control);
}

// Under KivFlagKeyboard the canvas takes the focus back when the editor closes by a key.
void ReturnFocus(const KivControl* control) {
    if (KivKeyboardOn(control)) tk::SetActiveGadget(control->canvas);
}

void CommitAndReturnFocus(KivControl* control, HWND window) {
    const KivControlIdentity identity(control);
    Commit(control, window, KivEventEditReturn);
    if (identity.alive()) ReturnFocus(control);
}

// Escape: the field closes and the cell keeps its text; editGadget is -1 before the field
// goes, so the loss of focus that follows hands nothing to the edit callback.
void CancelEdit(KivControl* control, HWND window) {
    if (control->editGadget != tk::GadgetFromWindow(window)) return;
    KivCloseEditField(control);
    ReturnFocus(control);
}

// F2 asked for the editor on this cell; the request is cleared after the pass.
bool EditRequestedFor(const KivControl* control, const KivItem* row, const KivColumn* column) {
    return control->editRequestRow == row && control->editRequestColumn == column->index &&
           (control->flags & KivFlagEditable) && (column->columnFlags & KivColumnEditable);
}

}  // namespace

bool KivEditFieldStep(KivFrame& frame, KivItem* row, KivCell* cell, bool locked, float v) {
    KivControl* control = frame.control;
    const bool requested =
        !locked && control->editGadget == -1 && EditRequestedFor(control, row, frame.column);
    if (requested || WantsEditor(frame, row, cell, locked)) {
        const KivControlIdentity identity(control);
        OpenField(frame, row, cell, v);
        if (!identity.alive()) {
            frame.cellsEnded = frame.controlGone = frame.pass.controlGone = true;
            return false;
        }
    }
    if (control->editGadget != -1 && FieldBelongsTo(control, row, frame.column->index)) {
        PlaceField(control, cell, v);
        frame.fieldPlaced = true;
    }
    return true;
}

void KivStowUnplacedEditField(const KivFrame& frame) {
    const KivControl* control = frame.control;
    if (control->editGadget == -1 || frame.fieldPlaced || frame.cellsEnded) return;
    StowField(control->editGadget);
}

LRESULT KivEditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<KivControl*>(GetPropW(window, kControlProperty));
    if (!control) return 0;
    switch (message) {
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE && KivKeyboardOn(control)) {
                CancelEdit(control, window);
                return 0;
            }
            if (wParam != VK_RETURN) break;
            CommitAndReturnFocus(control, window);
            return 0;
        case WM_KILLFOCUS:
            Commit(control, window, KivEventEditLeave);
            return 0;
        case WM_DESTROY:
            return 0;
        default:
            break;
    }
    return CallWindowProcW(control->editOldProc, window, message, wParam, lParam);
}
