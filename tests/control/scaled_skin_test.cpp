// Skins made with their sheets drawn at other scales: the pieces are the 1x ones, and a window at
// one of those scales draws each piece from its part of that sheet, pixel for pixel; a scaled
// sheet that does not fit adds nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/kiv_skin.h"
#include "scrolling/scrollbar_skin.h"
#include "skins/sheets.h"
#include "tests/scrolling/skin_test_support.h"
#include "toolkit/gadgets.h"
#include "toolkit/painter.h"
#include "toolkit/scale.h"
#include "toolkit/testing.h"

namespace {

using skintest::Area;

// Halves to even, as the toolkit rounds.
int Edge(int logical, double scale) {
    return static_cast<int>(std::nearbyint(logical * scale));
}

struct Piece {
    const char* name;
    Area area;  // on the 1x sheet
    intptr_t image;
};

std::vector<Piece> ControlPieces(const KivSkin& s) {
    return {{"collapsed arrow", {17, 0, 9, 9}, s.arrowCollapsed},
            {"expanded arrow", {17, 9, 9, 9}, s.arrowExpanded},
            {"clear box", {26, 0, 13, 13}, s.checkBoxes[0]},
            {"ticked pressed box", {26, 13 * 6, 13, 13}, s.checkBoxes[6]},
            {"header right end", {16, 0, 1, 21}, s.headerRight[0]},
            {"second header band", {0, 21, 1, 21}, s.headerMiddle[1]}};
}

std::vector<Piece> BarPieces(const ScrollBarSkin& s) {
    return {{"up arrow", {24, 0, 9, 9}, s.upArrow},
            {"right arrow light", {24, 9 * 15, 9, 9}, s.rightArrowLight},
            {"hover button", {0, 16, 16, 16}, s.buttonHover},
            {"vertical grip", {16, 0, 8, 8}, s.verticalGrip},
            {"both-ways corner icon", {33, 16, 16, 16}, s.cornerIconBoth}};
}

class ScaledSkinTest : public skintest::ToolkitTest {
  protected:
    void SetUp() override {
        skintest::ToolkitTest::SetUp();
        window_ = tk::OpenWindow(tk::Any, 0, 0, 60, 60, "pieces", 0);
        canvas_ = tk::CanvasGadget(tk::Any, 0, 0, 40, 40);
    }

    // The piece drawn at the canvas's origin on the window at the scale, as the device frame
    // shows it.
    tk::Surface drawn(intptr_t piece, double scale) {
        EXPECT_TRUE(tk::SetScale(window_, scale));
        {
            tk::Painter p(tk::CanvasOutput(canvas_));
            p.box(0, 0, 40, 40, tk::Rgba(255, 255, 255, 255));
            p.setMode(tk::DrawAlphaBlend);
            p.image(piece, 0, 0);
        }
        return driver_.captureDevice(window_);
    }

    tk::WindowNumber window_ = 0;
    tk::Gadget canvas_ = 0;
    tk::testing::Driver driver_;
};

// The piece's opaque pixels in the frame are the scaled sheet's, where the scaled sheet has
// them: a piece scaled up from 1x matches them nowhere near everywhere.
::testing::AssertionResult DrawnFromSheet(const tk::Surface& frame, const tk::Surface& sheet,
                                          const Area& area, double scale) {
    const int x0 = Edge(area.x, scale), y0 = Edge(area.y, scale);
    const int w = Edge(area.x + area.width, scale) - x0;
    const int h = Edge(area.y + area.height, scale) - y0;
    int compared = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const tk::Colour want = sheet.at(x0 + x, y0 + y);
            if (tk::Alpha(want) != 255) continue;
            ++compared;
            if (frame.at(x, y) != want)
                return ::testing::AssertionFailure() << "device pixel " << x << ", " << y << " is "
                                                     << skintest::Hex(frame.at(x, y))
                                                     << ", the sheet has " << skintest::Hex(want);
        }
    }
    if (compared == 0) return ::testing::AssertionFailure() << "no opaque pixel to compare";
    return ::testing::AssertionSuccess();
}

