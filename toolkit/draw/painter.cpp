#include "toolkit/painter.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "toolkit/draw/blend.h"
#include "toolkit/draw/blend/blend_runs.h"
#include "toolkit/draw/image_draw.h"
#include "toolkit/draw/line_raster.h"
#include "toolkit/font.h"
#include "toolkit/image.h"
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

Painter::Painter(Output output)
    : surface_(std::move(output.surface)), frame_(output.canvas, output.drawsWholeCanvas) {
    if (surface_ && !Consistent(*surface_)) surface_ = nullptr;
}

Painter::~Painter() = default;

int Painter::outputWidth() const {
    return surface_ ? surface_->width : 0;
}

int Painter::outputHeight() const {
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
    clip_ = PixelRect{x, y, int64_t{x} + std::max(width, 0), int64_t{y} + std::max(height, 0)};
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
    const PixelRect area{x, y, int64_t{x} + width, int64_t{y} + height};
    if ((mode_ & DrawOutlined) == 0) return fill(area, colour, useGradient);
    // The border pixels, each painted once.
    fill({area.left, area.top, area.right, area.top + 1}, colour, useGradient);
    if (height > 1)
        fill({area.left, area.bottom - 1, area.right, area.bottom}, colour, useGradient);
    if (height > 2) {
        fill({area.left, area.top + 1, area.left + 1, area.bottom - 1}, colour, useGradient);
        if (width > 1) {
            fill({area.right - 1, area.top + 1, area.right, area.bottom - 1}, colour, useGradient);
        }
    }
}

void Painter::line(int x1, int y1, int x2, int y2, Colour colour) {
    if (!surface_) return;
    // Grid lines and separators are horizontal or vertical: those are spans.
    if (y1 == y2 || x1 == x2) {
        return fill({std::min(x1, x2), std::min(y1, y2), int64_t{std::max(x1, x2)} + 1,
                     int64_t{std::max(y1, y2)} + 1},
                    colour, false);
    }
    const PixelWriter writer(*surface_, mode_);
    Surface& target = *surface_;
    // Clipped after the walk, so that the line takes the same pixels with a clip as without.
    const PixelRect visible = drawable();
    detail::WalkLine(detail::ClipLine(x1, y1, x2, y2, target.width, target.height),
                     [&](int x, int y) {
                         if (visible.contains(x, y)) writer.solid(target.at(x, y), colour);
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
    if ((mode_ & DrawTransparent) == 0) {
        const PixelRect box = extent.lineBox;
        paintCoverage(
            box, rotation, x, y,
            [&](int64_t u, int64_t v) -> uint8_t { return box.contains(u, v) ? 255 : 0; }, back_,
            false);
    }
    // Only the glyphs that can reach the target are rasterised.
    const PixelRect needed = rotation.textBounds(drawable(), x, y).intersected(extent.ink);
    const detail::CoverageMask mask = detail::RenderTextCoverage(*face, utf8, needed);
    if (rotation.quarterTurns() == 0) {
        const bool useGradient = (mode_ & DrawGradient) != 0;
        PaintUnrotatedMask(*surface_, drawable(), PixelWriter(*surface_, mode_), mask, x, y, colour,
                           useGradient ? &gradient_ : nullptr);
        return extent.advance;
    }
    paintCoverage(
        mask.area, rotation, x, y, [&](int64_t u, int64_t v) { return mask.at(u, v); }, colour,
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
    if (surface_ && source) detail::CompositeImage(*surface_, *source, x, y, drawable());
}

void Painter::image(Image image, int x, int y, int width, int height) {
    const SurfacePtr source = ImageSurface(image);
    if (surface_ && source) {
        detail::CompositeImageScaled(*surface_, *source, x, y, width, height, drawable());
    }
}

Colour Painter::point(int x, int y) const {
    return surface_ && surface_->contains(x, y) ? surface_->at(x, y) : 0;
}

void Painter::plot(int x, int y, Colour colour) {
    if (surface_ && drawable().contains(x, y))
        PixelWriter(*surface_, mode_).solid(surface_->at(x, y), colour);
}

void Painter::linearGradient(float x1, float y1, float x2, float y2) {
    gradient_.setAxis(x1, y1, x2, y2);
}

void Painter::gradientColour(float position, Colour colour) {
    gradient_.addStop(position, colour);
}

void Painter::resetGradientColours() {
    gradient_.resetStops();
}

}  // namespace tk
