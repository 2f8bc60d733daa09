#include "toolkit/core/tab_order.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "toolkit/core/focus.h"
#include "toolkit/core/window.h"

namespace tk::detail {
namespace {

bool IsTabStop(HWND handle) {
    const Window* w = FindWindow(handle);
    return w && w->parent && (w->style & WS_TABSTOP) && VisibleChain(handle) &&
           EnabledChain(handle);
}

}  // namespace

// The stops are taken in the window tree's order from where the focus is, so that a focus on a
// window that is no tab stop itself goes on to its neighbours, and round past either end.
HWND NextTabStop(HWND from, bool backwards) {
    const Window* top = TopLevelOf(from);
    if (!top) return nullptr;
    const std::vector<HWND> order = SubtreePreorder(top->handle);
    const auto at = std::find(order.begin(), order.end(), from);
    const auto size = static_cast<ptrdiff_t>(order.size());
    const ptrdiff_t start = at == order.end() ? (backwards ? size : -1) : at - order.begin();
    for (ptrdiff_t step = 1; step <= size; ++step) {
        const ptrdiff_t i = ((backwards ? start - step : start + step) % size + size) % size;
        if (IsTabStop(order[static_cast<size_t>(i)])) return order[static_cast<size_t>(i)];
    }
    return nullptr;
}

bool MoveFocusByTab(HWND focus, bool backwards) {
    HWND next = NextTabStop(focus, backwards);
    if (!next || next == focus) return false;
    MoveFocus(next);
    return true;
}

}  // namespace tk::detail
