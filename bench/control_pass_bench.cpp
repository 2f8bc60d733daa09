// One processing pass of the control at scale: a pointer move over a 1280 x 1024 canvas, which
// lays out every expanded row and repaints the whole canvas, and, for comparison, a pass that
// only lays out (a key, which does not redraw). With KivFlagLargeTree the same passes lay out and
// paint only the rows on the canvas; their cost should not grow with the rows. The frame's 20 ms
// wait runs on the headless backend's virtual clock and costs nothing here; on a real display it
// comes on top.
//
// Reported per pass: nanoseconds per laid-out row and per painted cell, and heap allocations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "control/kiv.h"
#include "control/kiv_skin.h"
#include "control/large_tree/large_tree.h"
#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar_skin.h"
#include "skins/sheets.h"
#include "tests/support/allocation_count.h"
#include "toolkit/app.h"
#include "toolkit/gadgets.h"

namespace {

constexpr int kCanvasWidth = 1280;
constexpr int kCanvasHeight = 1024;
constexpr int kColumns = 4;

// The toolkit, a window and a control drawn from the embedded skin, with four columns and a
// canvas of exactly 1280 x 1024 pixels.
class Bench {
  public:
    explicit Bench(bool largeTree) {
        tk::Init(tk::BackendKind::Headless);
        const EmbeddedSheet bars = LightScrollBarSheet();
        barSkin_ = ScrollBarSkinCreate(bars.data, bars.size);
        const EmbeddedSheet sheet = ControlSheet();
        const KivSkin skin = KivSkinCreate(sheet.data, sheet.size);
        window_ =
            tk::OpenWindow(tk::Any, 0, 0, kCanvasWidth + 100, kCanvasHeight + 100, "bench", 0);
        handle = KivCreate(-1, 0, 0, kCanvasWidth, kCanvasHeight, 0, skin, &barSkin_,
                           KivFlagRowSelect | KivFlagGridLines | KivFlagColumnLines |
                               (largeTree ? KivFlagLargeTree : 0),
                           nullptr, nullptr, tk::WindowID(window_));
        control = KivFromHandle(handle);
        for (int i = 0; i < kColumns; ++i)
            KivAddColumn(handle, "Column " + std::to_string(i), 25, i == 0 ? KivColumnTree : 0, 20);
    }
    ~Bench() {
        KivFree(handle);
        ScrollBarSkinFree(&barSkin_);
        tk::Shutdown();
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    // Groups of `perGroup` rows under top-level rows, expanded or not.
    void addGroups(int64_t groups, int64_t perGroup, bool expanded) {
        for (int64_t g = 0; g < groups; ++g) {
            KivItem* group =
                KivAddItem(handle, -1, "Group\t" + std::to_string(g) + "\t?\t42", nullptr, 0);
            for (int64_t r = 0; r < perGroup; ++r)
                KivAddItem(handle, -1, "Anna\tBerg\t" + std::to_string(r) + "\t42", group, 0);
            if (expanded && perGroup > 0) KivExpandItem(*group->children.begin(), 0);
        }
    }

    // Lays out once so that the scroll bar shows, then sizes the area so that the canvas beside
    // it is 1280 x 1024.
    void sizeCanvas() {
        control->eventKind = KivEventNone;
        KivUpdate(handle, KivUpdateRedraw, WM_NULL, 0);
        const int borderX = tk::GadgetWidth(handle) - tk::GadgetWidth(control->canvas);
        const int borderY = tk::GadgetHeight(handle) - tk::GadgetHeight(control->canvas);
        tk::ResizeGadget(handle, tk::Ignore, tk::Ignore, kCanvasWidth + borderX,
                         kCanvasHeight + borderY);
        KivUpdate(handle, KivUpdateRedraw, WM_NULL, 0);
    }

    // Rows that the frame paints: those overlapping the canvas. The large-tree mode keeps them;
    // the other rows' records are not kept current there.
    int64_t paintedRows() const {
        if (control->largeTree) return static_cast<int64_t>(control->largeTree->band.size());
        int64_t rows = 0;
        const auto h = static_cast<float>(tk::GadgetHeight(control->canvas));
        for (const KivItem& row : control->items) {
            const bool laidOut = row.parent->expanded;
            if (laidOut && row.bottom >= 0 && row.top <= h) ++rows;
        }
        return rows;
    }

    intptr_t handle = 0;
    KivControl* control = nullptr;

  private:
    ScrollBarSkin barSkin_{};
    tk::WindowNumber window_ = 0;
};

enum PassKind { MoveAndRedraw, LayoutOnly };

void BM_Pass(benchmark::State& state) {
    const int64_t groups = state.range(0);
    const int64_t perGroup = state.range(1);
    const bool expanded = state.range(2) != 0;
    const auto kind = static_cast<PassKind>(state.range(3));
    const int64_t scrollTo = state.range(4);
    const bool largeTree = state.range(5) != 0;
    Bench bench(largeTree);
    bench.addGroups(groups, perGroup, expanded);
    bench.sizeCanvas();
    if (scrollTo > 0) ScrollAreaSetAttribute(bench.handle, ScrollAreaY, scrollTo, 1);
    if (tk::GadgetWidth(bench.control->canvas) != kCanvasWidth ||
        tk::GadgetHeight(bench.control->canvas) != kCanvasHeight) {
        state.SkipWithError("the canvas is not 1280 x 1024");
        return;
    }
    const int64_t laidOut = groups + (expanded ? groups * perGroup : 0);
    const int64_t cells = bench.paintedRows() * kColumns;
    const UINT message = kind == MoveAndRedraw ? WM_MOUSEMOVE : WM_KEYDOWN;
    // Warm up: the walks' stacks and the glyph cache are filled once.
    KivUpdate(bench.handle, KivUpdateInput, message, 0);
    const int64_t allocationsBefore = kivsupport::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        KivUpdate(bench.handle, KivUpdateInput, message, 0);
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    const auto passes = static_cast<double>(state.iterations());
    const double nsPerPass = elapsed.count() / passes;
    state.counters["rows"] = static_cast<double>(laidOut);
    state.counters["ns_per_row"] = nsPerPass / static_cast<double>(laidOut);
    if (kind == MoveAndRedraw) {
        state.counters["cells"] = static_cast<double>(cells);
        state.counters["ns_per_cell"] = nsPerPass / static_cast<double>(cells);
    }
    state.counters["allocations_per_pass"] =
        static_cast<double>(kivsupport::AllocationCount() - allocationsBefore) / passes;
}

// groups, rows per group, expanded, pass kind, vertical scroll position (pixels), large tree
BENCHMARK(BM_Pass)
    ->ArgNames({"groups", "per_group", "expanded", "layout_only", "scroll", "large_tree"})
    ->Args({1000, 0, 1, MoveAndRedraw, 0, 0})
    ->Args({1000, 99, 1, MoveAndRedraw, 0, 0})
    ->Args({10000, 99, 1, MoveAndRedraw, 0, 0})
    ->Args({1000, 999, 0, MoveAndRedraw, 0, 0})
    ->Args({1000, 99, 1, LayoutOnly, 0, 0})
    ->Args({10000, 99, 1, LayoutOnly, 0, 0})
    // The view in the middle of the rows: the drawing finds the band past half the tree.
    ->Args({1000, 99, 1, MoveAndRedraw, 1000000, 0})
    ->Args({10000, 99, 1, MoveAndRedraw, 10000000, 0})
    // The large-tree mode from 1,000 to 10,000,000 rows, at the top and in the middle.
    ->Args({1000, 0, 1, MoveAndRedraw, 0, 1})
    ->Args({10000, 99, 1, MoveAndRedraw, 0, 1})
    ->Args({10000, 99, 1, MoveAndRedraw, 10000000, 1})
    ->Args({10000, 999, 1, MoveAndRedraw, 0, 1})
    ->Args({10000, 999, 1, MoveAndRedraw, 100000000, 1})
    ->Args({10000, 999, 1, LayoutOnly, 0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
