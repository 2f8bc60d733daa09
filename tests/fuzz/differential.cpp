/*
 * Plays one input twice, each time in a fresh session over the shared resources, and compares the
 * two recorded traces checkpoint by checkpoint. The outcome is a text naming the first difference,
 * or an empty string, and the caller decides what a difference means.
 */
#include "tests/fuzz/differential.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "control/kiv.h"
#include "tests/support/control_readings.h"

namespace kivfuzz {
namespace {

Differential RunHalf(Resources& resources, const uint8_t* data, size_t size, intptr_t flags) {
    Differential half;
    // Set before the session is built, since the session is handed the address of half.
    half.extraFlags = flags;
    Session session(resources, &half);
    session.run(data, size);
    return half;
}

}  // namespace

std::string RunDifferential(Resources& resources, const uint8_t* data, size_t size) {
    const Differential plain = RunHalf(resources, data, size, 0);
    const Differential large = RunHalf(resources, data, size, KivFlagLargeTree);
    // Comparing the lengths first lets one index serve both traces below. It also reports unequal
    // lengths even where an inexact checkpoint would have ended the comparison.
    if (plain.trace.size() != large.trace.size()) {
        return "the runs took " + std::to_string(plain.trace.size()) + " and " +
               std::to_string(large.trace.size()) + " steps";
    }
    for (size_t i = 0; i < plain.trace.size(); ++i) {
        const Checkpoint& a = plain.trace[i];
        const Checkpoint& b = large.trace[i];
        // Past float's exact integers the default mode's offsets drift and this mode's do not;
        // from there on the runs may part by design.
        if (!a.exact || !b.exact) break;
        const std::string where = "after step " + std::to_string(i + 1) + ": ";
        const std::string readings = kivtest::FirstDifference(a.readings, b.readings);
        if ((!readings.empty() || a.frame != b.frame) && std::getenv("KIV_FUZZ_TRACE")) {
            std::fprintf(stderr, "default:\n%s\nlarge tree:\n%s\n", a.readings.c_str(),
                         b.readings.c_str());
        }
        // Readings go before frames because their text says where the runs part.
        if (!readings.empty()) return where + "readings differ at " + readings;
        if (a.frame != b.frame) return where + "the frames differ";
    }
    return {};
}

}  // namespace kivfuzz
