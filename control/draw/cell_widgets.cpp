// The widget strip of a cell: images, check boxes and buttons, drawn left to right, with the
// check box and button clicks. Clicks are hit-tested at the press position: a check box click
// completes on the release wherever the pointer is then, a button click when the pointer has
// stayed on the button.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "control/draw/render_frame.h"
#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "toolkit/basics.h"

namespace {

constexpr uint8_t kButtonPressed = 2;
// Check-box images: clear and ticked, then the same looks disabled.
constexpr int kCheckBoxClear = 0;
constexpr int kCheckBoxTicked = 4;
constexpr int kCheckBoxClearDisabled = 3;
constexpr int kCheckBoxTickedDisabled = 7;

// Where a widget lies horizontally, from x0 over width w, in a cell.
struct Span {
    float x0;
    float w;
};

// The press lies on the widget: inside its span and the cell's rows, and left of the column's
// right edge (a widget running past it cannot be hit there).
bool PressHits(const KivControl* control, const KivColumn* column, const KivCell* cell, Span span) {
    const intptr_t x = control->pressX;
    const intptr_t y = control->pressY;
    return x < KivBound(column->x2) && KivBound(span.x0) < x && x < KivBound(span.x0 + span.w) &&
           KivInRowBand(cell->y1, cell->y2, y);
}
bool PressHits(const KivFrame& frame, const KivCell* cell, Span span) {
    return PressHits(frame.control, frame.column, cell, span);
}

float CellHeight(const KivCell* cell) {
    return cell->y2 - cell->y1;
}

void DrawImageWidget(const KivFrame& frame, const KivCell* cell, const KivCellWidget* widget,
                     float x0) {
    const float h = CellHeight(cell);
    frame.painter.image(widget->image, KivPixel(x0), KivPixel(cell->y1), KivPixel(h),
                        KivPixel(h - 1));
}

void DrawCheckBox(const KivFrame& frame, const KivCell* cell, const KivCellWidget* widget,
                  bool locked, float x0) {
    const KivSkin& skin = frame.control->skin;
    const auto cb = static_cast<float>(skin.checkBoxSize);
    const bool ticked = widget->look != 0;
    int entry = ticked ? kCheckBoxTicked : kCheckBoxClear;
    if (locked) entry = ticked ? kCheckBoxTickedDisabled : kCheckBoxClearDisabled;
    frame.painter.image(skin.checkBoxes[entry], KivPixel(x0),
                        KivPixel(cell->y1 + CellHeight(cell) / 2 - cb / 2));
}

uint8_t LookAfterRelease(const KivCellWidget* widget) {
    return (widget->widgetFlags & KivWidgetToggle) && widget->state ? kButtonPressed : 0;
}

bool WidgetIsLive(KivControl* control, KivItem* row, intptr_t columnIndex,
                  const KivCellWidget* widget) {
    if (!KivRowIsLive(control, row)) return false;
    const KivCell* cell = KivCellAt(row, columnIndex);
    return cell && std::any_of(cell->widgets.begin(), cell->widgets.end(),
                               [widget](const KivCellWidget& w) { return &w == widget; });
}

// Calls the widget callback for a released button. Operations called from the callback do not
// redraw (redrawLock); the release is consumed before the call, so that a pass started from
// inside the callback cannot fire the button again. Afterwards nothing of the walk is trusted:
// the frame's cell walks end, the follow-up pass draws what the callback changed, and only
// records found alive again are touched. The id byte reaches the callback sign-extended, so an
// id added as -1 comes back as -1.
void FireButton(KivFrame& frame, KivItem* row, KivItem* parent, KivCellWidget* widget) {
    KivControl* control = frame.control;
    const intptr_t columnIndex = frame.column->index;
    control->buttonDown = 0;
    control->redrawLock = 1;
    widget->state ^= 1;
    widget->look = LookAfterRelease(widget);
    control->eventKind = KivEventNone;
    parent->children.pushPosition();
    control->columns.pushPosition();
    const KivControlIdentity identity(control);
    const intptr_t result = control->widgetCallback(frame.handle, row, columnIndex, widget,
                                                    static_cast<int8_t>(widget->id));

    frame.cellsEnded = true;
    if (!identity.alive()) {
        frame.controlGone = frame.pass.controlGone = true;
        return;
    }
    KivRowsMayHaveChanged(control);
    control->widgetCallbackResult = static_cast<uint8_t>(result);
    control->columns.popPosition();
    if (KivRowIsLive(control, parent)) parent->children.popPosition();
    control->draggedItem = nullptr;
    control->redrawLock = 0;
    control->eventKind = KivEventNone;
    // The callback may have changed the state through an operation.
    if (WidgetIsLive(control, row, columnIndex, widget)) widget->look = LookAfterRelease(widget);
    frame.pass.followUpWanted = true;
}

// The nine pieces of the frame of one look, then the icon.
void DrawButton(const KivFrame& frame, const KivCell* cell, const KivCellWidget* widget, Span s) {
    const KivSkin& skin = frame.control->skin;
    const auto b = static_cast<float>(skin.buttonCorner);
    const float h = CellHeight(cell);
    const float y0 = cell->y1;
    const float y1 = cell->y2;
    const float right = s.x0 + s.w - b;
    tk::Painter& p = frame.painter;
    const bool hidden = (widget->widgetFlags & KivWidgetFlat) && widget->look == 0;
    if (!hidden) {
        const int look = std::min<int>(widget->look, 2);
        p.image(skin.buttonCentre[look], KivPixel(s.x0 + b), KivPixel(y0 + b),
                KivPixel(s.w - 2 * b), KivPixel(h - 2 * b));
        p.image(skin.buttonTopLeft[look], KivPixel(s.x0), KivPixel(y0));
        p.image(skin.buttonBottomLeft[look], KivPixel(s.x0), KivPixel(y1 - b));
        p.image(skin.buttonTopRight[look], KivPixel(right), KivPixel(y0));
        p.image(skin.buttonBottomRight[look], KivPixel(right), KivPixel(y1 - b));
        p.image(skin.buttonTop[look], KivPixel(s.x0 + b), KivPixel(y0), KivPixel(s.w - 2 * b),
                KivPixel(b));
        p.image(skin.buttonBottom[look], KivPixel(s.x0 + b), KivPixel(y1 - b),
                KivPixel(s.w - 2 * b), KivPixel(b));
        p.image(skin.buttonLeft[look], KivPixel(s.x0), KivPixel(y0 + b), KivPixel(b),
                KivPixel(h - 2 * b));
        p.image(skin.buttonRight[look], KivPixel(right), KivPixel(y0 + b), KivPixel(b),
                KivPixel(h - 2 * b));
    }
    if (widget->image) {
        p.image(widget->image, KivPixel(s.x0 + b), KivPixel(y0 + b), KivPixel(h - 2 * b),
                KivPixel(h - 2 * b));
    }
}

// The pointer of this pass lies on the widget.
bool PointerHits(const KivFrame& frame, const KivCell* cell, Span span) {
    const intptr_t x = KivBound(frame.pass.mx);
    const intptr_t y = KivBound(frame.pass.my);
    return x < KivBound(frame.column->x2) && KivBound(span.x0) < x &&
           x < KivBound(span.x0 + span.w) && KivInRowBand(cell->y1, cell->y2, y);
}

// The release of this pass fires the button: it was pressed on it, and there is a callback.
bool ReleaseFires(const KivControl* control, const KivPass& pass, const KivColumn* column,
                  const KivCell* cell, const KivCellWidget* widget, Span span) {
    return pass.newInput && control->eventKind == KivEventLeftUp &&
           widget->look == kButtonPressed && control->widgetCallback &&
           PressHits(control, column, cell, span);
}

// A press shows the pressed look; a release fires the button when the pointer has stayed on it
// since the press, however it moved there. Only the pass of the input acts on it. Returns false
// when the button fired.
bool Button(KivFrame& frame, KivItem* row, KivItem* parent, const KivCell* cell,
            KivCellWidget* widget, Span span) {
    KivControl* control = frame.control;
    const bool newInput = frame.pass.newInput;
    if (newInput && control->eventKind == KivEventLeftDown && PressHits(frame, cell, span)) {
        widget->look = kButtonPressed;
    } else if (widget->look == kButtonPressed) {
        if (ReleaseFires(control, frame.pass, frame.column, cell, widget, span)) {
            FireButton(frame, row, parent, widget);
            return false;
        }
        const bool heldOnButton = control->buttonDown && PointerHits(frame, cell, span);
        if (!heldOnButton) widget->look = LookAfterRelease(widget);
    }
    DrawButton(frame, cell, widget, span);
    return true;
}

// The width a widget takes in the strip, without the gap after it; kinds that are neither drawn
// nor hit take none.
std::optional<float> WidgetWidth(const KivSkin& skin, const KivCellWidget* widget,
                                 float cellHeight) {
    switch (widget->kind) {
        case KivWidgetImage:
            return cellHeight;
        case KivWidgetCheckBox:
            return static_cast<float>(skin.checkBoxSize);
        case KivWidgetButton:
            return static_cast<float>(widget->size);
        default:
            return std::nullopt;
    }
}

}  // namespace

