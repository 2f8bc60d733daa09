// The SSE2 and AVX2 forms of the blend runs. SSE2 is part of every x86-64 processor; AVX2 is
// compiled for here alone (the rest of the program keeps the baseline) and used only where the
// processor reports it. Elsewhere, 32-bit x86 included, there are no vector forms.
#include "toolkit/draw/blend/blend_runs.h"

#include "toolkit/draw/blend.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstring>

namespace tk::detail {

namespace sse2 {

using V = __m128i;
// Pixels in one V. This namespace and avx2 define the same names, and each includes the same .inc,
// so one body of code is compiled for both widths.
constexpr int64_t kPixels = 4;

inline V Load(const Colour* p) {
    // The pointer needs no alignment, but all four pixels must be readable.
    return _mm_loadu_si128(reinterpret_cast<const V*>(p));
}
inline void Store(Colour* p, V v) {
    _mm_storeu_si128(reinterpret_cast<V*>(p), v);
}
inline V LoadBytesAs32(const uint8_t* p) {
    int32_t four = 0;
    // Reads exactly four bytes, at any alignment. Two unpacks with zero then widen them, so bytes
    // 1, 2, 3, 4 become four 32-bit lanes of the same values.
    std::memcpy(&four, p, sizeof four);
    const V zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
}
inline V Zero() {
    return _mm_setzero_si128();
}
inline V Set16(uint16_t v) {
    // The intrinsic takes a signed value; the cast keeps the bits, so 0x8081 still fills each lane
    // as 0x8081.
    return _mm_set1_epi16(static_cast<int16_t>(v));
}
inline V Set32(uint32_t v) {
    return _mm_set1_epi32(static_cast<int32_t>(v));
}
inline V UnpackLow8(V a, V b) {
    // Interleaves the low eight bytes of a and b. With b zero this widens the first two pixels to
    // 16-bit channels.
    return _mm_unpacklo_epi8(a, b);
}
inline V UnpackHigh8(V a, V b) {
    return _mm_unpackhi_epi8(a, b);
}
inline V UnpackLow32(V a, V b) {
    return _mm_unpacklo_epi32(a, b);
}
inline V UnpackHigh32(V a, V b) {
    return _mm_unpackhi_epi32(a, b);
}
inline V PackUnsigned16(V a, V b) {
    // Reads each lane as signed and clamps it to 0..255: 300 gives 255, while 0x8000 and above
    // give 0. The lanes of a fill the low half.
    return _mm_packus_epi16(a, b);
}
inline V Add16(V a, V b) {
    return _mm_add_epi16(a, b);
}
inline V Sub16(V a, V b) {
    return _mm_sub_epi16(a, b);
}
inline V MulLow16(V a, V b) {
    // The product of two bytes is at most 65025, so it fits the 16 bits kept here.
    return _mm_mullo_epi16(a, b);
}
inline V MulHighUnsigned16(V a, V b) {
    // The upper half of the 32-bit product: 1000 times 256 is 256000, which gives 3. It has to be
    // the unsigned form for lanes above 32767, which byte products can reach.
    return _mm_mulhi_epu16(a, b);
}
inline V ShiftLeft32(V a, int n) {
    return _mm_slli_epi32(a, n);
}
inline V ShiftRight32(V a, int n) {
    return _mm_srli_epi32(a, n);
}
inline V Or(V a, V b) {
    return _mm_or_si128(a, b);
}
inline V And(V a, V b) {
    return _mm_and_si128(a, b);
}
inline V AndNot(V mask, V b) {
    // Keeps b where the mask is clear; the inverted operand is the first one.
    return _mm_andnot_si128(mask, b);
}
inline V Equal32(V a, V b) {
    // Equal lanes become all ones and the others zero, ready for And and AndNot.
    return _mm_cmpeq_epi32(a, b);
}
inline bool AllLanes32(V mask) {
    // One bit for each of the 16 bytes, so all four lanes must be fully set.
    return _mm_movemask_epi8(mask) == 0xFFFF;
}

#include "toolkit/draw/blend/blend_runs_vector.inc"

}  // namespace sse2

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace avx2 {

using V = __m256i;
constexpr int64_t kPixels = 8;

inline V Load(const Colour* p) {
    return _mm256_loadu_si256(reinterpret_cast<const V*>(p));
}
inline void Store(Colour* p, V v) {
    _mm256_storeu_si256(reinterpret_cast<V*>(p), v);
}
inline V LoadBytesAs32(const uint8_t* p) {
    // Reads exactly eight bytes, one for each pixel.
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}
inline V Zero() {
    return _mm256_setzero_si256();
}
inline V Set16(uint16_t v) {
    return _mm256_set1_epi16(static_cast<int16_t>(v));
}
inline V Set32(uint32_t v) {
    return _mm256_set1_epi32(static_cast<int32_t>(v));
}
// Unpacking and packing work within each 128-bit half, so that a pack undoes an unpack.
inline V UnpackLow8(V a, V b) {
    // Takes pixels 0, 1, 4 and 5, and UnpackHigh8 takes 2, 3, 6 and 7. Packing the low result with
    // the high one puts them back in order 0 to 7.
    return _mm256_unpacklo_epi8(a, b);
}
inline V UnpackHigh8(V a, V b) {
    return _mm256_unpackhi_epi8(a, b);
}
inline V UnpackLow32(V a, V b) {
    return _mm256_unpacklo_epi32(a, b);
}
inline V UnpackHigh32(V a, V b) {
    return _mm256_unpackhi_epi32(a, b);
}
inline V PackUnsigned16(V a, V b) {
    return _mm256_packus_epi16(a, b);
}
inline V Add16(V a, V b) {
    return _mm256_add_epi16(a, b);
}
inline V Sub16(V a, V b) {
    return _mm256_sub_epi16(a, b);
}
inline V MulLow16(V a, V b) {
    return _mm256_mullo_epi16(a, b);
}
inline V MulHighUnsigned16(V a, V b) {
    return _mm256_mulhi_epu16(a, b);
}
inline V ShiftLeft32(V a, int n) {
    return _mm256_slli_epi32(a, n);
}
inline V ShiftRight32(V a, int n) {
    return _mm256_srli_epi32(a, n);
}
inline V Or(V a, V b) {
    return _mm256_or_si256(a, b);
}
inline V And(V a, V b) {
    return _mm256_and_si256(a, b);
}
inline V AndNot(V mask, V b) {
    return _mm256_andnot_si256(mask, b);
}
inline V Equal32(V a, V b) {
    return _mm256_cmpeq_epi32(a, b);
}
inline bool AllLanes32(V mask) {
    // All 32 byte bits set make the int -1.
    return _mm256_movemask_epi8(mask) == -1;
}

#include "toolkit/draw/blend/blend_runs_vector.inc"

}  // namespace avx2

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace {

constexpr BlendRuns kSse2{"sse2", sse2::MixUniformVector, sse2::OverVector,
                          sse2::MixCoverageVector};
// Holds only addresses, so it can exist on a processor without AVX2 as long as nothing calls
// through it.
constexpr BlendRuns kAvx2{"avx2", avx2::MixUniformVector, avx2::OverVector,
                          avx2::MixCoverageVector};

}  // namespace

const BlendRuns* Sse2BlendRuns() {
    return &kSse2;
}

const BlendRuns* Avx2BlendRuns() {
    static const bool supported = [] {
        // Fills in the data that __builtin_cpu_supports reads, in case a static initialiser asks
        // for the runs before the runtime has done so.
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return supported ? &kAvx2 : nullptr;
}

}  // namespace tk::detail

#else

namespace tk::detail {

const BlendRuns* Sse2BlendRuns() {
    // Null makes Choose fall back to the plain runs and AvailableBlendRuns leave this form out.
    return nullptr;
}

const BlendRuns* Avx2BlendRuns() {
    return nullptr;
}

}  // namespace tk::detail

#endif
