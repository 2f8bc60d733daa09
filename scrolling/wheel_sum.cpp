/*
 * Carries the unfinished part of a notch from call to call in the caller's sum.
 */
#include "scrolling/wheel_sum.h"

#include <cstdint>

#include "toolkit/winapi.h"

intptr_t ScrollBarWheelSumAdd(ScrollBarWheelSum& sum, int delta) {
    // Zero has no direction: the reversal test below would take it for negative and drop a
    // remainder of 40.
    if (delta == 0) return 0;
    const bool reversed = sum.remainder != 0 && (sum.remainder > 0) != (delta > 0);
    if (reversed) sum.remainder = 0;
    const int64_t total = static_cast<int64_t>(sum.remainder) + delta;
    const int64_t notches = total / WHEEL_DELTA;  // towards zero: the rest keeps its sign
    sum.remainder = static_cast<int>(total - notches * WHEEL_DELTA);
    return static_cast<intptr_t>(notches);
}
