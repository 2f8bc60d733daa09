/*
 * Turns a pixel into a colour by projecting its centre onto an axis and blending the two stops
 * around the resulting position. The stops stay sorted, with distinct positions from 0 to 1 and
 * both ends present, so a lookup always finds a colour.
 */
#include "toolkit/gradient.h"

#include <algorithm>
#include <cmath>

namespace tk::detail {

Gradient::Gradient() {
    resetStops();
}

void Gradient::setAxis(float x1, float y1, float x2, float y2) {
    x1_ = x1;
    y1_ = y1;
    dx_ = static_cast<double>(x2) - x1;
    dy_ = static_cast<double>(y2) - y1;
    const double lengthSquared = dx_ * dx_ + dy_ * dy_;
    // A zero-length or non-finite axis stores 0; pixels then land on position 0 or NaN, which both
    // give the first stop's colour.
    inverseLengthSquared_ =
        lengthSquared > 0 && std::isfinite(lengthSquared) ? 1 / lengthSquared : 0;
}

void Gradient::addStop(float position, Colour colour) {
    // NaN would pass through the clamp and break the order the binary searches rely on.
    if (std::isnan(position)) return;
    position = std::clamp(position, 0.0f, 1.0f);
    auto it = std::lower_bound(stops_.begin(), stops_.end(), position,
                               [](const Stop& stop, float p) { return stop.position < p; });
    // Replacing on an equal position keeps the divisor in colourAtPosition above zero.
    if (it != stops_.end() && it->position == position) {
        it->colour = colour;
    } else {
        stops_.insert(it, Stop{position, colour});
    }
}

void Gradient::resetStops() {
    stops_ = {{0.0f, Rgba(0, 0, 0, 255)}, {1.0f, Rgba(255, 255, 255, 255)}};
}

Colour Gradient::colourAtPosition(double position) const {
    if (std::isnan(position)) position = 0;
    auto next = std::lower_bound(stops_.begin(), stops_.end(), position,
                                 [](const Stop& stop, double p) { return stop.position < p; });
    if (next == stops_.begin()) return next->colour;
    if (next == stops_.end()) return stops_.back().colour;
    if (next->position == position) return next->colour;
    const Stop& before = *(next - 1);
    const double w = (position - before.position) / (next->position - before.position);
    const auto channel = [&](unsigned a, unsigned b) {
        // Widened before subtracting, since unsigned b - a would wrap when b is smaller.
        return static_cast<unsigned>(RoundToInt(a + (static_cast<double>(b) - a) * w));
    };
    const Colour a = before.colour, b = next->colour;
    return Rgba(channel(Red(a), Red(b)), channel(Green(a), Green(b)), channel(Blue(a), Blue(b)),
                channel(Alpha(a), Alpha(b)));
}

Colour Gradient::colourAt(int x, int y) const {
    // On a horizontal axis from 0 to 4, pixel 0 gives 0.5 / 4 = 0.125.
    const double px = x + 0.5 - x1_;
    const double py = y + 0.5 - y1_;
    return colourAtPosition((px * dx_ + py * dy_) * inverseLengthSquared_);
}

bool Gradient::variesDown() const {
    // A finite start keeps y's term at zero on a horizontal axis.
    return dy_ != 0 || !std::isfinite(y1_);
}

}  // namespace tk::detail
