// kivdemo's command line:
//   kivdemo [--rows N] [--large-tree] [--keyboard] [--multi-select] [--scale S]
// --rows N adds N more numbered test rows after the sample rows; --large-tree creates the
// control with KivFlagLargeTree, so that both layout modes can be felt on a real window;
// --keyboard with KivFlagKeyboard (keyboard navigation), --multi-select with KivFlagMultiSelect
// (several selected rows); --scale S opens the window at device scale S (1, 1.25, 1.5, 1.75,
// 2, 2.5 or 3), over what the backend took from KIV_SCALE or the desktop. Each works alone.
#pragma once

#include <cstdint>
#include <string>

struct DemoOptions {
    intptr_t extraRows = 0;
    bool largeTree = false;
    bool keyboard = false;
    bool multiSelect = false;
    // 0: the scale the backend chose.
    double scale = 0;
};

// False, with the reason in error, for an argument it does not know or a bad row count.
bool ParseDemoOptions(int argc, const char* const* argv, DemoOptions& options, std::string& error);

// The creation flags the options add to the demo's own.
intptr_t DemoOptionFlags(const DemoOptions& options);

constexpr const char* kDemoUsage =
    "usage: kivdemo [--rows N] [--large-tree] [--keyboard] [--multi-select] [--scale S]";
