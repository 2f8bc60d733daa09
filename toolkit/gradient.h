// A linear colour gradient: an axis and colour stops, evaluated per pixel.
#pragma once

#include <vector>

#include "toolkit/basics.h"

namespace tk::detail {

class Gradient {
  public:
    Gradient();  // axis (0, 0) to (1, 0); opaque black at 0 and opaque white at 1

    // Position 0 lies at (x1, y1) and position 1 at (x2, y2). A zero-length axis puts every
    // pixel at position 0.
    void setAxis(float x1, float y1, float x2, float y2);
    // Adds a stop at a position clamped to 0..1; a stop at the same position is replaced.
    void addStop(float position, Colour colour);
    void resetStops();

    // The colour at a position: exactly a stop's colour at that stop, straight-RGBA
    // interpolation between neighbouring stops, the end stops' colours beyond them.
    Colour colourAtPosition(double position) const;
    // The colour at the centre of pixel (x, y), projected onto the axis.
    Colour colourAt(int x, int y) const;
    // False when every row of pixels takes the same colours (a horizontal axis), so that one
    // row's colours serve them all.
    bool variesDown() const;

  private:
    struct Stop {
        float position;
        Colour colour;
    };
    std::vector<Stop> stops_;
    double x1_ = 0, y1_ = 0, dx_ = 1, dy_ = 0;
    double inverseLengthSquared_ = 1;
};

}  // namespace tk::detail
