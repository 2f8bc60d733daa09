// kivdemo's command line: the control's opt-in flags.
//   --keyboard       keyboard navigation (KivFlagKeyboard)
//   --multi-select   several selected rows (KivFlagMultiSelect)
#pragma once

#include <cstdint>
#include <string>

struct DemoOptions {
    intptr_t controlFlags = 0;  // added to the demo's own creation flags
};

// False, with the reason in `error`, for an argument it does not know.
bool ParseDemoOptions(int argc, const char* const* argv, DemoOptions& options, std::string& error);
