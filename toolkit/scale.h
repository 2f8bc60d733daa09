// The device scale of top-level windows: how many device pixels stand for one logical pixel.
//
// Everything a program sees stays logical at every scale: positions and sizes in the API, in
// messages and in events, painter coordinates, text measures, pixel readings of the painter.
// Only the pixels held and shown are device pixels: a window of client width w at scale s
// shows round(w * s) of them across, a canvas at x in it keeps those from round(x * s) to
// round((x + width) * s) (so windows side by side meet on whole device pixels), the painter maps
// what it draws onto them with edges snapped the same way, and backends turn device pointer
// positions back into logical ones. Rounding is Round's (basics.h). Top-level windows keep their
// positions on the screen in the screen's own pixels. At scale 1 (every window's scale unless
// set) nothing differs from a toolkit without scales.
//
// The allowed scales are those of AllowedScales; any other value (0, negative, not finite,
// 1.1, 4) is refused: the setter returns false and nothing changes. All functions run on the
// user-interface thread.
#pragma once

#include "toolkit/basics.h"
#include "toolkit/winapi.h"

namespace tk {

constexpr double AllowedScales[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

bool IsAllowedScale(double scale);

// Gives a top-level window a new scale. A window that already shows lays out again as after a
// resize: its canvases get new surfaces at the device size (white until drawn), every window in
// it receives WM_SIZE with its unchanged logical client size, the top-level queues
// EventSizeWindow, and everything repaints. False for a value not allowed or an unknown window.
bool SetScale(WindowNumber window, double scale);
bool SetScale(HWND topLevel, double scale);  // any top-level, numbered or not (a message box)
// The scale of a top-level window; a child window reports its top-level's. 0 for a number or
// handle that names no window.
double GetScale(WindowNumber window);
double GetScale(HWND window);

// The scale that top-level windows opened from now on start with (1 until set; the SDL backend
// sets it on start from the desktop's setting). False, and unchanged, for a value not allowed.
bool SetDefaultScale(double scale);
double DefaultScale();

}  // namespace tk
