// Kiv's side of the comparison with Qt's QTreeWidget: one workload per run on a control of four
// columns that fills a 1280 x 1024 window on the headless backend (see common/peer_bench.h).
//
// The repaint is the processing pass that a pointer move runs, from the test driver's move through
// the event loop and the canvas's window procedure. On the headless backend the pass's 20 ms wait
// before drawing advances the virtual clock and costs no CPU; the CPU time is the pass's own work,
// and the wait is reported apart from it, read from the virtual clock.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/peers/common/peer_bench.h"
#include "control/kiv.h"
#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar_skin.h"
#include "skins/sheets.h"
#include "toolkit/app.h"
#include "toolkit/gadgets.h"
#include "toolkit/testing.h"

namespace {

using peers::Shape;

// The window, the skins and one control with the peers' four columns; with largeTree the control
// takes KivFlagLargeTree, with keyboard KivFlagKeyboard (only the keys workload asks for it, so
// that the others measure the control as it was).
class KivPeer {
  public:
    KivPeer(bool largeTree, bool keyboard) {
        const EmbeddedSheet barSheet = LightScrollBarSheet();
        barSkin_ = ScrollBarSkinCreate(barSheet.data, barSheet.size);
        const EmbeddedSheet sheet = ControlSheet();
        const KivSkin skin = KivSkinCreate(sheet.data, sheet.size);
        window_ = tk::OpenWindow(tk::Any, 0, 0, peers::kViewWidth, peers::kViewHeight,
                                 "Kiv peer benchmark", 0);
        handle_ =
            KivCreate(tk::Any, 0, 0, peers::kViewWidth, peers::kViewHeight, 0, skin, &barSkin_,
                      KivFlagRowSelect | (largeTree ? KivFlagLargeTree : 0) |
                          (keyboard ? KivFlagKeyboard : 0),
                      nullptr, nullptr, tk::WindowID(window_));
        for (int c = 0; c < peers::kColumns; ++c) {
            KivAddColumn(handle_, peers::kTitles[static_cast<size_t>(c)],
                         peers::kPercents[static_cast<size_t>(c)], c == 0 ? KivColumnTree : 0, 20);
        }
        driver_.pump();
    }
    ~KivPeer() { tk::CloseWindow(window_); }
    KivPeer(const KivPeer&) = delete;
    KivPeer& operator=(const KivPeer&) = delete;

    bool ready() const { return handle_ != 0; }

    // Rows as a caller adds many: at the end of their parent, without a redraw each.
    void build(int64_t rows, Shape shape) {
        peers::RowText text;
        std::vector<KivItem*> made;
        if (shape == Shape::Tree) made.reserve(static_cast<size_t>(rows));
        for (int64_t i = 0; i < rows; ++i) {
            const int64_t parent = peers::ParentOf(shape, i);
            KivItem* row = KivAddItem(handle_, -1, text.line(i),
                                      parent < 0 ? nullptr : made[static_cast<size_t>(parent)], 0);
            if (shape == Shape::Tree) made.push_back(row);
        }
    }
    void expandAll() { KivExpandItem(KivGetRoot(handle_), 1); }
    void collapseAll() { KivCollapseItem(KivGetRoot(handle_), 1); }
    void deleteAll() { KivDeleteItem(KivGetRoot(handle_)); }
    intptr_t rowCount() const { return KivCountItems(handle_); }

    // One pass in redraw mode with the message an operation's redraw gives, as a caller runs
    // after adding rows with redraw 0: it reports the content height to the scroll area, which
    // only a pass with no pointer event recorded yet does.
    void show() {
        KivUpdate(handle_, KivUpdateRedraw, WM_NULL, 0);
        driver_.pump();
    }

    // Runs what the event loop has pending; the control's own passes ran inside the calls.
    void settle() { driver_.pump(); }

    // Moves the pointer and measures the event loop delivering the move, which runs the pass a
    // pointer move asks for. Not drawn, unless exactly one pass drew.
    peers::Repaint moveAndRepaint(int k) {
        const peers::Point p = peers::PointerAt(k);
        driver_.moveTo(canvas(), p.x, p.y);
        const intptr_t drawnBefore = KivFromHandle(handle_)->passCounts.drawn;
        const int64_t virtualStart = driver_.now();
        const int64_t start = peers::CpuNanoseconds();
        driver_.pump();
        peers::Repaint result;
        result.cpuNanoseconds = static_cast<double>(peers::CpuNanoseconds() - start);
        result.waitMilliseconds = static_cast<double>(driver_.now() - virtualStart);
        result.drawn = KivFromHandle(handle_)->passCounts.drawn == drawnBefore + 1;
        return result;
    }
    bool screenshot(const std::string& path) { return driver_.save(handle_, path); }

