// Mapping logical pixels to the device pixels of a scaled window and back.
//
// A window at scale s has s device pixels for each logical one. Edges snap, not centres: the
// logical span [a, b) covers the device span [DeviceEdge(a), DeviceEdge(b)), so an opaque box
// never leaves a blended device pixel at its edges, and two boxes that share a logical edge
// share a device edge. A line one logical pixel wide is DeviceThickness() device pixels, the
// same everywhere, whatever its position. Internal to the toolkit.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "toolkit/pixel_rect.h"

namespace tk::detail {

// The device coordinate of a logical edge: to the nearest integer, halves to even (the
// system's one rounding rule). Identity at scale 1.
inline int64_t DeviceEdge(int64_t logical, double scale) {
    if (scale == 1.0) return logical;
    // Within this bound the product stays exact enough and far beyond any surface.
    constexpr double Limit = 4.0e15;
    const double device = std::clamp(static_cast<double>(logical) * scale, -Limit, Limit);
    return static_cast<int64_t>(std::nearbyint(device));
}

inline PixelRect DeviceRect(const PixelRect& logical, double scale) {
    return {DeviceEdge(logical.left, scale), DeviceEdge(logical.top, scale),
            DeviceEdge(logical.right, scale), DeviceEdge(logical.bottom, scale)};
}

// The device pixels of a one-logical-pixel line: round(scale), at least one.
inline int64_t DeviceThickness(double scale) {
    return std::max<int64_t>(1, static_cast<int64_t>(std::nearbyint(scale)));
}

// The logical pixel whose device block [DeviceEdge(x), DeviceEdge(x + 1)) holds the device
// coordinate: floor(device / scale), corrected where rounding moved a block edge past it.
inline int64_t LogicalFromDevice(int64_t device, double scale) {
    if (scale == 1.0) return device;
    auto logical = static_cast<int64_t>(std::floor(static_cast<double>(device) / scale));
    while (DeviceEdge(logical, scale) > device)
        --logical;
    while (DeviceEdge(logical + 1, scale) <= device)
        ++logical;
    return logical;
}

// The device size of a surface for a logical size (a canvas, a window's client area).
inline int DeviceLength(int logical, double scale) {
    return static_cast<int>(std::clamp<int64_t>(DeviceEdge(logical, scale), 0, INT32_MAX));
}

// Device coordinates on a surface whose top-left lies at logical (gridX, gridY) of its
// window: edges snap on the window's grid, so that a canvas's pixels meet those of the windows
// beside it and of the compositor's own.
struct DeviceGrid {
    double scale = 1.0;
    int64_t gridX = 0;
    int64_t gridY = 0;

    int64_t x(int64_t logical) const {
        return DeviceEdge(logical + gridX, scale) - DeviceEdge(gridX, scale);
    }
    int64_t y(int64_t logical) const {
        return DeviceEdge(logical + gridY, scale) - DeviceEdge(gridY, scale);
    }
    PixelRect rect(const PixelRect& logical) const {
        return {x(logical.left), y(logical.top), x(logical.right), y(logical.bottom)};
    }
    // The logical coordinate whose device block holds the device one.
    int64_t logicalX(int64_t device) const {
        return LogicalFromDevice(device + DeviceEdge(gridX, scale), scale) - gridX;
    }
    int64_t logicalY(int64_t device) const {
        return LogicalFromDevice(device + DeviceEdge(gridY, scale), scale) - gridY;
    }
};

}  // namespace tk::detail
