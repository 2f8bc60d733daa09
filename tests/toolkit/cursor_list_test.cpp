/*
 * Exercises a linked list that carries its own cursor and a stack of saved positions. Short
 * scripts run through RunScript against tables of expected contents and cursor, a second table
 * covers sorting, and a long random run compares the list with Model, a plain vector that follows
 * the same rules. The remaining tests look at the entries themselves: their addresses, their
 * serials, the block that empty lists share, and entries taken from chunks. Helpers read the list
 * through iterators, which leave the cursor alone, so looking at a list does not change what is
 * being tested.
 */
#include "toolkit/cursor_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using List = tk::CursorList<std::string>;

// Failure messages name a case by its name rather than by its bytes.
template <typename Case>
requires requires(const Case& c) {
    // The constraint limits this overload to types with a name member and makes it win over
    // GoogleTest's generic PrintTo. GoogleTest finds it by argument-dependent lookup, so it has to
    // stay in the namespace of the case types.
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Joins the elements with single spaces, so an empty list gives an empty string. It walks by
// iterator and leaves the cursor where the script put it.
std::string Contents(const List& list) {
    std::string out;
    for (const std::string& s : list)
        out += (out.empty() ? "" : " ") + s;
    return out;
}

// Searches from the front and returns the first match, so with duplicate values the later ones
// cannot be reached. RunScript passes the result straight to swap and erase, so a script should
// name elements that are in the list. The const is cast off because those calls change the entry.
List::Entry* FindEntry(const List& list, const std::string& value) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == value) return const_cast<List::Entry*>(it.entry());
    }
    return nullptr;
}

// A small script language for the cases below, one operation per word group:
//   A x  add-after x        I x  insert-before x    S n  select n       R  reset
//   N+   next, expect true  N-   next, expect false D    delete         F  delete, move forward
//   P    push position      O    pop position       W x y swap x and y  C  clear
//   E x  erase entry x      L    select last
void RunScript(List& list, const std::string& script) {
    std::istringstream in(script);
    std::string op;
    // Operands are read inside the branch of their operation, so this loop sees operations alone.
    // An element may therefore share a letter with an operation, but it cannot contain whitespace.
    while (in >> op) {
        std::string a, b;
        if (op == "A") {
            in >> a;
            list.addAfter(a);
        } else if (op == "I") {
            in >> a;
            list.insertBefore(a);
        } else if (op == "S") {
            // Signed, so that "S -1" reaches select as a negative number.
            intptr_t n;
            in >> n;
            list.select(n);
        } else if (op == "R") {
            list.reset();
        } else if (op == "N+" || op == "N-") {
            // The operation itself carries the expected result. A mismatch is recorded without
            // stopping, so the rest of the script still runs.
            EXPECT_EQ(list.next(), op == "N+") << "at a step of: " << script;
        } else if (op == "D" || op == "F") {
            // One call serves both letters: D passes false and F passes true for moving forward.
            list.remove(op == "F");
        } else if (op == "P") {
            list.pushPosition();
        } else if (op == "O") {
            list.popPosition();
        } else if (op == "W") {
            in >> a >> b;
            list.swap(FindEntry(list, a), FindEntry(list, b));
        } else if (op == "C") {
            list.clear();
        } else if (op == "E") {
            in >> a;
            list.erase(FindEntry(list, a));
        } else if (op == "L") {
            list.selectLast();
        } else {
            // FAIL returns from RunScript alone; the calling test goes on to its own checks with a
            // half-run script.
            FAIL() << "unknown operation " << op;
        }
    }
}

// Supplies the last part of the generated test name. GoogleTest wants these to be unique within
// the suite and made of letters, digits and underscores, which is why the table names have no
// spaces.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& p) {
    return p.param.name;
}

// One script with the state expected after it. The last two fields describe the same cursor and
// must agree: "-" goes with index -1, an element with its zero-based position.
struct CursorCase {
    const char* name;
    const char* script;
    const char* contents;
    const char* cursor;  // "-" when nowhere
    intptr_t index;
};

class CursorRules : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorRules, ContentsAndCursorFollowTheRules) {
    const CursorCase& c = GetParam();
    List list;
    RunScript(list, c.script);
    EXPECT_EQ(Contents(list), c.contents);
    // current() is null when the cursor is nowhere, so it is tested before being dereferenced.
    // Building a std::string on this side also makes the comparison go by characters and not by
    // pointer.
    EXPECT_EQ(list.current() ? *list.current() : std::string("-"), c.cursor);
    EXPECT_EQ(list.index(), c.index);
}

