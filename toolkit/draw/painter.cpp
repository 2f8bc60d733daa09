#include "toolkit/painter.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "toolkit/draw/blend.h"
#include "toolkit/draw/blend/blend_runs.h"
#include "toolkit/draw/device_scale.h"
#include "toolkit/draw/image_draw.h"
#include "toolkit/draw/image_drawings.h"
#include "toolkit/draw/line_raster.h"
#include "toolkit/font.h"
#include "toolkit/image.h"
#include "toolkit/scale.h"
#include "toolkit/text/font_face.h"
#include "toolkit/text/text_raster.h"

namespace tk {

namespace {

using detail::PixelRect;
using detail::Rotation;

// How one pixel takes a colour in a drawing mode: replaced, or blended "over" with the
// colour's alpha, and in either case weighed by antialiasing coverage.
class PixelWriter {
  public:
    PixelWriter(const Surface& target, unsigned mode)
        : opaque_(target.opaque), blend_((mode & DrawAlphaBlend) != 0) {}

    void solid(Colour& pixel, Colour colour) const {
        if (blend_) {
            pixel = detail::Over(pixel, colour, opaque_);
        } else {
            pixel = opaque_ ? WithAlpha(colour, 0xFF) : colour;
        }
    }

    void covered(Colour& pixel, Colour colour, uint32_t coverage) const {
        if (coverage == 0) return;
        if (blend_) {
            pixel = detail::Mix<detail::WeightOfTwoBytes>(pixel, WithAlpha(colour, 0xFF),
                                                          Alpha(colour) * coverage, opaque_);
        } else {
            pixel = detail::Mix<detail::WeightOfByte>(pixel, colour, coverage, opaque_);
        }
    }

    // A run of pixels in one colour: the common case of boxes and lines.
    void span(Colour* pixels, int64_t count, Colour colour) const {
        const unsigned alpha = Alpha(colour);
        if (!blend_ || alpha == 0xFF) {
            detail::FillPixels(pixels, count, blend_ || opaque_ ? WithAlpha(colour, 0xFF) : colour);
        } else if (alpha == 0) {
            return;
        } else if (opaque_) {
            detail::ActiveBlendRuns().mixUniform(pixels, count, colour, alpha);
        } else {
            for (Colour* p = pixels; p != pixels + count; ++p)
                solid(*p, colour);
        }
    }

    // A row of coverage in one colour, as covered() on each pixel.
    void coverageRun(Colour* pixels, const uint8_t* coverage, int64_t count, Colour colour) const {
        // On an opaque target an opaque colour mixes by coverage alone, blended or not:
        // 255 * c / (255 * 255) is the weight c / 255 with the same rounding.
        if (opaque_ && (!blend_ || Alpha(colour) == 0xFF)) {
            return detail::ActiveBlendRuns().mixCoverage(pixels, coverage, count, colour);
        }
        for (int64_t i = 0; i < count; ++i)
            covered(pixels[i], colour, coverage[i]);
    }

    // A row of pixels taking a row of colours, as solid() on each pixel.
    void colourRun(Colour* pixels, const Colour* colours, int64_t count) const {
        if (opaque_ && blend_) return detail::ActiveBlendRuns().over(pixels, colours, count);
        for (int64_t i = 0; i < count; ++i)
            solid(pixels[i], colours[i]);
    }

  private:
    bool opaque_;
    bool blend_;
};

// The gradient's colours along a span [left, right) of a row, computed again only for rows
// where they differ: a horizontal axis gives every row the same colours.
class GradientRow {
  public:
    GradientRow(const detail::Gradient& gradient, int64_t left, int64_t right)
        : gradient_(gradient), left_(left), colours_(static_cast<size_t>(right - left)) {}

    const Colour* at(int64_t y) {
        if (!filled_ || gradient_.variesDown()) {
            for (size_t i = 0; i < colours_.size(); ++i) {
                colours_[i] = gradient_.colourAt(static_cast<int>(left_ + static_cast<int64_t>(i)),
                                                 static_cast<int>(y));
            }
            filled_ = true;
        }
        return colours_.data();
    }

