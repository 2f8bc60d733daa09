#include "control/kiv_skin.h"

#include "scrolling/scrollbar_skin.h"
#include "toolkit/font.h"
#include "toolkit/image.h"
#include "toolkit/winapi.h"

namespace {

// The sheet's layout: header bands 21 pixels high at y 0 and 21, the expander arrows at x 17,
// the check boxes down x 26, and the three 34 x 25 button frames down x 39.
constexpr int kHeaderBandHeight = 21;
constexpr int kHeaderRightX = 16;
constexpr int kArrowX = 17;
constexpr int kCheckBoxX = 26;
constexpr int kButtonX = 39;
constexpr int kButtonWidth = 34;
constexpr int kButtonHeight = 25;

struct Cutter {
    tk::Image sheet;
    intptr_t operator()(int x, int y, int width, int height) const {
        return sheet == 0 ? 0 : tk::GrabImage(sheet, x, y, width, height);
    }
};

void CutHeader(KivSkin& skin, const Cutter& cut) {
    for (int look = 0; look < 2; ++look) {
        const int y = kHeaderBandHeight * look;
        skin.headerLeft[look] = cut(0, y, 1, kHeaderBandHeight);
        skin.headerMiddle[look] = cut(0, y, 1, kHeaderBandHeight);
        skin.headerRight[look] = cut(kHeaderRightX, y, 1, kHeaderBandHeight);
    }
}

void CutArrowsAndCheckBoxes(KivSkin& skin, const Cutter& cut) {
    const int arrow = static_cast<int>(skin.arrowSize);
    skin.arrowCollapsed = cut(kArrowX, 0, arrow, arrow);
    skin.arrowExpanded = cut(kArrowX, arrow, arrow, arrow);
    const int box = static_cast<int>(skin.checkBoxSize);
    for (int k = 0; k < 12; ++k)
        skin.checkBoxes[k] = cut(kCheckBoxX, box * k, box, box);
}

// Nine pieces per frame look: corners of buttonCorner square, 1-pixel edge strips between them
// and the centre that is left.
void CutButtonFrames(KivSkin& skin, const Cutter& cut) {
    const int b = static_cast<int>(skin.buttonCorner);
    const int x0 = kButtonX, x1 = kButtonX + kButtonWidth - b;
    for (int s = 0; s < 3; ++s) {
        const int y0 = kButtonHeight * s, y1 = y0 + kButtonHeight - b;
        skin.buttonCentre[s] = cut(x0 + b, y0 + b, kButtonWidth - 2 * b, kButtonHeight - 2 * b);
        skin.buttonLeft[s] = cut(x0, y0 + b, b, 1);
        skin.buttonTop[s] = cut(x0 + b, y0, 1, b);
        skin.buttonRight[s] = cut(x1, y0 + b, b, 1);
        skin.buttonBottom[s] = cut(x0 + b, y1, 1, b);
        skin.buttonTopLeft[s] = cut(x0, y0, b, b);
        skin.buttonBottomLeft[s] = cut(x0, y1, b, b);
        skin.buttonTopRight[s] = cut(x1, y0, b, b);
        skin.buttonBottomRight[s] = cut(x1, y1, b, b);
    }
}

}  // namespace

KivSkin KivSkinCreate(const void* sheet, size_t size) {
    return KivSkinCreateScaled(sheet, size, nullptr, 0);
}

KivSkin KivSkinCreateScaled(const void* sheet, size_t size, const ScaledSheet* scaled,
                            size_t count) {
    KivSkin skin{};
    const tk::Image decoded = SkinDecodeSheet(sheet, size, scaled, count);

    skin.headerFont = tk::LoadFont("Arial", 8, tk::FontHighQuality);
    skin.itemFont = skin.headerFont;
    skin.fade = 0;
    skin.headerShown = 1;
    skin.headerHeight = 24;
    skin.rowHeight = 20;
    skin.widgetGap = 4;

    skin.textColour = GetSysColor(COLOR_BTNTEXT);
    skin.lineColour = GetSysColor(COLOR_BTNFACE);
    skin.backColour = GetSysColor(COLOR_WINDOW);
    skin.highlightColour = GetSysColor(COLOR_HIGHLIGHT);
    skin.headerBackColour = 0x808080;

    skin.headerCapLeft = 1.0f;
    skin.headerCapRight = 1.0f;
    skin.arrowSize = 9.0f;
    skin.checkBoxSize = 13;
    skin.buttonCorner = 3;

    const Cutter cut{decoded};
    CutHeader(skin, cut);
    CutArrowsAndCheckBoxes(skin, cut);
    CutButtonFrames(skin, cut);
    // Every piece is a copy, so the sheet itself is no longer needed.
    if (decoded != 0) tk::FreeImage(decoded);
    return skin;
}
