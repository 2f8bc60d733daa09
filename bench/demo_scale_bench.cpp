// kivdemo's whole window repainted at a device scale against the same frame at 1: the control's
// canvas drawn again by a pointer pass over its rows, and the window composed as the screen
// shows it, on the headless backend at a logical 500 x 400 (the demo's own size) and
// 1280 x 1024. A scale of s holds s * s times the pixels; the painter's cost should grow with
// them and not much faster.
//
// BM_DemoPass times the control's pass alone, without the composition.
//
// Reported per repaint: the device pixels of the window and nanoseconds per device pixel.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "control/kiv.h"
#include "demo/demo_app.h"
#include "scrolling/internal/scroll_grip.h"
#include "scrolling/scrollbar.h"
#include "toolkit/app.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"
#include "toolkit/scale.h"
#include "toolkit/testing.h"

namespace {

void Settle(DemoState& demo) {
    for (intptr_t event; (event = tk::WaitWindowEvent(0)) != tk::EventNone;)
        DemoHandleEvent(demo, event);
}

// With `compose`, each repaint is followed by the window's composition as the screen shows it
// (the test driver's capture, which also allocates and fills a device-sized copy); without, only
// the control's pass is timed.
void Repaint(benchmark::State& state, bool compose) {
    const double scale = static_cast<double>(state.range(0)) / 100;
    const auto width = static_cast<int>(state.range(1));
    const auto height = static_cast<int>(state.range(2));
    tk::Init(tk::BackendKind::Headless);
    scrollBarShared = {};
    scrollGripShared = {};
    auto demo = std::make_unique<DemoState>();
    demo->options.scale = scale;
    if (!DemoStart(*demo, KIV_DEMO_IMAGES_DIR)) {
        state.SkipWithError("the demo did not start");
        tk::Shutdown();
        return;
    }
    {
        tk::testing::Driver driver;
        driver.resizeWindow(demo->window, width, height);
        Settle(*demo);
        const intptr_t canvas = KivFromHandle(demo->control)->canvas;
        driver.moveTo(canvas, 100, 100);
        Settle(*demo);
        // Warm up: the glyph cache holds the demo's texts at this scale.
        KivUpdate(demo->control, KivUpdateInput, WM_MOUSEMOVE, 0);
        driver.captureDevice(demo->window);
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            KivUpdate(demo->control, KivUpdateInput, WM_MOUSEMOVE, 0);
            if (compose) benchmark::DoNotOptimize(driver.captureDevice(demo->window));
        }
        const std::chrono::duration<double, std::nano> elapsed =
            std::chrono::steady_clock::now() - start;
        const double pixels = static_cast<double>(tk::Round(width * scale)) *
                              static_cast<double>(tk::Round(height * scale));
        state.counters["device_pixels"] = pixels;
        state.counters["ns_per_device_pixel"] =
            elapsed.count() / static_cast<double>(state.iterations()) / pixels;
    }
    DemoRelease(*demo);
    tk::Shutdown();
}

void BM_DemoRepaint(benchmark::State& state) {
    Repaint(state, true);
}

void BM_DemoPass(benchmark::State& state) {
    Repaint(state, false);
}

// scale in percent, logical window width, height
void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"scale_percent", "width", "height"})
        ->Args({100, 500, 400})
        ->Args({200, 500, 400})
        ->Args({150, 500, 400})
        ->Args({100, 1280, 1024})
        ->Args({200, 1280, 1024})
        ->Args({150, 1280, 1024})
        ->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_DemoRepaint)->Apply(Sizes);
BENCHMARK(BM_DemoPass)->Apply(Sizes);

}  // namespace
BENCHMARK_MAIN();
