// The look of a message box: white message area with the question icon and the text, a grey
// strip with buttons drawn like the scroll widgets' light buttons. Internal to the toolkit.
#pragma once

#include "toolkit/basics.h"
#include "toolkit/dialogs/message_box_layout.h"
#include "toolkit/surface.h"

namespace tk::detail {

struct MessageBoxLook {
    int hot = -1;       // the button under the pointer, or -1
    int pressed = -1;   // the button held down, or -1
    Font font = 0;      // text and labels
    Font iconFont = 0;  // the "?" of the icon
};

// Colours of the parts, for the box's painting and its tests.
constexpr Colour MessageBoxStripColour = Rgba(240, 240, 240, 255);
constexpr Colour MessageBoxSeparatorColour = Rgba(223, 223, 223, 255);
constexpr Colour MessageBoxIconColour = Rgba(29, 99, 196, 255);
constexpr Colour MessageBoxDefaultRingColour = Rgba(0, 120, 215, 255);
// A thin edge of its own, so that the box stands out where no window manager frames it.
constexpr Colour MessageBoxEdgeColour = Rgba(160, 164, 170, 255);

// Paints the whole box onto its face surface (the box's client area).
void PaintMessageBox(const SurfacePtr& face, const MessageBoxLayout& layout,
                     const MessageBoxLook& look);

}  // namespace tk::detail
