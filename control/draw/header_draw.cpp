// The header cells with their images and fading titles, and the column lines.
#include <cstdint>

#include "control/draw/render_frame.h"
#include "control/kiv.h"
#include "toolkit/basics.h"

namespace {

constexpr tk::Colour kTitleInk = tk::Rgba(0, 0, 0, 255);
constexpr tk::Colour kTitleFaded = tk::Rgba(0, 0, 0, 0);

// The title ink fades in over the first tenth of the column and out over the last, so a title
// wider than its column ends softly instead of being cut.
void SetTitleFade(tk::Painter& p) {
    p.resetGradientColours();
    p.gradientColour(0.0f, kTitleFaded);
    p.gradientColour(0.1f, kTitleInk);
    p.gradientColour(0.9f, kTitleInk);
    p.gradientColour(1.0f, kTitleFaded);
}

// The three images tile the header cell: the two ends at their cap widths inside the cell's
// rounded edges, the middle between them, so the pieces meet exactly and the ends keep their
// widths at every width and offset.
void DrawHeaderImages(const KivFrame& frame, const KivColumn* c) {
    const KivSkin& skin = frame.control->skin;
    const int look = c->resizing ? 1 : 0;
    const int y = KivPixel(c->y1);
    const int hh = KivSpan(c->y1, c->y2);
    const int left = KivPixel(c->x1);
    const int right = KivPixel(c->x2);
    const int capLeft = KivPixel(skin.headerCapLeft);
    const int capRight = KivPixel(skin.headerCapRight);
    const int middleLeft = KivClampToInt(int64_t{left} + capLeft);
    const int middleRight = KivClampToInt(int64_t{right} - capRight);
    tk::Painter& p = frame.painter;
    p.image(skin.headerLeft[look], left, y, capLeft, hh);
    p.image(skin.headerMiddle[look], middleLeft, y,
            KivClampToInt(int64_t{middleRight} - middleLeft), hh);
    p.image(skin.headerRight[look], middleRight, y, capRight, hh);
}

// The gradient's axis runs across the column; the text colour comes from it. The text keeps a
// transparent background, so the header images show around the letters.
void DrawTitle(const KivFrame& frame, const KivColumn* c) {
    tk::Painter& p = frame.painter;
    p.setMode(KivDefaultDrawMode | tk::DrawGradient);
    p.linearGradient(static_cast<float>(KivPixel(c->x1)), 0, static_cast<float>(KivPixel(c->x2)),
                     0);
    int x = KivPixel(c->x1 + c->padLeft);
    int y = KivPixel(c->y1);
    if (c->columnFlags & KivColumnCentred) {
        const auto tw = static_cast<float>(p.textWidth(c->title));
        const auto th = static_cast<float>(p.textHeight(c->title));
        x = KivPixel(c->x1 + (c->x2 - c->x1) / 2 - tw / 2);
        y = KivPixel(c->y1 + (c->y2 - c->y1) / 2 - th / 2);
    }
    p.text(x, y, c->title, kTitleInk);
    p.setMode(KivDefaultDrawMode);
}

// The sort indicator: a solid triangle of whole pixel rows, each two pixels wider than the one
// before, so its edges stay sharp at any size; its right end keeps a margin from the cell's
// right edge, and a cell too narrow to hold it beside some of the title shows none.
constexpr int kIndicatorRows = 5;
constexpr int kIndicatorMargin = 6;
constexpr int kIndicatorMinCell = 4 * kIndicatorRows + 2 * kIndicatorMargin;
constexpr tk::Colour kIndicatorInk = tk::Rgba(80, 80, 80, 255);

void DrawSortIndicator(const KivFrame& frame, const KivColumn* c) {
    if (c->sortIndicator == KivSortIndicatorNone) return;
    const int left = KivPixel(c->x1);
    const int right = KivPixel(c->x2);
    if (right - left < kIndicatorMinCell) return;
    const int width = 2 * kIndicatorRows - 1;
    const int x0 = right - kIndicatorMargin - width;
    const int y0 = KivPixel(c->y1) + (KivSpan(c->y1, c->y2) - kIndicatorRows) / 2;
    const bool up = c->sortIndicator == KivSortIndicatorAscending;
    for (int i = 0; i < kIndicatorRows; ++i) {
        const int half = up ? i : kIndicatorRows - 1 - i;
        frame.painter.box(x0 + kIndicatorRows - 1 - half, y0 + i, 2 * half + 1, 1, kIndicatorInk);
    }
}

void DrawHeaderCell(const KivFrame& frame, const KivColumn* c) {
    frame.painter.box(KivPixel(c->x1), KivPixel(c->y1), KivSpan(c->x1, c->x2),
                      KivSpan(c->y1, c->y2), KivOpaque(frame.control->skin.headerBackColour));
    DrawHeaderImages(frame, c);
    DrawTitle(frame, c);
    DrawSortIndicator(frame, c);
}

// Drawn right after the column's header, so the next header covers its top at a shared edge.
void DrawColumnLine(const KivFrame& frame, const KivColumn* c) {
    const int x = KivPixel(c->x2);
    frame.painter.line(x, 0, x, KivPixel(frame.height), KivOpaque(frame.control->skin.lineColour));
}

}  // namespace

void KivDrawHeaders(KivFrame& frame) {
    KivControl* control = frame.control;
    const bool headerShown = control->skin.headerShown != 0;
    const bool columnLines = (control->flags & KivFlagColumnLines) != 0;
    if (headerShown) SetTitleFade(frame.painter);
    tk::CursorList<KivColumn>& columns = control->columns;
    columns.reset();
    while (columns.next()) {
        const KivColumn* column = columns.current();
        if (!column->visible) continue;
        if (headerShown) DrawHeaderCell(frame, column);
        if (columnLines) DrawColumnLine(frame, column);
    }
}
