// The sprite sheets the program carries inside itself, as PNG bytes: the control's sheet
// (73 x 156) and the light and dark scroll-bar sheets (49 x 180). The bytes are generated at
// build time from the PNG files in skins/ and live for the whole run.
#pragma once

#include <cstddef>

struct EmbeddedSheet {
    const unsigned char* data;
    size_t size;
};

EmbeddedSheet ControlSheet();
EmbeddedSheet LightScrollBarSheet();
EmbeddedSheet DarkScrollBarSheet();
