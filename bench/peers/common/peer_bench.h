// What the Kiv and the Qt benchmark programs share, so that both do the same work and report it
// the same way: the command line, the rows' texts, the tree's shape, the pointer's path, the
// clock, resident memory and the median.
//
// One run of a program does one workload on one size and shape, repeats it where it is fast, and
// prints one line per figure: "figure <name> <value>". bench/peers/run.sh alternates the two
// programs (Kiv in both layouts, QTreeWidget and QTreeView over a model) and takes the medians.
// RunWorkload holds the procedure of every workload, so that the two programs differ only in the
// peer they hand it.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../../resident_memory.h"

namespace peers {

enum class Workload { Build, Repaint, Expand, Delete, Memory, Scroll, Toggle, EditLoop, Keys };
enum class Key { Down, PageDown };
enum class Shape { Flat, Tree };

struct Options {
    Workload workload = Workload::Build;
    Shape shape = Shape::Flat;
    int64_t rows = 1000;
    int repeats = 0;         // 0: the workload's own default
    std::string screenshot;  // repaint: a PNG of the view after the last timed repaint
};

// ---------------------------------------------------------------------------------------------
// The view and its rows

constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 1024;
constexpr int kColumns = 4;
constexpr std::array<const char*, kColumns> kTitles = {"Name", "Value", "City", "Country"};
constexpr std::array<int, kColumns> kPercents = {40, 20, 20, 20};
constexpr int64_t kFanOut = 10;

// The parent of row i, or -1 for a top-level row. Tree rows are numbered breadth first with
// kFanOut children to a row, so a parent always comes before its children.
inline int64_t ParentOf(Shape shape, int64_t i) {
    return shape == Shape::Flat ? -1 : i / kFanOut - 1;
}

// The texts of row i, "Row 123456\t42\tCity 17\tCountry 3", formatted into a buffer that the
// next call reuses, so that neither program pays for an allocation the other does not.
class RowText {
  public:
    std::string_view line(int64_t i) {
        length_ = 0;
        fieldCount_ = 0;
        field("Row ", i);
        append('\t');
        field("", i % 100);
        append('\t');
        field("City ", i % 50);
        append('\t');
        field("Country ", i % 7);
        return {buffer_.data(), length_};
    }
    // Field c (0-based) of the last line.
    std::string_view field(int c) const {
        const size_t begin = starts_[static_cast<size_t>(c)];
        const size_t end = c + 1 < kColumns ? starts_[static_cast<size_t>(c) + 1] - 1 : length_;
        return {buffer_.data() + begin, end - begin};
    }

  private:
    void field(std::string_view prefix, int64_t number) {
        starts_[fieldCount_++] = length_;
        for (char c : prefix)
            append(c);
        const auto [end, error] =
            std::to_chars(buffer_.data() + length_, buffer_.data() + buffer_.size(), number);
        if (error == std::errc()) length_ = static_cast<size_t>(end - buffer_.data());
    }
    void append(char c) {
        if (length_ < buffer_.size()) buffer_[length_++] = c;
    }

