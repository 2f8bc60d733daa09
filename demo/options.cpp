/*
 * Turns the command line into two independent switches, and those switches into creation flags for
 * the control.
 */
#include "demo/options.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "control/kiv.h"

bool ParseDemoOptions(int argc, const char* const* argv, DemoOptions& options, std::string& error) {
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--keyboard") {
            options.keyboard = true;
        } else if (arg == "--multi-select") {
            options.multiSelect = true;
        } else {
            // Switches read before the unknown argument stay set in options.
            error = "unknown argument: " + std::string(arg);
            return false;
        }
    }
    return true;
}

intptr_t DemoOptionFlags(const DemoOptions& options) {
    return (options.keyboard ? KivFlagKeyboard : 0) |
           (options.multiSelect ? KivFlagMultiSelect : 0);
}
