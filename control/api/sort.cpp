// Sorting a row's children: by a cell's text, by the number a text begins with, or by the
// program's own comparator, for one level or a whole subtree.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "control/kiv.h"
#include "control/large_tree/large_tree.h"
#include "control/model/kiv_internal.h"
#include "control/model/misuse.h"
#include "toolkit/cursor_list.h"
#include "toolkit/text.h"

namespace {

// The number a text begins with, after spaces; none when it begins with none. A leading '+'
// is allowed, as people write it.
std::optional<double> LeadingNumber(std::string_view text) {
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

// Numbers first, by value; then the other texts, by their keys.
bool NumericLess(const KivItem* a, const KivItem* b) {
    const std::optional<double> x = LeadingNumber(a->sortKey);
    const std::optional<double> y = LeadingNumber(b->sortKey);
    if (x && y) return *x < *y;
    if (x || y) return x.has_value();
    return a->sortKey < b->sortKey;
}

// Fills each child's sortKey with the text of its cell (folded to lower case when asked), as
// the walk of the children leaves the cursor on the last child, so a following KivAddItem
// appends.
void FillSortKeys(KivItem* row, intptr_t columnIndex, bool noCase) {
    row->children.reset();
    while (row->children.next()) {
        KivItem* child = *row->children.current();
        const KivCell* cell = KivCellAt(child, columnIndex);
        const std::string_view text = cell ? std::string_view(cell->text) : std::string_view();
        child->sortKey = noCase ? tk::FoldCase(text) : std::string(text);
    }
}

void SortByText(KivItem* row, intptr_t columnIndex, uint8_t sortFlags) {
    const bool descending = (sortFlags & KivSortDescending) != 0;
    if (sortFlags & KivSortNumeric) {
        FillSortKeys(row, columnIndex, (sortFlags & KivSortNoCase) != 0);
        row->children.sortBy([descending](const KivItem* a, const KivItem* b) {
            return descending ? NumericLess(b, a) : NumericLess(a, b);
        });
        return;
    }
    FillSortKeys(row, columnIndex, false);
    unsigned listFlags = 0;
    if (descending) listFlags |= tk::SortDescending;
    if (sortFlags & KivSortNoCase) listFlags |= tk::SortNoCase;
    row->children.sort([](const KivItem* child) -> const std::string& { return child->sortKey; },
                       listFlags);
}

// Sorts one row's children with `sortLevel`, then, when asked, every level below: each child is
// sorted before the walk reaches its own children. Rows without children are left alone.
template <typename SortLevel>
void SortRows(KivItem* row, bool wholeSubtree, SortLevel&& sortLevel) {
    if (row->children.empty()) return;
    sortLevel(row);
    row->children.selectLast();
    if (wholeSubtree) {
        KivWalkSubtree(row, [&](KivItem* child, KivItem*, intptr_t) {
            if (child->children.empty()) return KivVisit::Skip;
            sortLevel(child);
            child->children.selectLast();
            return KivVisit::Descend;
        });
    }
    KivKeepSubtreeRelaid(KivControlOf(row), row);
}

}  // namespace

void KivSortChildren(KivItem* row, intptr_t columnIndex, uint8_t sortFlags, uint8_t wholeSubtree) {
    if (!KivLiveRow(row, "KivSortChildren")) return;
    SortRows(row, wholeSubtree != 0,
             [&](KivItem* level) { SortByText(level, columnIndex, sortFlags); });
}

void KivSortChildren(KivItem* row, intptr_t columnIndex, KivCompare less, void* context,
                     uint8_t sortFlags, uint8_t wholeSubtree) {
    if (!KivLiveRow(row, "KivSortChildren")) return;
    if (!less) return;
    const bool descending = (sortFlags & KivSortDescending) != 0;
    SortRows(row, wholeSubtree != 0, [&](KivItem* level) {
        level->children.sortBy([&](const KivItem* a, const KivItem* b) {
            return descending ? less(b, a, columnIndex, context) : less(a, b, columnIndex, context);
        });
    });
}
