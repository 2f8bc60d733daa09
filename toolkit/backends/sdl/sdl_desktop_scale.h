// The device scale the desktop asks the SDL backend for (scale_setting.h): KIV_SCALE, else the
// X server's Xft.dpi resource when SDL runs on X11, else 1. Part of the SDL backend.
#pragma once

#include <string>

namespace tk::detail {

// `warning`, when given, receives one line for stderr about a KIV_SCALE that is not usable.
double DesktopScale(std::string* warning);

}  // namespace tk::detail
