/*
 * Captures the window once, then copies the child's pixels out of that picture, turning the
 * child's client origin from screen coordinates into window ones.
 */
#include "tests/support/shown_area.h"

#include "toolkit/gadgets.h"

namespace kivtest {

tk::Surface ShownArea(tk::testing::Driver& driver, tk::WindowNumber window, HWND child, int width,
                      int height) {
    const tk::Surface shownWindow = driver.capture(window);
    POINT origin{0, 0};
    ClientToScreen(child, &origin);
    const int left = origin.x - tk::WindowX(window);
    const int top = origin.y - tk::WindowY(window);
    tk::Surface shown(width, height, 0, true);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int inWindowX = left + x;
            const int inWindowY = top + y;
            // Points outside the captured picture are skipped and keep the new surface's initial
            // value.
            if (shownWindow.contains(inWindowX, inWindowY))
                shown.at(x, y) = shownWindow.at(inWindowX, inWindowY);
        }
    }
    return shown;
}

}  // namespace kivtest
