/*
 * Draws two icons pixel by pixel into new images and hands their ownership to the caller in one
 * struct, which FreeFileIcons later releases. Both drawings fill their shapes first and outline
 * them last.
 */
#include "files/file_icons.h"

#include "toolkit/image.h"
#include "toolkit/painter.h"

namespace {

constexpr int kSize = 16;

tk::Image DrawFolder() {
    const tk::Image image = tk::CreateImage(kSize, kSize);
    tk::Painter p(tk::ImageOutput(image));
    const tk::Colour edge = tk::Rgba(176, 128, 24, 255);
    p.box(1, 3, 6, 2, tk::Rgba(232, 180, 60, 255));  // the tab
    p.box(1, 5, 14, 9, tk::Rgba(248, 204, 88, 255));
    // The mode applies to the calls after it, so the fills must come before it; the edge then
    // covers the body's border.
    p.setMode(tk::DrawOutlined);
    p.box(1, 5, 14, 9, edge);
    return image;
}

tk::Image DrawPage() {
    const tk::Image image = tk::CreateImage(kSize, kSize);
    tk::Painter p(tk::ImageOutput(image));
    p.box(3, 1, 10, 14, tk::Rgba(255, 255, 255, 255));
    // Four lines of text, at y = 5, 7, 9 and 11.
    for (int y = 5; y <= 11; y += 2)
        p.line(5, y, 10, y, tk::Rgba(150, 160, 175, 255));
    p.setMode(tk::DrawOutlined);
    p.box(3, 1, 10, 14, tk::Rgba(110, 120, 135, 255));
    return image;
}

}  // namespace

FileIcons DrawFileIcons() {
    return {DrawFolder(), DrawPage()};
}

// Zeroes both handles as well, so the struct no longer names freed images.
void FreeFileIcons(FileIcons& icons) {
    tk::FreeImage(icons.folder);
    tk::FreeImage(icons.file);
    icons = {};
}
