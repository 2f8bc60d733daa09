// The default window procedure of each kind of window: each does the kind's own work and
// returns 0. The window records take theirs when they are made (WindowRegistry::create).
// Internal to the toolkit.
#pragma once

#include "toolkit/core/window.h"
#include "toolkit/winapi.h"

namespace tk::detail {

WNDPROC DefaultProcFor(WindowKind kind);
LRESULT TopLevelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ContainerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CanvasProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT TextFieldProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace tk::detail
