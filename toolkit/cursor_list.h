// CursorList<T>: an ordered list that keeps a cursor, the way the control's lists need it.
//
// The cursor stands on one element or nowhere. The operations that move it, and where to:
//   addAfter        new element directly after the cursor (first when nowhere); cursor on it
//   insertBefore    new element directly before the cursor (first when nowhere); cursor on it
//   select(i)       cursor on element i; an index outside 0..size-1 leaves it nowhere
//   reset           cursor nowhere
//   next            from nowhere to the first element, else to the following one; at the end
//                   it reports false and the cursor stays on the last element
//   setCurrent(e)   cursor on the given entry
//   selectLast      cursor on the last element (nowhere when empty)
//   remove          deletes the cursor element; the cursor goes to the element before it, or,
//                   when there is none, to the one after it if asked, else nowhere
//   erase(e)        the same for a given entry, in O(1)
//   popPosition     cursor back where the matching pushPosition found it
//   clear           cursor nowhere
// Everything else leaves the cursor on the element it was on: swap, sort, pushPosition,
// iteration with begin()/end(), size, index.
//
// Elements live in their entries and never move in memory while they are in the list. Every
// entry carries a serial number unique in the process and never reused, so an EntryRef to an
// entry can be held and compared after the entry is gone without being mistaken for a later
// entry at the same address. A list whose entries are never referred to that way can leave the
// serials out (EntryRefs::None), eight bytes an entry.
//
// A saved position whose entry is removed falls back to the entry before it (or nowhere), the
// place a walk over the list would continue from.
//
// An empty list that never saved a position is one pointer, to a block that all such lists share:
// a control holds a list in every row and every cell, and most of them stay empty. A list's own
// links and cursor live in a block made by its first insertion or push.
//
// A list asked to (takeEntriesFromChunks) takes its entries, once it is long, from chunks of up
// to 512, not one allocation each: that saves the allocator's header and rounding per entry and
// most of the calls. Other lists allocate each entry alone, next to whatever its owner allocates
// with it, which a walk through the elements in an order other than theirs may depend on. The
// chunks go when the list is empty. Builds with a sanitizer allocate every entry alone, so that
// a use after free is still caught.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/text.h"

// Xlib (<X11/Xlib.h>, also through <SDL_syswm.h>) defines None as a macro; the enumerators
// named None keep their name here whichever header came first.
#pragma push_macro("None")
#undef None

namespace tk {

// Sort flags of CursorList::sort.
constexpr unsigned SortDescending = 1;
constexpr unsigned SortNoCase = 2;

// A reference to a list entry that stays safe to hold and compare after the entry is gone.
struct EntryRef {
    uint64_t serial = 0;  // 0: no entry

