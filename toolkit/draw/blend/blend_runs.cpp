/*
 * Supplies the plain C++ blend runs and picks the form the program uses, trying AVX2, then SSE2,
 * then plain. The plain form calls the per-pixel kernel directly, which makes it the reference for
 * the vector forms.
 */
#include "toolkit/draw/blend/blend_runs.h"

#include "toolkit/draw/blend.h"

namespace tk::detail {

namespace {

void MixUniformPlain(Colour* pixels, int64_t count, Colour colour, uint32_t weight) {
    for (int64_t i = 0; i < count; ++i)
        pixels[i] = MixOntoOpaque<WeightOfByte>(pixels[i], colour, weight);
}

void OverPlain(Colour* out, const Colour* in, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        const Colour c = in[i];
        const unsigned alpha = Alpha(c);
        // Opaque and fully transparent pixels, most of a skin's, take no arithmetic.
        if (alpha == 0xFF) {
            out[i] = c;
        } else if (alpha == 0) {
            // The colour stays but the alpha is forced to 255, just as MixOntoOpaque does at
            // weight 0.
            out[i] |= 0xFF000000u;
        } else {
            out[i] = MixOntoOpaque<WeightOfByte>(out[i], c, alpha);
        }
    }
}

void MixCoveragePlain(Colour* out, const uint8_t* coverage, int64_t count, Colour colour) {
    for (int64_t i = 0; i < count; ++i) {
        // Skipping zero leaves the pixel's alpha byte alone too.
        if (coverage[i] != 0) out[i] = MixOntoOpaque<WeightOfByte>(out[i], colour, coverage[i]);
    }
}

constexpr BlendRuns kPlain{"plain", MixUniformPlain, OverPlain, MixCoveragePlain};

const BlendRuns& Choose() {
    if (const BlendRuns* avx2 = Avx2BlendRuns()) return *avx2;
    if (const BlendRuns* sse2 = Sse2BlendRuns()) return *sse2;
    return kPlain;
}

}  // namespace

const BlendRuns& ActiveBlendRuns() {
    // Initialised once, even when several threads make the first call together.
    static const BlendRuns& chosen = Choose();
    return chosen;
}

std::vector<const BlendRuns*> AvailableBlendRuns() {
    std::vector<const BlendRuns*> forms{&kPlain};
    for (const BlendRuns* form : {Sse2BlendRuns(), Avx2BlendRuns()}) {
        if (form) forms.push_back(form);
    }
    return forms;
}

}  // namespace tk::detail
