#include "demo/options.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "control/kiv.h"

namespace {

// Up to ten million rows: more is not a demonstration but a memory test.
constexpr intptr_t kMaxExtraRows = 10'000'000;

bool ParseRowCount(std::string_view text, intptr_t& rows) {
    intptr_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, status] = std::from_chars(text.data(), end, value);
    if (status != std::errc() || at != end || value < 0 || value > kMaxExtraRows) return false;
    rows = value;
    return true;
}

}  // namespace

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
            if (i + 1 >= argc || !ParseRowCount(argv[i + 1], options.extraRows)) {
                error = "--rows needs a number of rows from 0 to 10000000";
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
