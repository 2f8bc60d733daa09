// The browser's two 16 x 16 icons, drawn at start-up: a folder and a page.
#pragma once

#include "toolkit/basics.h"

struct FileIcons {
    tk::Image folder = 0;
    tk::Image file = 0;
};

FileIcons DrawFileIcons();
void FreeFileIcons(FileIcons& icons);
