/*
 * Builds the fonts, skins and icons the demo draws with, and releases them at the end. Both work
 * on the same DemoState, which owns the handles in between. The scroll bars reach their mark font
 * through the global scrollBarMarkFont, so that is set here and cleared before the font goes.
 */
#include "demo/resources.h"

#include <cstddef>
#include <vector>

#include "demo/images.h"
#include "scrolling/scrollbar.h"
#include "skins/sheets.h"
#include "toolkit/font.h"
#include "toolkit/image.h"
#include "toolkit/scale.h"

namespace {

// Taking the array by reference lets N follow each skin field's own length.
template <size_t N>
void FreeImages(intptr_t (&images)[N]) {
    for (intptr_t& image : images) {
        tk::FreeImage(image);
        image = 0;
    }
}

// The control copies its skin but never frees it: the pieces cut from the sheet and the one
// font are the demo's.
void FreeControlSkin(KivSkin& skin) {
    FreeImages(skin.headerLeft);
    FreeImages(skin.headerMiddle);
    FreeImages(skin.headerRight);
    tk::FreeImage(skin.arrowCollapsed);
    tk::FreeImage(skin.arrowExpanded);
    FreeImages(skin.checkBoxes);
    for (auto* look : {&skin.buttonCentre, &skin.buttonLeft, &skin.buttonTop, &skin.buttonRight,
                       &skin.buttonBottom, &skin.buttonTopLeft, &skin.buttonBottomLeft,
                       &skin.buttonTopRight, &skin.buttonBottomRight})
        FreeImages(*look);
    tk::FreeFont(skin.headerFont);
    // Both fields may hold the same font, which must not be freed twice.
    if (skin.itemFont != skin.headerFont) tk::FreeFont(skin.itemFont);
    skin = KivSkin{};
}

}  // namespace

void CreateDemoResources(DemoState& state, const std::filesystem::path& imagesFolder) {
    state.markFont = tk::LoadFont("Arial", 8, tk::FontHighQuality);
    scrollBarMarkFont = state.markFont;
    // The skins carry the sheets drawn at the scale the window opens at, so that it is sharp.
    const double scale = state.options.scale != 0 ? state.options.scale : tk::DefaultScale();
    const EmbeddedSheet controlSheet = ControlSheet();
    const std::vector<ScaledSheet> controlScales = ScaledSheetsFor(SheetKind::Control, scale);
    state.skin = KivSkinCreateScaled(controlSheet.data, controlSheet.size, controlScales.data(),
                                     controlScales.size());
    const EmbeddedSheet barSheet = LightScrollBarSheet();
    const std::vector<ScaledSheet> barScales = ScaledSheetsFor(SheetKind::LightScrollBar, scale);
    state.barSkin =
        ScrollBarSkinCreateScaled(barSheet.data, barSheet.size, barScales.data(), barScales.size());
    state.images = LoadDemoImages(imagesFolder);
}

void FreeDemoResources(DemoState& state) {
    FreeDemoImages(state.images);
    ScrollBarSkinFree(&state.barSkin);
    FreeControlSkin(state.skin);
    // The global is cleared only while it still holds this font; one set by other code since then
    // is left alone.
    if (scrollBarMarkFont == state.markFont) scrollBarMarkFont = 0;
    tk::FreeFont(state.markFont);
    state.markFont = 0;
}
