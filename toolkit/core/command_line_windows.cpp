/*
 * Builds an argv-like view of the process's command line: UTF-8 strings plus a null-terminated
 * array of pointers into them.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "toolkit/command_line.h"

namespace tk {

namespace {

std::string Utf8(const wchar_t* wide) {
    // The count includes the terminator: "ab" gives 3, for a string of 2.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string utf8(static_cast<size_t>(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

}  // namespace

CommandLine::CommandLine() {
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            strings_.push_back(Utf8(wide[i]));
        LocalFree(wide);
    }
    // Pointers are taken once strings_ is complete, because growing it can move the characters.
    for (std::string& s : strings_)
        pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
}

}  // namespace tk
