// Painter throughput: a full-screen repaint of rows like the control's against a plain fill of
// the same surface, which is the memory-bandwidth reference. Bytes per second count every pixel
// an operation touches, four bytes each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "toolkit/font.h"
#include "toolkit/image.h"
#include "toolkit/painter.h"

namespace {

// 1080 / 20 gives exactly 54 rows, so the repaint loop ends on a whole row.
constexpr int Width = 1920, Height = 1080, RowHeight = 20, IconSide = 16, IconsPerRow = 4;

// The screen of a window at `scale`: width x height logical pixels, as many device pixels as the
// scale asks for.
tk::Output Screen(double scale = 1.0, int width = Width, int height = Height) {
    auto surface = std::make_shared<tk::Surface>(static_cast<int>(std::lround(width * scale)),
                                                 static_cast<int>(std::lround(height * scale)),
                                                 tk::Rgba(255, 255, 255, 255), true);
    surface->scale = scale;
    return tk::Output{surface};
}

// A round icon with soft edges, so most of its pixels blend.
tk::Image Icon(int side = IconSide) {
    const tk::Image icon = tk::CreateImage(side, side);
    tk::Surface& s = *tk::ImageSurface(icon);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double d = std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0);
            const double coverage = std::fmin(std::fmax(side / 2.0 - d, 0.0), 1.0);
            s.at(x, y) = tk::Rgba(30, 140, 70, static_cast<unsigned>(std::lround(coverage * 255)));
        }
    }
    return icon;
}

void BM_PlainFill(benchmark::State& state) {
    tk::Painter p(Screen());
    for (auto _ : state) {
        p.box(0, 0, Width, Height, tk::Rgba(240, 240, 240, 255));
        // Reading a pixel back gives the fill a result that is used, so the optimizer cannot drop
        // the work.
        benchmark::DoNotOptimize(p.point(Width - 1, Height - 1));
    }
    state.SetBytesProcessed(state.iterations() * int64_t{Width} * Height * 4);
}
BENCHMARK(BM_PlainFill)->Unit(benchmark::kMillisecond);

void BM_AlphaFill(benchmark::State& state) {
    tk::Painter p(Screen());
    p.setMode(tk::DrawAlphaBlend);
    for (auto _ : state) {
        // Nothing clears the surface between iterations, so each fill blends over the result of
        // the one before.
        p.box(0, 0, Width, Height, tk::Rgba(0, 120, 215, 128));
        benchmark::DoNotOptimize(p.point(Width - 1, Height - 1));
    }
    state.SetBytesProcessed(state.iterations() * int64_t{Width} * Height * 4);
}
BENCHMARK(BM_AlphaFill)->Unit(benchmark::kMillisecond);

// Per row: a translucent box over the row, a grid line, 60 characters of text and a few
// alpha icons at their own size; on a window at `scale`, the same logical frame on its device
// pixels, the icons from a drawing at that scale as skins carry them.
void RepaintRows(benchmark::State& state, double scale, int width = Width, int height = Height) {
    const tk::Font font = tk::LoadFont("Arial", 8, tk::FontHighQuality);
    const tk::Image icon = Icon();
    if (scale != 1.0)
        tk::AddImageScale(icon, scale, Icon(static_cast<int>(std::lround(IconSide * scale))));
    const std::string text = "Row 1234: the quick brown fox jumps over the lazy dog, 0123";
    const int textWidth = tk::TextWidth(font, text), textHeight = tk::TextHeight(font, text);
    tk::Painter p(Screen(scale, width, height));
    p.setFont(font);
    p.setMode(tk::DrawAlphaBlend | tk::DrawTransparent);
    int64_t touched = 0;
    for (auto _ : state) {
        touched = 0;
        p.box(0, 0, width, height, tk::Rgba(255, 255, 255, 255));
        touched += int64_t{width} * height;
        for (int y = 0; y < height; y += RowHeight) {
            p.box(0, y, width, RowHeight, tk::Rgba(0, 120, 215, 40));
            p.line(0, y + RowHeight - 1, width - 1, y + RowHeight - 1,
                   tk::Rgba(240, 240, 240, 255));
            int x = 4;
            for (int i = 0; i < IconsPerRow; ++i, x += IconSide + 4) {
                p.image(icon, x, y + (RowHeight - IconSide) / 2);
            }
            p.text(x, y + (RowHeight - textHeight) / 2, text, tk::Rgba(0, 0, 0, 255));
            const int rows = std::min(RowHeight, height - y);
            touched += int64_t{width} * rows + width + IconsPerRow * IconSide * IconSide +
                       int64_t{textWidth} * textHeight;
        }
        benchmark::DoNotOptimize(p.point(0, 0));
    }
    // Logical pixels: a frame at 2 counts as the same frame, so its time compares directly.
    state.SetBytesProcessed(state.iterations() * touched * 4);
    state.counters["pixels"] = static_cast<double>(touched);
    tk::FreeImage(icon);
    tk::FreeFont(font);
}

