// kivdemo's command line:
//   kivdemo [--keyboard] [--multi-select]
// --keyboard creates the control with KivFlagKeyboard (keyboard navigation), --multi-select
// with KivFlagMultiSelect (several selected rows); either works alone.
#pragma once

#include <cstdint>
#include <string>

struct DemoOptions {
    bool keyboard = false;
    bool multiSelect = false;
};

// False, with the reason in error, for an argument it does not know.
bool ParseDemoOptions(int argc, const char* const* argv, DemoOptions& options, std::string& error);

// The creation flags the options add to the demo's own.
intptr_t DemoOptionFlags(const DemoOptions& options);

constexpr const char* kDemoUsage = "usage: kivdemo [--keyboard] [--multi-select]";
