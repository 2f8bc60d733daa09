// Adds up wheel turns into whole notches. High-resolution wheels and touchpads send many small
// deltas (120 is one notch); each is kept until the turns in one direction complete a notch.
#pragma once

#include <cstdint>

struct ScrollBarWheelSum {
    int remainder = 0;  // the part of a notch turned so far, signed as its direction
};

// Adds a raw wheel delta and returns the whole notches it completes, positive away from the
// user. A turn the other way drops the remainder first, so -40, -40, +120 is exactly one notch.
intptr_t ScrollBarWheelSumAdd(ScrollBarWheelSum& sum, int delta);
