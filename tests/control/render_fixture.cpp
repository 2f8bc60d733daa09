/*
 * Draws the control with the embedded sheet skin and reads its canvas back pixel by pixel. The
 * checks and the ink searches go through at(), which takes the canvas's current surface on each
 * call, so they see what the latest pass drew.
 */
#include "tests/control/render_fixture.h"

#include <algorithm>

#include "control/kiv_skin.h"
#include "skins/sheets.h"
#include "toolkit/image.h"
#include "toolkit/painter.h"

namespace rendertest {

void KivRenderTest::SetUp() {
    // The base class has to set up the toolkit and a control before make() can replace that
    // control with one using the sheet skin.
    KivInteractionTest::SetUp();
    const EmbeddedSheet sheet = ControlSheet();
    sheetSkin_ = KivSkinCreate(sheet.data, sheet.size);
    make(KivFlagRowSelect, sheetSkin_);
}

const tk::Surface& KivRenderTest::surface() const {
    // Static, because the function returns a reference that must outlive the call even when the
    // canvas has no surface.
    static const tk::Surface none;
    const tk::Output out = tk::CanvasOutput(control_->canvas);
    return out.surface ? *out.surface : none;
}

tk::Colour KivRenderTest::at(int x, int y) const {
    const tk::Surface& s = surface();
    // A point outside the surface reads as 0 instead of failing.
    return s.contains(x, y) ? s.at(x, y) : 0;
}

tk::Colour KivRenderTest::imagePixel(intptr_t image, int x, int y) {
    const tk::SurfacePtr s = tk::ImageSurface(image);
    return s && s->contains(x, y) ? s->at(x, y) : 0;
}

intptr_t KivRenderTest::solidImage(int width, int height, tk::Colour colour) {
    const intptr_t image = tk::CreateImage(width, height);
    tk::Painter p(tk::ImageOutput(image));
    p.box(0, 0, width, height, colour);
    return image;
}

void KivRenderTest::expectImageAt(intptr_t image, int x, int y, tk::Colour background,
                                  tk::Colour above) const {
    const tk::SurfacePtr s = tk::ImageSurface(image);
    ASSERT_TRUE(s);
    int wrong = 0;
    for (int j = 0; j < s->height; ++j) {
        for (int i = 0; i < s->width; ++i) {
            // Each image pixel is laid over the background first, then `above` over the result; an
            // `above` of 0 means no such layer.
            tk::Colour expected = Over(background, s->at(i, j));
            if (above) expected = Over(expected, above);
            // wrong goes up on mismatches only. The first three are described, and the final check
            // reports the total.
            if (at(x + i, y + j) != expected && wrong++ < 3) {
                ADD_FAILURE() << "image pixel (" << i << ", " << j << ") at (" << x + i << ", "
                              << y + j << "): " << std::hex << at(x + i, y + j) << " instead of "
                              << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

KivRenderTest::Box KivRenderTest::inkBox(int x0, int y0, int x1, int y1,
                                         tk::Colour background) const {
    return inkBoxOf(x0, y0, x1, y1, [background](int) { return background; });
}

KivRenderTest::Box KivRenderTest::inkBoxAgainstColumn(int x0, int y0, int x1, int y1,
                                                      int refX) const {
    // The background is read anew on each line, which suits one that changes from top to bottom.
    // Column refX must hold no ink itself.
    return inkBoxOf(x0, y0, x1, y1, [this, refX](int y) { return at(refX, y); });
}

KivRenderTest::Box KivRenderTest::inkBoxOf(int x0, int y0, int x1, int y1,
                                           const std::function<tk::Colour(int)>& background) const {
    // Starts inside out, so the first differing pixel sets all four edges. The search excludes x1
    // and y1, but the resulting edges are inclusive. With x from 10 to 20 and no ink, left stays
    // 20 and right 9.
    Box box{x1, y1, x0 - 1, y0 - 1};
    for (int y = y0; y < y1; ++y) {
        const tk::Colour plain = background(y);
        for (int x = x0; x < x1; ++x) {
            if (at(x, y) == plain) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

void KivRenderTest::expectPixels(const std::vector<PixelCheck>& checks) const {
    for (const PixelCheck& c : checks) {
        EXPECT_EQ(at(c.x, c.y), c.expected)
            << c.what << " at (" << c.x << ", " << c.y << ")" << std::hex << ": " << at(c.x, c.y)
            << " instead of " << c.expected;
    }
}

void KivRenderTest::select(KivItem* row) {
    // Writes the slot directly and runs no pass, so the selection shows only after the next
    // drawing.
    control_->selectedRowSlot = row->parentEntry->ref();
}

}  // namespace rendertest