bool KivDrawWidgetStrip(KivFrame& frame, KivItem* row, KivItem* parent, KivCell* cell, bool locked,
                        float& v) {
    const KivSkin& skin = frame.control->skin;
    const auto gap = static_cast<float>(skin.widgetGap);
    const float h = CellHeight(cell);
    tk::CursorList<KivCellWidget>& widgets = cell->widgets;
    widgets.reset();
    while (widgets.next()) {
        KivCellWidget* widget = widgets.current();
        const std::optional<float> width = WidgetWidth(skin, widget, h);
        if (!width) continue;  // other kinds are kept but neither drawn nor hit
        const Span span{cell->x1 + v, *width};
        switch (widget->kind) {
            case KivWidgetImage:
                DrawImageWidget(frame, cell, widget, span.x0);
                break;
            case KivWidgetCheckBox:
                DrawCheckBox(frame, cell, widget, locked, span.x0);
                break;
            default:
                if (!Button(frame, row, parent, cell, widget, span)) return false;
                break;
        }
        v += span.w + gap;
    }
    return true;
}

float KivWidgetStripSpan(const KivSkin& skin, const KivCell* cell, const KivCellWidget* until,
                         float* width) {
    const auto gap = static_cast<float>(skin.widgetGap);
    const float h = CellHeight(cell);
    float v = 0;
    for (const KivCellWidget& widget : cell->widgets) {
        const std::optional<float> w = WidgetWidth(skin, &widget, h);
        if (&widget == until) {
            if (width) *width = w.value_or(0);
            return v;
        }
        if (w) v += *w + gap;
    }
    if (width) *width = 0;
    return v;
}

