/*
 * Turns a byte string into a sequence of control calls whose arguments are drawn from pools of
 * records made so far. A step takes one byte to choose an entry of the operation table, and the
 * entry draws its picks and small numbers from the bytes that follow. Results flow back into the
 * pools, and because freeing or deleting leaves the pools as they are, later steps can pass
 * records that are gone. A separate list of live handles decides what still has to be freed when
 * the program ends.
 */
#include "tests/fuzz/misuse_program.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "control/kiv.h"

namespace kivfuzz {
namespace {

// A non-zero handle put in the pool without any KivCreate call, so a step can draw it before a
// control exists.
constexpr intptr_t kNeverMade = 987654;
// Once a pool is full, further values are dropped. At 64 entries one byte, with its 256 values,
// can still pick any of them.
constexpr size_t kMostRecords = 64;

// The bytes, read one at a time; 0 once they run out.
class Bytes {
  public:
    // The bytes are not copied, so the buffer must outlive the reader.
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    // An operation begun on the last byte still completes: its remaining picks read 0, which
    // selects the first entry of a pool, and the position stays at the end.
    uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Everything a program has handed out, live or not. Stale entries stay in the pools on purpose.
struct Pools {
    // The pools that steps draw from start with a zero or null entry, which keeps the modulo in
    // pick from dividing by zero.
    std::vector<intptr_t> handles{0, kNeverMade};
    // Unlike the other pools, this one loses its entry when a control is freed, so it holds just
    // the handles the program still has to free.
    std::vector<intptr_t> liveHandles;
    std::vector<KivItem*> rows{nullptr};
    std::vector<KivColumn*> columns{nullptr};
    std::vector<KivCellWidget*> widgets{nullptr};

    template <typename T>
    static T pick(const std::vector<T>& pool, Bytes& in) {
        // The pool must not be empty. With 3 entries, byte 7 picks index 1.
        return pool[in.next() % pool.size()];
    }
    template <typename T>
    static void keep(std::vector<T>& pool, T value) {
        // Null is skipped because the pool has it from the start. Duplicates are let in, so a
        // record returned several times is picked more often.
        if (value && pool.size() < kMostRecords) pool.push_back(value);
    }
};

// A non-null context puts the lower address first, and a null one inverts the test. What the
// context points to is not read.
bool Less(const KivItem* a, const KivItem* b, intptr_t, void* context) {
    // Compares addresses only: a comparator must not call back into the control.
    return (a < b) == (context != nullptr);
}

class Program {
  public:
    Program(const KivSkin& skin, ScrollBarSkin* barSkin, HWND window)
        : skin_(skin), barSkin_(barSkin), window_(window) {}
    ~Program() {
        for (intptr_t handle : pools_.liveHandles)
            KivFree(handle);
    }

    void step(Bytes& in) {
        const std::vector<std::function<void(Bytes&)>>& ops = operations();
        // The table's order and length give a byte its meaning, so adding, removing or moving an
        // entry changes what a saved input does.
        ops[in.next() % ops.size()](in);
    }

  private:
    intptr_t handle(Bytes& in) { return Pools::pick(pools_.handles, in); }
    KivItem* row(Bytes& in) { return Pools::pick(pools_.rows, in); }
    KivColumn* column(Bytes& in) { return Pools::pick(pools_.columns, in); }
    KivCellWidget* widget(Bytes& in) { return Pools::pick(pools_.widgets, in); }

    void create() {
        // At most three controls live at once. At the limit the step does nothing, and a later
        // free makes room again.
        if (pools_.liveHandles.size() >= 3) return;
        const intptr_t made =
            KivCreate(-1, 0, 0, 200, 150, 0, skin_, barSkin_,
                      KivFlagRowSelect | KivFlagCheckBoxState, nullptr, nullptr, window_);
        if (!made) return;
        pools_.liveHandles.push_back(made);
        Pools::keep(pools_.handles, made);
        // The root gives row operations a real row before any KivAddItem, and it stays in the pool
        // after its control is freed.
        Pools::keep(pools_.rows, KivGetRoot(made));
    }
    void free(Bytes& in) {
        if (pools_.liveHandles.empty()) return;
        const size_t at = in.next() % pools_.liveHandles.size();
        // Only the live list forgets the handle. Its copy in the handle pool, and the rows,
        // columns and widgets of this control, remain there to be drawn as stale.
        KivFree(pools_.liveHandles[at]);
        pools_.liveHandles.erase(pools_.liveHandles.begin() + static_cast<ptrdiff_t>(at));
    }

