// A key that moves the selection changes the look of a few rows on the canvas; Qt-style views
// repaint just those. Under KivFlagLargeTree the control keeps what its last complete frame
// showed of each row (frame_look.h); a key's frame, or a fade tick's, whose rows all stand where
// they stood, redraws the changed rows' bands only: each band with every step of the frame,
// clipped to it, so that its pixels are those a whole frame would give. Rows far enough from a
// band cannot reach into it and are left out of its steps.
#include "control/draw/partial_frame.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "toolkit/gadgets.h"
#include "toolkit/image.h"
#include "toolkit/painter.h"
#include "toolkit/surface.h"
#include "toolkit/winapi.h"

namespace {

// Rows of pixels [top, bottom) on the canvas.
struct Band {
    int top;
    int bottom;
};

std::vector<KivColumnPlace> ColumnPlaces(const KivControl* control) {
    std::vector<KivColumnPlace> places;
    for (const KivColumn& column : control->columns) {
        if (column.visible) places.push_back({&column, column.x1, column.x2});
    }
    return places;
}

KivRowLook LookOf(KivControl* control, const KivItem* row, unsigned alpha, const KivItem* framed) {
    const bool highlighted = KivRowHighlighted(control, row);
    return {row, row->top, row->bottom, highlighted, highlighted ? alpha : 0, row == framed};
}

// The painted rows' looks, or nothing when a painting is tinted (only a drag tints).
bool LooksOf(KivControl* control, const std::vector<KivItem*>& paintings, unsigned alpha,
             float height, std::vector<KivRowLook>& looks) {
    const KivItem* framed = KivFocusFramedRow(control, height);
    looks.clear();
    for (const KivItem* row : paintings) {
        if (row == &control->root) return false;
        looks.push_back(LookOf(control, row, alpha, framed));
    }
    return true;
}

// Nothing but the selection, the current row and the fade may have changed since the kept
// frame, and nothing in this frame may act on input (a press, a release, an open editor).
bool MayPatch(const KivControl* control, const KivPass& pass) {
    const KivLargeTree& tree = *control->largeTree;
    const KivFrameLook& look = tree.frameLook;
    if (!pass.lookOnly && pass.message != WM_USER) return false;
    if (!look.valid || tree.framesOpen != 0) return false;
    if (control->mode != KivModeIdle || control->draggedItem || control->buttonDown != 0) {
        return false;
    }
    if (control->editGadget != -1 || control->editRequestRow) return false;
    if (control->widgetCallbackResult != 0 || pass.followUpWanted) return false;
    return look.canvasX == control->canvasX && look.canvasY == control->canvasY &&
           look.rowChanges == control->rowChanges && look.columns == ColumnPlaces(control);
}

int ImageReach(intptr_t image) {
    return image ? tk::ImageHeight(image) : 0;
}

// How far beyond its own band anything a row draws can reach: its text, its arrow and its check
// boxes are centred on it and may be taller than it; everything else stays inside it.
int RowReach(const KivControl* control, const tk::Painter& painter) {
    const KivSkin& skin = control->skin;
    int tallest = std::max({painter.textHeight(""), static_cast<int>(std::ceil(skin.arrowSize)),
                            static_cast<int>(skin.checkBoxSize), ImageReach(skin.arrowCollapsed),
                            ImageReach(skin.arrowExpanded)});
    for (const intptr_t box : skin.checkBoxes)
        tallest = std::max(tallest, ImageReach(box));
    return 2 * tallest + 2;
}

// The bands of the rows whose look changed, a pixel wider on each side, joined where they
// touch, top down.
std::vector<Band> ChangedBands(const std::vector<KivRowLook>& before,
                               const std::vector<KivRowLook>& now) {
    std::vector<Band> bands;
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i].sameLook(before[i])) continue;
        bands.push_back({static_cast<int>(std::floor(now[i].top)) - 1,
                         static_cast<int>(std::ceil(now[i].bottom)) + 1});
    }
    std::sort(bands.begin(), bands.end(), [](Band a, Band b) { return a.top < b.top; });
    std::vector<Band> joined;
    for (const Band band : bands) {
        if (!joined.empty() && band.top <= joined.back().bottom) {
            joined.back().bottom = std::max(joined.back().bottom, band.bottom);
        } else {
            joined.push_back(band);
        }
    }
    return joined;
}

