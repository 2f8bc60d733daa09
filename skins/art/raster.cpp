#include "skins/art/raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace art {

namespace {

// Samples per pixel side: 16 x 16 samples give 256 coverage levels, as many as 8 bits hold.
constexpr int kGrid = 16;

Bounds Merge(const Bounds& a, const Bounds& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Bounds Overlap(const Bounds& a, const Bounds& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Distances are compared squared: plain arithmetic rounds the same everywhere, unlike the
// library's square roots, so the artwork comes out byte for byte the same on every machine.
double SquaredDistanceToSegment(double x, double y, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0;
    if (lengthSquared > 0)
        t = std::clamp<double>(((x - a.x) * dx + (y - a.y) * dy) / lengthSquared, 0, 1);
    const double ex = x - (a.x + t * dx), ey = y - (a.y + t * dy);
    return ex * ex + ey * ey;
}

bool OnSegment(Point a, Point b, double x, double y) {
    const double side = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
    return side == 0 && x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) &&
           y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y);
}

// 1 inside the polygon (nonzero winding), 0 outside, 0.5 on an edge.
double PolygonCoverage(const std::vector<Point>& p, double x, double y) {
    int winding = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        if (OnSegment(a, b, x, y)) return 0.5;
        const double side = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
        if (a.y <= y && b.y > y && side > 0) ++winding;
        if (a.y > y && b.y <= y && side < 0) --winding;
    }
    return winding != 0 ? 1 : 0;
}

double Covered(bool inside) {
    return inside ? 1 : 0;
}

uint8_t ToByte(double v) {
    return static_cast<uint8_t>(std::lround(std::clamp<double>(v, 0, 255)));
}

}  // namespace