    explicit operator bool() const { return serial != 0; }
    friend bool operator==(EntryRef, EntryRef) = default;
};

namespace detail {
inline uint64_t NextEntrySerial() {
    static std::atomic<uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace detail

// Whether a list's entries carry serial numbers for EntryRef (see above).
enum class EntryRefs { Kept, None };

template <typename T, EntryRefs refs = EntryRefs::Kept>
class CursorList {
    struct NoSerial {};
    static constexpr bool kRefs = refs == EntryRefs::Kept;

  public:
    class Entry {
      public:
        T value;

        uint64_t serial() const requires kRefs { return serial_; }
        EntryRef ref() const requires kRefs { return EntryRef{serial_}; }
        Entry* next() const { return next_; }
        Entry* prev() const { return prev_; }

      private:
        friend class CursorList;
        template <typename... Args>
        explicit Entry(Args&&... args) : value(std::forward<Args>(args)...) {
            if constexpr (kRefs) serial_ = detail::NextEntrySerial();
        }

        Entry* prev_ = nullptr;
        Entry* next_ = nullptr;
        [[no_unique_address]] std::conditional_t<kRefs, uint64_t, NoSerial> serial_;
    };

    template <typename Value, typename EntryPtr>
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_cv_t<Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        explicit Iterator(EntryPtr entry) : entry_(entry) {}
        Value& operator*() const { return entry_->value; }
        Value* operator->() const { return &entry_->value; }
        EntryPtr entry() const { return entry_; }
        Iterator& operator++() {
            entry_ = entry_->next();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator&, const Iterator&) = default;

      private:
        EntryPtr entry_ = nullptr;
    };
    using iterator = Iterator<T, Entry*>;
    using const_iterator = Iterator<const T, const Entry*>;

    CursorList() = default;
    CursorList(const CursorList&) = delete;
    CursorList& operator=(const CursorList&) = delete;
    // Moving hands the entries over; they stay where they are in memory.
    CursorList(CursorList&& other) noexcept { takeFrom(other); }
    CursorList& operator=(CursorList&& other) noexcept {
        if (this != &other) {
            clear();
            release();
            takeFrom(other);
        }
        return *this;
    }
    ~CursorList() {
        clear();
        release();
    }

    intptr_t size() const { return state_->size; }
    bool empty() const { return state_->size == 0; }

    Entry* firstEntry() const { return state_->head; }
    Entry* lastEntry() const { return state_->tail; }
    Entry* currentEntry() const { return state_->cursor; }
    T* current() const { return state_->cursor ? &state_->cursor->value : nullptr; }

    template <typename... Args>
    T& addAfter(Args&&... args) {
        State& s = state();
        Entry* entry = make(s, std::forward<Args>(args)...);
        if (s.cursor) {
            linkAfter(s, s.cursor, entry);
        } else {
            linkFirst(s, entry);
        }
        const intptr_t index = s.cursor ? knownIndexPlus(s, 1) : 0;
        s.cursor = entry;
        s.cursorIndex = index;
        return entry->value;
    }

    template <typename... Args>
    T& insertBefore(Args&&... args) {
        State& s = state();
        Entry* entry = make(s, std::forward<Args>(args)...);
        if (s.cursor) {
            linkBefore(s, s.cursor, entry);
        } else {
            linkFirst(s, entry);
            s.cursorIndex = 0;
        }
        s.cursor = entry;
        return entry->value;
    }

    T* select(intptr_t index) {
        if (index < 0 || index >= size()) {
            reset();
            return nullptr;
        }
        State& s = *state_;  // not empty, so the list's own
        s.cursor = walkTo(s, index);
        s.cursorIndex = index;
        return &s.cursor->value;
    }

    void reset() {
        if (state_ == &emptyState_) return;
        state_->cursor = nullptr;
        state_->cursorIndex = -1;
    }

    // One step of a walk: see the header comment.
    bool next() {
        State& s = *state_;
        Entry* following = s.cursor ? s.cursor->next_ : s.head;
        if (!following) return false;  // always so for the shared empty block
        s.cursorIndex = s.cursor ? knownIndexPlus(s, 1) : 0;
        s.cursor = following;
        return true;
    }

    // The entry must belong to this list (or be null: nowhere).
    void setCurrent(Entry* entry) {
        if (state_ == &emptyState_) return;  // already nowhere
        State& s = *state_;
        s.cursor = entry;
        s.cursorIndex = entry == s.head ? 0 : entry == s.tail ? s.size - 1 : unknownIndex;
    }

    void selectLast() {
        if (state_ == &emptyState_) return;
        state_->cursor = state_->tail;
        state_->cursorIndex = state_->size - 1;
    }

    // Deletes the cursor element; false when the cursor is nowhere.
    bool remove(bool moveForward = false) {
        if (!currentEntry()) return false;
        State& s = *state_;
        Entry* gone = s.cursor;
        const intptr_t index = s.cursorIndex;
        if (gone->prev_) {
            s.cursor = gone->prev_;
            s.cursorIndex = index >= 0 ? index - 1 : unknownIndex;
        } else if (moveForward && gone->next_) {
            s.cursor = gone->next_;
            s.cursorIndex = 0;
        } else {
            reset();
        }
        destroy(s, gone);
        return true;
    }

    // Deletes a given entry of this list as remove() would if the cursor stood on it.
    void erase(Entry* entry, bool moveForward = false) {
        if (entry != currentEntry()) setCurrent(entry);
        remove(moveForward);
    }

    // The 0-based position of the cursor element, -1 when the cursor is nowhere.
    intptr_t index() const {
        State& s = *state_;
        // The shared empty block says -1, so it is never written here.
        if (s.cursorIndex == unknownIndex) s.cursorIndex = positionOf(s, s.cursor);
        return s.cursorIndex;
    }

    void pushPosition() {
        State& s = state();
        if (!s.savedPositions) s.savedPositions = std::make_unique<std::vector<Entry*>>();
        s.savedPositions->push_back(s.cursor);
    }
    // Popping an empty stack changes nothing.
    void popPosition() {
        if (!state_->savedPositions || state_->savedPositions->empty()) return;
        State& s = *state_;
        s.cursor = s.savedPositions->back();
        s.savedPositions->pop_back();
        s.cursorIndex = s.cursor ? unknownIndex : -1;
    }

    // The two entries exchange their places; both must belong to this list.
    void swap(Entry* a, Entry* b) {
        if (a == b) return;
        State& s = *state_;
        if (a->next_ == b) {
            unlink(s, a);
            linkAfter(s, b, a);
        } else if (b->next_ == a) {
            unlink(s, b);
            linkAfter(s, a, b);
        } else {
            Entry* beforeA = a->prev_;
            Entry* beforeB = b->prev_;
            unlink(s, a);
            unlink(s, b);
            linkAfterOrFirst(s, beforeB, a);
            linkAfterOrFirst(s, beforeA, b);
        }
        if (s.cursor == a || s.cursor == b) s.cursorIndex = unknownIndex;
    }

    // From here on, entries past the first 16 come from chunks (see above); clear keeps this.
    void takeEntriesFromChunks() {
        State& s = state();
        if (!s.pool) s.pool = std::make_unique<Pool>();
    }

    void clear() {
        if (state_ == &emptyState_) return;
        Entry* entry = state_->head;
        while (entry) {
            Entry* following = entry->next_;
            free(*state_, entry);
            entry = following;
        }
        // A list that takes entries from chunks keeps asking for them.
        std::unique_ptr<Pool> pool = std::move(state_->pool);
        if (pool) *pool = Pool{};
        // Saved positions outlive the elements: popping one after the clear finds nowhere.
        std::unique_ptr<std::vector<Entry*>> saved = std::move(state_->savedPositions);
        if ((saved && !saved->empty()) || pool) {
            if (saved) std::fill(saved->begin(), saved->end(), nullptr);
            *state_ = State{};
            state_->savedPositions = std::move(saved);
            state_->pool = std::move(pool);
            return;
        }
        delete std::exchange(state_, &emptyState_);
    }

    // Stable sort by a text key: key(const T&) gives something convertible to string_view.
    // Ascending byte order of the UTF-8 keys (code point order), or of their case-folded form
    // with SortNoCase; SortDescending reverses the order. Equal keys keep their order.
    template <typename Key>
    void sort(Key key, unsigned flags) {
        // The keys are copied next to their entries, so that comparing them stays in the cache
        // however the elements lie in memory.
        struct Keyed {
            std::string text;
            Entry* entry;
        };
        if (empty()) return;
        std::vector<Keyed> keyed;
        keyed.reserve(static_cast<size_t>(size()));
        const bool noCase = (flags & SortNoCase) != 0;
        for (Entry* e = state_->head; e; e = e->next_) {
            const std::string_view text = key(std::as_const(e->value));
            keyed.push_back({noCase ? FoldCase(text) : std::string(text), e});
        }
        if (flags & SortDescending) {
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const Keyed& a, const Keyed& b) { return b.text < a.text; });
        } else {
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const Keyed& a, const Keyed& b) { return a.text < b.text; });
        }
        relinkInOrder(*state_, keyed);
    }

    // Stable sort by a comparison of the elements: less(const T&, const T&) is a strict weak
    // order. The cursor stays on the element it was on.
    template <typename Less>
    void sortBy(Less less) {
        if (empty()) return;
        std::vector<Entry*> order;
        order.reserve(static_cast<size_t>(size()));
        for (Entry* e = state_->head; e; e = e->next_)
            order.push_back(e);
        std::stable_sort(order.begin(), order.end(), [&less](const Entry* a, const Entry* b) {
            return less(std::as_const(a->value), std::as_const(b->value));
        });
        relinkInOrder(*state_, order);
    }

    iterator begin() { return iterator(firstEntry()); }
    iterator end() { return iterator(nullptr); }
    const_iterator begin() const { return const_iterator(firstEntry()); }
    const_iterator end() const { return const_iterator(nullptr); }

  private:
    static constexpr intptr_t unknownIndex = -2;

    // Room for entries, constructed in place and destroyed one by one.
    struct Slot {
        alignas(Entry) std::byte bytes[sizeof(Entry)];
    };
    struct Chunk {
        std::unique_ptr<Slot[]> slots;
        size_t count = 0;
        const void* begin() const { return slots.get(); }
        const void* end() const { return slots.get() + count; }
    };

    // The chunks of a long list, in order of their addresses, and their free slots.
    struct Pool {
        std::vector<Chunk> chunks;
        std::vector<void*> spare;
    };

    struct State {
        Entry* head = nullptr;
        Entry* tail = nullptr;
        Entry* cursor = nullptr;
        intptr_t size = 0;
        intptr_t cursorIndex = -1;  // -1 nowhere, unknownIndex until next asked for
        // Made on the first push: most lists never save a position.
        std::unique_ptr<std::vector<Entry*>> savedPositions;
        // Made for a list that takes entries from chunks.
        std::unique_ptr<Pool> pool;
    };

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    static constexpr bool kChunked = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
    static constexpr bool kChunked = false;
