// Shared set-up of the drawing tests: the interaction tests' driven control, rebuilt with the
// skin cut from the embedded sheet, and helpers that read the canvas and compute expected
// colours.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "tests/control/control_fixture.h"
#include "toolkit/basics.h"
#include "toolkit/draw/blend.h"
#include "toolkit/surface.h"

namespace rendertest {

// A pixel where a test expects one exact colour, named for failure messages.
struct PixelCheck {
    const char* what;
    int x;
    int y;
    tk::Colour expected;
};

// Porter-Duff "over" onto an opaque canvas, as the painter blends.
inline tk::Colour Over(tk::Colour below, tk::Colour above) {
    return tk::detail::Over(below, above, true);
}

// A skin colour as drawn: opaque.
inline tk::Colour Opaque(intptr_t colour) {
    return tk::WithAlpha(static_cast<tk::Colour>(colour), 0xFF);
}

inline int Px(float v) {
    return tk::RoundToInt(v);
}

class KivRenderTest : public kivtest::KivInteractionTest {
  public:
    // The area of pixels differing from the background; inclusive, empty when right < left.
    struct Box {
        int left = 0, top = 0, right = -1, bottom = -1;
        bool empty() const { return right < left; }
    };

    void SetUp() override;

    // One pass in redraw mode 1, which lays out and draws.
    void draw() { pass(); }
    // The canvas surface as drawn (not composed with the windows above it).
    const tk::Surface& surface() const;
    tk::Colour at(int x, int y) const;
    int width() const { return surface().width; }
    int height() const { return surface().height; }
    // The column stripe's colour.
    tk::Colour back() const { return Opaque(control_->skin.backColour); }

    // A pixel of an image, as the image holds it.
    static tk::Colour imagePixel(intptr_t image, int x, int y);
    // A new image of one colour; the toolkit's shutdown frees it.
    static intptr_t solidImage(int width, int height, tk::Colour colour);
    // The image blended over a background of one colour must be what the canvas shows at
    // (x, y); then `above` (0: nothing) is blended over that.
    void expectImageAt(intptr_t image, int x, int y, tk::Colour background,
                       tk::Colour above = 0) const;

    Box inkBox(int x0, int y0, int x1, int y1, tk::Colour background) const;
    // The same against a background that changes from row to row, read at column refX.
    Box inkBoxAgainstColumn(int x0, int y0, int x1, int y1, int refX) const;

    void expectPixels(const std::vector<PixelCheck>& checks) const;

    // Selects a row as a press does, without one.
    void select(KivItem* row);

    KivSkin sheetSkin_{};

  private:
    Box inkBoxOf(int x0, int y0, int x1, int y1,
                 const std::function<tk::Colour(int)>& background) const;
};

}  // namespace rendertest
