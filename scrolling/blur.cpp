// The washed-out look of a disabled bar. The blur runs in place on purpose: every read sees the
// pixels already written, which smears the picture towards the right and downwards.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "scrolling/scrollbar.h"
#include "toolkit/painter.h"

namespace {

struct Sum {
    intptr_t red = 0, green = 0, blue = 0;

    void add(intptr_t weight, tk::Colour c) {
        red += weight * tk::Red(c);
        green += weight * tk::Green(c);
        blue += weight * tk::Blue(c);
    }
};

unsigned Scaled(intptr_t sum, float norm) {
    return static_cast<unsigned>(tk::Round(static_cast<float>(sum) * norm));
}

}  // namespace

void ScrollBarBlur(intptr_t canvas, intptr_t logicalRadius) {
    if (logicalRadius < 0) return;
    // The bar's picture is drawn over: its next redraw must not take the canvas for it.
    if (ScrollBar* bar = ScrollBarFromHandle(canvas)) bar->drawn = {};
    tk::Painter painter(tk::CanvasOutput(canvas));
    // On a scaled window the blur works on the device pixels the screen shows, over as wide a
    // neighbourhood as at scale 1.
    const int w = painter.deviceWidth() - 1;
    const int h = painter.deviceHeight() - 1;
    if (!painter.valid() || w < 0 || h < 0) return;
    const intptr_t radius = tk::Round(static_cast<double>(logicalRadius) * painter.scale());

    std::vector<intptr_t> weights;  // weights[d + radius] for d in -radius..radius
    for (intptr_t d = -radius; d <= radius; ++d)
        weights.push_back(2 * radius + 1 - std::abs(d));
    float total = 0.0f;
    for (int direction = 0; direction < 2; ++direction) {
        for (intptr_t k : weights)
            total += static_cast<float>(k);
    }
    const float norm = 1.0f / total;

    const auto r = static_cast<int>(radius);
    for (int x = 0; x <= w; ++x) {
        for (int y = 0; y <= h; ++y) {
            Sum sum;
            for (int d = -r; d <= r; ++d) {
                sum.add(weights[static_cast<size_t>(d + r)],
                        painter.devicePoint(std::clamp(x + d, 0, w), y));
            }
            for (int d = -r; d <= r; ++d) {
                sum.add(weights[static_cast<size_t>(d + r)],
                        painter.devicePoint(x, std::clamp(y + d, 0, h)));
            }
            painter.devicePlot(x, y,
                               tk::Rgba(Scaled(sum.red, norm), Scaled(sum.green, norm),
                                        Scaled(sum.blue, norm), 0xFF));
        }
    }
}