// Each script starts from an empty list, and adding moves the cursor onto the new element. In
// AddAfterInTheMiddle the three adds leave the cursor on c, S 0 moves it to a, and A x puts x at
// index 1 and stands on it. In PushedEntryRemovedFallsBackToPrevious P saves b, D removes b and
// turns the saved position into a, R leaves the list, and O lands on a at index 0.
// DeleteThenWalkContinuesWithFollower shows why deleting the first element goes nowhere: the
// following next reaches b without skipping it.
const CursorCase cursorCases[] = {
    {"AddAfterIntoEmpty", "A a", "a", "a", 0},
    {"AddAfterAppendsWhileOnLast", "A a A b A c", "a b c", "c", 2},
    {"AddAfterInTheMiddle", "A a A b A c S 0 A x", "a x b c", "x", 1},
    {"AddAfterFromNowhereGoesFirst", "A a A b R A x", "x a b", "x", 0},
    {"InsertBeforeCursor", "A a A b I x", "a x b", "x", 1},
    {"InsertBeforeFromNowhereGoesFirst", "A a A b S 9 I x", "x a b", "x", 0},
    {"SelectInRange", "A a A b A c S 1", "a b c", "b", 1},
    {"SelectPastTheEndIsNowhere", "A a A b S 2", "a b", "-", -1},
    {"SelectNegativeIsNowhere", "A a A b S -1", "a b", "-", -1},
    {"WalkEndsOnLast", "A a A b R N+ N+ N-", "a b", "b", 1},
    {"WalkOverEmptyStaysNowhere", "R N-", "", "-", -1},
    {"WalkStopsAtMatch", "A a A b A c R N+ N+", "a b c", "b", 1},
    {"DeleteMovesBack", "A a A b A c S 2 D", "a b", "b", 1},
    {"DeleteFirstGoesNowhere", "A a A b S 0 D", "b", "-", -1},
    {"DeleteFirstMovesForwardWhenAsked", "A a A b S 0 F", "b", "b", 0},
    {"DeleteOnlyElementMovingForward", "A a F", "", "-", -1},
    {"DeleteWhenNowhereChangesNothing", "A a A b R D", "a b", "-", -1},
    {"DeleteThenWalkContinuesWithFollower", "A a A b A c S 0 D N+", "b c", "b", 0},
    {"EraseEntryActsLikeDelete", "A a A b A c E b", "a c", "a", 0},
    {"PopRestoresPushed", "A a A b A c S 0 P S 2 O", "a b c", "a", 0},
    {"PushAndPopNest", "A a A b S 0 P S 1 P R O O", "a b", "a", 0},
    {"PopOfEmptyStackChangesNothing", "A a A b S 1 O", "a b", "b", 1},
    {"PushedNowhereRestoresNowhere", "A a R P S 0 O", "a", "-", -1},
    {"PushedEntryRemovedFallsBackToPrevious", "A a A b A c S 1 P D R O", "a c", "a", 0},
    {"PushedFirstRemovedFallsBackToNowhere", "A a A b S 0 P D R O N+", "b", "b", 0},
    {"SwapKeepsCursorOnItsElement", "A a A b A c S 0 W a c", "c b a", "a", 2},
    {"SwapAdjacentForward", "A a A b A c S 1 W a b", "b a c", "b", 0},
    {"SwapAdjacentBackward", "A a A b A c S 1 W c b", "a c b", "b", 2},
    {"SwapLeavesOtherCursorAlone", "A a A b A c A d S 1 W a d", "d b c a", "b", 1},
    {"ClearEmptiesAndGoesNowhere", "A a A b P C O", "", "-", -1},
    {"SelectLast", "A a A b A c S 0 L", "a b c", "c", 2},
};

INSTANTIATE_TEST_SUITE_P(CursorList, CursorRules, ::testing::ValuesIn(cursorCases),
                         CaseName<CursorCase>);

// The tag records the input position, so elements with equal keys can still be told apart and a
// sort that reorders them is noticed.
struct Keyed {
    std::string key;
    int tag;
};

// The keys must not be empty as a list: the test puts the cursor on the first element and expects
// it to be there after sorting.
struct SortCase {
    const char* name;
    std::vector<std::string> keys;
    unsigned flags;
    std::vector<int> order;  // tags (input positions) in the sorted order
};

class CursorListSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(CursorListSort, OrdersByKeyAndKeepsEqualKeysInOrder) {
    const SortCase& c = GetParam();
    tk::CursorList<Keyed> list;
    for (size_t i = 0; i < c.keys.size(); ++i)
        list.addAfter(Keyed{c.keys[i], int(i)});
    list.select(0);
    // This is the element with tag 0. Its address is kept to show later that sorting moves neither
    // the element nor the cursor off it.
    const Keyed* cursorElement = list.current();

    // The explicit return type matters: without it the lambda would return a copy of the key for
    // each call.
    list.sort([](const Keyed& k) -> const std::string& { return k.key; }, c.flags);

    std::vector<int> tags;
    for (const Keyed& k : list)
        tags.push_back(k.tag);
    EXPECT_EQ(tags, c.order);
    ASSERT_NE(list.current(), nullptr);
    EXPECT_EQ(list.current(), cursorElement) << "the cursor stays on its element";
    // The cursor element has tag 0, so its index must be where 0 ended up. For the keys b, A, c in
    // ascending order the tags are 1, 0, 2 and the index is 1.
    EXPECT_EQ(list.index(), std::find(tags.begin(), tags.end(), 0) - tags.begin());
    // Sorting relinks the chain, so both ends are checked: iteration starts at the first entry,
    // and nothing follows the last one.
    EXPECT_EQ(&*list.begin(), &list.firstEntry()->value);
    EXPECT_EQ(list.lastEntry()->next(), nullptr);
}

// Descending order reverses the keys but not the ties. In NoCaseDescendingIsStable the input a, B,
// A, b gives B and b first, as tags 1 and 3, then a and A as 0 and 2. With case, the capital A
// sorts before b, hence 1, 0, 2 in the first row.
const SortCase sortCases[] = {
    {"WithCaseAscending", {"b", "A", "c"}, 0, {1, 0, 2}},
    {"WithCaseDescending", {"b", "A", "c"}, tk::SortDescending, {2, 0, 1}},
    {"NoCaseAscending", {"b", "A", "c", "a"}, tk::SortNoCase, {1, 3, 0, 2}},
    {"NoCaseDescendingIsStable",
     {"a", "B", "A", "b"},
     tk::SortNoCase | tk::SortDescending,
     {1, 3, 0, 2}},
    {"EqualKeysKeepTheirOrder", {"x", "y", "x", "x"}, 0, {0, 2, 3, 1}},
    {"NoCaseFoldsBeyondAscii", {"\xC3\xA9mile", "\xC3\x89MILE", "Eva"}, tk::SortNoCase, {2, 0, 1}},
    {"WithCaseUsesCodePointOrder", {"\xC3\xA9", "z", "\xC3\x89"}, 0, {1, 2, 0}},
    {"EmptyKeysFirst", {"b", "", "a"}, 0, {1, 2, 0}},
};

INSTANTIATE_TEST_SUITE_P(CursorList, CursorListSort, ::testing::ValuesIn(sortCases),
                         CaseName<SortCase>);

TEST(CursorListIdentity, ElementsStayInPlaceWhileTheListChanges) {
    List list;
    // Taken from the references addAfter returns, so these point at the stored elements and are
    // valid as long as no operation below moves or copies an element.
    std::vector<const std::string*> addresses;
    for (int i = 0; i < 100; ++i)
        addresses.push_back(&list.addAfter(std::to_string(i)));
    // Puts the cursor in the middle, so that the inserts split the original run. Each x becomes
    // the current element and the next one goes in front of it.
    list.select(50);
    for (int i = 0; i < 100; ++i)
        list.insertBefore("x");
    list.sort([](const std::string& s) -> const std::string& { return s; }, tk::SortDescending);
    // Swapping the ends must exchange links and not values; otherwise two of the saved addresses
    // would show the wrong text.
    list.swap(list.firstEntry(), list.lastEntry());
    List moved(std::move(list));

    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(*addresses[size_t(i)], std::to_string(i));
    // The 100 numbers and the 100 inserted x all went over to the new list.
    EXPECT_EQ(moved.size(), 200);
    EXPECT_TRUE(list.empty());
}

