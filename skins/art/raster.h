// A small antialiased rasteriser for the artwork programs: shapes are inside-tests over the
// plane, pixels are painted by supersampling each pixel on a fixed grid, and the picture is
// kept in premultiplied floating point until it is written out. Pixel (i, j) covers the square
// [i, i + 1) x [j, j + 1), so integer coordinates fall on pixel edges.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace art {

// Straight-alpha colour, channels 0..255.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba Opaque(double r, double g, double b) {
    return {r, g, b, 255};
}
constexpr Rgba FromHex(uint32_t rgb, double alpha = 255) {
    return {static_cast<double>((rgb >> 16) & 0xFF), static_cast<double>((rgb >> 8) & 0xFF),
            static_cast<double>(rgb & 0xFF), alpha};
}
// Linear mix of two colours, t = 0 gives a, t = 1 gives b (clamped).
Rgba Mix(const Rgba& a, const Rgba& b, double t);

struct Point {
    double x = 0, y = 0;
};

// An axis-aligned box [x0, x1) x [y0, y1) that bounds a shape.
struct Bounds {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A shape tells how much of it lies at a sample point: 1 inside, 0 outside, and 0.5 exactly on
// a polygon's edge, so that mirrored shapes cover mirrored pixels alike.
struct Shape {
    Bounds bounds;
    std::function<double(double x, double y)> inside;
};

Shape Rect(double x0, double y0, double x1, double y1);
Shape RoundedRect(double x0, double y0, double x1, double y1, double radius);
Shape Circle(double cx, double cy, double radius);
Shape Ellipse(double cx, double cy, double rx, double ry);
// A filled polygon (nonzero winding).
Shape Polygon(std::vector<Point> points);
// A thick segment with round ends: every point within halfWidth of the segment.
Shape Capsule(Point a, Point b, double halfWidth);
// A thick open polyline with round joins and ends.
Shape Polyline(const std::vector<Point>& points, double halfWidth);

Shape Union(Shape a, Shape b);
Shape Minus(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Translate(Shape s, double dx, double dy);

// Colour at a sample point; lets a fill vary (gradients, two-tone regions).
using Paint = std::function<Rgba(double x, double y)>;
Paint Solid(Rgba colour);
// Linear gradient from `from` at a to `to` at b, constant beyond the ends.
Paint LinearGradient(Point a, Rgba from, Point b, Rgba to);

class Bitmap {
  public:
    Bitmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Replaces a pixel outright (for pixel-exact pieces); outside the bitmap nothing happens.
    void set(int x, int y, Rgba colour);
    // Composites the shape "over" the picture; the paint is evaluated at every sample.
    void fill(const Shape& shape, const Paint& paint);
    void fill(const Shape& shape, Rgba colour) { fill(shape, Solid(colour)); }
    // Copies a w x h block of another bitmap to (x, y), replacing what is there.
    void copy(const Bitmap& source, int sx, int sy, int w, int h, int x, int y);

    // 8-bit straight RGBA, row-major; fully transparent pixels are written as 0 0 0 0.
    std::vector<uint8_t> rgba8() const;

  private:
    struct Premultiplied {
        double r = 0, g = 0, b = 0, a = 0;  // a in 0..1, colours premultiplied, 0..255
    };
    int width_;
    int height_;
    std::vector<Premultiplied> pixels_;
};

}  // namespace art
