// The folder of the running program, where its icons lie beside it.
#pragma once

#include <filesystem>

// Empty when the system does not say.
std::filesystem::path ExecutableFolder();
