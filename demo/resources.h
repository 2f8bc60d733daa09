// What the demo makes before its window and frees after it: the scroll bars' mark font, the two
// skins and the icons.
#pragma once

#include <filesystem>

#include "demo/demo_app.h"

// In start-up order: the mark font, the control's skin, the scroll-bar skin, the icons.
void CreateDemoResources(DemoState& state, const std::filesystem::path& imagesFolder);
// Frees all of them; only once nothing drawn from them is left.
void FreeDemoResources(DemoState& state);
