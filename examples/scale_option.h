// "--scale S" on an example's command line: the device scale its windows open at (1, 1.25,
// 1.5, 1.75, 2, 2.5 or 3), over what the backend took from KIV_SCALE or the desktop.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "toolkit/scale.h"

// Takes "--scale S" out of argv (the other arguments move up, argc shrinks). scale is 0 when
// the option is not there. False, with the reason in error, for a missing or bad value.
inline bool TakeScaleOption(int& argc, char** argv, double& scale, std::string& error) {
    scale = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--scale") continue;
        const std::string_view text = i + 1 < argc ? argv[i + 1] : "";
        double value = 0;
        const char* end = text.data() + text.size();
        const auto [at, status] =
            std::from_chars(text.data(), end, value, std::chars_format::fixed);
        if (text.empty() || status != std::errc() || at != end || !tk::IsAllowedScale(value)) {
            error = "--scale needs one of 1, 1.25, 1.5, 1.75, 2, 2.5, 3";
            return false;
        }
        scale = value;
        for (int j = i; j + 2 <= argc; ++j)
            argv[j] = argv[j + 2];
        argc -= 2;
        return true;
    }
    return true;
}
