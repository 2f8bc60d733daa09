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
// entry at the same address.
//
// A saved position whose entry is removed falls back to the entry before it (or nowhere), the
// place a walk over the list would continue from.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/text.h"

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

template <typename T>
class CursorList {
  public:
    class Entry {
      public:
        T value;

        uint64_t serial() const { return serial_; }
        EntryRef ref() const { return EntryRef{serial_}; }
        Entry* next() const { return next_; }
        Entry* prev() const { return prev_; }

      private:
        friend class CursorList;
        template <typename... Args>
        explicit Entry(Args&&... args)
            : value(std::forward<Args>(args)...), serial_(detail::NextEntrySerial()) {}

        Entry* prev_ = nullptr;
        Entry* next_ = nullptr;
        uint64_t serial_;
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
            takeFrom(other);
        }
        return *this;
    }
    ~CursorList() { clear(); }

    intptr_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    Entry* firstEntry() const { return head_; }
    Entry* lastEntry() const { return tail_; }
    Entry* currentEntry() const { return cursor_; }
    T* current() const { return cursor_ ? &cursor_->value : nullptr; }

    template <typename... Args>
    T& addAfter(Args&&... args) {
        Entry* entry = new Entry(std::forward<Args>(args)...);
        if (cursor_) {
            linkAfter(cursor_, entry);
        } else {
            linkFirst(entry);
        }
        const intptr_t index = cursor_ ? knownIndexPlus(1) : 0;
        cursor_ = entry;
        cursorIndex_ = index;
        return entry->value;
    }

    template <typename... Args>
    T& insertBefore(Args&&... args) {
        Entry* entry = new Entry(std::forward<Args>(args)...);
        if (cursor_) {
            linkBefore(cursor_, entry);
        } else {
            linkFirst(entry);
            cursorIndex_ = 0;
        }
        cursor_ = entry;
        return entry->value;
    }

    T* select(intptr_t index) {
        if (index < 0 || index >= size_) {
            reset();
            return nullptr;
        }
        cursor_ = walkTo(index);
        cursorIndex_ = index;
        return &cursor_->value;
    }

    void reset() {
        cursor_ = nullptr;
        cursorIndex_ = -1;
    }

    // One step of a walk: see the header comment.
    bool next() {
        Entry* following = cursor_ ? cursor_->next_ : head_;
        if (!following) return false;
        cursorIndex_ = cursor_ ? knownIndexPlus(1) : 0;
        cursor_ = following;
        return true;
    }

    // The entry must belong to this list.
    void setCurrent(Entry* entry) {
        cursor_ = entry;
        cursorIndex_ = entry == head_ ? 0 : entry == tail_ ? size_ - 1 : unknownIndex;
    }

    void selectLast() {
        cursor_ = tail_;
        cursorIndex_ = size_ - 1;
    }

    // Deletes the cursor element; false when the cursor is nowhere.
    bool remove(bool moveForward = false) {
        if (!cursor_) return false;
        Entry* gone = cursor_;
        const intptr_t index = cursorIndex_;
        if (gone->prev_) {
            cursor_ = gone->prev_;
            cursorIndex_ = index >= 0 ? index - 1 : unknownIndex;
        } else if (moveForward && gone->next_) {
            cursor_ = gone->next_;
            cursorIndex_ = 0;
        } else {
            reset();
        }
        destroy(gone);
        return true;
    }

    // Deletes a given entry of this list as remove() would if the cursor stood on it.
    void erase(Entry* entry, bool moveForward = false) {
        if (entry != cursor_) setCurrent(entry);
        remove(moveForward);
    }

    // The 0-based position of the cursor element, -1 when the cursor is nowhere.
    intptr_t index() const {
        if (cursorIndex_ == unknownIndex) cursorIndex_ = positionOf(cursor_);
        return cursorIndex_;
    }

    void pushPosition() {
        if (!savedPositions_) savedPositions_ = std::make_unique<std::vector<Entry*>>();
        savedPositions_->push_back(cursor_);
    }
    // Popping an empty stack changes nothing.
    void popPosition() {
        if (!savedPositions_ || savedPositions_->empty()) return;
        cursor_ = savedPositions_->back();
        savedPositions_->pop_back();
        cursorIndex_ = cursor_ ? unknownIndex : -1;
    }

    // The two entries exchange their places; both must belong to this list.
    void swap(Entry* a, Entry* b) {
        if (a == b) return;
        if (a->next_ == b) {
            unlink(a);
            linkAfter(b, a);
        } else if (b->next_ == a) {
            unlink(b);
            linkAfter(a, b);
        } else {
            Entry* beforeA = a->prev_;
            Entry* beforeB = b->prev_;
            unlink(a);
            unlink(b);
            linkAfterOrFirst(beforeB, a);
            linkAfterOrFirst(beforeA, b);
        }
        if (cursor_ == a || cursor_ == b) cursorIndex_ = unknownIndex;
    }

    void clear() {
        Entry* entry = head_;
        while (entry) {
            Entry* following = entry->next_;
            delete entry;
            entry = following;
        }
        head_ = tail_ = nullptr;
        size_ = 0;
        reset();
        if (savedPositions_) std::fill(savedPositions_->begin(), savedPositions_->end(), nullptr);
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
        std::vector<Keyed> keyed;
        keyed.reserve(static_cast<size_t>(size_));
        const bool noCase = (flags & SortNoCase) != 0;
        for (Entry* e = head_; e; e = e->next_) {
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
        relinkInOrder(keyed);
    }

    iterator begin() { return iterator(head_); }
    iterator end() { return iterator(nullptr); }
    const_iterator begin() const { return const_iterator(head_); }
    const_iterator end() const { return const_iterator(nullptr); }

  private:
    static constexpr intptr_t unknownIndex = -2;

    void takeFrom(CursorList& other) {
        head_ = std::exchange(other.head_, nullptr);
        tail_ = std::exchange(other.tail_, nullptr);
        cursor_ = std::exchange(other.cursor_, nullptr);
        size_ = std::exchange(other.size_, 0);
        cursorIndex_ = std::exchange(other.cursorIndex_, -1);
        savedPositions_ = std::move(other.savedPositions_);
    }

    intptr_t knownIndexPlus(intptr_t delta) const {
        return cursorIndex_ >= 0 ? cursorIndex_ + delta : unknownIndex;
    }

    intptr_t positionOf(const Entry* entry) const {
        if (!entry) return -1;
        intptr_t position = 0;
        for (const Entry* e = head_; e != entry; e = e->next_)
            ++position;
        return position;
    }

    // Starts from whichever known place is nearest: the head, the tail or the cursor.
    Entry* walkTo(intptr_t index) const {
        intptr_t from = 0;
        Entry* entry = head_;
        if (size_ - 1 - index < index - from) {
            from = size_ - 1;
            entry = tail_;
        }
        if (cursor_ && cursorIndex_ >= 0 &&
            std::abs(cursorIndex_ - index) < std::abs(from - index)) {
            from = cursorIndex_;
            entry = cursor_;
        }
        for (; from < index; ++from)
            entry = entry->next_;
        for (; from > index; --from)
            entry = entry->prev_;
        return entry;
    }

    void linkFirst(Entry* entry) {
        if (head_) {
            linkBefore(head_, entry);
            return;
        }
        head_ = tail_ = entry;
        ++size_;
    }
    void linkAfterOrFirst(Entry* at, Entry* entry) {
        if (at) {
            linkAfter(at, entry);
        } else {
            linkFirst(entry);
        }
    }
    void linkAfter(Entry* at, Entry* entry) {
        entry->prev_ = at;
        entry->next_ = at->next_;
        (at->next_ ? at->next_->prev_ : tail_) = entry;
        at->next_ = entry;
        ++size_;
    }
    void linkBefore(Entry* at, Entry* entry) {
        entry->next_ = at;
        entry->prev_ = at->prev_;
        (at->prev_ ? at->prev_->next_ : head_) = entry;
        at->prev_ = entry;
        ++size_;
    }
    void unlink(Entry* entry) {
        (entry->prev_ ? entry->prev_->next_ : head_) = entry->next_;
        (entry->next_ ? entry->next_->prev_ : tail_) = entry->prev_;
        entry->prev_ = entry->next_ = nullptr;
        --size_;
    }

    void destroy(Entry* entry) {
        if (savedPositions_) {
            for (Entry*& saved : *savedPositions_) {
                if (saved == entry) saved = entry->prev_;
            }
        }
        unlink(entry);
        delete entry;
    }

    template <typename Keyed>
    void relinkInOrder(const std::vector<Keyed>& order) {
        Entry* previous = nullptr;
        for (const Keyed& k : order) {
            k.entry->prev_ = previous;
            (previous ? previous->next_ : head_) = k.entry;
            previous = k.entry;
        }
        if (previous) previous->next_ = nullptr;
        tail_ = previous;
        if (cursor_) cursorIndex_ = unknownIndex;
    }

    Entry* head_ = nullptr;
    Entry* tail_ = nullptr;
    Entry* cursor_ = nullptr;
    intptr_t size_ = 0;
    mutable intptr_t cursorIndex_ = -1;  // -1 nowhere, unknownIndex until next asked for
    // Made on the first push: most lists never save a position, and there are many lists.
    std::unique_ptr<std::vector<Entry*>> savedPositions_;
};

}  // namespace tk
