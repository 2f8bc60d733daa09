// Draws the demo's icons into a folder:
//     kiv_draw_icons <folder>
// writes search.png, lock.png, unlock.png, dir.png and the seven row icons (document.png,
// picture.png, music.png, star.png, gear.png, globe.png, box.png), 48 x 48 RGBA each. The
// output is the same, byte for byte, on every run.
//
// One flat style: bold shapes that survive being shrunk to 14 pixels, a few friendly colours,
// and a slightly darker shade of the main colour for depth.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "skins/art/png_file.h"
#include "skins/art/raster.h"

namespace {

using art::Bitmap;
using art::Circle;
using art::Intersect;
using art::Minus;
using art::Opaque;
using art::Point;
using art::Polygon;
using art::Rect;
using art::Rgba;
using art::RoundedRect;
using art::Shape;
using art::Union;

// Coordinates below are literal pixels on a 48-pixel canvas, so changing this alone crops or pads
// the icons instead of scaling them.
constexpr int kSize = 48;

constexpr Rgba kSlate = Opaque(52, 73, 94);
constexpr Rgba kSlateDark = Opaque(44, 62, 80);
constexpr Rgba kGlass = Opaque(214, 234, 248);
constexpr Rgba kBlue = Opaque(52, 152, 219);
constexpr Rgba kBlueDark = Opaque(41, 128, 185);
constexpr Rgba kBlueLight = Opaque(174, 214, 241);
constexpr Rgba kPale = Opaque(236, 244, 250);
constexpr Rgba kGold = Opaque(245, 183, 35);
constexpr Rgba kGoldDark = Opaque(226, 150, 20);
constexpr Rgba kGoldDeep = Opaque(120, 78, 12);
constexpr Rgba kSteel = Opaque(149, 165, 166);
constexpr Rgba kSteelDark = Opaque(127, 140, 141);
constexpr Rgba kFolderBack = Opaque(232, 161, 36);
constexpr Rgba kFolderFront = Opaque(252, 202, 88);
constexpr Rgba kGreen = Opaque(46, 204, 113);
constexpr Rgba kGreenDark = Opaque(39, 174, 96);
constexpr Rgba kTeal = Opaque(22, 160, 133);
constexpr Rgba kSun = Opaque(241, 196, 15);
constexpr Rgba kPurple = Opaque(155, 89, 182);
constexpr Rgba kPurpleDark = Opaque(125, 60, 152);
constexpr Rgba kStar = Opaque(250, 204, 40);
constexpr Rgba kStarShade = Opaque(243, 165, 18);
constexpr Rgba kGear = Opaque(112, 128, 144);
constexpr Rgba kGearDark = Opaque(88, 102, 117);
constexpr Rgba kCardboard = Opaque(214, 160, 98);
constexpr Rgba kCardboardDark = Opaque(184, 128, 68);
constexpr Rgba kTape = Opaque(242, 214, 166);
constexpr Rgba kWhite = Opaque(255, 255, 255);

// The part of a shape below a horizontal line, for the darker base shade.
Shape Below(Shape shape, double y) {
    // The rectangle reaches a pixel past the canvas on the left, right and bottom, so y is the one
    // edge that cuts.
    return Intersect(std::move(shape), Rect(-1, y, 49, 49));
}

// A polygon rotated by `angle` radians around (cx, cy).
std::vector<Point> Rotated(const std::vector<Point>& points, double cx, double cy, double angle) {
    std::vector<Point> out;
    const double c = std::cos(angle), s = std::sin(angle);
    // With y growing downwards, a positive angle turns clockwise on screen: around (24, 24), a
    // quarter turn takes (20.5, 2.5) near the top to (45.5, 20.5) at the right.
    for (const Point& p : points)
        out.push_back({cx + (p.x - cx) * c - (p.y - cy) * s, cy + (p.x - cx) * s + (p.y - cy) * c});
    return out;
}

// An ellipse turned by `angle` radians.
Shape TurnedEllipse(double cx, double cy, double rx, double ry, double angle) {
    // The larger radius bounds the ellipse in both directions, so the box holds it at any angle.
    const double r = std::max(rx, ry), c = std::cos(angle), s = std::sin(angle);
    return {{cx - r, cy - r, cx + r, cy + r}, [=](double x, double y) {
                // Turning the point back by the angle puts it on the ellipse's own axes. Dividing
                // by the radii, which must not be zero, reduces the test to a unit circle.
                const double u = ((x - cx) * c + (y - cy) * s) / rx;
                const double v = (-(x - cx) * s + (y - cy) * c) / ry;
                return u * u + v * v <= 1 ? 1.0 : 0.0;
            }};
}

Bitmap Search() {
    Bitmap icon(kSize, kSize);
    // The handle goes first: it starts 14.1 pixels from the lens centre, under the ring that later
    // covers radii 9.5 to 15.
    icon.fill(art::Capsule({30, 30}, {41.5, 41.5}, 4.5), kSlateDark);
    icon.fill(Circle(20, 20, 9.5), kGlass);
    icon.fill(art::Capsule({14.5, 18}, {17.5, 14.5}, 1.6), Rgba{255, 255, 255, 230});
    icon.fill(Minus(Circle(20, 20, 15), Circle(20, 20, 9.5)), kSlate);
    return icon;
}

// The padlock's body with its keyhole; the shackle is drawn first and disappears behind it.
void PadlockBody(Bitmap& icon) {
    const Shape body = RoundedRect(8, 22, 40, 45, 5);
    icon.fill(body, kGold);
    icon.fill(Below(body, 39), kGoldDark);
    icon.fill(
        Union(Circle(24, 30.5, 3.6), Polygon({{22.4, 31}, {25.6, 31}, {26.6, 38}, {21.4, 38}})),
        kGoldDeep);
}

// A shackle whose arc is centred at (24, top + 12), 5 pixels thick, with legs down to the
// given depths.
Shape Shackle(double top, double leftLegEnd, double rightLegEnd) {
    // Twelve is also the outer radius, so the arc's highest point lies exactly at top. The ring's
    // sides span x 12 to 17 and 31 to 36, the same as the legs.
    const double cy = top + 12;
    const Shape arc = Intersect(Minus(Circle(24, cy, 12), Circle(24, cy, 7)), Rect(0, 0, 48, cy));
    // The legs start half a pixel above the arc's cut edge, and this overlap keeps a seam from
    // showing at the joint.
    return Union(arc,
                 Union(Rect(12, cy - 0.5, 17, leftLegEnd), Rect(31, cy - 0.5, 36, rightLegEnd)));
}

Bitmap Lock() {
    Bitmap icon(kSize, kSize);
    // Both legs end at 26, four pixels below the body's upper edge at 22, so the body hides their
    // ends.
    const Shape shackle = Shackle(6, 26, 26);
    icon.fill(shackle, kSteel);
    icon.fill(Intersect(shackle, Rect(24, 0, 48, 48)), kSteelDark);
    PadlockBody(icon);
    return icon;
}

Bitmap Unlock() {
    Bitmap icon(kSize, kSize);
    // Raised by five pixels, the left leg still reaches into the body, while the right one stops
    // at 16 and leaves a six-pixel gap above it.
    const Shape shackle = Shackle(1, 26, 16);
    icon.fill(shackle, kSteel);
    icon.fill(Intersect(shackle, Rect(24, 0, 48, 48)), kSteelDark);
    PadlockBody(icon);
    return icon;
}

Bitmap Folder() {
    Bitmap icon(kSize, kSize);
    icon.fill(Union(RoundedRect(3, 8, 21, 16, 3), RoundedRect(3, 12, 45, 40, 3)), kFolderBack);
    // The front starts six pixels below the back's upper edge at 12, so a strip of the back and
    // its tab stay visible.
    const Shape front = RoundedRect(3, 18, 45, 41, 3);
    icon.fill(front, kFolderFront);
    icon.fill(Below(front, 37), Opaque(245, 186, 60));
    return icon;
}

Bitmap Document() {
    Bitmap icon(kSize, kSize);
    // The polygon cuts the top right corner along the diagonal from (29, 3) to (39, 13); the light
    // fold drawn later starts on that same diagonal.
    const Shape page = Intersect(RoundedRect(9, 3, 39, 45, 3),
                                 Polygon({{9, 3}, {29, 3}, {39, 13}, {39, 45}, {9, 45}}));
    icon.fill(page, kBlue);
    icon.fill(Below(page, 41), kBlueDark);
    icon.fill(Polygon({{29, 3}, {39, 13}, {31, 13}, {29, 11}}), kBlueLight);
    // The text lines start at y 20, 27 and 34; the last ends at x 27 instead of 33, like the end
    // of a paragraph.
    for (int i = 0; i < 3; ++i)
        icon.fill(RoundedRect(15, 20 + 7 * i, i == 2 ? 27 : 33, 23.5 + 7 * i, 1.5), kWhite);
    return icon;
}

Bitmap Picture() {
    Bitmap icon(kSize, kSize);
    icon.fill(RoundedRect(3, 7, 45, 41, 4), kTeal);
    const Shape view = RoundedRect(7, 11, 41, 37, 2);
    icon.fill(view, kBlueLight);
    icon.fill(Circle(32, 19.5, 4.5), kSun);
    // The hills run past the view, down to y 39 where it ends at 37, and the intersection keeps
    // them off the frame. The lighter hill comes second and stands in front.
    icon.fill(Intersect(view, Polygon({{5, 39}, {18, 21}, {31, 39}})), kGreenDark);
    icon.fill(Intersect(view, Polygon({{20, 39}, {31, 26}, {43, 39}})), kGreen);
    return icon;
}

Bitmap Music() {
    Bitmap icon(kSize, kSize);
    // A negative tilt raises the right end of each note head.
    const double tilt = -0.45;
    // Heads, stems and beam form one shape, so the fill and the shade below treat them as a whole.
    const Shape notes =
        Union(Union(TurnedEllipse(15, 37, 7, 5, tilt), TurnedEllipse(33, 33, 7, 5, tilt)),
              Union(Union(Rect(18.5, 11, 22.5, 36), Rect(36.5, 7, 40.5, 32)),
                    Polygon({{18.5, 11}, {40.5, 5}, {40.5, 12}, {18.5, 18}})));
    icon.fill(notes, kPurple);
    icon.fill(Below(notes, 37), kPurpleDark);
    return icon;
}

std::vector<Point> StarPoints(double cx, double cy, double outer, double inner) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        // The first point is straight up and each step turns 36 degrees, with even points on the
        // outer radius and odd ones on the inner. For the star below, point 0 is (24, 4) and point
        // 1 about (29.6, 18.3).
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return points;
}

