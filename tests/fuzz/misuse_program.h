// The misuse fuzzer's program: bytes choose public operations and hand them control handles,
// rows, columns and widgets that are live, null or no longer live (deleted, removed, or of a
// freed control), interleaved with the operations that make and release them. Run against the
// control built with assertions on (kiv_control_checked), where every such use must be refused
// without touching the record; a crash or a sanitizer report is a finding.
#pragma once

#include <cstddef>
#include <cstdint>

#include "control/kiv.h"
#include "scrolling/scrollbar_skin.h"

namespace kivfuzz {

// One program: makes its controls in `window` from the skins and frees them all at its end.
void RunMisuse(const KivSkin& skin, ScrollBarSkin* barSkin, HWND window, const uint8_t* data,
               size_t size);

}  // namespace kivfuzz
