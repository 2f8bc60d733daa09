#include "toolkit/core/tab_order.h"

#include <algorithm>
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

std::vector<HWND> TabStopsOf(HWND topLevel) {
    std::vector<HWND> stops = SubtreePreorder(topLevel);
    std::erase_if(stops, [](HWND h) { return !IsTabStop(h); });
    return stops;
}

}  // namespace

HWND NextTabStop(HWND from, bool backwards) {
    const Window* top = TopLevelOf(from);
    if (!top) return nullptr;
    const std::vector<HWND> stops = TabStopsOf(top->handle);
    if (stops.empty()) return nullptr;
    const auto at = std::find(stops.begin(), stops.end(), from);
    if (at == stops.end()) return backwards ? stops.back() : stops.front();
    const auto index = static_cast<size_t>(at - stops.begin());
    const size_t count = stops.size();
    return stops[backwards ? (index + count - 1) % count : (index + 1) % count];
}

bool MoveFocusByTab(HWND focus, bool backwards) {
    HWND next = NextTabStop(focus, backwards);
    if (!next || next == focus) return false;
    MoveFocus(next);
    return true;
}

}  // namespace tk::detail
