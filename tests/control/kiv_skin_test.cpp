// KivSkinCreate: every field and default, every piece against its rectangle of the sheet, and
// a sheet that does not decode.
#include "control/kiv_skin.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "skins/sheets.h"
#include "tests/scrolling/skin_test_support.h"
#include "toolkit/font.h"
#include "toolkit/image.h"
#include "toolkit/winapi.h"

namespace {

using skintest::Area;

// Ties one image handle to the rectangle of the sheet it must show, given as x, y, width and
// height. The name serves failure messages, and the bad-sheet test reads the same list to expect a
// handle of 0 in each entry.
struct Piece {
    std::string name;
    intptr_t handle;
    Area area;
};

// Every image of the skin with the rectangle of the sheet it must come from.
std::vector<Piece> Pieces(const KivSkin& s) {
    std::vector<Piece> p;
    for (int look = 0; look < 2; ++look) {
        // The looks of a header lie one below the other, 21 pixels apart, so look 0 starts at y 0
        // and look 1 at y 21.
        const std::string n = "[" + std::to_string(look) + "]";
        p.push_back({"headerLeft" + n, s.headerLeft[look], {0, 21 * look, 1, 21}});
        // This is the same one-pixel column as headerLeft, so pixels alone cannot tell the two
        // apart. The test's count of distinct handles is what shows that they are separate images.
        p.push_back({"headerMiddle" + n, s.headerMiddle[look], {0, 21 * look, 1, 21}});
        p.push_back({"headerRight" + n, s.headerRight[look], {16, 21 * look, 1, 21}});
    }
    p.push_back({"arrowCollapsed", s.arrowCollapsed, {17, 0, 9, 9}});
    p.push_back({"arrowExpanded", s.arrowExpanded, {17, 9, 9, 9}});
    // The twelve boxes form one column. Box 11 starts at y 13 * 11 = 143 and ends at 156, the
    // bottom edge of the sheet.
    for (int k = 0; k < 12; ++k)
        p.push_back(
            {"checkBoxes[" + std::to_string(k) + "]", s.checkBoxes[k], {26, 13 * k, 13, 13}});
    for (int look = 0; look < 3; ++look) {
        const std::string n = "[" + std::to_string(look) + "]";
        // A button look is 3 + 19 + 3 = 25 pixels tall, so look 2 covers y 50 up to 75.
        const int y = 25 * look;
        // The centre covers x 42 up to 70. The left pieces start at 39 and the right ones end at
        // 73, which is the full width of the sheet.
        p.push_back({"buttonCentre" + n, s.buttonCentre[look], {42, 3 + y, 28, 19}});
        // Edge pieces are one pixel long in the direction of their edge and 3 pixels deep: 3 by 1
        // at the sides, 1 by 3 at the top and bottom.
        p.push_back({"buttonLeft" + n, s.buttonLeft[look], {39, 3 + y, 3, 1}});
        p.push_back({"buttonTop" + n, s.buttonTop[look], {42, y, 1, 3}});
        p.push_back({"buttonRight" + n, s.buttonRight[look], {70, 3 + y, 3, 1}});
        p.push_back({"buttonBottom" + n, s.buttonBottom[look], {42, 22 + y, 1, 3}});
        p.push_back({"buttonTopLeft" + n, s.buttonTopLeft[look], {39, y, 3, 3}});
        p.push_back({"buttonBottomLeft" + n, s.buttonBottomLeft[look], {39, 22 + y, 3, 3}});
        p.push_back({"buttonTopRight" + n, s.buttonTopRight[look], {70, y, 3, 3}});
        p.push_back({"buttonBottomRight" + n, s.buttonBottomRight[look], {70, 22 + y, 3, 3}});
    }
    return p;
}

// For the tests whose expectations do not depend on what the sheet shows, so one sheet that
// decodes is enough.
KivSkin BuildFromEmbeddedSheet() {
    const EmbeddedSheet sheet = ControlSheet();
    return KivSkinCreate(sheet.data, sheet.size);
}

class KivSkinTest : public skintest::ToolkitTest {};

// The embedded sheet, and one of distinct pixels that only the right rectangles match.
TEST_F(KivSkinTest, EveryPieceHoldsItsRectangleOfTheSheet) {
    const EmbeddedSheet embedded = ControlSheet();
    const struct {
        const char* name;
        std::vector<uint8_t> png;
    } sheets[] = {
        {"distinct pixels", tk::EncodePng(skintest::DistinctPixels(73, 156))},
        {"embedded sheet", std::vector<uint8_t>(embedded.data, embedded.data + embedded.size)},
    };
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        // The test decodes the sheet on its own and compares the pieces with that result, so the
        // expected pixels do not come from the skin.
        tk::Surface pixels;
        ASSERT_TRUE(tk::DecodePng(sheet.png.data(), sheet.png.size(), pixels));
        // The rectangles reach exactly to these edges, so a sheet of another size has to stop the
        // test before any area is compared.
        ASSERT_EQ(pixels.width, 73);
        ASSERT_EQ(pixels.height, 156);
        const KivSkin skin = KivSkinCreate(sheet.png.data(), sheet.png.size());
        const std::vector<Piece> pieces = Pieces(skin);
        // Two header looks of 3 pieces, 2 arrows, 12 check boxes and 3 button looks of 9 pieces
        // make 6 + 2 + 12 + 27 = 47.
        ASSERT_EQ(pieces.size(), 47u);
        // A set drops duplicates, so a handle shared by two pieces makes it smaller than the list.
        std::set<intptr_t> handles;
        for (const Piece& piece : pieces) {
            SCOPED_TRACE(piece.name + " " + skintest::Describe(piece.area));
            EXPECT_TRUE(skintest::HoldsSheetArea(piece.handle, pixels, piece.area));
            handles.insert(piece.handle);
        }
        // Each piece is an image of its own, even where two pieces show the same pixels.
        EXPECT_EQ(handles.size(), pieces.size());
    }
}

