// The vector forms of the blend runs against the plain form and the per-pixel kernels: every
// byte the same, on random runs of every length and alignment, and on every channel value and
// weight.
#include "toolkit/draw/blend/blend_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "toolkit/draw/blend.h"

namespace {

using tk::Colour;
using tk::detail::BlendRuns;

const BlendRuns& Plain() {
    return *tk::detail::AvailableBlendRuns().front();
}

std::vector<const BlendRuns*> VectorForms() {
    std::vector<const BlendRuns*> forms = tk::detail::AvailableBlendRuns();
    forms.erase(forms.begin());
    return forms;
}

// Pixels of an opaque target: any colour, alpha FF.
std::vector<Colour> OpaquePixels(std::mt19937& random, size_t count) {
    std::vector<Colour> pixels(count);
    for (Colour& p : pixels)
        p = static_cast<Colour>(random()) | 0xFF000000u;
    return pixels;
}

// Bytes that are 0 and 255 as often as in between, as in glyph masks and skins.
uint8_t EdgyByte(std::mt19937& random) {
    switch (random() % 4) {
        case 0:
            return 0;
        case 1:
            return 255;
        default:
            return static_cast<uint8_t>(random());
    }
}

// A source pixel of any colour whose alpha is often 0 or 255; runs of a few pixels share them,
// so that whole vectors of opaque or transparent pixels occur.
std::vector<Colour> SourcePixels(std::mt19937& random, size_t count) {
    std::vector<Colour> pixels(count);
    uint8_t alpha = 0;
    for (size_t i = 0; i < count; ++i) {
        if (random() % 6 == 0 || i == 0) alpha = EdgyByte(random);
        pixels[i] = tk::WithAlpha(static_cast<Colour>(random()), alpha);
    }
    return pixels;
}

std::vector<uint8_t> Coverage(std::mt19937& random, size_t count) {
    std::vector<uint8_t> values(count);
    uint8_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        if (random() % 5 == 0 || i == 0) value = EdgyByte(random);
        values[i] = random() % 3 == 0 ? static_cast<uint8_t>(random()) : value;
    }
    return values;
}

TEST(BlendRunsTest, ThePlainFormComesFirstAndTheChosenOneIsAvailable) {
    const std::vector<const BlendRuns*> forms = tk::detail::AvailableBlendRuns();
    ASSERT_FALSE(forms.empty());
    EXPECT_EQ(std::string(forms.front()->name), "plain");
    bool found = false;
    for (const BlendRuns* form : forms)
        found = found || form == &tk::detail::ActiveBlendRuns();
    EXPECT_TRUE(found);
#if defined(__x86_64__)
    EXPECT_NE(tk::detail::Sse2BlendRuns(), nullptr);
    EXPECT_NE(std::string(tk::detail::ActiveBlendRuns().name), "plain");
#endif
}

// Random runs of every length up to a few vectors, at every offset from a vector boundary, on
// every form; each compared byte for byte with the plain form on the same input.
TEST(BlendRunsTest, VectorFormsMatchThePlainFormOnRandomRuns) {
    std::mt19937 random(20270104);
    for (const BlendRuns* form : VectorForms()) {
        SCOPED_TRACE(form->name);
        for (int round = 0; round < 400; ++round) {
            const size_t offset = random() % 8;
            const size_t count = random() % 70;
            const std::vector<Colour> target = OpaquePixels(random, offset + count);
            const std::vector<Colour> source = SourcePixels(random, offset + count);
            const std::vector<uint8_t> coverage = Coverage(random, offset + count);
            const Colour colour = static_cast<Colour>(random());
            const auto weight = static_cast<uint32_t>(1 + random() % 254);

            std::vector<Colour> expected = target, actual = target;
            Plain().mixUniform(expected.data() + offset, static_cast<int64_t>(count), colour,
                               weight);
            form->mixUniform(actual.data() + offset, static_cast<int64_t>(count), colour, weight);
            ASSERT_EQ(actual, expected) << "mixUniform, round " << round;

            expected = target;
            actual = target;
            Plain().over(expected.data() + offset, source.data() + offset,
                         static_cast<int64_t>(count));
            form->over(actual.data() + offset, source.data() + offset, static_cast<int64_t>(count));
            ASSERT_EQ(actual, expected) << "over, round " << round;

            expected = target;
            actual = target;
            Plain().mixCoverage(expected.data() + offset, coverage.data() + offset,
                                static_cast<int64_t>(count), colour);
            form->mixCoverage(actual.data() + offset, coverage.data() + offset,
                              static_cast<int64_t>(count), colour);
            ASSERT_EQ(actual, expected) << "mixCoverage, round " << round;
        }
    }
}