TEST_F(ScaledSkinTest, AtItsScaleEveryPieceIsThatSheetsPixels) {
    for (double scale : {1.25, 1.5, 2.0, 2.5, 3.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const std::vector<ScaledSheet> control = ScaledSheetsFor(SheetKind::Control, scale);
        const std::vector<ScaledSheet> bar = ScaledSheetsFor(SheetKind::LightScrollBar, scale);
        const KivSkin skin = KivSkinCreateScaled(ControlSheet().data, ControlSheet().size,
                                                 control.data(), control.size());
        ScrollBarSkin bars = ScrollBarSkinCreateScaled(
            LightScrollBarSheet().data, LightScrollBarSheet().size, bar.data(), bar.size());
        const tk::Surface controlSheet = skintest::Decode(SheetAtScale(SheetKind::Control, scale));
        const tk::Surface barSheet =
            skintest::Decode(SheetAtScale(SheetKind::LightScrollBar, scale));
        for (const Piece& piece : ControlPieces(skin))
            EXPECT_TRUE(DrawnFromSheet(drawn(piece.image, scale), controlSheet, piece.area, scale))
                << piece.name;
        for (const Piece& piece : BarPieces(bars))
            EXPECT_TRUE(DrawnFromSheet(drawn(piece.image, scale), barSheet, piece.area, scale))
                << piece.name;
        ScrollBarSkinFree(&bars);
    }
}

// The 1x pieces are those of the skin made without scales.
TEST_F(ScaledSkinTest, TheOneXPiecesAreTheSheetsAsWithoutScales) {
    const std::vector<ScaledSheet> control = ScaledSheetsFor(SheetKind::Control, 2);
    const std::vector<ScaledSheet> bar = ScaledSheetsFor(SheetKind::LightScrollBar, 2);
    const KivSkin skin = KivSkinCreateScaled(ControlSheet().data, ControlSheet().size,
                                             control.data(), control.size());
    ScrollBarSkin bars = ScrollBarSkinCreateScaled(
        LightScrollBarSheet().data, LightScrollBarSheet().size, bar.data(), bar.size());
    const tk::Surface controlSheet = skintest::Decode(ControlSheet());
    const tk::Surface barSheet = skintest::Decode(LightScrollBarSheet());
    for (const Piece& piece : ControlPieces(skin))
        EXPECT_TRUE(skintest::HoldsSheetArea(piece.image, controlSheet, piece.area)) << piece.name;
    for (const Piece& piece : BarPieces(bars))
        EXPECT_TRUE(skintest::HoldsSheetArea(piece.image, barSheet, piece.area)) << piece.name;
    ScrollBarSkinFree(&bars);
}

// A sheet of another scale's size, bytes that are no PNG, a scale no window takes: the skin
// takes none of them, and its pieces at 2 are the 1x ones scaled, not the 2x sheet's pixels.
TEST_F(ScaledSkinTest, AScaledSheetThatDoesNotFitAddsNothing) {
    const EmbeddedSheet oneAndAHalf = SheetAtScale(SheetKind::Control, 1.5);
    const unsigned char notPng[] = {1, 2, 3, 4};
    const ScaledSheet misfits[][1] = {{{2, oneAndAHalf.data, oneAndAHalf.size}},
                                      {{2, notPng, sizeof notPng}},
                                      {{2, nullptr, 0}},
                                      {{1.1, SheetAtScale(SheetKind::Control, 2).data,
                                        SheetAtScale(SheetKind::Control, 2).size}}};
    const tk::Surface twoX = skintest::Decode(SheetAtScale(SheetKind::Control, 2));
    for (const auto& misfit : misfits) {
        const KivSkin skin =
            KivSkinCreateScaled(ControlSheet().data, ControlSheet().size, misfit, 1);
        ASSERT_NE(skin.checkBoxes[0], 0);
        EXPECT_FALSE(DrawnFromSheet(drawn(skin.checkBoxes[0], 2), twoX, {26, 0, 13, 13}, 2));
    }
}

}  // namespace