    KivItem* topLevel(int64_t n) { return KivGetChild(KivGetRoot(handle_), n); }
    KivItem* child(KivItem* row, int64_t n) { return KivGetChild(row, n); }
    void addChildren(KivItem* row, int64_t count) {
        for (int64_t i = 0; i < count; ++i)
            KivAddItem(handle_, -1, "Child\t" + std::to_string(i), row, 0);
    }
    void scrollToMiddle() {
        const intptr_t content = ScrollAreaGetAttribute(handle_, ScrollAreaContentHeight);
        ScrollAreaSetAttribute(handle_, ScrollAreaY, content / 2, 1);
        driver_.pump();
    }
    void scrollToRow(KivItem* row) {
        KivScrollToItem(handle_, row);
        driver_.pump();
    }
    void deleteRow(KivItem* row) { KivDeleteItem(row); }

    // One notch over the canvas, through the event loop.
    peers::Repaint wheelAndRepaint(int notches) {
        return measured([&] {
            driver_.wheel(notches);
            driver_.pump();
        });
    }

    // A click on the row's expander, through the event loop: the press toggles, and both the
    // press and the release repaint.
    peers::Repaint toggleAndRepaint(KivItem* row) {
        KivRect cell;
        KivGetCellRect(row, 0, &cell, KivRectCanvas);
        const float arrow = KivFromHandle(handle_)->skin.arrowSize;
        driver_.moveTo(canvas(), static_cast<int>(cell.left - arrow / 2),
                       static_cast<int>((cell.top + cell.bottom) / 2));
        driver_.pump();
        return measured([&] {
            driver_.press();
            driver_.pump();
            driver_.release();
            driver_.pump();
        });
    }

    // The row alone selected and current, in view, with the focus on the canvas.
    void selectRow(KivItem* row) {
        KivSetSelected(row, 1);
        KivScrollToItem(handle_, row);
        tk::SetActiveGadget(canvas());
        driver_.pump();
    }

    // A key pressed and released over the focused canvas, through the event loop.
    bool keyAndSettle(peers::Key key) {
        return measured([&] {
                   driver_.key(key == peers::Key::Down ? VK_DOWN : VK_NEXT);
                   driver_.pump();
               })
            .drawn;
    }

  private:
    tk::Gadget canvas() const { return KivFromHandle(handle_)->canvas; }

    // The CPU time of what fn runs; drawn when it drew at least once.
    template <typename Fn>
    peers::Repaint measured(Fn&& fn) {
        const intptr_t drawnBefore = KivFromHandle(handle_)->passCounts.drawn;
        const int64_t start = peers::CpuNanoseconds();
        fn();
        peers::Repaint result;
        result.cpuNanoseconds = static_cast<double>(peers::CpuNanoseconds() - start);
        result.drawn = KivFromHandle(handle_)->passCounts.drawn > drawnBefore;
        return result;
    }

    tk::testing::Driver driver_;
    ScrollBarSkin barSkin_{};
    tk::WindowNumber window_ = 0;
    intptr_t handle_ = 0;
};

}  // namespace

// --large-tree, Kiv's own option, may come first; the rest is the peers' command line.
int main(int argc, char** argv) {
    const bool largeTree = argc > 1 && std::string_view(argv[1]) == "--large-tree";
    if (largeTree) {
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    std::string error;
    const auto options = peers::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::fprintf(stderr, peers::kUsage, argv[0]);
        return 2;
    }
    if (!tk::Init(tk::BackendKind::Headless, &error)) {
        std::fprintf(stderr, "cannot start the toolkit: %s\n", error.c_str());
        return 1;
    }
    int result = 1;
    {
        KivPeer peer(largeTree, options->workload == peers::Workload::Keys);
        if (peer.ready()) {
            result = peers::RunWorkload(peer, *options);
        } else {
            std::fprintf(stderr, "cannot create the control\n");
        }
    }
    tk::Shutdown();
    return result;
}