void BM_FullRepaint(benchmark::State& state) {
    RepaintRows(state, 1.0);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// The same frame on a window at scale 2 (four times the device pixels), beside it at scale 1 in
// one run, so that the two times compare on the same machine state: the whole screen, and a
// window of a quarter of it. Arguments: the scale in percent, the logical width (16:9).
void BM_FullRepaintAtScale(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(1));
    RepaintRows(state, static_cast<double>(state.range(0)) / 100.0, width, width * 9 / 16);
}
BENCHMARK(BM_FullRepaintAtScale)
    ->ArgsProduct({{100, 200}, {Width, Width / 2}})
    ->Unit(benchmark::kMillisecond);

// The header band: one-pixel slices stretched across the width, and faded titles.
void BM_HeaderBand(benchmark::State& state) {
    const tk::Font font = tk::LoadFont("Arial", 8, tk::FontHighQuality);
    const tk::Image slice = tk::CreateImage(1, 21);
    // An opaque vertical shade, from (245, 247, 249) at the top to (225, 227, 229) in the last
    // line.
    for (int y = 0; y < 21; ++y)
        tk::ImageSurface(slice)->at(0, y) = tk::Rgba(245 - y, 247 - y, 249 - y, 255);
    tk::Painter p(Screen());
    p.setFont(font);
    constexpr int columns = 12, columnWidth = Width / columns, headerHeight = 24;
    for (auto _ : state) {
        for (int c = 0; c < columns; ++c) {
            const int x1 = c * columnWidth;
            // Set again for each column, because the title of the previous column left gradient
            // mode on and the slice is drawn without it.
            p.setMode(tk::DrawAlphaBlend | tk::DrawTransparent);
            p.image(slice, x1, 0, columnWidth, headerHeight);
            p.setMode(tk::DrawAlphaBlend | tk::DrawTransparent | tk::DrawGradient);
            p.resetGradientColours();
            // The gradient spans this column only, so it has to be set up anew for each x1. With
            // columns 160 pixels wide, the title fades in over the first 16 and out over the last
            // 16; column 1 is fully opaque from x = 176 to 304.
            p.linearGradient(static_cast<float>(x1), 0, static_cast<float>(x1 + columnWidth), 0);
            p.gradientColour(0.0f, 0);
            p.gradientColour(0.1f, 0xFF000000u);
            p.gradientColour(0.9f, 0xFF000000u);
            p.gradientColour(1.0f, 0);
            p.text(x1 + 4, 5, "Column title " + std::to_string(c), tk::Rgba(0, 0, 0, 255));
        }
        benchmark::DoNotOptimize(p.point(0, 0));
    }
    state.SetBytesProcessed(state.iterations() * int64_t{Width} * headerHeight * 4);
    tk::FreeImage(slice);
    tk::FreeFont(font);
}
BENCHMARK(BM_HeaderBand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