    std::array<char, 96> buffer_{};
    std::array<size_t, kColumns> starts_{};
    size_t length_ = 0;
    size_t fieldCount_ = 0;
};

// Where the pointer moves before repaint k, in the view's client coordinates: over the rows,
// a different place each time so that every move is a real one.
struct Point {
    int x;
    int y;
};
inline Point PointerAt(int k) {
    return {300 + 37 * (k % 2), 200 + 20 * (k % 3)};
}

// ---------------------------------------------------------------------------------------------
// Measuring

// CPU time of the whole process, every thread included, in nanoseconds: unlike wall time it does
// not grow when other work shares the machine.
inline int64_t CpuNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

using kivbench::ResidentBytes;

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline void Report(std::string_view name, double value) {
    std::printf("figure %.*s %.6g\n", static_cast<int>(name.size()), name.data(), value);
    std::fflush(stdout);
}

// Repeats inside one run: many for the fast sizes, one where a single run takes long enough to
// measure on its own (the runner's pairs give the median there).
inline int RepeatsFor(const Options& options) {
    if (options.repeats > 0) return options.repeats;
    switch (options.workload) {
        case Workload::Repaint:
            return 11;
        case Workload::Memory:
        case Workload::EditLoop:
            return 1;
        case Workload::Scroll:
        case Workload::Toggle:
            return 11;
        case Workload::Keys:
            return options.rows <= 1000 ? 5 : 1;
        default:
            return options.rows <= 1000 ? 15 : options.rows <= 100000 ? 3 : 1;
    }
}

// ---------------------------------------------------------------------------------------------
// The command line: --workload build|repaint|expand|delete|memory|scroll|toggle|edit-loop|keys
// --shape flat|tree --rows N
// [--repeats N] [--screenshot file.png]

inline std::optional<Workload> ParseWorkload(std::string_view s) {
    if (s == "build") return Workload::Build;
    if (s == "repaint") return Workload::Repaint;
    if (s == "expand") return Workload::Expand;
    if (s == "delete") return Workload::Delete;
    if (s == "memory") return Workload::Memory;
    if (s == "scroll") return Workload::Scroll;
    if (s == "toggle") return Workload::Toggle;
    if (s == "edit-loop") return Workload::EditLoop;
    if (s == "keys") return Workload::Keys;
    return std::nullopt;
}

inline std::optional<int64_t> ParseCount(std::string_view s) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || value < 1) return std::nullopt;
    return value;
}

inline std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc) {
            error = "missing value after " + std::string(name);
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        bool valid = true;
        if (name == "--workload") {
            const auto w = ParseWorkload(value);
            valid = w.has_value();
            if (valid) options.workload = *w;
        } else if (name == "--shape") {
            valid = value == "flat" || value == "tree";
            options.shape = value == "tree" ? Shape::Tree : Shape::Flat;
        } else if (name == "--rows" || name == "--repeats") {
            const auto n = ParseCount(value);
            valid = n.has_value() && (name == "--rows" || *n <= 1000);
            if (valid && name == "--rows") options.rows = *n;
            if (valid && name == "--repeats") options.repeats = static_cast<int>(*n);
        } else if (name == "--screenshot") {
            options.screenshot = value;
        } else {
            error = "unknown option " + std::string(name);
            return std::nullopt;
        }
        if (!valid) {
            error = "bad value for " + std::string(name) + ": " + std::string(value);
            return std::nullopt;
        }
    }
    return options;
}

// ---------------------------------------------------------------------------------------------
// The workloads

// What one measured repaint gave.
struct Repaint {
    bool drawn = true;             // false: the view did not draw, the figure means nothing
    double cpuNanoseconds = 0;     // the work of the move and the repaint
    double waitMilliseconds = -1;  // a fixed wait that costs no CPU here; -1 when there is none
};

// Times fn over the repeats, with setUp before and tearDown after each run untimed, and reports
// the median.
template <typename SetUp, typename Fn, typename TearDown>
void TimeRepeats(int repeats, SetUp&& setUp, Fn&& fn, TearDown&& tearDown) {
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r) {
        setUp();
        const int64_t start = CpuNanoseconds();
        fn();
        times.push_back(static_cast<double>(CpuNanoseconds() - start));
        tearDown();
    }
    Report("cpu_ns", Median(times));
}

