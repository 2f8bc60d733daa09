/*
 * Turns the demo's command line into DemoOptions and the switches among them into control creation
 * flags. Arguments are read left to right, and the first bad one stops the parsing with a reason
 * in error. Values are parsed strictly by helpers that write their result only on success.
 */
#include "demo/options.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "control/kiv.h"
#include "toolkit/scale.h"

namespace {

// Up to ten million rows: more is not a demonstration but a memory test.
constexpr intptr_t kMaxExtraRows = 10'000'000;

bool ParseRowCount(std::string_view text, intptr_t& rows) {
    intptr_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, status] = std::from_chars(text.data(), end, value);
    // Parsing must use up the whole text, so "12x" fails although 12 was read; an empty text or an
    // overflowing number fails through status.
    if (status != std::errc() || at != end || value < 0 || value > kMaxExtraRows) return false;
    rows = value;
    return true;
}

// A scale the toolkit accepts, written as a plain decimal number ("2", "1.5", "1.25").
bool ParseScale(std::string_view text, double& scale) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [at, status] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (status != std::errc() || at != end || !tk::IsAllowedScale(value)) return false;
    scale = value;
    return true;
}

}  // namespace

// Options read before a bad argument stay set, so the caller should not use them after false.
bool ParseDemoOptions(int argc, const char* const* argv, DemoOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--large-tree") {
            options.largeTree = true;
        } else if (arg == "--keyboard") {
            options.keyboard = true;
        } else if (arg == "--multi-select") {
            options.multiSelect = true;
        } else if (arg == "--rows") {
            // The bounds test comes first, so a trailing --rows never reads past the arguments.
            if (i + 1 >= argc || !ParseRowCount(argv[i + 1], options.extraRows)) {
                error = "--rows needs a number of rows from 0 to 10000000";
                return false;
            }
            // Steps over the value, which would otherwise be taken for an unknown argument.
            ++i;
        } else if (arg == "--scale") {
            if (i + 1 >= argc || !ParseScale(argv[i + 1], options.scale)) {
                error = "--scale needs one of 1, 1.25, 1.5, 1.75, 2, 2.5, 3";
                return false;
            }
            ++i;
        } else {
            error = "unknown argument: " + std::string(arg);
            return false;
        }
    }
    return true;
}

intptr_t DemoOptionFlags(const DemoOptions& options) {
    return (options.largeTree ? KivFlagLargeTree : 0) | (options.keyboard ? KivFlagKeyboard : 0) |
           (options.multiSelect ? KivFlagMultiSelect : 0);
}
