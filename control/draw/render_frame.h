// What the drawing of one frame shares between the frame, the cell walk, the cell widgets and
// the in-place editor.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "toolkit/basics.h"
#include "toolkit/painter.h"

// The drawing mode everything is drawn in unless a step asks for another one.
constexpr unsigned KivDefaultDrawMode = tk::DrawAlphaBlend | tk::DrawTransparent;

// The state of one frame. A widget callback may change anything, free the control included,
// so after one the cell walks of the frame end (cellsEnded) and the follow-up pass draws the
// new state; when the control is gone (controlGone, also told to the pass) the frame ends.
struct KivFrame {
    KivControl* control;
    KivPass& pass;
    tk::Painter& painter;
    intptr_t handle;    // the control's public handle
    float height;       // H: the drawing target's height
    KivColumn* column;  // the column whose cells are being drawn
    bool cellsEnded = false;
    bool controlGone = false;
    // An edit field opened in this frame takes the focus once the cells are drawn: the window
    // that loses the focus runs its procedure, which may change the rows the drawing walks.
    tk::Gadget fieldToFocus = -1;
    // The open edit field was placed over its cell in this frame.
    bool fieldPlaced = false;
    // The highlight's alpha, read from the fade once per frame: every row shows the same level,
    // the one the frame's record keeps.
    unsigned highlightAlpha = 255;
};

// A skin colour drawn opaque: system colours carry alpha 0.
inline tk::Colour KivOpaque(intptr_t colour) {
    return tk::WithAlpha(static_cast<tk::Colour>(colour), 0xFF);
}

// Every coordinate and size handed to the painter, and every bound compared with the press.
inline int KivPixel(float v) {
    return tk::RoundToInt(v);
}
inline intptr_t KivBound(float v) {
    return tk::Round(v);
}
// Sums of pixel positions, which hostile geometry puts at the ends of the int range.
inline int KivClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
// The width of a box between two edges, each rounded on its own: boxes that share an edge meet
// there exactly, with neither a gap nor an overlap, whatever the fractions of their edges.
inline int KivSpan(float from, float to) {
    return KivClampToInt(int64_t{KivPixel(to)} - KivPixel(from));
}

// True when the row is still one of the control's rows (or its root). Used only after a
// callback, which may have deleted rows: the pointer is compared, never followed.
bool KivRowIsLive(KivControl* control, const KivItem* row);

// Paints the current column's cells of parent's subtree; tint paints them with the drag tint.
// Rows with an expanded subtree are painted after it; the dragged row's subtree is painted
// tinted first and then again untinted. The depth lives on a walk stack, not the call stack.
void KivDrawCells(KivFrame& frame, KivItem* parent, bool tint);

// The two halves of KivDrawCells, so that a frame walks the tree once for all its columns: the
// rows that lie on the canvas in the order they are painted, each preceded by the root (which
// is never painted) when its painting is tinted; then one column's cells of those rows. The
// drawing returns false when a widget callback ended the frame's cell walks.
void KivListPaintings(KivControl* control, float height, KivItem* parent, bool tint,
                      std::vector<KivItem*>& stack, std::vector<KivItem*>& paintings);
bool KivDrawListedCells(KivFrame& frame, const std::vector<KivItem*>& paintings);

// The widget strip of one painted cell: draws the widgets left to right, and presses and fires
// buttons. v is the strip's width so far. Returns false when a widget callback ran: the frame's
// cell walks end there.
bool KivDrawWidgetStrip(KivFrame& frame, KivItem* row, KivItem* parent, KivCell* cell, bool locked,
                        float& v);

// Where a widget lies in its cell's strip: its offset from the cell's left edge, and its width
// in *width (0 for kinds that are neither drawn nor hit). For a widget not in the cell (null
// among them), the width of the whole strip, gaps included, which is where the text begins.
float KivWidgetStripSpan(const KivSkin& skin, const KivCell* cell, const KivCellWidget* until,
                         float* width = nullptr);

// Before the frame of a release paints its rows (paintings, from KivListPaintings), toggles the
// check boxes of those rows' cells that the press lay on, and under KivFlagCheckBoxState notes
// the click in the pass for its report. Nothing is called back.
void KivToggleClickedCheckBoxes(KivControl* control, KivPass& pass,
                                const std::vector<KivItem*>& paintings);

// The recorded press lies on one of the cell's widgets (a double click there is the widget's,
// not the editor's).
bool KivPressOnWidget(const KivFrame& frame, const KivCell* cell);

// Opens the in-place edit field for a double click on this cell, and keeps an open field over
// its cell. v is the width of the cell's widget strip. Returns false when the control went
// away while the field took the focus.
bool KivEditFieldStep(KivFrame& frame, KivItem* row, KivCell* cell, bool locked, float v);

// An open edit field whose cell this frame did not paint (its row scrolled far off, collapsed
// away, its column hidden) is put out of sight, keeping its text and the focus.
void KivStowUnplacedEditField(const KivFrame& frame);

// The header cells, their titles and the column lines.
void KivDrawHeaders(KivFrame& frame);

// The edit field's window procedure: Enter and loss of focus hand the text to the edit callback
// and close the field.
LRESULT KivEditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Draws the dotted frame inside the current row while the canvas has the focus.
void KivDrawFocusFrame(KivControl* control, tk::Painter& painter, float canvasHeight);
// The row that frame goes round in this pass, or null when none is drawn.
const KivItem* KivFocusFramedRow(KivControl* control, float canvasHeight);

// Whether the selection highlight is drawn on the row, and with what alpha (the fade's level).
bool KivRowHighlighted(const KivControl* control, const KivItem* row);
unsigned KivHighlightAlpha(const KivControl* control);