TEST_F(KivSkinTest, DefaultsAndSystemColours) {
    const KivSkin skin = BuildFromEmbeddedSheet();
    EXPECT_EQ(skin.fade, 0);
    EXPECT_EQ(skin.headerShown, 1);
    EXPECT_EQ(skin.headerHeight, 24);
    EXPECT_EQ(skin.rowHeight, 20);
    EXPECT_EQ(skin.widgetGap, 4);
    EXPECT_EQ(skin.headerCapLeft, 1.0f);
    EXPECT_EQ(skin.headerCapRight, 1.0f);
    EXPECT_EQ(skin.arrowSize, 9.0f);
    EXPECT_EQ(skin.checkBoxSize, 13);
    EXPECT_EQ(skin.buttonCorner, 3);
    // The three colour bytes are equal, so this value reads the same in RGB and BGR order.
    EXPECT_EQ(skin.headerBackColour, 0x808080);

    // The index is what GetSysColor takes. The expected colour is asked for at run time because it
    // depends on the desktop settings of the machine.
    struct SystemColour {
        const char* field;
        intptr_t value;
        int index;
    };
    const SystemColour colours[] = {
        {"textColour", skin.textColour, COLOR_BTNTEXT},
        {"lineColour", skin.lineColour, COLOR_BTNFACE},
        {"backColour", skin.backColour, COLOR_WINDOW},
        {"highlightColour", skin.highlightColour, COLOR_HIGHLIGHT},
    };
    for (const SystemColour& c : colours) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.value, static_cast<intptr_t>(GetSysColor(c.index)));
        // The shift drops the three colour bytes, so the comparison also covers whatever lies
        // above the alpha byte in a 64-bit value.
        EXPECT_EQ(c.value >> 24, 0) << "system colours are stored with alpha 0";
    }
}

