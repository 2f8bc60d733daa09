// Rotating text coordinates about a pixel corner, counter-clockwise on the screen.
//
// Quarter turns map pixels to pixels exactly; other angles sample with bilinear
// interpolation at the pixel centres.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "toolkit/pixel_rect.h"

namespace tk::detail {

class Rotation {
  public:
    // Empty for an angle that is not finite.
    static std::optional<Rotation> FromDegrees(double degrees);

    // 0 to 3 for exact quarter turns, -1 for any other angle.
    int quarterTurns() const { return quarterTurns_; }

    // The target pixels that the text pixels of `text` can reach when the text origin lies on
    // the target's pixel corner (ox, oy).
    PixelRect targetBounds(const PixelRect& text, int64_t ox, int64_t oy) const;
    // The text pixels that can reach the target pixels of `target`.
    PixelRect textBounds(const PixelRect& target, int64_t ox, int64_t oy) const;

    // The value that target pixel (x, y) takes from a text-coordinate sampler at(u, v).
    template <typename Sampler>
    uint8_t sample(int64_t x, int64_t y, int64_t ox, int64_t oy, const Sampler& at) const {
        const int64_t px = x - ox, py = y - oy;
        switch (quarterTurns_) {
            case 0:
                return at(px, py);
            case 1:
                return at(-1 - py, px);
            case 2:
                return at(-1 - px, -1 - py);
            case 3:
                return at(py, -1 - px);
            default:
                return sampleBetween(px + 0.5, py + 0.5, at);
        }
    }

  private:
    Rotation(int quarterTurns, double cosine, double sine)
        : quarterTurns_(quarterTurns), cosine_(cosine), sine_(sine) {}

    // Text-coordinate point of a target offset (p, q) from the origin, and back.
    void toText(double p, double q, double& u, double& v) const {
        u = p * cosine_ - q * sine_;
        v = p * sine_ + q * cosine_;
    }
    void toTarget(double u, double v, double& p, double& q) const {
        p = u * cosine_ + v * sine_;
        q = -u * sine_ + v * cosine_;
    }

    template <typename Sampler>
    uint8_t sampleBetween(double p, double q, const Sampler& at) const {
        double u = 0, v = 0;
        toText(p, q, u, v);
        // Text pixel (i, j) has its centre at (i + 0.5, j + 0.5).
        const double fu = u - 0.5, fv = v - 0.5;
        const double iu = std::floor(fu), iv = std::floor(fv);
        const double wu = fu - iu, wv = fv - iv;
        const auto i = static_cast<int64_t>(iu), j = static_cast<int64_t>(iv);
        const double top = at(i, j) * (1 - wu) + at(i + 1, j) * wu;
        const double bottom = at(i, j + 1) * (1 - wu) + at(i + 1, j + 1) * wu;
        return static_cast<uint8_t>(std::nearbyint(top * (1 - wv) + bottom * wv));
    }

    int quarterTurns_;
    double cosine_;
    double sine_;
};

}  // namespace tk::detail