TEST(CursorListIdentity, SerialsAreUniqueAndNeverReused) {
    List list;
    list.addAfter("first");
    // A copy, taken before the removal, because the entry is gone afterwards. The raw address
    // below is likewise kept for comparison and not dereferenced.
    const tk::EntryRef gone = list.firstEntry()->ref();
    const void* goneAddress = list.firstEntry();
    list.remove();

    // Allocate until an entry lands where the deleted one was (the allocator usually reuses it
    // at once); a reference to the old entry must never match.
    std::vector<uint64_t> serials;
    bool reusedAddress = false;
    // Stops at the first reuse or after 64 tries. The reference check runs on each new entry,
    // whether or not the address came back.
    for (int i = 0; i < 64 && !reusedAddress; ++i) {
        list.addAfter("new");
        reusedAddress = list.currentEntry() == goneAddress;
        EXPECT_NE(list.currentEntry()->ref(), gone);
        serials.push_back(list.currentEntry()->serial());
    }
    std::sort(serials.begin(), serials.end());
    // After sorting, equal serials would be neighbours, so finding no adjacent pair proves them
    // all different.
    EXPECT_EQ(std::adjacent_find(serials.begin(), serials.end()), serials.end());
    EXPECT_FALSE(tk::EntryRef{}) << "the empty reference refers to nothing";
    // A reference tests true when it was made from an entry; it says nothing about whether that
    // entry still exists.
    EXPECT_TRUE(gone);
}

// A plain model of the rules: a vector and a cursor position, saved positions as element ids.
struct Model {
    std::vector<int> items;
    // -1 is nowhere. Otherwise it is a valid index into items, which lets cursor + 1 serve as the
    // insertion point in both situations.
    int cursor = -1;
    // Ids are stored instead of positions because inserts, swaps and removals shift positions
    // while an id stays with its element.
    std::vector<int> saved;  // element ids, -1 for nowhere

    int idAt(int position) const { return position < 0 ? -1 : items[size_t(position)]; }
    // Ids start at 0, so looking up -1 finds nothing and returns -1: a saved nowhere comes back as
    // nowhere without a special case.
    int positionOf(int id) const {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] == id) return int(i);
        }
        return -1;
    }
    void erase(int position, bool forward) {
        const int id = items[size_t(position)];
        // The neighbour must be read before the vector is changed. Saved positions on the removed
        // element fall back to it, or to nowhere when the first element goes.
        const int before = position > 0 ? items[size_t(position) - 1] : -1;
        for (int& s : saved) {
            if (s == id) s = before;
        }
        items.erase(items.begin() + position);
        // The cursor goes next to the removed element wherever it stood before, so erasing another
        // entry moves it too. Moving forward matters for position 0 alone.
        if (position > 0) {
            cursor = position - 1;
        } else {
            cursor = forward && !items.empty() ? 0 : -1;
        }
    }
};

