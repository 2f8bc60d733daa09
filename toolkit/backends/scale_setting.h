// The device scale a backend starts with, from the desktop's settings: the KIV_SCALE
// environment variable when it names an allowed scale (scale.h), else the X resource Xft.dpi
// over 96 snapped to the nearest allowed scale, the way desktop toolkits on X11 read it, else 1.
// Pure functions, so that every rule is testable without a display. Internal to the toolkit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tk::detail {

// The scale a KIV_SCALE value names: a decimal number equal to an allowed scale ("2", "1.5",
// "1.25", "2.0"); nothing for anything else.
std::optional<double> ScaleFromVariable(std::string_view value);
// The value of Xft.dpi in an X resource database string ("Xft.dpi:\t144\n..."), when it has a
// positive, finite one.
std::optional<double> XftDpi(std::string_view resources);
// dpi / 96 snapped to the nearest allowed scale (the smaller on a tie).
double ScaleFromDpi(double dpi);

struct StartScaleChoice {
    double scale = 1.0;
    std::string warning;  // one line for stderr when KIV_SCALE was set but not usable
};
// The whole rule: `variable` is KIV_SCALE (null when unset), `resources` the X resources (null
// without X or without any).
StartScaleChoice ChooseStartScale(const char* variable, const char* resources);

}  // namespace tk::detail
