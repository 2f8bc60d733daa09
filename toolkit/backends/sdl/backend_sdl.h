// The SDL2 backend: one SDL window per top-level window, showing what the compositor draws from
// the window tree; pointer, keyboard, text and window-manager input from SDL; SDL's system
// cursors; real time. Internal to the toolkit; this header does not include SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/core/backend.h"

namespace tk::detail {

// Starts SDL's video subsystem and makes the backend; null, with a one-line reason in *error
// (when given), when SDL cannot show windows (no display).
std::unique_ptr<Backend> MakeSdlBackend(std::string* error);

// The SDL window id of a top-level window on the running SDL backend; 0 when there is none.
uint32_t SdlWindowId(HWND topLevel);

}  // namespace tk::detail
