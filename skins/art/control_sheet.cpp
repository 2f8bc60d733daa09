#include "skins/art/control_sheet.h"

#include <array>

namespace art {

namespace {

// Header bands: a 21-pixel column cut at x 0 (left end and middle) and at x 16 (right end,
// with the column separator). The control reads the same band twice, at y 0 and y 21.
constexpr int kHeaderHeight = 21;
constexpr int kHeaderRightX = 16;
constexpr Rgba kHeaderTop = FromHex(0xF5F7F9);
constexpr Rgba kHeaderBottom = FromHex(0xEFF2F6);
constexpr Rgba kHeaderLine = FromHex(0xA5ACB5);

void DrawHeaderBand(Bitmap& sheet, int top) {
    for (int row = 0; row < kHeaderHeight; ++row) {
        const bool bottomLine = row == kHeaderHeight - 1;
        const Rgba fill =
            bottomLine ? kHeaderLine : Mix(kHeaderTop, kHeaderBottom, row / (kHeaderHeight - 2.0));
        const bool separator = row >= 2 && row <= 17;
        sheet.set(0, top + row, fill);
        sheet.set(kHeaderRightX, top + row, separator ? kHeaderLine : fill);
    }
}

// Expander arrows, 9 x 9 each: a hollow right-pointing triangle and a filled one pointing
// down and to the right. The hollow one is drawn pixel by pixel: at this size a 1-pixel
// outline stays sharp only on whole pixels.
constexpr Rgba kArrowOutline = FromHex(0x8A8A8A);
constexpr Rgba kArrowInside = FromHex(0xFFFFFF);
constexpr Rgba kArrowExpanded = FromHex(0x252525);

constexpr std::array<const char*, 9> kCollapsedArrow{
    ".........",  //
    "..#......",  //
    "..##.....",  //
    "..#o#....",  //
    "..#oo#...",  //
    "..#o#....",  //
    "..##.....",  //
    "..#......",  //
    ".........",
};

void DrawCollapsedArrow(Bitmap& sheet, int x, int y) {
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const char c = kCollapsedArrow[row][col];
            if (c != '.') sheet.set(x + col, y + row, c == '#' ? kArrowOutline : kArrowInside);
        }
    }
}

void DrawExpandedArrow(Bitmap& sheet, double x, double y) {
    sheet.fill(Polygon({{x + 7, y + 2}, {x + 7, y + 7}, {x + 2, y + 7}}), kArrowExpanded);
}

// Check boxes, 13 x 13: a grey frame, a light ring, a shaded well, and an optional mark.
struct CheckLook {
    Rgba frame;
    Rgba ring;
    Rgba wellTopLeft;
    Rgba wellBottomRight;
    Rgba markLight;  // the filled square's top
    Rgba mark;       // the tick, and the filled square's bottom
};

constexpr std::array<CheckLook, 4> kCheckLooks{{
    // normal
    {FromHex(0x8B8B8B), FromHex(0xFFFFFF), FromHex(0xDCDEE1), FromHex(0xFAFAFB), FromHex(0x5A70A6),
     FromHex(0x2D3E66)},
    // hot: a bluish well
    {FromHex(0x8B8B8B), FromHex(0xF4FAFE), FromHex(0xB3D7F2), FromHex(0xE6F4FD), FromHex(0x5A70A6),
     FromHex(0x2D3E66)},
    // pressed: a blue well
    {FromHex(0x8B8B8B), FromHex(0xDDEEFA), FromHex(0x7DB2E6), FromHex(0xC2E0F8), FromHex(0x4A619A),
     FromHex(0x22335A)},
    // disabled: everything faint
    {FromHex(0xC4C4C4), FromHex(0xFFFFFF), FromHex(0xF0F0F0), FromHex(0xF6F6F6), FromHex(0xC8C8C8),
     FromHex(0xB0B0B0)},
}};

enum class CheckMark { None, Tick, Square };
constexpr int kCheckSize = 13;