namespace {

// The check boxes a release toggles, met in the order the frame paints the cells: column by
// column, row by row, each strip left to right. A button the release fires ends the frame's
// cell walks, so it ends this search too. A row painted twice in a row (tinted under a dragged
// row, then untinted) has its box toggled once.
class CheckBoxClicks {
  public:
    CheckBoxClicks(KivControl* control, KivPass& pass) : control_(control), pass_(pass) {}

    // False when a button fires here: no cell after it is reached.
    bool visitCell(const KivColumn* column, KivItem* row) {
        KivCell* cell = KivCellAt(row, column->index);
        if (!cell) return true;
        const bool locked = row->locked || cell->locked;
        const KivSkin& skin = control_->skin;
        const float h = CellHeight(cell);
        float v = 0;
        for (KivCellWidget& widget : cell->widgets) {
            const std::optional<float> width = WidgetWidth(skin, &widget, h);
            if (!width) continue;
            const Span span{cell->x1 + v, *width};
            if (widget.kind == KivWidgetButton &&
                ReleaseFires(control_, pass_, column, cell, &widget, span)) {
                return false;
            }
            if (widget.kind == KivWidgetCheckBox && !locked && lastToggled_ != &widget &&
                PressHits(control_, column, cell, span)) {
                toggle(row, widget);
            }
            v += span.w + static_cast<float>(skin.widgetGap);
        }
        return true;
    }

  private:
    // Under KivFlagCheckBoxState the click is reported once the pass is over, so that the item
    // callback runs outside the pass's walks.
    void toggle(KivItem* row, KivCellWidget& widget) {
        widget.look ^= 1;
        widget.state = widget.look;
        lastToggled_ = &widget;
        if (control_->flags & KivFlagCheckBoxState) {
            pass_.checkedRow = row;
            pass_.checkedColumn = widget.columnIndex;
        }
    }

    KivControl* control_;
    KivPass& pass_;
    const KivCellWidget* lastToggled_ = nullptr;
};

}  // namespace

void KivToggleClickedCheckBoxes(KivControl* control, KivPass& pass,
                                const std::vector<KivItem*>& paintings) {
    if (!pass.newInput || control->eventKind != KivEventLeftUp) return;
    CheckBoxClicks clicks(control, pass);
    const KivItem* root = &control->root;
    for (const KivColumn& column : control->columns) {
        if (!column.visible) continue;
        for (KivItem* row : paintings) {
            if (row != root && !clicks.visitCell(&column, row)) return;
        }
    }
}

bool KivPressOnWidget(const KivFrame& frame, const KivCell* cell) {
    const KivSkin& skin = frame.control->skin;
    const auto gap = static_cast<float>(skin.widgetGap);
    const float h = CellHeight(cell);
    float v = 0;
    for (const KivCellWidget& widget : cell->widgets) {
        const std::optional<float> width = WidgetWidth(skin, &widget, h);
        if (!width) continue;
        if (PressHits(frame, cell, {cell->x1 + v, *width})) return true;
        v += *width + gap;
    }
    return false;
}
