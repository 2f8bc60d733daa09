#include "skins/art/scrollbar_sheet.h"

#include <cmath>

namespace art {

namespace {

constexpr int kTile = 16;
constexpr int kGripX = 16;
constexpr int kGripCell = 8;
constexpr int kGlyphX = 24;
constexpr int kGlyphCell = 9;
constexpr int kCornerX = 33;

// The colour of tile pixel (col, row) inside the border. Rows are tested before the right-hand
// columns only where both apply, which keeps columns 3..12 and rows 3..12 each identical.
Rgba TileInterior(const TileLook& look, int col, int row) {
    if (col == 1) return look.leftEdge;
    if (row == 1) return look.topEdge;
    if (row == kTile - 2) return look.bottomEdge;
    if (col == kTile - 2) return look.rightEdge;
    if (col == kTile - 3) return look.rightInner;
    return look.fill;
}

void DrawTile(Bitmap& sheet, int y, const TileLook& look) {
    const Shape inner = RoundedRect(1, y + 1, kTile - 1, y + kTile - 1, 1);
    sheet.fill(RoundedRect(0, y, kTile, y + kTile, 2), [&](double px, double py) {
        const Rgba interior = TileInterior(look, static_cast<int>(px), static_cast<int>(py) - y);
        return Mix(look.border, interior, inner.inside(px, py));
    });
}

// Four vertical lines, 7 pixels tall, on every other column, centred like the arrow glyphs.
void DrawGrip(Bitmap& sheet, int y, Rgba colour) {
    for (int col = 1; col < kGripCell; col += 2)
        for (int row = 1; row < kGripCell; ++row)
            sheet.set(kGripX + col, y + row, colour);
}

enum class Direction { Up, Down, Left, Right };

// A triangle with a 9-pixel base in the band 2..6 of its cell, tip towards `direction`.
std::vector<Point> GlyphTriangle(Direction direction, double x, double y) {
    switch (direction) {
        case Direction::Up:
            return {{x + 4.5, y + 2}, {x + 9, y + 7}, {x, y + 7}};
        case Direction::Down:
            return {{x, y + 2}, {x + 9, y + 2}, {x + 4.5, y + 7}};
        case Direction::Left:
            return {{x + 2, y + 4.5}, {x + 7, y}, {x + 7, y + 9}};
        case Direction::Right:
            return {{x + 2, y}, {x + 7, y + 4.5}, {x + 2, y + 9}};
    }
    return {};
}

// How far a pixel of the band lies from the tip (0) towards the base (1), by whole pixels, so
// that each row (or column) of a glyph has one colour: the tip's first, the base's last.
double GlyphRamp(Direction direction, double px, double py, double x, double y) {
    const int col = static_cast<int>(std::floor(px - x));
    const int row = static_cast<int>(std::floor(py - y));
    switch (direction) {
        case Direction::Up:
            return (row - 2) / 4.0;
        case Direction::Down:
            return (6 - row) / 4.0;
        case Direction::Left:
            return (col - 2) / 4.0;
        case Direction::Right:
            return (6 - col) / 4.0;
    }
    return 0;
}

void DrawGlyph(Bitmap& sheet, int cell, Direction direction, bool light,
               const ScrollBarPalette& palette) {
    const double x = kGlyphX, y = kGlyphCell * cell;
    const Shape triangle = Polygon(GlyphTriangle(direction, x, y));
    if (light) {
        sheet.fill(triangle, palette.glyphLight);
        return;
    }
    sheet.fill(triangle, [&](double px, double py) {
        return Mix(palette.glyphTip, palette.glyphBase, GlyphRamp(direction, px, py, x, y));
    });
}

// Cells 0..15: for each direction three dark glyphs and one light one; cells 16..19: one more
// dark glyph per direction.
void DrawGlyphs(Bitmap& sheet, const ScrollBarPalette& palette) {
    constexpr Direction kOrder[] = {Direction::Up, Direction::Down, Direction::Left,
                                    Direction::Right};
    for (int d = 0; d < 4; ++d) {
        for (int i = 0; i < 4; ++i)
            DrawGlyph(sheet, 4 * d + i, kOrder[d], i == 3, palette);
        DrawGlyph(sheet, 16 + d, kOrder[d], false, palette);
    }
}

// Corner icons, 16 x 16, centred on the point (8, 8) so that they sit exactly in the middle of
// an even-sized face: 2-pixel shafts and heads with 45-degree sides from whole-pixel points, so
// every edge is either sharp or an even half-tone staircase.
Shape ArrowHead(Point tip, Point along, double halfBase, double length) {
    const Point base{tip.x + along.x * length, tip.y + along.y * length};
    const Point side{-along.y * halfBase, along.x * halfBase};
    return Polygon({tip, {base.x + side.x, base.y + side.y}, {base.x - side.x, base.y - side.y}});
}

Shape VerticalDoubleArrow(double reach, double halfBase, double headLength) {
    const Shape shaft = Rect(7, 8 - reach + headLength, 9, 8 + reach - headLength);
    return Union(shaft, Union(ArrowHead({8, 8 - reach}, {0, 1}, halfBase, headLength),
                              ArrowHead({8, 8 + reach}, {0, -1}, halfBase, headLength)));
}

Shape HorizontalDoubleArrow(double reach, double halfBase, double headLength) {
    const Shape shaft = Rect(8 - reach + headLength, 7, 8 + reach - headLength, 9);
    return Union(shaft, Union(ArrowHead({8 - reach, 8}, {1, 0}, halfBase, headLength),
                              ArrowHead({8 + reach, 8}, {-1, 0}, halfBase, headLength)));
}

void DrawCornerIcons(Bitmap& sheet, Rgba colour) {
    sheet.fill(Translate(VerticalDoubleArrow(7, 4, 4), kCornerX, 0), colour);
    sheet.fill(Translate(Union(VerticalDoubleArrow(7, 3, 3), HorizontalDoubleArrow(7, 3, 3)),
                         kCornerX, kTile),
               colour);
    sheet.fill(Translate(HorizontalDoubleArrow(7, 4, 4), kCornerX, 2 * kTile), colour);
}

}  // namespace

ScrollBarPalette LightScrollBarPalette() {
    ScrollBarPalette p;
    p.tiles[0] = {Opaque(182, 186, 191), Opaque(240, 240, 240), Opaque(250, 250, 250),
                  Opaque(250, 250, 250), Opaque(234, 234, 235), Opaque(236, 236, 237),
                  Opaque(231, 231, 233)};
    p.tiles[1] = {Opaque(174, 179, 184), Opaque(255, 255, 255), Opaque(255, 255, 255),
                  Opaque(255, 255, 255), Opaque(245, 246, 247), Opaque(248, 248, 249),
                  Opaque(242, 243, 244)};
    p.tiles[2] = {Opaque(160, 164, 170), Opaque(225, 226, 227), Opaque(236, 237, 238),
                  Opaque(236, 237, 238), Opaque(236, 237, 238), Opaque(225, 226, 227),
                  Opaque(236, 237, 238)};
    p.grip = Opaque(140, 141, 145);
    p.glyphTip = Opaque(110, 126, 166);
    p.glyphBase = Opaque(66, 75, 99);
    p.glyphLight = Opaque(153, 166, 198);
    p.cornerIcon = Opaque(80, 82, 88);
    return p;
}

ScrollBarPalette DarkScrollBarPalette() {
    ScrollBarPalette p;
    p.tiles[0] = {Opaque(78, 80, 84),    Opaque(128, 129, 131), Opaque(142, 143, 145),
                  Opaque(142, 143, 145), Opaque(120, 121, 123), Opaque(123, 124, 126),
                  Opaque(117, 118, 120)};
    p.tiles[1] = {Opaque(72, 74, 78),    Opaque(146, 147, 149), Opaque(160, 161, 163),
                  Opaque(160, 161, 163), Opaque(138, 139, 141), Opaque(141, 142, 144),
                  Opaque(135, 136, 138)};
    p.tiles[2] = {Opaque(64, 66, 70),    Opaque(108, 109, 111), Opaque(120, 121, 123),
                  Opaque(120, 121, 123), Opaque(120, 121, 123), Opaque(108, 109, 111),
                  Opaque(120, 121, 123)};
    p.grip = Opaque(58, 59, 62);
    p.glyphTip = Opaque(54, 56, 62);
    p.glyphBase = Opaque(22, 23, 26);
    p.glyphLight = Opaque(88, 90, 96);
    p.cornerIcon = Opaque(30, 30, 32);
    return p;
}

Bitmap DrawScrollBarSheet(const ScrollBarPalette& palette, Scale scale) {
    Bitmap sheet(kScrollBarSheetWidth, kScrollBarSheetHeight, scale);
    for (int s = 0; s < 3; ++s)
        DrawTile(sheet, kTile * s, palette.tiles[s]);
    DrawGrip(sheet, 0, palette.grip);
    DrawGrip(sheet, kGripCell, palette.grip);
    DrawGlyphs(sheet, palette);
    DrawCornerIcons(sheet, palette.cornerIcon);
    return sheet;
}

}  // namespace art
