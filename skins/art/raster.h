// A small antialiased rasteriser for the artwork programs: shapes are inside-tests over the
// plane, pixels are painted by supersampling each pixel on a fixed grid, and the picture is
// kept in premultiplied floating point until it is written out. Pixel (i, j) covers the square
// [i, i + 1) x [j, j + 1), so integer coordinates fall on pixel edges.
//
// The artwork is written once, in logical coordinates, and a bitmap can be drawn at a scale:
// it then holds the same picture with every logical pixel spread over the device pixels the
// scale gives it, and shapes are sampled at device resolution, so curves and slopes come out
// sharp at that size instead of as an enlarged 1x picture.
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

// Where logical coordinates land at a scale. Logical pixel i covers the device pixels
// [round(i * factor), round((i + 1) * factor)): the rounding by which a sprite rectangle is
// cut from a sheet drawn at that scale, so every whole logical coordinate is a device pixel
// edge and a sprite's pixels never bleed into its neighbour's. Between two whole coordinates
// positions spread evenly over the logical pixel's device pixels. At factor 1 both maps are
// the identity.
class Scale {
  public:
    // factor >= 1.
    explicit Scale(double factor = 1) : factor_(factor) {}

    double factor() const { return factor_; }
    // The device pixel edge of a whole logical coordinate.
    int edge(int logical) const;
    double toDevice(double logical) const;
    double toLogical(double device) const;

  private:
    double factor_;
};

class Bitmap {
  public:
    // A bitmap of width x height logical pixels, which holds round(width * factor) x
    // round(height * factor) device pixels.
    Bitmap(int width, int height, Scale scale = Scale());

    // The size in device pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    const Scale& scale() const { return scale_; }

    // Replaces a logical pixel outright (for pixel-exact pieces), every device pixel it
    // covers; outside the bitmap nothing happens.
    void set(int x, int y, Rgba colour);
    // Composites the shape "over" the picture; the shape and the paint are evaluated at every
    // sample, in logical coordinates.
    void fill(const Shape& shape, const Paint& paint);
    void fill(const Shape& shape, Rgba colour) { fill(shape, Solid(colour)); }
    // Copies a w x h block of device pixels of another bitmap to (x, y), replacing what is
    // there.
    void copy(const Bitmap& source, int sx, int sy, int w, int h, int x, int y);

    // 8-bit straight RGBA, row-major; fully transparent pixels are written as 0 0 0 0.
    std::vector<uint8_t> rgba8() const;

  private:
    struct Premultiplied {
        double r = 0, g = 0, b = 0, a = 0;  // a in 0..1, colours premultiplied, 0..255
    };
    std::vector<double> samples(int first, int last) const;

    Scale scale_;
    int width_;
    int height_;
    std::vector<Premultiplied> pixels_;
};

}  // namespace art