TEST_F(KivSkinTest, OneArialEightPointFontForHeaderAndItems) {
    const KivSkin skin = BuildFromEmbeddedSheet();
    // The measurements below need a real font, so a missing one ends the test here.
    ASSERT_NE(skin.headerFont, 0);
    EXPECT_TRUE(tk::IsFont(skin.headerFont));
    EXPECT_EQ(skin.itemFont, skin.headerFont);
    // Measured against the font asked for directly, so a wrong family or size shows.
    const tk::Font reference = tk::LoadFont("Arial", 8, tk::FontHighQuality);
    // The counter-check: if 8 and 10 points gave the same width, the matches with the reference
    // would say nothing about the size.
    const tk::Font larger = tk::LoadFont("Arial", 10, tk::FontHighQuality);
    const char* sample = "Country 1234";
    EXPECT_EQ(tk::TextWidth(skin.headerFont, sample), tk::TextWidth(reference, sample));
    EXPECT_EQ(tk::TextHeight(skin.headerFont, sample), tk::TextHeight(reference, sample));
    EXPECT_NE(tk::TextWidth(larger, sample), tk::TextWidth(reference, sample));
}

TEST_F(KivSkinTest, KeepsNoImageButItsPieces) {
    // The two 1 by 1 images bracket the build, so that images made in between and still alive can
    // be listed.
    const tk::Image before = tk::CreateImage(1, 1);
    const KivSkin skin = BuildFromEmbeddedSheet();
    const tk::Image after = tk::CreateImage(1, 1);
    std::set<tk::Image> pieces;
    for (const Piece& piece : Pieces(skin))
        pieces.insert(piece.handle);
    // Comparing whole sets catches both directions: an image left over besides the pieces, and a
    // piece that is no longer alive.
    EXPECT_EQ(skintest::LiveImagesBetween(before, after), pieces)
        << "the decoded sheet must be freed once the pieces are cut";
}

struct BadSheet {
    const char* name;
    std::vector<unsigned char> bytes;
};

std::vector<BadSheet> BadSheets() {
    const EmbeddedSheet good = ControlSheet();
    // A copy, so that the flipped byte does not reach the embedded data the other cases and tests
    // use.
    std::vector<unsigned char> corrupt(good.data, good.data + good.size);
    corrupt[corrupt.size() / 2] ^= 0xFF;  // inside the image data: its checksum fails
    return {
        {"empty", {}},
        {"not a PNG", {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'}},
        {"truncated", std::vector<unsigned char>(good.data, good.data + good.size / 2)},
        {"corrupt", corrupt},
    };
}

TEST_F(KivSkinTest, SheetThatDoesNotDecodeGivesNoImagesButEverythingElse) {
    for (const BadSheet& bad : BadSheets()) {
        SCOPED_TRACE(bad.name);
        // An empty vector may return a non-null pointer from data(), so the empty case passes null
        // explicitly together with size 0.
        const KivSkin skin =
            KivSkinCreate(bad.bytes.empty() ? nullptr : bad.bytes.data(), bad.bytes.size());
        for (const Piece& piece : Pieces(skin))
            EXPECT_EQ(piece.handle, 0) << piece.name;
        // Font, sizes and colours do not come from the sheet, so they must have the same values as
        // with a good one.
        EXPECT_TRUE(tk::IsFont(skin.headerFont));
        EXPECT_EQ(skin.itemFont, skin.headerFont);
        EXPECT_EQ(skin.rowHeight, 20);
        EXPECT_EQ(skin.headerHeight, 24);
        EXPECT_EQ(skin.checkBoxSize, 13);
        EXPECT_EQ(skin.buttonCorner, 3);
        EXPECT_EQ(skin.arrowSize, 9.0f);
        EXPECT_EQ(skin.headerShown, 1);
        EXPECT_EQ(skin.textColour, static_cast<intptr_t>(GetSysColor(COLOR_BTNTEXT)));
        EXPECT_EQ(skin.highlightColour, static_cast<intptr_t>(GetSysColor(COLOR_HIGHLIGHT)));
    }
}

}  // namespace
