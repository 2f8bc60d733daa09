// The scroll-bar skin builders, SkinCutImage and ScrollBarSkinFree.
#include "scrolling/scrollbar_skin.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "skins/sheets.h"
#include "tests/scrolling/skin_test_support.h"
#include "toolkit/image.h"
#include "toolkit/painter.h"
#include "toolkit/winapi.h"

namespace {

using skintest::Area;

// Ties one image handle of the skin to the rectangle it must be cut from. The member pointer lets
// a single loop read the same image from whichever skin a test has built, as skin.*piece.field,
// and the name goes into the failure message.
struct Piece {
    const char* name;
    intptr_t ScrollBarSkin::*field;
    Area area;
};

// All 34 images with the rectangle each must come from.
const Piece kPieces[] = {
    {"topCapNormal", &ScrollBarSkin::topCapNormal, {0, 0, 16, 3}},
    {"topCapHover", &ScrollBarSkin::topCapHover, {0, 16, 16, 3}},
    {"topCapPressed", &ScrollBarSkin::topCapPressed, {0, 32, 16, 3}},
    {"verticalMiddleNormal", &ScrollBarSkin::verticalMiddleNormal, {0, 3, 16, 1}},
    {"verticalMiddleHover", &ScrollBarSkin::verticalMiddleHover, {0, 19, 16, 1}},
    {"verticalMiddlePressed", &ScrollBarSkin::verticalMiddlePressed, {0, 35, 16, 1}},
    {"bottomCapNormal", &ScrollBarSkin::bottomCapNormal, {0, 13, 16, 3}},
    {"bottomCapHover", &ScrollBarSkin::bottomCapHover, {0, 29, 16, 3}},
    {"bottomCapPressed", &ScrollBarSkin::bottomCapPressed, {0, 45, 16, 3}},
    {"leftCapNormal", &ScrollBarSkin::leftCapNormal, {0, 0, 3, 16}},
    {"leftCapHover", &ScrollBarSkin::leftCapHover, {0, 16, 3, 16}},
    {"leftCapPressed", &ScrollBarSkin::leftCapPressed, {0, 32, 3, 16}},
    {"horizontalMiddleNormal", &ScrollBarSkin::horizontalMiddleNormal, {3, 0, 1, 16}},
    {"horizontalMiddleHover", &ScrollBarSkin::horizontalMiddleHover, {3, 16, 1, 16}},
    {"horizontalMiddlePressed", &ScrollBarSkin::horizontalMiddlePressed, {3, 32, 1, 16}},
    {"rightCapNormal", &ScrollBarSkin::rightCapNormal, {13, 0, 3, 16}},
    {"rightCapHover", &ScrollBarSkin::rightCapHover, {13, 16, 3, 16}},
    {"rightCapPressed", &ScrollBarSkin::rightCapPressed, {13, 32, 3, 16}},
    {"buttonNormal", &ScrollBarSkin::buttonNormal, {0, 0, 16, 16}},
    {"buttonPressed", &ScrollBarSkin::buttonPressed, {0, 32, 16, 16}},
    {"buttonHover", &ScrollBarSkin::buttonHover, {0, 16, 16, 16}},
    {"verticalGrip", &ScrollBarSkin::verticalGrip, {16, 0, 8, 8}},
    {"horizontalGrip", &ScrollBarSkin::horizontalGrip, {16, 8, 8, 8}},
    {"leftArrow", &ScrollBarSkin::leftArrow, {24, 72, 9, 9}},
    {"leftArrowLight", &ScrollBarSkin::leftArrowLight, {24, 99, 9, 9}},
    {"rightArrow", &ScrollBarSkin::rightArrow, {24, 108, 9, 9}},
    {"rightArrowLight", &ScrollBarSkin::rightArrowLight, {24, 135, 9, 9}},
    {"upArrow", &ScrollBarSkin::upArrow, {24, 0, 9, 9}},
    {"upArrowLight", &ScrollBarSkin::upArrowLight, {24, 27, 9, 9}},
    {"downArrow", &ScrollBarSkin::downArrow, {24, 36, 9, 9}},
    {"downArrowLight", &ScrollBarSkin::downArrowLight, {24, 63, 9, 9}},
    {"cornerIconVertical", &ScrollBarSkin::cornerIconVertical, {33, 0, 16, 16}},
    {"cornerIconHorizontal", &ScrollBarSkin::cornerIconHorizontal, {33, 32, 16, 16}},
    {"cornerIconBoth", &ScrollBarSkin::cornerIconBoth, {33, 16, 16, 16}},
};

using Builder = ScrollBarSkin (*)(const void*, size_t);

// Holds the encoded bytes by value, so a sheet generated in memory and one compiled into the
// program pass through the same decode and build steps.
struct Sheet {
    const char* name;
    std::vector<uint8_t> png;
};

// The two embedded sheets, and one of distinct pixels that only the right rectangles match.
std::vector<Sheet> Sheets() {
    const auto bytes = [](EmbeddedSheet e) {
        return std::vector<uint8_t>(e.data, e.data + e.size);
    };
    // The generated sheet is 49 pixels wide because the corner icons end there (33 + 16). The
    // lowest piece, rightArrowLight, ends at 135 + 9 = 144, so a height of 180 covers every
    // rectangle in kPieces.
    return {{"distinct pixels", tk::EncodePng(skintest::DistinctPixels(49, 180))},
            {"light sheet", bytes(LightScrollBarSheet())},
            {"dark sheet", bytes(DarkScrollBarSheet())}};
}

// The order matters: SizesColoursAndMargins pairs these entries by index with its own table of
// expected values, so a builder added or moved here needs the same change there.
const struct {
    const char* name;
    Builder build;
} kBuilders[] = {{"system colours", ScrollBarSkinCreate}, {"greys", ScrollBarSkinCreateGrey}};

ScrollBarSkin BuildFromLightSheet(Builder build = ScrollBarSkinCreate) {
    const EmbeddedSheet sheet = LightScrollBarSheet();
    return build(sheet.data, sheet.size);
}

class ScrollBarSkinTest : public skintest::ToolkitTest {};

// Decodes the sheet separately from the builder and compares every piece with it pixel by pixel.
// The embedded sheets may repeat pixels between states, so a piece taken from the wrong row could
// still match there; the generated sheet rules that out.
TEST_F(ScrollBarSkinTest, EveryPieceHoldsItsRectangleOfTheSheet) {
    for (const Sheet& sheet : Sheets()) {
        tk::Surface pixels;
        ASSERT_TRUE(tk::DecodePng(sheet.png.data(), sheet.png.size(), pixels));
        // These sizes must hold before any piece is compared, because HoldsSheetArea reads the
        // sheet at the rectangle's coordinates without checking that they lie inside it.
        ASSERT_EQ(pixels.width, 49);
        ASSERT_EQ(pixels.height, 180);
        for (const auto& builder : kBuilders) {
            SCOPED_TRACE(std::string(builder.name) + ", " + sheet.name);
            const ScrollBarSkin skin = builder.build(sheet.png.data(), sheet.png.size());
            // Equal handles collapse in a set, so two fields sharing one image would leave fewer
            // than 34 entries even though both pass the pixel comparison.
            std::set<intptr_t> handles;
            for (const Piece& piece : kPieces) {
                SCOPED_TRACE(std::string(piece.name) + " " + skintest::Describe(piece.area));
                EXPECT_TRUE(skintest::HoldsSheetArea(skin.*piece.field, pixels, piece.area));
                handles.insert(skin.*piece.field);
            }
            EXPECT_EQ(handles.size(), std::size(kPieces)) << "every piece is an image of its own";
        }
    }
}

// The values that differ between the two builders. Whatever both must agree on is checked as a
// literal in the test body.
struct Expected {
    intptr_t face, frame, margin;
};

TEST_F(ScrollBarSkinTest, SizesColoursAndMargins) {
    // Rows follow the order of kBuilders. The first asks Windows for its colours at run time, so
    // the test holds under whatever colour scheme the machine uses; the second expects fixed greys
    // and a margin of 1.
    const Expected expected[] = {
        {static_cast<intptr_t>(GetSysColor(COLOR_BTNFACE)),
         static_cast<intptr_t>(GetSysColor(COLOR_BTNSHADOW)), 0},
        {tk::Rgb(141, 141, 141), tk::Rgb(133, 133, 133), 1},
    };
    // A sheet that does not decode changes nothing but the images.
    const unsigned char garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Here b selects both the builder and its expected row. Running each pair with a good and a
    // bad sheet shows that sizes and colours do not depend on decoding.
    for (int b = 0; b < 2; ++b) {
        for (bool decodes : {true, false}) {
            SCOPED_TRACE(std::string(kBuilders[b].name) + (decodes ? "" : ", undecodable sheet"));
            const ScrollBarSkin skin = decodes ? BuildFromLightSheet(kBuilders[b].build)
                                               : kBuilders[b].build(garbage, sizeof garbage);
            EXPECT_EQ(skin.faceColour, expected[b].face);
            EXPECT_EQ(skin.frameColour, expected[b].frame);
            EXPECT_EQ(skin.margin, expected[b].margin);
            EXPECT_EQ(skin.thumbTileSize, 16);
            EXPECT_EQ(skin.capSize, 3);
            EXPECT_EQ(skin.buttonTileSize, 16);
            EXPECT_EQ(skin.gripSize, 8);
            EXPECT_EQ(skin.glyphSize, 9);
            EXPECT_EQ(skin.cornerIconSize, 16);
            EXPECT_EQ(skin.edge, GetSystemMetrics(SM_CXEDGE));
            EXPECT_EQ(skin.thickness, 20);
            // One comparison covers both directions: with a good sheet every handle must be
            // non-zero, and with the garbage bytes every handle must be 0.
            for (const Piece& piece : kPieces)
                EXPECT_EQ(skin.*piece.field != 0, decodes) << piece.name;
        }
    }
}

TEST_F(ScrollBarSkinTest, NoSheetOrAnEmptyOneGivesNoImages) {
    const EmbeddedSheet sheet = LightScrollBarSheet();
    // The three inputs fail at different points: no pointer at all, a valid pointer with length 0,
    // and a real sheet cut off halfway. The last one begins like a proper PNG, so a decoder that
    // has already started must still end with no images.
    const struct {
        const char* name;
        const void* data;
        size_t size;
    } inputs[] = {
        {"null", nullptr, 0},
        {"empty", sheet.data, 0},
        {"truncated", sheet.data, sheet.size / 2},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        ScrollBarSkin skin = ScrollBarSkinCreate(input.data, input.size);
        for (const Piece& piece : kPieces)
            EXPECT_EQ(skin.*piece.field, 0) << piece.name;
        ScrollBarSkinFree(&skin);  // harmless on a skin without images
    }
}

TEST_F(ScrollBarSkinTest, FreeReleasesAllThirtyFourImages) {
    ScrollBarSkin skin = BuildFromLightSheet();
    // The handles are copied out first because ScrollBarSkinFree sets the fields to 0, after which
    // the skin can no longer tell which images it held.
    std::vector<intptr_t> handles;
    for (const Piece& piece : kPieces)
        handles.push_back(skin.*piece.field);
    ScrollBarSkinFree(&skin);
    // Handles were pushed in the order of kPieces, so index i names the same piece in both.
    // Checking the toolkit as well as the field catches a free that clears the record but leaves
    // the image alive.
    for (size_t i = 0; i < handles.size(); ++i) {
        EXPECT_FALSE(tk::IsImage(handles[i])) << kPieces[i].name;
        EXPECT_EQ(skin.*kPieces[i].field, 0) << kPieces[i].name;
    }
    EXPECT_EQ(skin.thickness, 20) << "the record itself stays";
}

TEST_F(ScrollBarSkinTest, KeepsNoImageButItsPieces) {
    for (const auto& builder : kBuilders) {
        SCOPED_TRACE(builder.name);
        // Two throwaway images bracket the build. If this one had handle 100 and the build made a
        // sheet and 34 pieces, those would be 101 to 135 and the second probe 136. A sheet still
        // alive would then show up as a 35th entry in LiveImagesBetween.
        const tk::Image before = tk::CreateImage(1, 1);
        const ScrollBarSkin skin = BuildFromLightSheet(builder.build);
        const tk::Image after = tk::CreateImage(1, 1);
        std::set<tk::Image> pieces;
        for (const Piece& piece : kPieces)
            pieces.insert(skin.*piece.field);
        EXPECT_EQ(skintest::LiveImagesBetween(before, after), pieces)
            << "the decoded sheet must be freed once the pieces are cut";
    }
}

// A 4 x 3 sheet of distinct translucent pixels.
tk::Image MakeSheet() {
    const tk::Image sheet = tk::CreateImage(4, 3);
    tk::Painter painter(tk::ImageOutput(sheet));
    // Red grows with the column and green with the row, so no two pixels are equal. Alpha runs
    // from 30 at (0, 0) to 220 at (3, 2), never 0 and never opaque, so losing the alpha or leaving
    // a pixel blank would both be noticed.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            painter.plot(x, y, tk::Rgba(40 * x + 10, 60 * y + 5, 200, 30 + 50 * x + 20 * y));
    return sheet;
}

TEST_F(ScrollBarSkinTest, CutCopiesTheAreaAndLeavesTheRestTransparent) {
    const tk::Image sheet = MakeSheet();
    // Expected pixels are read back from the sheet's own surface and not computed from the formula
    // in MakeSheet, so the test depends only on what the cut copies.
    const tk::SurfacePtr source = tk::ImageSurface(sheet);
    ASSERT_NE(source, nullptr);
    const Area areas[] = {
        {0, 0, 4, 3},    // all of it
        {1, 1, 2, 2},    // inside
        {2, -1, 4, 3},   // over the top right corner
        {-2, 1, 3, 4},   // over the bottom left corner
        {10, 10, 2, 2},  // beside it
    };
    for (const Area& area : areas) {
        SCOPED_TRACE(skintest::Describe(area));
        const tk::Image piece = SkinCutImage(sheet, area.x, area.y, area.width, area.height);
        const tk::SurfacePtr cut = tk::ImageSurface(piece);
        ASSERT_NE(cut, nullptr);
        // A cut keeps the requested size even where it hangs over the sheet's edge. Asserting it
        // here also keeps the reads of cut->at below within the piece.
        ASSERT_EQ(cut->width, area.width);
        ASSERT_EQ(cut->height, area.height);
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                const int sx = area.x + x, sy = area.y + y;
                // For the area {2, -1, 4, 3}, piece pixel (0, 0) maps to sheet (2, -1), above the
                // sheet, and must be 0. Pixel (0, 1) maps to (2, 0) and must be copied, while (2,
                // 1) maps to (4, 0), past the last column 3, and must be 0 again.
                const tk::Colour want = source->contains(sx, sy) ? source->at(sx, sy) : 0;
                EXPECT_EQ(cut->at(x, y), want) << x << ", " << y;
            }
        }
    }
}

TEST_F(ScrollBarSkinTest, CutWithoutASheetOrAreaGivesNoImage) {
    const tk::Image sheet = MakeSheet();
    EXPECT_EQ(SkinCutImage(0, 0, 0, 2, 2), 0);
    // Handles are handed out in increasing order, so one 1000 beyond the newest image has not been
    // issued yet and stands for an unknown sheet.
    EXPECT_EQ(SkinCutImage(sheet + 1000, 0, 0, 2, 2), 0);
    EXPECT_EQ(SkinCutImage(sheet, 0, 0, 0, 2), 0);
    EXPECT_EQ(SkinCutImage(sheet, 0, 0, 2, -1), 0);
}

}  // namespace