    const std::vector<std::function<void(Bytes&)>>& operations() {
        // Built on the first step and reused after it. The entries capture this, so a Program must
        // not be copied or moved once the table exists.
        if (!operations_.empty()) return operations_;
        operations_ = {
            [this](Bytes&) { create(); },
            [this](Bytes& in) { free(in); },
            [this](Bytes& in) {
                Pools::keep(pools_.columns, KivAddColumn(handle(in), "c", 30, in.next() & 7, 10));
            },
            [this](Bytes& in) { KivDeleteColumn(column(in)); },
            [this](Bytes& in) {
                // The parent is picked independently of the handle, so it may belong to another
                // control or be null or stale.
                Pools::keep(pools_.rows,
                            KivAddItem(handle(in), -1, "a\tb", row(in), in.next() & 1));
            },
            [this](Bytes& in) { KivDeleteItem(row(in)); },
            [this](Bytes& in) {
                Pools::keep(pools_.widgets, KivAddCellWidget(row(in), 1, in.next() % 3,
                                                             KivWidgetCheckBox, 10, 0, 0));
            },
            [this](Bytes& in) { KivRemoveCellWidget(row(in), widget(in)); },
            [this](Bytes& in) { KivExpandItem(row(in), in.next() & 1); },
            [this](Bytes& in) { KivCollapseItem(row(in), in.next() & 1); },
            [this](Bytes& in) {
                tk::CursorList<KivItem*> list;
                KivCollectItems(row(in), list, in.next() & 1, 1);
            },
            [this](Bytes& in) { KivSetLocked(row(in), in.next() & 1, 1, -1); },
            [this](Bytes& in) { KivMoveItem(row(in), row(in), in.next() % 3); },
            [this](Bytes& in) { KivSortChildren(row(in), 0, in.next() & 7, 1); },
            [this](Bytes& in) {
                // Only the address of flag matters, as the comparator tests its context for null.
                int flag = 0;
                KivSortChildren(row(in), 0, &Less, (in.next() & 1) ? &flag : nullptr, 0, 1);
            },
            [this](Bytes& in) { KivIsInSubtree(row(in), row(in)); },
            [this](Bytes& in) { KivSetSubtreeVisible(row(in), 1); },
            [this](Bytes& in) { KivSetItemData(row(in), KivGetItemData(row(in)) + 1); },
            [this](Bytes& in) { KivSetItemHeight(row(in), in.next()); },
            [this](Bytes& in) {
                // The results are dropped, as the calls themselves are the test. Each call picks
                // its own row, so this step takes five bytes.
                KivGetItemLevel(row(in));
                KivGetItemControl(row(in));
                KivIsExpanded(row(in));
                KivIsVisible(row(in));
                KivCountChildren(row(in));
            },
            [this](Bytes& in) { Pools::keep(pools_.rows, KivGetChild(row(in), in.next() % 4)); },
            [this](Bytes& in) {
                KivSetDragTags(row(in), "t");
                KivSetDropFilter(row(in), "t");
            },
            [this](Bytes& in) { KivScrollToItem(handle(in), row(in)); },
            [this](Bytes& in) {
                KivSetSelected(row(in), in.next() & 1);
                KivIsSelected(row(in));
            },
            [this](Bytes& in) { KivClearSelection(handle(in)); },
            [this](Bytes& in) {
                tk::CursorList<KivItem*> list;
                KivCollectSelected(handle(in), list);
            },
            [this](Bytes& in) {
                KivCountItems(handle(in));
                Pools::keep(pools_.rows, KivGetRoot(handle(in)));
                KivGetOffsetX(handle(in));
                KivGetOffsetY(handle(in));
                KivGetEventKey(handle(in));
            },
            [this](Bytes& in) {
                KivSetDraggedItem(handle(in), row(in));
                KivGetDraggedItem(handle(in));
            },
            [this](Bytes& in) { KivSetAttribute(handle(in), in.next() % 10, in.next()); },
            [this](Bytes& in) {
                Pools::keep(pools_.columns, KivGetColumn(handle(in), in.next() % 4));
            },
            [this](Bytes& in) {
                KivGetColumnIndex(column(in));
                KivGetColumnWidth(column(in), in.next() % 3);
                KivGetColumnVisible(column(in));
                KivGetSortIndicator(column(in));
                KivRect rect;
                KivGetColumnRect(column(in), &rect, in.next() % 3);
            },
            [this](Bytes& in) { KivSwapColumns(column(in), column(in)); },
            [this](Bytes& in) { KivSetColumnWidth(column(in), in.next()); },
            [this](Bytes& in) { KivSetColumnVisible(column(in), in.next() & 1); },
            [this](Bytes& in) { KivSetColumnTitle(column(in), "title"); },
            [this](Bytes& in) { KivSetSortIndicator(column(in), in.next() % 3); },
            [this](Bytes& in) {
                // The text is read from one pick and written to another, so source and target may
                // be different rows, even of different controls.
                KivSetCellText(row(in), in.next() % 3, KivGetCellText(row(in), 0) + "x");
            },
            [this](Bytes& in) { KivSetCellData(row(in), 0, KivGetCellData(row(in), 0) + 1); },
            [this](Bytes& in) { KivSetCellLocked(row(in), in.next() % 3, in.next() & 1); },
            [this](Bytes& in) {
                KivRect rect;
                KivGetCellRect(row(in), in.next() % 3, &rect, in.next() % 3);
            },
            [this](Bytes& in) {
                KivSetWidgetState(widget(in), in.next() & 1);
                KivGetWidgetState(widget(in));
            },
            [this](Bytes& in) {
                KivSetWidgetImage(widget(in), 0);
                KivSetWidgetSize(widget(in), in.next());
            },
            [this](Bytes& in) { KivUpdate(handle(in), in.next() % 3, WM_NULL, 0); },
            [this](Bytes& in) { KivBeginUpdate(handle(in)); },
            [this](Bytes& in) { KivEndUpdate(handle(in)); },
            [this](Bytes& in) {
                // Keeping a row changes only the pool and not the control, so the walk is not
                // disturbed.
                for (KivItem* r : KivRows(handle(in)))
                    Pools::keep(pools_.rows, r);
            },
            [this](Bytes& in) {
                for (KivItem* r : KivChildren(row(in)))
                    Pools::keep(pools_.rows, r);
                // The callbacks are empty, so the setters are exercised without any code of this
                // program being called back.
                KivSetItemCallback(handle(in), KivItemCallback{});
                KivSetWidgetCallback(handle(in), KivWidgetCallback{});
                KivSetEditCallback(handle(in), KivEditCallback{});
                KivSetHeaderCallback(handle(in), KivHeaderCallback{});
            },
        };
        return operations_;
    }

    // The skins are borrowed, so the caller must keep them until the program has ended.
    const KivSkin& skin_;
    ScrollBarSkin* barSkin_;
    HWND window_;
    Pools pools_;
    std::vector<std::function<void(Bytes&)>> operations_;
};

}  // namespace

void RunMisuse(const KivSkin& skin, ScrollBarSkin* barSkin, HWND window, const uint8_t* data,
               size_t size) {
    // A new Program for each input starts with fresh pools, and its destructor frees the remaining
    // controls on return.
    Program program(skin, barSkin, window);
    Bytes in(data, size);
    // Each step consumes at least its opcode byte, so the loop runs at most size times, and not at
    // all for empty input.
    while (!in.done())
        program.step(in);
}

}  // namespace kivfuzz