template <typename Peer>
int RunRepaint(Peer& peer, const Options& options, int repeats) {
    peer.build(options.rows, options.shape);
    peer.expandAll();
    peer.show();
    peer.moveAndRepaint(repeats);  // warm-up: deferred layouts done, glyphs cached
    std::vector<double> times, waits;
    for (int k = 0; k < repeats; ++k) {
        const Repaint repaint = peer.moveAndRepaint(k);
        if (!repaint.drawn) {
            std::fprintf(stderr, "the view did not draw after a pointer move\n");
            return 1;
        }
        times.push_back(repaint.cpuNanoseconds);
        if (repaint.waitMilliseconds >= 0) waits.push_back(repaint.waitMilliseconds);
    }
    Report("cpu_ns", Median(times));
    if (!waits.empty()) Report("wait_ms", Median(waits));
    if (!options.screenshot.empty() && !peer.screenshot(options.screenshot)) {
        std::fprintf(stderr, "cannot write %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}

// Resident memory per row after building, and once the rows are shown: expanded and painted.
template <typename Peer>
int RunMemory(Peer& peer, const Options& options) {
    const int64_t before = ResidentBytes();
    peer.build(options.rows, options.shape);
    const auto rows = static_cast<double>(options.rows);
    Report("bytes_per_row", static_cast<double>(ResidentBytes() - before) / rows);
    peer.expandAll();
    peer.show();
    if (!peer.moveAndRepaint(0).drawn) return 1;
    Report("bytes_per_row_shown", static_cast<double>(ResidentBytes() - before) / rows);
    return 0;
}

// Row i of the shape, found from the top the way a caller walks a tree: through each ancestor's
// child at the place the numbering gives it.
template <typename Peer>
auto RowAt(Peer& peer, Shape shape, int64_t i) {
    std::vector<int64_t> path{i};
    while (ParentOf(shape, path.back()) >= 0)
        path.push_back(ParentOf(shape, path.back()));
    auto row = peer.topLevel(path.back());
    for (size_t k = path.size() - 1; k-- > 0;) {
        const int64_t parent = path[k + 1];
        row = peer.child(row, path[k] - kFanOut * (parent + 1));
    }
    return row;
}

// One wheel notch and the repaint, alternately down and up from the middle of the expanded tree.
template <typename Peer>
int RunScroll(Peer& peer, const Options& options, int repeats) {
    peer.build(options.rows, options.shape);
    peer.expandAll();
    peer.show();
    peer.scrollToMiddle();
    peer.moveAndRepaint(0);
    peer.wheelAndRepaint(-1);  // warm-up
    std::vector<double> times;
    for (int k = 0; k < repeats; ++k) {
        const Repaint repaint = peer.wheelAndRepaint(k % 2 ? -1 : 1);
        if (!repaint.drawn) {
            std::fprintf(stderr, "the view did not draw after a wheel notch\n");
            return 1;
        }
        times.push_back(repaint.cpuNanoseconds);
    }
    Report("cpu_ns", Median(times));
    return 0;
}

// Collapsing and expanding one row with kFanOut children in the middle of the expanded tree, with
// the repaint after each. The flat shape has no such row; its middle row gets the children first.
template <typename Peer>
int RunToggle(Peer& peer, const Options& options, int repeats) {
    peer.build(options.rows, options.shape);
    const int64_t middle = options.shape == Shape::Tree ? options.rows / 20 : options.rows / 2;
    auto row = RowAt(peer, options.shape, middle);
    if (options.shape == Shape::Flat) peer.addChildren(row, kFanOut);
    peer.expandAll();
    peer.show();
    peer.scrollToRow(row);
    peer.moveAndRepaint(0);
    peer.toggleAndRepaint(row);  // warm-up: collapsed, then expanded again
    peer.toggleAndRepaint(row);
    std::vector<double> times;
    for (int k = 0; k < repeats; ++k) {
        const Repaint collapse = peer.toggleAndRepaint(row);
        const Repaint expand = peer.toggleAndRepaint(row);
        if (!collapse.drawn || !expand.drawn) {
            std::fprintf(stderr, "the view did not draw after a toggle\n");
            return 1;
        }
        times.push_back(collapse.cpuNanoseconds + expand.cpuNanoseconds);
    }
    Report("cpu_ns", Median(times));
    return 0;
}

// 1,000 single-row deletes of leaf rows from the middle of the expanded, painted tree, the event
// loop run after each (half the rows when there are fewer than 2,000).
template <typename Peer>
int RunEditLoop(Peer& peer, const Options& options) {
    peer.build(options.rows, options.shape);
    peer.expandAll();
    peer.show();
    peer.moveAndRepaint(0);
    const int64_t count = std::min<int64_t>(1000, options.rows / 2);
    std::vector<decltype(RowAt(peer, options.shape, 0))> rows;
    for (int64_t k = 0; k < count; ++k)
        rows.push_back(RowAt(peer, options.shape, options.rows / 2 + k));
    const int64_t start = CpuNanoseconds();
    for (auto row : rows) {
        peer.deleteRow(row);
        peer.settle();
    }
    Report("cpu_ns", static_cast<double>(CpuNanoseconds() - start));
    if (peer.rowCount() == 0) {
        std::fprintf(stderr, "no rows left after the deletes\n");
        return 1;
    }
    return 0;
}

// The keyboard from the middle of the expanded tree: 100 Down presses and 10 Page Down presses,
// the event loop run after each, which draws what the key changed. Every round starts again
// from the middle row, made the current and selected one with the view focused.
constexpr int kDownPresses = 100;
constexpr int kPageDownPresses = 10;

template <typename Peer>
int RunKeys(Peer& peer, const Options& options, int repeats) {
    peer.build(options.rows, options.shape);
    peer.expandAll();
    peer.show();
    const auto row = RowAt(peer, options.shape, options.rows / 2);
    peer.moveAndRepaint(0);
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r) {
        peer.selectRow(row);
        bool drawn = true;
        const int64_t start = CpuNanoseconds();
        for (int k = 0; k < kDownPresses; ++k)
            drawn = peer.keyAndSettle(Key::Down) && drawn;
        for (int k = 0; k < kPageDownPresses; ++k)
            drawn = peer.keyAndSettle(Key::PageDown) && drawn;
        times.push_back(static_cast<double>(CpuNanoseconds() - start));
        if (!drawn) {
            std::fprintf(stderr, "the view did not draw after a key\n");
            return 1;
        }
    }
    Report("cpu_ns", Median(times));
    return 0;
}

// Runs the chosen workload on a peer that offers build, expandAll, collapseAll, deleteAll,
// rowCount, show (what a caller does once the rows are in), settle (runs what the event loop has
// pending), moveAndRepaint, screenshot, and for the newer workloads topLevel, child, addChildren,
// scrollToMiddle, scrollToRow, wheelAndRepaint, toggleAndRepaint, deleteRow, selectRow and
// keyAndSettle. Returns the process's exit code.
template <typename Peer>
int RunWorkload(Peer& peer, const Options& options) {
    const int repeats = RepeatsFor(options);
    const auto nothing = [] {};
    switch (options.workload) {
        case Workload::Build:
            // Each run starts with the freed heap handed back, as the first build of a process
            // does: the page faults of new memory are part of building.
            TimeRepeats(
                repeats, nothing, [&] { peer.build(options.rows, options.shape); },
                [&] {
                    peer.deleteAll();
                    malloc_trim(0);
                });
            return 0;
        case Workload::Expand:
            peer.build(options.rows, options.shape);
            TimeRepeats(
                repeats, nothing, [&] { peer.expandAll(); }, [&] { peer.collapseAll(); });
            return 0;
        case Workload::Delete:
            // From the state a user leaves, expanded and painted, until the view shows the empty
            // tree: the control repaints inside the call, Qt when its event loop runs.
            TimeRepeats(
                repeats,
                [&] {
                    peer.build(options.rows, options.shape);
                    peer.expandAll();
                    peer.show();
                    peer.moveAndRepaint(0);
                },
                [&] {
                    peer.deleteAll();
                    peer.settle();
                },
                nothing);
            if (peer.rowCount() != 0) {
                std::fprintf(stderr, "rows left after deleting all\n");
                return 1;
            }
            return 0;
        case Workload::Repaint:
            return RunRepaint(peer, options, repeats);
        case Workload::Memory:
            return RunMemory(peer, options);
        case Workload::Scroll:
            return RunScroll(peer, options, repeats);
        case Workload::Toggle:
            return RunToggle(peer, options, repeats);
        case Workload::EditLoop:
            return RunEditLoop(peer, options);
        case Workload::Keys:
            return RunKeys(peer, options, repeats);
    }
    return 1;
}

inline constexpr const char* kUsage =
    "usage: %s --workload build|repaint|expand|delete|memory|scroll|toggle|edit-loop|keys "
    "--shape flat|tree --rows N "
    "[--repeats N] [--screenshot file.png]\n";

}  // namespace peers