// The painted rows whose drawing can reach into the band, in painting order.
void RowsNear(const std::vector<KivItem*>& paintings, Band band, int reach,
              std::vector<KivItem*>& near) {
    near.clear();
    for (KivItem* row : paintings) {
        if (row->bottom + static_cast<float>(reach) > static_cast<float>(band.top) &&
            row->top - static_cast<float>(reach) < static_cast<float>(band.bottom)) {
            near.push_back(row);
        }
    }
}

}  // namespace

void KivForgetFrameLook(KivControl* control) {
    if (control->largeTree) control->largeTree->frameLook.valid = false;
}

KivFrameOpen::KivFrameOpen(KivControl* control) : control_(control), identity_(control) {
    if (!control_->largeTree) return;
    KivLargeTree& tree = *control_->largeTree;
    tree.frameLook.valid = false;
    outermost_ = tree.framesOpen++ == 0;
}

KivFrameOpen::~KivFrameOpen() {
    if (identity_.alive() && control_->largeTree) --control_->largeTree->framesOpen;
}

void KivFrameOpen::complete(const KivFrame& frame, const std::vector<KivItem*>& paintings) const {
    if (!outermost_ || !identity_.alive() || !control_->largeTree) return;
    KivFrameLook& look = control_->largeTree->frameLook;
    if (!LooksOf(control_, paintings, frame.highlightAlpha, frame.height, look.rows)) return;
    look.width = frame.painter.outputWidth();
    look.height = frame.painter.outputHeight();
    look.canvasX = control_->canvasX;
    look.canvasY = control_->canvasY;
    look.rowChanges = control_->rowChanges;
    look.columns = ColumnPlaces(control_);
    look.valid = true;
}

bool KivDrawChangedRows(KivControl* control, KivPass& pass) {
    if (!KivIsLargeTree(control) || !MayPatch(control, pass)) return false;
    KivLargeTree& tree = *control->largeTree;
    KivFrameLook& look = tree.frameLook;
    const tk::Output output = tk::CanvasPatchOutput(control->canvas);
    if (!output.surface || output.surface->width != look.width ||
        output.surface->height != look.height) {
        return false;
    }
    const auto height = static_cast<float>(look.height);
    KivWalkStackLease stack(control);
    KivWalkStackLease paintings(control);
    KivListPaintings(control, height, &control->root, false, stack.stack(), paintings.stack());
    const unsigned alpha = KivHighlightAlpha(control);
    std::vector<KivRowLook> now;
    if (!LooksOf(control, paintings.stack(), alpha, height, now) ||
        now.size() != look.rows.size()) {
        return false;
    }
    for (size_t i = 0; i < now.size(); ++i) {
        if (!now[i].samePlace(look.rows[i])) return false;
    }
    const std::vector<Band> bands = ChangedBands(look.rows, now);
    look.rows = std::move(now);
    ++tree.patchedFrames;
    if (bands.empty()) return true;

    tk::Painter painter(output);
    KivFrame frame{control, pass, painter, control->scrollArea, height, nullptr};
    frame.highlightAlpha = alpha;
    painter.setFont(control->skin.itemFont);
    const int reach = RowReach(control, painter);
    KivWalkStackLease near(control);
    for (const Band band : bands) {
        painter.setClip(0, band.top, look.width, band.bottom - band.top);
        RowsNear(paintings.stack(), band, reach, near.stack());
        KivDrawRows(frame, near.stack());
        KivDrawOverRows(frame);
    }
    return true;
}