Bitmap Star() {
    Bitmap icon(kSize, kSize);
    // The centre sits at 26 because a star reaches less far down than up: it spans y 4 to about
    // 43.8, nearly even margins.
    const Shape star = Polygon(StarPoints(24, 26, 22, 9.5));
    icon.fill(star, kStar);
    // The right half a shade darker, like a facet turned away from the light.
    icon.fill(Intersect(star, Rect(24, 0, 48, 48)), kStarShade);
    return icon;
}

Bitmap Gear() {
    Bitmap icon(kSize, kSize);
    Shape gear = Circle(24, 24, 15);
    // The tooth's base corners lie about 12.8 pixels from the centre, inside the disc of radius
    // 15, so no gap opens when it is turned.
    const std::vector<Point> tooth{{20.5, 2.5}, {27.5, 2.5}, {28.5, 12}, {19.5, 12}};
    for (int i = 0; i < 8; ++i)
        gear = Union(gear, Polygon(Rotated(tooth, 24, 24, i * std::numbers::pi / 4)));
    // The hole is cut after the teeth are joined, so that no tooth can fill it.
    const Shape wheel = Minus(gear, Circle(24, 24, 6.5));
    icon.fill(wheel, kGear);
    icon.fill(Below(wheel, 36), kGearDark);
    return icon;
}

