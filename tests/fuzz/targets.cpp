// Where MoveToTarget puts the pointer: the places the last layout names (cells, expanders,
// headers, column edges, widgets, drop zones), the scroll widgets, the edit field, and places
// outside the control. Random coordinates would almost never meet a four-pixel grip.
#include <algorithm>

#include "control/model/kiv_internal.h"
#include "scrolling/scroll_area.h"
#include "tests/fuzz/session.h"
#include "toolkit/gadgets.h"

namespace kivfuzz {
namespace {

// Far enough for every place worth reaching, near enough that no coordinate overflows on its
// way to the screen.
constexpr float kReach = 100000;

// Clamping comes before rounding, so a huge layout value still fits an int: 250000 becomes 100000.
int Pixel(float v) {
    return tk::RoundToInt(std::clamp(v, -kReach, kReach));
}

float Middle(float a, float b) {
    return (a + b) / 2;
}

// Byte 0 gives 0 and 255 gives the whole length, so both ends can be reached; 51 of 800 gives 160.
float Fraction(uint8_t f, float length) {
    return length * static_cast<float>(f) / 255.0f;
}

// The first tree column, else any.
KivColumn* TreeColumn(const Registry& registry, uint8_t pick) {
    // The pick counts only when no column has the tree flag. The result may be null, so callers
    // test it.
    for (KivColumn* column : registry.columns()) {
        if (column->columnFlags & KivColumnTree) return column;
    }
    return registry.column(pick);
}

// The left edge of a widget in its cell's strip, as the cell drawing lays the strip out.
float WidgetX(const KivControl& control, const KivCell& cell, const KivCellWidget* widget) {
    const float h = cell.y2 - cell.y1;
    const auto gap = static_cast<float>(control.skin.widgetGap);
    float v = 0;
    // Adds up what stands before the widget, found by address, so it must be an element of this
    // cell's own list. With a cell 20 high and a gap of 4, a button after an image starts at x1 +
    // 24: an image is as wide as the cell is high.
    for (const KivCellWidget& w : cell.widgets) {
        if (&w == widget) break;
        if (w.kind == KivWidgetImage) v += h + gap;
        if (w.kind == KivWidgetCheckBox) v += static_cast<float>(control.skin.checkBoxSize) + gap;
        if (w.kind == KivWidgetButton) v += static_cast<float>(w.size) + gap;
    }
    return cell.x1 + v;
}

// These widths must agree with the steps in WidgetX, or the pointer misses the middle of the
// widget.
float WidgetWidth(const KivControl& control, const KivCell& cell, const KivCellWidget* widget) {
    if (widget->kind == KivWidgetImage) return cell.y2 - cell.y1;
    if (widget->kind == KivWidgetCheckBox) return static_cast<float>(control.skin.checkBoxSize);
    return static_cast<float>(widget->size);
}

// Returns 0 when the handle has no scroll area; the caller checks the gadget before using it.
tk::Gadget BarOf(intptr_t handle, uint8_t which) {
    const ScrollArea* area = ScrollAreaFromHandle(handle);
    if (!area) return 0;
    switch (which % 3) {
        case 0:
            return area->verticalBar;
        case 1:
            return area->horizontalBar;
        default:
            return area->grip;
    }
}

}  // namespace

// On false, x and y keep their old values. The null tests stand first because the later ones read
// through the pointers.
bool Session::cellMiddle(KivItem* row, uint8_t columnPick, float& x, float& y) const {
    const KivColumn* column = registry_.column(columnPick);
    if (!row || !column || !column->visible || !KivCellAt(row, column->index)) return false;
    KivRect rect;
    KivGetCellRect(row, column->index, &rect, KivRectCanvas);
    x = Middle(rect.left, rect.right);
    y = Middle(rect.top, rect.bottom);
    return true;
}

void Session::moveToTarget(Reader& in) {
    // The modulo turns any byte into a target below Count. All five values are read before the
    // first branch, so a move takes the same reads from the input whether or not there is a
    // control, a row or a column.
    const auto target = static_cast<Target>(in.byte() % static_cast<uint8_t>(Target::Count));
    const uint8_t which = in.byte();
    const auto dx = static_cast<float>(in.signedByte());
    const auto dy = static_cast<float>(in.signedByte());
    const uint8_t fraction = in.byte();
    // Without a control the pointer still moves over a window that is left: fraction spreads it
    // over 800 pixels across, and dy sets the height in steps of 4.
    if (!alive()) {
        if (window_) driver_.moveToWindow(window_, Pixel(Fraction(fraction, 800)), Pixel(dy * 4));
        return;
    }
    const KivControl& control = *control_;
    const tk::Gadget canvas = control.canvas;
    const auto width = static_cast<float>(tk::GadgetWidth(canvas));
    const auto height = static_cast<float>(tk::GadgetHeight(canvas));
    // Canvas coordinates, unless a target moves there itself.
    float x = Fraction(fraction, width) + dx;
    // A target that lacks its row, column, cell or gadget breaks out of the switch with these
    // defaults, so the step still moves the pointer over the canvas.
    float y = Fraction(which, height) + dy;
    KivItem* row = registry_.row(which);
    KivColumn* column = registry_.column(fraction);
    switch (target) {
        case Target::Cell:
            if (!row || !column) break;
            // The full dx can carry the pointer into a neighbouring column, while dy / 8 keeps it
            // near the row.
            if (const KivCell* cell = KivCellAt(row, column->index)) {
                x = Middle(cell->x1, cell->x2) + dx;
                y = Middle(cell->y1, cell->y2) + dy / 8;
            }
            break;
        case Target::Expander:
            column = TreeColumn(registry_, fraction);
            if (!row || !column) break;
            if (const KivCell* cell = KivCellAt(row, column->index)) {
                // The arrow is aimed at left of the cell's content: with x1 at 40 and an arrow of
                // 16, the pointer goes to 32, give or take dx / 32.
                x = cell->x1 - control.skin.arrowSize / 2 + dx / 32;
                y = Middle(cell->y1, cell->y2) + dy / 32;
            }
            break;
        case Target::Header:
            // Here which picks the column, in place of the one fraction picked above.
            if (!(column = registry_.column(which))) break;
            x = Middle(column->x1, column->x2) + dx;
            y = Middle(column->y1, column->y2) + dy / 16;
            break;
        case Target::Grip:
            if (!(column = registry_.column(which))) break;
            // Dividing by 32 keeps the pointer within about four pixels of the column's right
            // edge; an undivided dx would mostly miss it.
            x = column->x2 + dx / 32;
            y = Fraction(fraction, height);
            break;
        case Target::Widget: {
            const LiveWidget w = registry_.widget(which);
            if (!w.widget) break;
            // The row may have no cell in the widget's column, and then the defaults stand.
            const KivCell* cell = KivCellAt(w.row, w.widget->columnIndex);
            if (!cell) break;
            x = WidgetX(control, *cell, w.widget) + WidgetWidth(control, *cell, w.widget) / 2 +
                dx / 32;
            y = Middle(cell->y1, cell->y2) + dy / 32;
            break;
        }
        case Target::Bar: {
            const tk::Gadget bar = BarOf(handle_, which);
            if (!tk::IsGadget(bar)) break;
            const auto w = static_cast<float>(tk::GadgetWidth(bar));
            const auto h = static_cast<float>(tk::GadgetHeight(bar));
            // The shape decides the direction, not the pick; a square gadget counts as vertical. A
            // bar 20 wide and 150 high with fraction 51 and dy 0 gets the point 10, 30.
            const bool vertical = h >= w;
            const float along = Fraction(fraction, vertical ? h : w);
            const float across = (vertical ? w : h) / 2 + dy / 32;
            // These coordinates are the bar's own, so the method returns before the canvas move
            // below.
            driver_.moveTo(bar, Pixel(vertical ? across : along), Pixel(vertical ? along : across));
            return;
        }
        case Target::EditField: {
            const tk::Gadget field = control.editGadget;
            // With no edit field open the pointer goes to the default place on the canvas.
            if (field == -1 || !tk::IsGadget(field)) break;
            const auto w = static_cast<float>(tk::GadgetWidth(field));
            const auto h = static_cast<float>(tk::GadgetHeight(field));
            driver_.moveTo(field, Pixel(Fraction(fraction, w)), Pixel(h / 2 + dy / 32));
            return;
        }
        case Target::Canvas:
            break;
        case Target::Outside:
            // An odd which stays in window coordinates, around x 450; an even one uses screen
            // coordinates, where dx 10 and dy -4 give 160, 960.
            if (which & 1) {
                driver_.moveToWindow(window_, Pixel(450 + dx), Pixel(Fraction(fraction, 600)));
            } else {
                driver_.moveToScreen(Pixel(dx * 16), Pixel(1024 + dy * 16));
            }
            return;
        case Target::RowZone:
            if (!row || !column) break;
            x = Middle(column->x1, column->x2) + dx;
            // Runs over the row's full height to meet each drop zone: a row from 40 to 60 with
            // fraction 51 gives 44. The same byte has picked the column, so the two vary together.
            y = row->top + Fraction(fraction, row->bottom - row->top);
            break;
        case Target::Count:
            break;
    }
    // Reached by each target that broke out of the switch, with x and y in canvas coordinates.
    driver_.moveTo(canvas, Pixel(x), Pixel(y));
}

}  // namespace kivfuzz
