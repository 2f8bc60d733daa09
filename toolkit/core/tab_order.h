// The focus order of Tab and Shift+Tab: the tab stops of a top-level window (visible, enabled
// windows with WS_TABSTOP) in the order of its tree, parents before children, bottom sibling
// first. Internal to the toolkit.
#pragma once

#include "toolkit/winapi.h"

namespace tk::detail {

// The tab stop after (or, backwards, before) `from` in its top-level window, wrapping around;
// the first (last) one when `from` is none of them. Null when the window has no tab stop.
HWND NextTabStop(HWND from, bool backwards);

// Tab or Shift+Tab pressed in the focus window: moves the focus to the next tab stop. False,
// with nothing done, when there is no other tab stop to go to; the window then gets the key.
bool MoveFocusByTab(HWND focus, bool backwards);

}  // namespace tk::detail