void DrawCheckFrame(Bitmap& sheet, int x, int y, const CheckLook& look) {
    sheet.fill(Rect(x, y, x + kCheckSize, y + kCheckSize), look.frame);
    sheet.fill(Rect(x + 1, y + 1, x + kCheckSize - 1, y + kCheckSize - 1), look.ring);
    sheet.fill(Rect(x + 2, y + 2, x + kCheckSize - 2, y + kCheckSize - 2),
               LinearGradient({x + 2.0, y + 2.0}, look.wellTopLeft,
                              {x + kCheckSize - 2.0, y + kCheckSize - 2.0}, look.wellBottomRight));
}

void DrawCheckMark(Bitmap& sheet, int x, int y, const CheckLook& look, CheckMark mark) {
    if (mark == CheckMark::Tick) {
        sheet.fill(Polyline({{x + 3.6, y + 6.3}, {x + 5.6, y + 8.4}, {x + 9.4, y + 4.0}}, 0.9),
                   look.mark);
    } else if (mark == CheckMark::Square) {
        sheet.fill(Rect(x + 4, y + 4, x + 9, y + 9),
                   LinearGradient({0.0, y + 4.0}, look.markLight, {0.0, y + 9.0}, look.mark));
    }
}

void DrawCheckBoxes(Bitmap& sheet, int x) {
    constexpr std::array<CheckMark, 3> kMarks{CheckMark::None, CheckMark::Tick, CheckMark::Square};
    int k = 0;
    for (CheckMark mark : kMarks) {
        for (const CheckLook& look : kCheckLooks) {
            const int y = kCheckSize * k++;
            DrawCheckFrame(sheet, x, y, look);
            DrawCheckMark(sheet, x, y, look, mark);
        }
    }
}

// Button frames, 34 x 25: a 1-pixel transparent margin left, right and below, a light line
// above, and a rounded box whose corners stay inside the 3-pixel corner pieces, so that the
// edge strips and the centre, cut 3 pixels in, are uniform and stretch cleanly.
constexpr int kFrameWidth = 34;
constexpr int kFrameHeight = 25;
constexpr Rgba kFrameLightLine{255, 255, 255, 0x60};

struct FrameLook {
    Rgba border;
    Rgba fill;
};

constexpr std::array<FrameLook, 3> kFrameLooks{{
    {FromHex(0x676767, 0x49), FromHex(0xFFFFFF, 0x49)},
    {FromHex(0x2F2F2F, 0x7D), FromHex(0xFFFFFF, 0x7D)},
    {FromHex(0x1F1F1F, 0x4B), FromHex(0x666666, 0x4B)},
}};

void DrawButtonFrame(Bitmap& sheet, int x, int y, const FrameLook& look) {
    sheet.fill(Rect(x + 2.5, y, x + kFrameWidth - 2.5, y + 1), kFrameLightLine);
    const Shape inner = RoundedRect(x + 2, y + 2, x + kFrameWidth - 2, y + kFrameHeight - 2, 1);
    sheet.fill(
        RoundedRect(x + 1, y + 1, x + kFrameWidth - 1, y + kFrameHeight - 1, 2),
        [&](double px, double py) { return Mix(look.border, look.fill, inner.inside(px, py)); });
}

}  // namespace

Bitmap DrawControlSheet(Scale scale) {
    Bitmap sheet(kControlSheetWidth, kControlSheetHeight, scale);
    DrawHeaderBand(sheet, 0);
    DrawHeaderBand(sheet, kHeaderHeight);
    DrawCollapsedArrow(sheet, 17, 0);
    DrawExpandedArrow(sheet, 17, 9);
    DrawCheckBoxes(sheet, 26);
    for (int s = 0; s < 3; ++s)
        DrawButtonFrame(sheet, 39, kFrameHeight * s, kFrameLooks[s]);
    return sheet;
}

}  // namespace art
