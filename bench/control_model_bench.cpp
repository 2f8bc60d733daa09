// The control's model at scale: building, deleting and sorting rows, and one layout pass over a
// fully expanded tree. Each benchmark reports its time and the resident memory it added per
// row (from /proc/self/statm); the layout also reports the heap allocations of one pass.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/resident_memory.h"
#include "control/kiv.h"
#include "scrolling/scrollbar_skin.h"
#include "tests/support/allocation_count.h"
#include "toolkit/app.h"
#include "toolkit/gadgets.h"

namespace {

using kivbench::ResidentBytes;

KivSkin PlainSkin() {
    KivSkin skin{};
    skin.headerShown = 1;
    skin.headerHeight = 24;
    skin.rowHeight = 20;
    skin.widgetGap = 4;
    skin.arrowSize = 9;
    return skin;
}

// The toolkit, one window and one control with four columns, for the length of a benchmark.
class Bench {
  public:
    Bench() {
        tk::Init(tk::BackendKind::Headless);
        barSkin_ = ScrollBarSkinCreate(nullptr, 0);
        window_ = tk::OpenWindow(tk::Any, 0, 0, 1024, 768, "bench", 0);
        handle = KivCreate(-1, 0, 0, 1000, 700, 0, PlainSkin(), &barSkin_, KivFlagRowSelect,
                           nullptr, nullptr, tk::WindowID(window_));
        for (int i = 0; i < 4; ++i)
            KivAddColumn(handle, "Column", 25, i == 0 ? 2 : 0, 20);
    }
    ~Bench() {
        KivFree(handle);
        tk::Shutdown();
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    KivItem* add(KivItem* parent, const std::string& text) {
        return KivAddItem(handle, -1, text, parent, 0);
    }
    void addTopLevel(int64_t rows) {
        for (int64_t i = 0; i < rows; ++i)
            add(nullptr, "Anna\tBerg\t?\t42");
    }
    // Breadth first, ten children to a row, until `rows` rows exist.
    void addTree(int64_t rows) {
        std::vector<KivItem*> parents{nullptr};
        int64_t added = 0;
        for (size_t next = 0; added < rows; ++next) {
            for (int c = 0; c < 10 && added < rows; ++c, ++added) {
                parents.push_back(add(parents[next], "Row\tof\ta\ttree"));
            }
        }
    }

    intptr_t handle = 0;

  private:
    ScrollBarSkin barSkin_{};
    tk::WindowNumber window_ = 0;
};

void ReportPerRow(benchmark::State& state, int64_t rows, int64_t residentBefore) {
    state.counters["resident_bytes_per_row"] =
        static_cast<double>(ResidentBytes() - residentBefore) / static_cast<double>(rows);
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_AddTopLevelRows(benchmark::State& state) {
    const int64_t rows = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        {
            Bench bench;
            const int64_t before = ResidentBytes();
            state.ResumeTiming();
            bench.addTopLevel(rows);
            state.PauseTiming();
            ReportPerRow(state, rows, before);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddTopLevelRows)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_AddTree(benchmark::State& state) {
    const int64_t rows = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        {
            Bench bench;
            const int64_t before = ResidentBytes();
            state.ResumeTiming();
            bench.addTree(rows);
            state.PauseTiming();
            ReportPerRow(state, rows, before);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddTree)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Deleting every row: through the root at once, or row by row (with redrawLock, as a caller
// deleting many rows would, so that no pass runs in between).
enum DeleteHow { AllAtOnce, OneByOne };
enum Shape { TopLevel, Tree };

void BM_Delete(benchmark::State& state) {
    const int64_t rows = state.range(0);
    const auto how = static_cast<DeleteHow>(state.range(1));
    const auto shape = static_cast<Shape>(state.range(2));
    for (auto _ : state) {
        state.PauseTiming();
        {
            Bench bench;
            shape == TopLevel ? bench.addTopLevel(rows) : bench.addTree(rows);
            KivItem* root = KivGetRoot(bench.handle);
            std::vector<KivItem*> tops(root->children.begin(), root->children.end());
            state.ResumeTiming();
            if (how == AllAtOnce) {
                KivDeleteItem(root);
            } else {
                KivFromHandle(bench.handle)->redrawLock = 1;
                for (KivItem* top : tops)
                    KivDeleteItem(top);
            }
            state.PauseTiming();
            if (KivCountItems(bench.handle) != 0) state.SkipWithError("rows left over");
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_Delete)
    ->ArgNames({"rows", "one_by_one", "tree"})
    ->Args({1000000, AllAtOnce, TopLevel})
    ->Args({100000, OneByOne, TopLevel})
    ->Args({1000000, OneByOne, TopLevel})
    ->Args({1000000, AllAtOnce, Tree})
    ->Args({1000000, OneByOne, Tree})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_SortChildren(benchmark::State& state) {
    const int64_t rows = state.range(0);
    const auto flags = static_cast<uint8_t>(state.range(1));
    Bench bench;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter(0, 51);
    for (int64_t i = 0; i < rows; ++i) {
        std::string name;
        for (int k = 0; k < 8; ++k) {
            const int l = letter(random);
            name += static_cast<char>(l < 26 ? 'a' + l : 'A' + l - 26);
        }
        bench.add(nullptr, name);
    }
    KivItem* root = KivGetRoot(bench.handle);
    for (auto _ : state) {
        // Alternate the direction, so that every run sorts an unsorted list.
        KivSortChildren(root, 0, flags ^ (state.iterations() % 2 ? KivSortDescending : 0), 0);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_SortChildren)
    ->ArgNames({"rows", "flags"})
    ->Args({100000, 0})
    ->Args({100000, KivSortNoCase})
    ->Unit(benchmark::kMillisecond);

// One processing pass (redraw mode 1) over a tree of ten children to a row, all expanded.
void BM_LayoutPass(benchmark::State& state) {
    const int64_t rows = state.range(0);
    Bench bench;
    bench.addTree(rows);
    KivItem* root = KivGetRoot(bench.handle);
    for (KivItem* top : root->children)
        KivExpandItem(top, 1);
    KivUpdate(bench.handle, KivUpdateRedraw, WM_NULL, 0);  // the first pass sizes the stacks
    int64_t allocated = 0;
    for (auto _ : state) {
        const int64_t before = kivsupport::AllocationCount();
        KivUpdate(bench.handle, KivUpdateRedraw, WM_NULL, 0);
        allocated += kivsupport::AllocationCount() - before;
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["allocations_per_pass"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
    state.counters["ns_per_row"] = benchmark::Counter(
        static_cast<double>(rows),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LayoutPass)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
