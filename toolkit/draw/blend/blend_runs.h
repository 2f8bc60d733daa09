// Runs of pixels blended onto an opaque target: the inner loops of blended fills, image
// composites, gradients and glyph masks. Every run gives exactly what the per-pixel kernels of
// blend.h give, pixel for pixel; the vector forms exist for speed only.
//
// The runs are chosen once, at the first use, for the processor: AVX2 where it has it, SSE2 on
// every other x86-64, plain C++ elsewhere (32-bit x86 included).
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/basics.h"

namespace tk::detail {

struct BlendRuns {
    const char* name;
    // Each pixel p becomes MixOntoOpaque<WeightOfByte>(p, colour, weight); weight 1..254.
    void (*mixUniform)(Colour* pixels, int64_t count, Colour colour, uint32_t weight);
    // Each out[i] becomes Over(out[i], in[i], true).
    void (*over)(Colour* out, const Colour* in, int64_t count);
    // Each out[i] with coverage[i] > 0 becomes MixOntoOpaque<WeightOfByte>(out[i], colour,
    // coverage[i]); pixels without coverage stay as they are.
    void (*mixCoverage)(Colour* out, const uint8_t* coverage, int64_t count, Colour colour);
};

// The runs this processor uses.
const BlendRuns& ActiveBlendRuns();
// Every form this processor can run, the plain one first (for tests and benchmarks).
std::vector<const BlendRuns*> AvailableBlendRuns();

// The vector forms of this build and whether the processor runs them; null when there are none.
const BlendRuns* Sse2BlendRuns();
const BlendRuns* Avx2BlendRuns();

}  // namespace tk::detail
