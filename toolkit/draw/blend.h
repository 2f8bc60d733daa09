// Pixel compositing kernels shared by the painter and image drawing.
//
// Every kernel mixes a source into a target with a weight w = f / Fmax, interpolating
// premultiplied colour so that transparent targets do not darken:
//     alpha  = sa * w + da * (1 - w)
//     colour = (cs * sa * w + cd * da * (1 - w)) / alpha
// Porter-Duff "over" with source alpha a is the mix of the opaque source colour with w = a;
// plain drawing with antialiasing coverage c is the mix of the source as it is with w = c.
// Results are rounded to nearest, halves to even, so a weight of 0 leaves the target exactly,
// a weight of 1 gives the source exactly, and a target of alpha 0 takes the source colour
// exactly.
#pragma once

#include <cstdint>

#include "toolkit/basics.h"

namespace tk::detail {

// num / den rounded to the nearest integer, halves to even. den > 0.
constexpr uint64_t DivideRounded(uint64_t num, uint64_t den) {
    const uint64_t quotient = num / den;
    const uint64_t twiceRemainder = 2 * (num % den);
    if (twiceRemainder > den || (twiceRemainder == den && (quotient & 1) != 0)) {
        return quotient + 1;
    }
    return quotient;
}

// The units of a mix weight: 255 for one alpha or coverage byte, 255 * 255 for their product.
constexpr uint32_t WeightOfByte = 255;
constexpr uint32_t WeightOfTwoBytes = 255 * 255;

// x / 255 rounded to nearest in each of the two 16-bit lanes of `lanes` (bits 0-15 and 16-31),
// exact for every lane value up to 255 * 255.
constexpr uint32_t DivideLanesBy255(uint32_t lanes) {
    lanes += 0x00800080;
    return ((lanes + ((lanes >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
}

// Mix onto an opaque target: the source counts as opaque and the result stays opaque.
// Fmax is odd, so no quotient is ever exactly half-way and rounding to nearest is all it takes.
template <uint32_t Fmax>
constexpr Colour MixOntoOpaque(Colour target, Colour source, uint32_t f) {
    static_assert(Fmax % 2 == 1);
    const uint32_t g = Fmax - f;
    if constexpr (Fmax == WeightOfByte) {
        // Red and blue side by side, then green: the per-pixel path of every blended fill
        // and image, so it is kept to two multiply-adds.
        const uint32_t redBlue = (source & 0x00FF00FF) * f + (target & 0x00FF00FF) * g;
        const uint32_t green = ((source >> 8) & 0xFF) * f + ((target >> 8) & 0xFF) * g;
        return DivideLanesBy255(redBlue) | DivideLanesBy255(green) << 8 | 0xFF000000u;
    } else {
        const auto channel = [&](unsigned s, unsigned t) {
            return (s * f + t * g + Fmax / 2) / Fmax;
        };
        return Rgba(channel(Red(source), Red(target)), channel(Green(source), Green(target)),
                    channel(Blue(source), Blue(target)), 0xFF);
    }
}

// Mix onto a target that has its own alpha.
template <uint32_t Fmax>
constexpr Colour MixOntoTranslucent(Colour target, Colour source, uint32_t f) {
    if (f == 0) return target;
    const uint64_t sourceWeight = uint64_t{Alpha(source)} * f;
    const uint64_t targetWeight = uint64_t{Alpha(target)} * (Fmax - f);
    const auto alpha = static_cast<unsigned>(DivideRounded(sourceWeight + targetWeight, Fmax));
    if (targetWeight == 0) return WithAlpha(source, alpha);
    const uint64_t total = sourceWeight + targetWeight;
    const auto channel = [&](unsigned s, unsigned t) {
        return static_cast<unsigned>(DivideRounded(s * sourceWeight + t * targetWeight, total));
    };
    return Rgba(channel(Red(source), Red(target)), channel(Green(source), Green(target)),
                channel(Blue(source), Blue(target)), alpha);
}

template <uint32_t Fmax>
constexpr Colour Mix(Colour target, Colour source, uint32_t f, bool opaqueTarget) {
    return opaqueTarget ? MixOntoOpaque<Fmax>(target, source, f)
                        : MixOntoTranslucent<Fmax>(target, source, f);
}

// Every pixel of a run takes one colour. In blocks of a fixed length, so that the compiler
// stores whole vectors: std::fill is a scalar loop at -O2.
inline void FillPixels(Colour* pixels, int64_t count, Colour colour) {
    constexpr int64_t block = 8;
    int64_t i = 0;
    for (; i + block <= count; i += block) {
        for (int64_t k = 0; k < block; ++k)
            pixels[i + k] = colour;
    }
    for (; i < count; ++i)
        pixels[i] = colour;
}

// Porter-Duff "over" of a straight-alpha source pixel.
constexpr Colour Over(Colour target, Colour source, bool opaqueTarget) {
    return Mix<WeightOfByte>(target, WithAlpha(source, 0xFF), Alpha(source), opaqueTarget);
}

}  // namespace tk::detail