  private:
    const detail::Gradient& gradient_;
    int64_t left_;
    std::vector<Colour> colours_;
    bool filled_ = false;
};

// The coverage of unrotated text, pixel for pixel in the same order as paintCoverage, without
// sampling every pixel through the rotation: text is drawn unrotated almost always.
void PaintUnrotatedMask(Surface& surface, const PixelRect& drawable, const PixelWriter& writer,
                        const detail::CoverageMask& mask, int x, int y, Colour colour,
                        const detail::Gradient* gradient) {
    const PixelRect target = mask.area.translated(x, y).intersected(drawable);
    if (target.empty()) return;
    const int64_t stride = mask.area.width();
    std::optional<GradientRow> colours;
    if (gradient && !gradient->variesDown()) colours.emplace(*gradient, target.left, target.right);
    for (int64_t ty = target.top; ty < target.bottom; ++ty) {
        Colour* row = &surface.at(static_cast<int>(target.left), static_cast<int>(ty));
        const uint8_t* in = mask.values.data() + (ty - y - mask.area.top) * stride +
                            (target.left - x - mask.area.left);
        if (!gradient) {
            writer.coverageRun(row, in, target.width(), colour);
            continue;
        }
        // A gradient that changes down the rows is evaluated only where there is coverage.
        if (gradient->variesDown()) {
            for (int64_t i = 0; i < target.width(); ++i) {
                if (in[i] == 0) continue;
                writer.covered(
                    row[i],
                    gradient->colourAt(static_cast<int>(target.left + i), static_cast<int>(ty)),
                    in[i]);
            }
            continue;
        }
        const Colour* c = colours->at(ty);
        for (int64_t i = 0; i < target.width(); ++i)
            writer.covered(row[i], c[i], in[i]);
    }
}

// A surface whose pixels do not match its size cannot be drawn on safely.
bool Consistent(const Surface& surface) {
    return surface.width >= 0 && surface.height >= 0 &&
           surface.pixels.size() ==
               static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height);
}

PixelRect BoundsOf(const Surface& surface) {
    return {0, 0, surface.width, surface.height};
}

int SaturatedInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// The painter's mapping from its logical coordinates to its surface's device pixels.
detail::DeviceGrid Painter::grid() const {
    return {scale_, gridX_, gridY_};
}

Painter::Painter(Output output)
    : surface_(std::move(output.surface)), frame_(output.canvas, output.drawsWholeCanvas) {
    if (surface_ && !Consistent(*surface_)) surface_ = nullptr;
    // A scale set by hand to something else draws as scale 1 rather than at a size nothing
    // else in the toolkit uses.
    if (surface_ && IsAllowedScale(surface_->scale)) {
        scale_ = surface_->scale;
        gridX_ = surface_->gridX;
        gridY_ = surface_->gridY;
    }
}

Painter::~Painter() = default;

int Painter::outputWidth() const {
    return surface_ ? static_cast<int>(grid().logicalX(surface_->width - 1) + 1) : 0;
}

int Painter::outputHeight() const {
    return surface_ ? static_cast<int>(grid().logicalY(surface_->height - 1) + 1) : 0;
}

int Painter::deviceWidth() const {
    return surface_ ? surface_->width : 0;
}

int Painter::deviceHeight() const {
    return surface_ ? surface_->height : 0;
}

void Painter::setMode(unsigned mode) {
    mode_ = mode;
}

void Painter::setFont(Font font) {
    font_ = font;
}

void Painter::setBackColour(Colour colour) {
    back_ = colour;
}

void Painter::setClip(int x, int y, int width, int height) {
    // Kept in device pixels, snapped like any other edge.
    clip_ = grid().rect(
        PixelRect{x, y, int64_t{x} + std::max(width, 0), int64_t{y} + std::max(height, 0)});
}

void Painter::clearClip() {
    clip_.reset();
}

PixelRect Painter::drawable() const {
    const PixelRect bounds = BoundsOf(*surface_);
    return clip_ ? bounds.intersected(*clip_) : bounds;
}

void Painter::fill(const PixelRect& area, Colour colour, bool useGradient) {
    const PixelRect visible = area.intersected(drawable());
    if (visible.empty()) return;
    const PixelWriter writer(*surface_, mode_);
    std::optional<GradientRow> colours;
    if (useGradient) colours.emplace(gradient_, visible.left, visible.right);
    for (int64_t y = visible.top; y < visible.bottom; ++y) {
        Colour* row = &surface_->at(static_cast<int>(visible.left), static_cast<int>(y));
        if (colours) {
            writer.colourRun(row, colours->at(y), visible.width());
        } else {
            writer.span(row, visible.width(), colour);
        }
    }
}

void Painter::box(int x, int y, int width, int height, Colour colour) {
    if (!surface_ || width <= 0 || height <= 0) return;
    const bool useGradient = (mode_ & DrawGradient) != 0;
    const PixelRect area = grid().rect({x, y, int64_t{x} + width, int64_t{y} + height});
    if ((mode_ & DrawOutlined) == 0) return fill(area, colour, useGradient);
    // The border pixels, each painted once, every side one logical pixel thick.
    const int64_t t = detail::DeviceThickness(scale_);
    const int64_t topEnd = std::min(area.top + t, area.bottom);
    const int64_t bottomStart = std::max(topEnd, area.bottom - t);
    fill({area.left, area.top, area.right, topEnd}, colour, useGradient);
    if (bottomStart < area.bottom)
        fill({area.left, bottomStart, area.right, area.bottom}, colour, useGradient);
    if (topEnd < bottomStart) {
        const int64_t leftEnd = std::min(area.left + t, area.right);
        fill({area.left, topEnd, leftEnd, bottomStart}, colour, useGradient);
        const int64_t rightStart = std::max(leftEnd, area.right - t);
        if (rightStart < area.right)
            fill({rightStart, topEnd, area.right, bottomStart}, colour, useGradient);
    }
}

void Painter::line(int x1, int y1, int x2, int y2, Colour colour) {
    if (!surface_) return;
    // Grid lines and separators are horizontal or vertical: those are spans.
    if (y1 == y2 || x1 == x2) return straightLine(x1, y1, x2, y2, colour);
    if (scale_ != 1.0) return slantedLine(x1, y1, x2, y2, colour);
    const PixelWriter writer(*surface_, mode_);
    Surface& target = *surface_;
    // Clipped after the walk, so that the line takes the same pixels with a clip as without.
    const PixelRect visible = drawable();
    detail::WalkLine(detail::ClipLine(x1, y1, x2, y2, target.width, target.height),
                     [&](int x, int y) {
                         if (visible.contains(x, y)) writer.solid(target.at(x, y), colour);
                     });
}

void Painter::straightLine(int x1, int y1, int x2, int y2, Colour colour) {
    const PixelRect pixels{std::min(x1, x2), std::min(y1, y2), int64_t{std::max(x1, x2)} + 1,
                           int64_t{std::max(y1, y2)} + 1};
    PixelRect area = grid().rect(pixels);
    // Across the line it is round(scale) thick wherever it lies; along it, it spans its pixels.
    const int64_t t = detail::DeviceThickness(scale_);
    if (y1 == y2) {
        area.bottom = area.top + t;
    } else {
        area.right = area.left + t;
    }
    fill(area, colour, false);
}

void Painter::slantedLine(int x1, int y1, int x2, int y2, Colour colour) {
    Surface& target = *surface_;
    const detail::DeviceGrid map = grid();
    const int dx1 = SaturatedInt(map.x(x1)), dy1 = SaturatedInt(map.y(y1));
    const int dx2 = SaturatedInt(map.x(x2)), dy2 = SaturatedInt(map.y(y2));
    const int t = static_cast<int>(detail::DeviceThickness(scale_));
    const bool xMajor = std::abs(int64_t{dx2} - dx1) >= std::abs(int64_t{dy2} - dy1);
    // The walk runs on the last pixel of each run, so that runs reaching into the target from
    // just outside it are walked too.
    const int across = t - 1;
    const int width = target.width + (xMajor ? 0 : across);
    const int height = target.height + (xMajor ? across : 0);
    const auto shift = [&](int v) { return SaturatedInt(int64_t{v} + across); };
    const detail::LineWalk walk =
        xMajor ? detail::ClipLine(dx1, shift(dy1), dx2, shift(dy2), width, height)
               : detail::ClipLine(shift(dx1), dy1, shift(dx2), dy2, width, height);
    const PixelWriter writer(target, mode_);
    const PixelRect visible = drawable();
    detail::WalkLine(walk, [&](int x, int y) {
        for (int k = 0; k < t; ++k) {
            const int px = xMajor ? x : x - k;
            const int py = xMajor ? y - k : y;
            if (visible.contains(px, py)) writer.solid(target.at(px, py), colour);
        }
    });
}

template <typename Sampler>
void Painter::paintCoverage(const PixelRect& area, const Rotation& rotation, int x, int y,
                            const Sampler& at, Colour colour, bool useGradient) {
    const PixelRect target =
        (rotation.quarterTurns() == 0 ? area.translated(x, y) : rotation.targetBounds(area, x, y))
            .intersected(drawable());
    const PixelWriter writer(*surface_, mode_);
    for (int64_t ty = target.top; ty < target.bottom; ++ty) {
        Colour* row = &surface_->at(static_cast<int>(target.left), static_cast<int>(ty));
        for (int64_t tx = target.left; tx < target.right; ++tx, ++row) {
            const uint8_t coverage = rotation.sample(tx, ty, x, y, at);
            if (coverage == 0) continue;
            const Colour c = useGradient
                                 ? gradient_.colourAt(static_cast<int>(tx), static_cast<int>(ty))
                                 : colour;
            writer.covered(*row, c, coverage);
        }
    }
}

int64_t Painter::drawText(int x, int y, std::string_view utf8, const Rotation& rotation,
                          Colour colour) {
    detail::FontFace* face = detail::FindFontFace(font_);
    if (face == nullptr) return 0;
    const detail::TextExtent extent = detail::MeasureText(*face, utf8);
    // On a scaled surface the line box is the logical one mapped to device pixels, and the
    // glyphs come from the face at the device size (text_raster.h); at 1 both are the face's.
    detail::FontFace* deviceFace = detail::FindDeviceFontFace(font_, scale_);
    const bool scaled = scale_ != 1.0 && deviceFace != nullptr;
    const detail::DeviceGrid map = grid();
    const int ox = scaled ? SaturatedInt(map.x(x)) : x;
    const int oy = scaled ? SaturatedInt(map.y(y)) : y;
    const PixelRect lineBox =
        scaled ? map.rect(extent.lineBox.translated(x, y)).translated(-ox, -oy) : extent.lineBox;
    if ((mode_ & DrawTransparent) == 0) {
        paintCoverage(
            lineBox, rotation, ox, oy,
            [&](int64_t u, int64_t v) -> uint8_t { return lineBox.contains(u, v) ? 255 : 0; },
            back_, false);
    }
    const detail::DeviceText deviceText{*face, scaled ? *deviceFace : *face, scale_};
    const PixelRect ink = scaled ? detail::DeviceTextInk(deviceText, utf8, lineBox) : extent.ink;
    // Only the glyphs that can reach the target are rasterised.
    const PixelRect needed = rotation.textBounds(drawable(), ox, oy).intersected(ink);
    const detail::CoverageMask mask =
        scaled ? detail::RenderDeviceTextCoverage(deviceText, utf8, needed)
               : detail::RenderTextCoverage(*face, utf8, needed);
    if (rotation.quarterTurns() == 0) {
        const bool useGradient = (mode_ & DrawGradient) != 0;
        PaintUnrotatedMask(*surface_, drawable(), PixelWriter(*surface_, mode_), mask, ox, oy,
                           colour, useGradient ? &gradient_ : nullptr);
        return extent.advance;
    }
    paintCoverage(
        mask.area, rotation, ox, oy, [&](int64_t u, int64_t v) { return mask.at(u, v); }, colour,
        (mode_ & DrawGradient) != 0);
    return extent.advance;
}

int Painter::text(int x, int y, std::string_view utf8, Colour colour) {
    if (!surface_) return x;
    return SaturatedInt(x + drawText(x, y, utf8, *Rotation::FromDegrees(0), colour));
}

void Painter::rotatedText(int x, int y, std::string_view utf8, double degrees, Colour colour) {
    if (!surface_) return;
    if (const auto rotation = Rotation::FromDegrees(degrees))
        drawText(x, y, utf8, *rotation, colour);
}

int Painter::textWidth(std::string_view utf8) const {
    return surface_ ? TextWidth(font_, utf8) : 0;
}

int Painter::textHeight(std::string_view utf8) const {
    return surface_ ? TextHeight(font_, utf8) : 0;
}

void Painter::image(Image image, int x, int y) {
    const SurfacePtr source = ImageSurface(image);
    if (!surface_ || !source) return;
    if (scale_ == 1.0) return detail::CompositeImage(*surface_, *source, x, y, drawable());
    const PixelRect area =
        grid().rect({x, y, int64_t{x} + source->width, int64_t{y} + source->height});
    const int left = SaturatedInt(area.left), top = SaturatedInt(area.top);
    // A drawing at this very scale is the picture as its author drew it: pixel for pixel.
    if (const SurfacePtr drawing = detail::ImageDrawingAt(image, scale_)) {
        return detail::CompositeImage(*surface_, *drawing, left, top, drawable());
    }
    detail::CompositeImageScaled(*surface_, *source, left, top, SaturatedInt(area.width()),
                                 SaturatedInt(area.height()), drawable());
}

void Painter::image(Image image, int x, int y, int width, int height) {
    if (!surface_ || width <= 0 || height <= 0) return;
    const PixelRect area = grid().rect({x, y, int64_t{x} + width, int64_t{y} + height});
    const SurfacePtr source = detail::ImageDrawingFor(image, area.width(), area.height());
    if (source) {
        detail::CompositeImageScaled(*surface_, *source, SaturatedInt(area.left),
                                     SaturatedInt(area.top), SaturatedInt(area.width()),
                                     SaturatedInt(area.height()), drawable());
    }
}

Colour Painter::point(int x, int y) const {
    if (!surface_) return 0;
    const detail::DeviceGrid map = grid();
    const int64_t dx = map.x(x), dy = map.y(y);
    return surface_->contains(SaturatedInt(dx), SaturatedInt(dy))
               ? surface_->at(static_cast<int>(dx), static_cast<int>(dy))
               : 0;
}

void Painter::plot(int x, int y, Colour colour) {
    if (!surface_) return;
    if (scale_ != 1.0) {
        return fill(grid().rect({x, y, int64_t{x} + 1, int64_t{y} + 1}), colour, false);
    }
    if (drawable().contains(x, y)) PixelWriter(*surface_, mode_).solid(surface_->at(x, y), colour);
}

Colour Painter::devicePoint(int x, int y) const {
    return surface_ && surface_->contains(x, y) ? surface_->at(x, y) : 0;
}

void Painter::devicePlot(int x, int y, Colour colour) {
    if (surface_ && drawable().contains(x, y))
        PixelWriter(*surface_, mode_).solid(surface_->at(x, y), colour);
}

void Painter::linearGradient(float x1, float y1, float x2, float y2) {
    if (scale_ == 1.0) return gradient_.setAxis(x1, y1, x2, y2);
    // The axis in device pixels: each device pixel takes the colour at its own centre.
    const detail::DeviceGrid map = grid();
    const auto device = [&](float v, int64_t origin) {
        return static_cast<float>((static_cast<double>(v) + static_cast<double>(origin)) * scale_ -
                                  static_cast<double>(detail::DeviceEdge(origin, scale_)));
    };
    gradient_.setAxis(device(x1, map.gridX), device(y1, map.gridY), device(x2, map.gridX),
                      device(y2, map.gridY));
}

void Painter::gradientColour(float position, Colour colour) {
    gradient_.addStop(position, colour);
}

void Painter::resetGradientColours() {
    gradient_.resetStops();
}

}  // namespace tk
