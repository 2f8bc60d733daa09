// The demo's icons: finding their folder, loading and freeing them.
#pragma once

#include <filesystem>

#include "demo/demo_app.h"

// Where the "Images" folder is: in the working directory when there is one, else beside the
// executable; when neither exists, the working directory's (every icon then loads as 0).
std::filesystem::path FindImagesFolder();

// Loads the eleven icons from the folder; a missing file gives image 0.
DemoImages LoadDemoImages(const std::filesystem::path& folder);
void FreeDemoImages(DemoImages& images);
