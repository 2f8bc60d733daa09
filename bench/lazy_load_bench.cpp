// A lazily loaded large tree: rows get their children only when they are first needed, and the
// program calls KivUpdate after each load to show it, as a tree of folders or a remote data set
// does. Under KivFlagLargeTree such a pass must cost the change, not the tree: the loads with a
// KivUpdate after each should take about as long as the same loads with one KivUpdate at the end.
//
// A load gives one row, taken breadth first, kChildren children; the loads with the placement
// "shown" expand that row too (quietly, under redrawLock, as a program that shows a loaded row
// at once does), so that the new rows join the laid-out rows; with "ahead" the row stays
// collapsed, loaded one level before the user opens it. Reported: the time of all loads, and the
// nanoseconds per load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

#include "control/kiv.h"
#include "scrolling/scrollbar_skin.h"
#include "skins/sheets.h"
#include "toolkit/app.h"
#include "toolkit/gadgets.h"

namespace {

constexpr int kChildren = 4;
constexpr int kTopLevelRows = 50;

// The toolkit, a window and a large-tree control with three columns.
class Bench {
  public:
    Bench() {
        tk::Init(tk::BackendKind::Headless);
        const EmbeddedSheet bars = LightScrollBarSheet();
        barSkin_ = ScrollBarSkinCreate(bars.data, bars.size);
        const EmbeddedSheet sheet = ControlSheet();
        const KivSkin skin = KivSkinCreate(sheet.data, sheet.size);
        window_ = tk::OpenWindow(tk::Any, 0, 0, 900, 700, "bench", 0);
        handle = KivCreate(-1, 0, 0, 800, 600, 0, skin, &barSkin_,
                           KivFlagRowSelect | KivFlagLargeTree | KivFlagKeyboard, nullptr, nullptr,
                           tk::WindowID(window_));
        control = KivFromHandle(handle);
        KivAddColumn(handle, "Name", 50, KivColumnTree, 20);
        KivAddColumn(handle, "Size", 25, 0, 20);
        KivAddColumn(handle, "Kind", 25, 0, 20);
        for (int i = 0; i < kTopLevelRows; ++i)
            pending_.push_back(KivAddItem(handle, -1, "Top " + std::to_string(i), nullptr, 0));
        KivUpdate(handle, KivUpdateRedraw, WM_NULL, 0);
    }
    ~Bench() {
        KivFree(handle);
        ScrollBarSkinFree(&barSkin_);
        tk::Shutdown();
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    // One load: the next row in breadth-first order gets its children.
    void load(bool shown) {
        KivItem* row = pending_.front();
        pending_.pop_front();
        KivItem* first = nullptr;
        for (int c = 0; c < kChildren; ++c) {
            KivItem* child =
                KivAddItem(handle, -1, "Child " + std::to_string(c) + "\t4 kB\tFile", row, 0);
            if (!first) first = child;
            pending_.push_back(child);
        }
        if (!shown) return;
        // Expanding a child's path opens the row itself.
        control->redrawLock = 1;
        KivExpandItem(first, 0);
        control->redrawLock = 0;
    }

    intptr_t handle = 0;
    KivControl* control = nullptr;

  private:
    ScrollBarSkin barSkin_{};
    tk::WindowNumber window_ = 0;
    std::deque<KivItem*> pending_;
};

enum Placement { Ahead, Shown };
// The KivUpdate after each load: none, or in redraw mode 0 (lay out; draw only what an operation
// asked for) or 1 (lay out and draw).
enum UpdateEach { kNoUpdate, kUpdateInput, kUpdateRedraw };

void BM_LazyLoads(benchmark::State& state) {
    const int64_t loads = state.range(0);
    const int64_t updateEach = state.range(1);
    const auto placement = static_cast<Placement>(state.range(2));
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Bench bench;
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            for (int64_t i = 0; i < loads; ++i) {
                bench.load(placement == Shown);
                if (updateEach != kNoUpdate) KivUpdate(bench.handle, updateEach - 1, WM_NULL, 0);
            }
            KivUpdate(bench.handle, KivUpdateRedraw, WM_NULL, 0);
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            seconds += elapsed.count();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["ns_per_load"] = seconds / runs / static_cast<double>(loads) * 1e9;
    state.counters["rows"] = static_cast<double>(kTopLevelRows + loads * kChildren);
}

// loads, the KivUpdate after each load, placement
BENCHMARK(BM_LazyLoads)
    ->ArgNames({"loads", "update_each", "shown"})
    ->Args({50000, kNoUpdate, Ahead})
    ->Args({50000, kUpdateInput, Ahead})
    ->Args({50000, kUpdateRedraw, Ahead})
    ->Args({50000, kNoUpdate, Shown})
    ->Args({50000, kUpdateInput, Shown})
    ->Args({50000, kUpdateRedraw, Shown})
    // A fifth of the loads: the cost of a load with its pass does not grow with the tree.
    ->Args({10000, kUpdateInput, Ahead})
    ->Args({10000, kUpdateInput, Shown})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