// The plain form is the per-pixel kernels: Over for the composite, MixOntoOpaque for the rest.
TEST(BlendRunsTest, ThePlainFormIsThePerPixelKernels) {
    std::mt19937 random(7);
    const std::vector<Colour> target = OpaquePixels(random, 257);
    const std::vector<Colour> source = SourcePixels(random, 257);
    const std::vector<uint8_t> coverage = Coverage(random, 257);
    const Colour colour = tk::Rgba(200, 10, 99, 31);
    std::vector<Colour> over = target, mixed = target, covered = target;
    Plain().over(over.data(), source.data(), 257);
    Plain().mixUniform(mixed.data(), 257, colour, 77);
    Plain().mixCoverage(covered.data(), coverage.data(), 257, colour);
    for (size_t i = 0; i < target.size(); ++i) {
        ASSERT_EQ(over[i], tk::detail::Over(target[i], source[i], true)) << i;
        ASSERT_EQ(mixed[i], tk::detail::MixOntoOpaque<255>(target[i], colour, 77)) << i;
        const Colour expected =
            coverage[i] == 0 ? target[i]
                             : tk::detail::MixOntoOpaque<255>(target[i], colour, coverage[i]);
        ASSERT_EQ(covered[i], expected) << i;
    }
}

// Every target channel value under every source channel value and weight: the vector forms'
// division by 255 gives the plain kernels' quotient for every sum they can meet.
TEST(BlendRunsTest, VectorFormsMatchOnEveryChannelValueAndWeight) {
    std::vector<Colour> targets(256);
    for (unsigned t = 0; t < 256; ++t)
        targets[t] = tk::Rgba(t, 255 - t, t ^ 0x5A, 255);
    for (const BlendRuns* form : VectorForms()) {
        SCOPED_TRACE(form->name);
        for (unsigned s = 0; s < 256; ++s) {
            const Colour colour = tk::Rgba(s, s ^ 0xA5, 255 - s, s);
            for (uint32_t weight = 1; weight < 255; ++weight) {
                std::vector<Colour> actual = targets;
                form->mixUniform(actual.data(), 256, colour, weight);
                for (unsigned t = 0; t < 256; ++t) {
                    ASSERT_EQ(actual[t], tk::detail::MixOntoOpaque<255>(targets[t], colour, weight))
                        << "source " << s << " weight " << weight << " target " << t;
                }
            }
        }
    }
}

// The painter blends opaque text by its coverage alone: the weight alpha * coverage in units of
// 255 * 255 gives the same pixel as the coverage in units of 255, for every value.
TEST(BlendRunsTest, OpaqueColourWeighedByTwoBytesIsWeighedByCoverage) {
    for (unsigned s = 0; s < 256; ++s) {
        const Colour source = tk::Rgba(s, 255 - s, s ^ 0x3C, 255);
        for (unsigned t = 0; t < 256; ++t) {
            const Colour target = tk::Rgba(t, t ^ 0x77, 255 - t, 255);
            for (uint32_t c = 0; c < 256; ++c) {
                ASSERT_EQ(tk::detail::MixOntoOpaque<tk::detail::WeightOfTwoBytes>(target, source,
                                                                                  255 * c),
                          tk::detail::MixOntoOpaque<tk::detail::WeightOfByte>(target, source, c))
                    << s << " " << t << " " << c;
            }
        }
    }
}

}  // namespace
