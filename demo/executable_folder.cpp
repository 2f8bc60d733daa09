#include "demo/executable_folder.h"

#ifdef _WIN32
#include <windows.h>

#include <string>
#endif

namespace fs = std::filesystem;

fs::path ExecutableFolder() {
#ifdef _WIN32
    // MAX_PATH is no limit for a path, so the buffer grows until the name fits.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return {};
        if (n < name.size()) return fs::path(name.substr(0, n)).parent_path();
        name.resize(name.size() * 2);
    }
#else
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
#endif
}
