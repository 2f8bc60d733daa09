#include "demo/options.h"

#include <string_view>

#include "control/kiv.h"

bool ParseDemoOptions(int argc, const char* const* argv, DemoOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--keyboard") {
            options.controlFlags |= KivFlagKeyboard;
        } else if (argument == "--multi-select") {
            options.controlFlags |= KivFlagMultiSelect;
        } else {
            error =
                "unknown option " + std::string(argument) + " (known: --keyboard, --multi-select)";
            return false;
        }
    }
    return true;
}