Bitmap Globe() {
    Bitmap icon(kSize, kSize);
    const Shape ball = Circle(24, 24, 20);
    icon.fill(ball, kBlue);
    // Subtracting the narrower ellipse leaves an outline 2.5 pixels wide at the sides and 2 at the
    // poles.
    const Shape meridian = Minus(art::Ellipse(24, 24, 9.5, 20), art::Ellipse(24, 24, 7, 18));
    const Shape lines = Union(
        Union(meridian, Rect(22.75, 4, 25.25, 44)),
        Union(Rect(4, 22.75, 44, 25.25), Union(Rect(4, 13, 44, 15.25), Rect(4, 32.75, 44, 35))));
    // The straight lines are plain rectangles that stick out of the ball near its edge; the
    // intersection trims them.
    icon.fill(Intersect(ball, lines), kPale);
    // The rim is drawn last, over the ends of the lines.
    icon.fill(Minus(ball, Circle(24, 24, 18)), kBlueDark);
    return icon;
}

Bitmap Box() {
    Bitmap icon(kSize, kSize);
    icon.fill(RoundedRect(6, 17, 42, 44, 3), kCardboard);
    // The lid overlaps the body from y 17 to 20, and the tape must follow both because it runs
    // across them down to 30.
    icon.fill(RoundedRect(3, 9, 45, 20, 3), kCardboardDark);
    icon.fill(Rect(20.5, 9, 27.5, 30), kTape);
    icon.fill(RoundedRect(11, 33, 21, 39, 1.5), kWhite);
    return icon;
}

struct Icon {
    const char* file;
    Bitmap (*draw)();
};

// demo/images.cpp loads the icons by these same names, so a name changed in one place alone leaves
// that icon missing.
const Icon kIcons[] = {
    {"search.png", Search}, {"lock.png", Lock},         {"unlock.png", Unlock},
    {"dir.png", Folder},    {"document.png", Document}, {"picture.png", Picture},
    {"music.png", Music},   {"star.png", Star},         {"gear.png", Gear},
    {"globe.png", Globe},   {"box.png", Box},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // The first failed write ends the run with 1; icons already written stay in the folder.
    for (const Icon& icon : kIcons)
        if (!art::WritePng(icon.draw(), folder + "/" + icon.file)) return 1;
    return 0;
}