TEST(CursorListModel, RandomOperationsMatchAPlainModel) {
    // A fixed seed, with the numbers reduced by a plain remainder and not by a library
    // distribution, gives the same steps with every standard library.
    std::mt19937 random(20240611);
    tk::CursorList<int> list;
    Model model;
    int nextId = 0;
    // Gives 0 to n - 1. n must be positive, so the cases that pick an element check the size
    // first.
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto entryAt = [&](int position) {
        auto it = list.begin();
        for (int i = 0; i < position; ++i)
            ++it;
        return it.entry();
    };

    for (int step = 0; step < 20000; ++step) {
        const int size = int(model.items.size());
        // Three of the twelve values insert and two remove, so the list tends to grow between the
        // occasional clears.
        switch (pick(12)) {
            case 0:
            case 1:
                list.addAfter(nextId);
                // From nowhere the index is -1 + 1 = 0, the front. The id advances here, after the
                // list has been given the same one.
                model.items.insert(model.items.begin() + (model.cursor + 1), nextId++);
                model.cursor += 1;
                break;
            case 2:
                list.insertBefore(nextId);
                // The new element takes the cursor's index and pushes the old one back, so the
                // number stays the same except when starting from nowhere.
                if (model.cursor < 0) model.cursor = 0;
                model.items.insert(model.items.begin() + model.cursor, nextId++);
                break;
            case 3: {
                // Reaches past both ends: with size 5 the pick is 0 to 7 and n is -1 to 6, so
                // three of the eight values mean nowhere.
                const int n = pick(size + 3) - 1;
                list.select(n);
                model.cursor = n >= 0 && n < size ? n : -1;
                break;
            }
            case 4: {
                const bool moved = list.next();
                const bool expected = model.cursor + 1 < size;
                ASSERT_EQ(moved, expected);
                if (expected) model.cursor += 1;
                break;
            }
            case 5:
                if (pick(4) == 0) {
                    list.reset();
                    model.cursor = -1;
                } else {
                    list.selectLast();
                    // For an empty list this gives -1, the same as nowhere.
                    model.cursor = size - 1;
                }
                break;
            case 6: {
                const bool forward = pick(2) == 0;
                list.remove(forward);
                if (model.cursor >= 0) model.erase(model.cursor, forward);
                break;
            }
            case 7:
                if (size > 0) {
                    const int position = pick(size);
                    list.erase(entryAt(position));
                    model.erase(position, false);
                }
                break;
            case 8:
                list.pushPosition();
                model.saved.push_back(model.idAt(model.cursor));
                break;
            case 9:
                list.popPosition();
                if (!model.saved.empty()) {
                    model.cursor = model.positionOf(model.saved.back());
                    model.saved.pop_back();
                }
                break;
            case 10:
                if (size > 0) {
                    // Both picks may be the same element, so swapping an entry with itself is
                    // covered as well.
                    const int a = pick(size), b = pick(size);
                    const int cursorId = model.idAt(model.cursor);
                    list.swap(entryAt(a), entryAt(b));
                    std::swap(model.items[size_t(a)], model.items[size_t(b)]);
                    // The cursor belongs to the element and not to the place, so its index is
                    // looked up again by id.
                    model.cursor = model.positionOf(cursorId);
                }
                break;
            case 11:
                if (size > 0) {
                    const int position = pick(size);
                    list.setCurrent(entryAt(position));
                    model.cursor = position;
                }
                if (pick(50) == 0) {
                    list.clear();
                    model.items.clear();
                    model.cursor = -1;
                    // The saved positions stay on the stack but now mean nowhere; later pops still
                    // use them up one by one.
                    for (int& s : model.saved)
                        s = -1;
                }
                break;
        }
        ASSERT_EQ(list.size(), intptr_t(model.items.size())) << "step " << step;
        ASSERT_EQ(list.index(), model.cursor) << "step " << step;
        ASSERT_EQ(list.current() ? *list.current() : -1, model.idAt(model.cursor));
        // Comparing everything walks the whole list, so it is done on one step in 97, while size
        // and cursor are checked on each step.
        if (step % 97 == 0) {
            std::vector<int> contents(list.begin(), list.end());
            ASSERT_EQ(contents, model.items) << "step " << step;
        }
    }
}

}  // namespace

namespace {

// A control holds a list in every row and every cell; an empty one is a single pointer, and a
// list that needs no entry references leaves the serials out of its entries.
static_assert(sizeof(List) == sizeof(void*));
// (Where a 64-bit number aligns to 8 bytes in a 32-bit program, as on Windows, the entry with
// a serial is rounded up to that.)
constexpr size_t RoundedUp(size_t size, size_t alignment) {
    // Integer division drops the remainder after size has been raised by alignment - 1: size 20
    // with alignment 8 gives 27 / 8 * 8 = 24.
    return (size + alignment - 1) / alignment * alignment;
}
// The serial may cost one 64-bit number and the padding its alignment brings, and nothing more.
static_assert(RoundedUp(sizeof(tk::CursorList<int*, tk::EntryRefs::None>::Entry) + sizeof(uint64_t),
                        alignof(tk::CursorList<int*>::Entry)) ==
              sizeof(tk::CursorList<int*>::Entry));

// Empty lists share one block that nothing may write: whatever one empty list is asked to do,
// another empty list still stands nowhere.
TEST(CursorListFootprint, EmptyListsStayIndependentOfEachOther) {
    List a;
    a.reset();
    a.selectLast();
    a.setCurrent(nullptr);
    EXPECT_EQ(a.select(2), nullptr);
    EXPECT_FALSE(a.next());
    EXPECT_FALSE(a.remove());
    a.popPosition();
    a.sort([](const std::string& s) { return std::string_view(s); }, 0);
    a.clear();
    EXPECT_EQ(a.index(), -1);

    List b;
    b.addAfter("x");
    b.clear();  // back to the shared block
    // Created after the calls on a and b, so a write either of them made to the shared block would
    // show up here.
    List c;
    EXPECT_EQ(c.index(), -1);
    EXPECT_EQ(c.current(), nullptr);
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(c.firstEntry(), nullptr);
    c.addAfter("y");
    EXPECT_EQ(Contents(c), "y");
    EXPECT_TRUE(a.empty() && b.empty());
}

// A saved position outlives a clear: popped after new elements came, it is nowhere.
TEST(CursorListFootprint, PositionsSavedBeforeAClearPopToNowhere) {
    List list;
    // The saved position is on b, the clear removes b, and c is a new element the saved position
    // has no tie to.
    RunScript(list, "A a A b P C A c");
    ASSERT_EQ(*list.current(), "c");
    list.popPosition();
    EXPECT_EQ(list.current(), nullptr);
    EXPECT_EQ(list.index(), -1);
    // From nowhere, next goes to the first element, which is c.
    list.next();
    EXPECT_EQ(*list.current(), "c");

    List moved(std::move(list));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Contents(moved), "c");
    list.addAfter("d");  // a moved-from list is an empty list
    EXPECT_EQ(Contents(list), "d");
}

}  // namespace