#else
    static constexpr bool kChunked = true;
#endif
#else
    static constexpr bool kChunked = true;
#endif
    static constexpr intptr_t kShortList = 16;
    static constexpr size_t kChunkEntries = 512;

    template <typename... Args>
    static Entry* make(State& s, Args&&... args) {
        if (!kChunked || !s.pool || (s.size < kShortList && s.pool->chunks.empty())) {
            return new Entry(std::forward<Args>(args)...);
        }
        Pool& pool = *s.pool;
        if (pool.spare.empty()) addChunk(pool, s.size);
        void* slot = pool.spare.back();
        Entry* entry = ::new (slot) Entry(std::forward<Args>(args)...);
        pool.spare.pop_back();
        return entry;
    }

    // A chunk as large as the list is long, up to kChunkEntries, its slots spare last first so
    // that entries fill it from its start.
    static void addChunk(Pool& pool, intptr_t listSize) {
        const size_t count =
            std::min(kChunkEntries, std::max<size_t>(static_cast<size_t>(listSize), 1));
        Chunk chunk{std::make_unique_for_overwrite<Slot[]>(count), count};
        for (size_t i = count; i-- > 0;)
            pool.spare.push_back(&chunk.slots[i]);
        const auto at = std::upper_bound(pool.chunks.begin(), pool.chunks.end(), chunk.begin(),
                                         [](const void* address, const Chunk& c) {
                                             return std::less<const void*>()(address, c.begin());
                                         });
        pool.chunks.insert(at, std::move(chunk));
    }

    static void free(State& s, Entry* entry) {
        if (!inChunk(s, entry)) {
            delete entry;
            return;
        }
        entry->~Entry();
        s.pool->spare.push_back(entry);
    }

    static bool inChunk(const State& s, const Entry* entry) {
        if (!s.pool || s.pool->chunks.empty()) return false;
        const std::vector<Chunk>& chunks = s.pool->chunks;
        const void* address = entry;
        const auto after = std::upper_bound(
            chunks.begin(), chunks.end(), address,
            [](const void* a, const Chunk& c) { return std::less<const void*>()(a, c.begin()); });
        if (after == chunks.begin()) return false;
        const Chunk& chunk = *std::prev(after);
        return !std::less<const void*>()(address, chunk.begin()) &&
               std::less<const void*>()(address, chunk.end());
    }

    // The list's own block, made when the list first needs to write.
    State& state() {
        if (state_ == &emptyState_) state_ = new State;
        return *state_;
    }
    void release() {
        if (state_ != &emptyState_) delete std::exchange(state_, &emptyState_);
    }

    void takeFrom(CursorList& other) {
        state_ = std::exchange(other.state_, &emptyState_);
    }

    static intptr_t knownIndexPlus(const State& s, intptr_t delta) {
        return s.cursorIndex >= 0 ? s.cursorIndex + delta : unknownIndex;
    }

    static intptr_t positionOf(const State& s, const Entry* entry) {
        if (!entry) return -1;
        intptr_t position = 0;
        for (const Entry* e = s.head; e != entry; e = e->next_)
            ++position;
        return position;
    }

    // Starts from whichever known place is nearest: the head, the tail or the cursor.
    static Entry* walkTo(const State& s, intptr_t index) {
        intptr_t from = 0;
        Entry* entry = s.head;
        if (s.size - 1 - index < index - from) {
            from = s.size - 1;
            entry = s.tail;
        }
        if (s.cursor && s.cursorIndex >= 0 &&
            std::abs(s.cursorIndex - index) < std::abs(from - index)) {
            from = s.cursorIndex;
            entry = s.cursor;
        }
        for (; from < index; ++from)
            entry = entry->next_;
        for (; from > index; --from)
            entry = entry->prev_;
        return entry;
    }

    static void linkFirst(State& s, Entry* entry) {
        if (s.head) {
            linkBefore(s, s.head, entry);
            return;
        }
        s.head = s.tail = entry;
        ++s.size;
    }
    static void linkAfterOrFirst(State& s, Entry* at, Entry* entry) {
        if (at) {
            linkAfter(s, at, entry);
        } else {
            linkFirst(s, entry);
        }
    }
    static void linkAfter(State& s, Entry* at, Entry* entry) {
        entry->prev_ = at;
        entry->next_ = at->next_;
        (at->next_ ? at->next_->prev_ : s.tail) = entry;
        at->next_ = entry;
        ++s.size;
    }
    static void linkBefore(State& s, Entry* at, Entry* entry) {
        entry->next_ = at;
        entry->prev_ = at->prev_;
        (at->prev_ ? at->prev_->next_ : s.head) = entry;
        at->prev_ = entry;
        ++s.size;
    }
    static void unlink(State& s, Entry* entry) {
        (entry->prev_ ? entry->prev_->next_ : s.head) = entry->next_;
        (entry->next_ ? entry->next_->prev_ : s.tail) = entry->prev_;
        entry->prev_ = entry->next_ = nullptr;
        --s.size;
    }

    static void destroy(State& s, Entry* entry) {
        if (s.savedPositions) {
            for (Entry*& saved : *s.savedPositions) {
                if (saved == entry) saved = entry->prev_;
            }
        }
        unlink(s, entry);
        free(s, entry);
        if (s.size == 0 && s.pool) *s.pool = Pool{};
    }

    template <typename Item>
    static void relinkInOrder(State& s, const std::vector<Item>& order) {
        Entry* previous = nullptr;
        for (const Item& item : order) {
            // An element of a sorted order is an entry, or a keyed copy that holds one.
            Entry* entry = nullptr;
            if constexpr (std::is_pointer_v<Item>) {
                entry = item;
            } else {
                entry = item.entry;
            }
            entry->prev_ = previous;
            (previous ? previous->next_ : s.head) = entry;
            previous = entry;
        }
        if (previous) previous->next_ = nullptr;
        s.tail = previous;
        if (s.cursor) s.cursorIndex = unknownIndex;
    }

    // Shared by every list that is empty and has never saved a position, and never written:
    // whatever writes makes the list a block of its own first. Reading needs no test for it.
    static inline State emptyState_{};
    State* state_ = &emptyState_;
};

}  // namespace tk

#pragma pop_macro("None")