Rgba Mix(const Rgba& a, const Rgba& b, double t) {
    t = std::clamp<double>(t, 0, 1);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Shape Rect(double x0, double y0, double x1, double y1) {
    return {{x0, y0, x1, y1},
            [=](double x, double y) { return Covered(x >= x0 && x < x1 && y >= y0 && y < y1); }};
}

Shape RoundedRect(double x0, double y0, double x1, double y1, double radius) {
    return {{x0, y0, x1, y1}, [=](double x, double y) {
                if (x < x0 || x >= x1 || y < y0 || y >= y1) return 0.0;
                // Distance into the corner square, measured from the corner circle's centre.
                const double cx = std::clamp<double>(x, x0 + radius, x1 - radius);
                const double cy = std::clamp<double>(y, y0 + radius, y1 - radius);
                return Covered((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius);
            }};
}

Shape Circle(double cx, double cy, double radius) {
    return Ellipse(cx, cy, radius, radius);
}

Shape Ellipse(double cx, double cy, double rx, double ry) {
    return {{cx - rx, cy - ry, cx + rx, cy + ry}, [=](double x, double y) {
                const double u = (x - cx) / rx, v = (y - cy) / ry;
                return Covered(u * u + v * v <= 1);
            }};
}

Shape Polygon(std::vector<Point> points) {
    Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points)
        b = Merge(b, {p.x, p.y, p.x, p.y});
    return {b,
            [pts = std::move(points)](double x, double y) { return PolygonCoverage(pts, x, y); }};
}

Shape Capsule(Point a, Point b, double halfWidth) {
    const Bounds box{std::min(a.x, b.x) - halfWidth, std::min(a.y, b.y) - halfWidth,
                     std::max(a.x, b.x) + halfWidth, std::max(a.y, b.y) + halfWidth};
    return {box, [=](double x, double y) {
                return Covered(SquaredDistanceToSegment(x, y, a, b) <= halfWidth * halfWidth);
            }};
}

Shape Polyline(const std::vector<Point>& points, double halfWidth) {
    Shape result = Capsule(points[0], points[1], halfWidth);
    for (size_t i = 2; i < points.size(); ++i)
        result = Union(result, Capsule(points[i - 1], points[i], halfWidth));
    return result;
}

Shape Union(Shape a, Shape b) {
    const Bounds box = Merge(a.bounds, b.bounds);
    return {box, [a = std::move(a.inside), b = std::move(b.inside)](double x, double y) {
                return std::max(a(x, y), b(x, y));
            }};
}

Shape Minus(Shape a, Shape b) {
    const Bounds box = a.bounds;
    return {box, [a = std::move(a.inside), b = std::move(b.inside)](double x, double y) {
                return std::min(a(x, y), 1 - b(x, y));
            }};
}

Shape Intersect(Shape a, Shape b) {
    const Bounds box = Overlap(a.bounds, b.bounds);
    return {box, [a = std::move(a.inside), b = std::move(b.inside)](double x, double y) {
                return std::min(a(x, y), b(x, y));
            }};
}

Shape Translate(Shape s, double dx, double dy) {
    const Bounds box{s.bounds.x0 + dx, s.bounds.y0 + dy, s.bounds.x1 + dx, s.bounds.y1 + dy};
    return {box,
            [in = std::move(s.inside), dx, dy](double x, double y) { return in(x - dx, y - dy); }};
}

Paint Solid(Rgba colour) {
    return [colour](double, double) { return colour; };
}

Paint LinearGradient(Point a, Rgba from, Point b, Rgba to) {
    const double dx = b.x - a.x, dy = b.y - a.y, lengthSquared = dx * dx + dy * dy;
    return [=](double x, double y) {
        return Mix(from, to, ((x - a.x) * dx + (y - a.y) * dy) / lengthSquared);
    };
}

int Scale::edge(int logical) const {
    return static_cast<int>(std::lround(logical * factor_));
}

double Scale::toDevice(double logical) const {
    const double whole = std::floor(logical);
    const int i = static_cast<int>(whole);
    return edge(i) + (logical - whole) * (edge(i + 1) - edge(i));
}

double Scale::toLogical(double device) const {
    // The estimate is off by at most one pixel: rounding moves an edge by half a pixel.
    int i = static_cast<int>(std::floor(device / factor_));
    while (edge(i) > device)
        --i;
    while (edge(i + 1) <= device)
        ++i;
    return i + (device - edge(i)) / (edge(i + 1) - edge(i));
}

Bitmap::Bitmap(int width, int height, Scale scale)
    : scale_(scale),
      width_(scale.edge(width)),
      height_(scale.edge(height)),
      pixels_(static_cast<size_t>(width_) * height_) {}

void Bitmap::set(int x, int y, Rgba c) {
    const double a = c.a / 255;
    const Premultiplied p{c.r * a, c.g * a, c.b * a, a};
    const int x0 = std::max(0, scale_.edge(x)), x1 = std::min(width_, scale_.edge(x + 1));
    const int y0 = std::max(0, scale_.edge(y)), y1 = std::min(height_, scale_.edge(y + 1));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            pixels_[static_cast<size_t>(py) * width_ + px] = p;
}

// The logical coordinates of the samples of device pixels first..last - 1, kGrid per pixel.
std::vector<double> Bitmap::samples(int first, int last) const {
    std::vector<double> at;
    at.reserve(static_cast<size_t>(std::max(0, last - first)) * kGrid);
    for (int p = first; p < last; ++p)
        for (int k = 0; k < kGrid; ++k)
            at.push_back(scale_.toLogical(p + (k + 0.5) / kGrid));
    return at;
}

void Bitmap::fill(const Shape& shape, const Paint& paint) {
    const Scale& s = scale_;
    const int x0 = std::max(0, static_cast<int>(std::floor(s.toDevice(shape.bounds.x0))));
    const int y0 = std::max(0, static_cast<int>(std::floor(s.toDevice(shape.bounds.y0))));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(s.toDevice(shape.bounds.x1))));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(s.toDevice(shape.bounds.y1))));
    const std::vector<double> xs = samples(x0, x1), ys = samples(y0, y1);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            Premultiplied source;
            for (int sy = 0; sy < kGrid; ++sy) {
                for (int sx = 0; sx < kGrid; ++sx) {
                    const double x = xs[static_cast<size_t>((px - x0) * kGrid + sx)];
                    const double y = ys[static_cast<size_t>((py - y0) * kGrid + sy)];
                    const double weight = shape.inside(x, y);
                    if (weight == 0) continue;
                    const Rgba c = paint(x, y);
                    const double a = weight * c.a / 255;
                    source.r += c.r * a;
                    source.g += c.g * a;
                    source.b += c.b * a;
                    source.a += a;
                }
            }
            constexpr double samples = kGrid * kGrid;
            Premultiplied& d = pixels_[static_cast<size_t>(py) * width_ + px];
            const double keep = 1 - source.a / samples;
            d = {source.r / samples + d.r * keep, source.g / samples + d.g * keep,
                 source.b / samples + d.b * keep, source.a / samples + d.a * keep};
        }
    }
}

void Bitmap::copy(const Bitmap& source, int sx, int sy, int w, int h, int x, int y) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            pixels_[static_cast<size_t>(y + j) * width_ + x + i] =
                source.pixels_[static_cast<size_t>(sy + j) * source.width_ + sx + i];
}

std::vector<uint8_t> Bitmap::rgba8() const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 4);
    for (const Premultiplied& p : pixels_) {
        const uint8_t a = ToByte(p.a * 255);
        if (a == 0) {
            out.insert(out.end(), {0, 0, 0, 0});
            continue;
        }
        out.insert(out.end(), {ToByte(p.r / p.a), ToByte(p.g / p.a), ToByte(p.b / p.a), a});
    }
    return out;
}

}  // namespace art