namespace {

// A long list that takes its entries from chunks uses slots freed in the middle again: the
// elements keep their order, their addresses and their values through all of it, and through
// being emptied and filled again.
TEST(CursorListLongLists, ChunkedEntriesKeepOrderPlaceAndValues) {
    std::mt19937 random(28);
    List list;
    // Called while the list is still empty, ahead of all the adds.
    list.takeEntriesFromChunks();
    std::vector<std::string> model;
    // The text is too long for the usual in-place string buffer, so each element owns heap memory,
    // and a slot reused without proper construction or destruction is likely to show. The number
    // keeps the values distinct, which FindEntry needs.
    const auto text = [](int i) { return "a value long enough for the heap " + std::to_string(i); };
    for (int i = 0; i < 3000; ++i) {
        list.selectLast();
        list.addAfter(text(i));
        model.push_back(text(i));
    }
    std::vector<const std::string*> places;
    for (const std::string& s : list)
        places.push_back(&s);
    // Erase two thirds in a random order.
    std::vector<int> order(3000);
    for (int i = 0; i < 3000; ++i)
        order[static_cast<size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), random);
    std::vector<bool> erased(3000);
    for (size_t k = 0; k < 2000; ++k) {
        const int i = order[k];
        list.erase(FindEntry(list, text(i)));
        erased[static_cast<size_t>(i)] = true;
    }
    std::vector<std::string> kept;
    std::vector<const std::string*> keptPlaces;
    // Index i is still the number each element was made from, so the three vectors line up. The
    // survivors keep their original order and their recorded addresses.
    for (size_t i = 0; i < model.size(); ++i) {
        if (erased[i]) continue;
        kept.push_back(model[i]);
        keptPlaces.push_back(places[i]);
    }
    model = kept;
    size_t at = 0;
    for (const std::string& s : list) {
        ASSERT_EQ(s, model[at]);
        EXPECT_EQ(&s, keptPlaces[at]);
        ++at;
    }
    // New elements go into the freed slots and new chunks, anywhere in the list.
    for (int i = 3000; i < 5500; ++i) {
        // The model starts this loop with 1000 survivors, so the remainder is taken of a positive
        // number. The 2500 inserts exceed the 2000 freed slots, so reuse alone cannot hold them.
        const auto position = static_cast<intptr_t>(random() % model.size());
        list.select(position);
        list.insertBefore(text(i));
        model.insert(model.begin() + position, text(i));
    }
    ASSERT_EQ(list.size(), static_cast<intptr_t>(model.size()));
    at = 0;
    std::vector<uint64_t> serials;
    for (auto it = list.begin(); it != list.end(); ++it) {
        ASSERT_EQ(*it, model[at++]);
        // Slots are used again but serials must not be, so the 3500 entries are checked for
        // duplicates.
        serials.push_back(it.entry()->serial());
    }
    std::sort(serials.begin(), serials.end());
    EXPECT_EQ(std::adjacent_find(serials.begin(), serials.end()), serials.end());
    // Emptied one by one, the list takes elements again.
    while (!list.empty()) {
        list.selectLast();
        list.remove();
    }
    for (int i = 0; i < 40; ++i)
        list.addAfter(text(i));
    EXPECT_EQ(list.size(), 40);
    EXPECT_EQ(list.firstEntry()->next()->value, text(1));
}

}  // namespace
