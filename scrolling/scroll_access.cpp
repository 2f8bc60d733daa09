/*
 * Stands between a client's questions about a scroll bar or a scroll area and the live widget. The
 * Provide functions look up or make the provider object for a handle in one of two maps and return
 * its address as the message's result; the client then calls that object directly. Providers store
 * only the handle, so each answer is worked out from the widget as it is at that moment. Changes
 * travel both ways: setValue moves the bar and has its owner scroll, while ScrollBarTellValue
 * reports a position the client has not heard of.
 */
#include "scrolling/internal/scroll_access.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "scrolling/internal/scrollbar_geometry.h"
#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "toolkit/accessible.h"
#include "toolkit/gadgets.h"

using namespace tk::a11y;

namespace {

// The client area's top left corner is converted to screen coordinates, while the size comes from
// the gadget. On failure `out` is left as it was.
bool ScreenRectOf(intptr_t gadget, ScreenRect& out) {
    POINT p{0, 0};
    HWND window = tk::GadgetID(gadget);
    if (!window || !ClientToScreen(window, &p)) return false;
    out = {p.x, p.y, tk::GadgetWidth(gadget), tk::GadgetHeight(gadget)};
    return true;
}

// A gadget without a window gets no states at all. Enabled and visible are each reported as a pair
// of flags.
uint32_t WidgetStates(intptr_t gadget) {
    HWND window = tk::GadgetID(gadget);
    uint32_t s = 0;
    if (window && IsWindowEnabled(window)) s |= StateEnabled | StateSensitive;
    if (window && IsWindowVisible(window)) s |= StateShowing | StateVisible;
    return s;
}

// The record is looked up by handle in each method that needs it, so a bar whose record is gone
// gives neutral answers (no states, value 0, step 1) instead of reading freed memory.
class ScrollBarProvider final : public Provider {
  public:
    explicit ScrollBarProvider(intptr_t bar) : bar_(bar) {}

    Role role() const override { return Role::ScrollBar; }
    std::string name() const override { return {}; }
    uint32_t states() const override {
        const ScrollBar* b = ScrollBarFromHandle(bar_);
        if (!b) return 0;
        return WidgetStates(bar_) | (b->vertical ? StateVertical : StateHorizontal);
    }
    uint32_t interfaces() const override { return InterfaceComponent | InterfaceValue; }
    Provider* parent() const override { return ParentOfWindow(tk::GadgetID(bar_)); }
    int indexInParent() override { return IndexInParent(*this); }
    bool extents(ScreenRect& out) override { return ScreenRectOf(bar_, out); }

    double value() override {
        const ScrollBar* b = ScrollBarFromHandle(bar_);
        return b ? b->position : 0;
    }
    double minimum() override { return 0; }
    double maximum() override {
        const ScrollBar* b = ScrollBarFromHandle(bar_);
        if (!b) return 0;
        // The range is not kept in the record, so it is measured again from the gadget's present
        // size.
        const ScrollBarGeometry g = ScrollBarMeasure(*b, static_cast<float>(tk::GadgetWidth(bar_)),
                                                     static_cast<float>(tk::GadgetHeight(bar_)));
        // Never below 0, because setValue uses this as the upper bound of std::clamp, which needs
        // it to be no less than the lower one.
        return std::max(0.0f, g.range);
    }
    double step() override {
        const ScrollBar* b = ScrollBarFromHandle(bar_);
        return b ? b->step : 1;
    }
    // As a drag of the thumb: the bar takes the position (within its range) and draws it, and
    // its owner scrolls the content there.
    bool setValue(double value) override {
        ScrollBar* b = ScrollBarFromHandle(bar_);
        if (!b || b->disabled) return false;
        // Owner and position are read before the update, for the comparison after it.
        const intptr_t owner = b->owner;
        const float before = b->position;
        // Clamped first, then cut to a whole number: with a maximum of 200, 250.7 becomes 200 and
        // 37.9 becomes 37.
        ScrollBarSetPosition(bar_, static_cast<intptr_t>(std::clamp(value, 0.0, maximum())));
        ScrollBarUpdate(bar_, UpdateRedraw, 0);
        // Looked up again rather than reusing `b`, so that a record released during the update is
        // not touched. The owner lays out only when the position really moved; an owner of -1
        // means the bar stands alone.
        ScrollBar* after = ScrollBarFromHandle(bar_);
        if (after && after->position != before && owner > -1)
            ScrollAreaLayout(owner, ScrollAreaScrolled);
        return true;
    }

    // The position a client was last told (or saw first).
    float told = 0;

  private:
    intptr_t bar_;
};

class ScrollPaneProvider final : public Provider {
  public:
    explicit ScrollPaneProvider(intptr_t area) : area_(area) {}

    Role role() const override { return Role::ScrollPane; }
    std::string name() const override { return {}; }
    uint32_t states() const override { return WidgetStates(area_); }
    uint32_t interfaces() const override { return InterfaceComponent; }
    Provider* parent() const override { return ParentOfWindow(tk::GadgetID(area_)); }
    int indexInParent() override { return IndexInParent(*this); }
    int childCount() override { return static_cast<int>(ChildProviders(window()).size()); }
    // The list is built anew on each call, so an index that was valid for an earlier childCount
    // may be past the end by now; it then gives null.
    Provider* child(int index) override {
        const auto list = ChildProviders(window());
        return index >= 0 && index < static_cast<int>(list.size())
                   ? list[static_cast<size_t>(index)]
                   : nullptr;
    }
    bool extents(ScreenRect& out) override { return ScreenRectOf(area_, out); }

  private:
    HWND window() const { return tk::GadgetID(area_); }
    intptr_t area_;
};

template <typename Made>
using Providers = std::unordered_map<intptr_t, std::unique_ptr<Made>>;

Providers<ScrollBarProvider>& BarProviders() {
    static auto* made = new Providers<ScrollBarProvider>();  // lives as long as the process
    return *made;
}
Providers<ScrollPaneProvider>& PaneProviders() {
    static auto* made = new Providers<ScrollPaneProvider>();
    return *made;
}

// The map holds pointers, so a provider keeps its address when the map grows; clients are given
// that address. operator[] inserts an empty entry for a new handle, which is filled at once.
template <typename Made>
Made& Provide(Providers<Made>& providers, intptr_t widget) {
    auto& provider = providers[widget];
    if (!provider) provider = std::make_unique<Made>(widget);
    return *provider;
}

}  // namespace

LRESULT ScrollBarProvide(intptr_t bar) {
    const ScrollBar* record = ScrollBarFromHandle(bar);
    if (!record) return 0;
    // Must be asked before Provide, which inserts the entry. A bar first asked about at position
    // 40 starts with told = 40, so nothing is announced until it leaves 40.
    const bool made = BarProviders().count(bar) != 0;
    ScrollBarProvider& provider = Provide(BarProviders(), bar);
    if (!made) provider.told = record->position;
    return reinterpret_cast<LRESULT>(&provider);
}

LRESULT ScrollAreaProvide(intptr_t area) {
    return ScrollAreaFromHandle(area) ? reinterpret_cast<LRESULT>(&Provide(PaneProviders(), area))
                                      : 0;
}

// Destroys the provider, so the address handed out earlier is dead from here on. A bar that was
// never asked about has no entry, and nothing happens.
void ScrollBarForgetProvider(intptr_t bar) {
    BarProviders().erase(bar);
}

void ScrollAreaForgetProvider(intptr_t area) {
    PaneProviders().erase(area);
}

void ScrollBarTellValue(intptr_t bar) {
    // find, unlike operator[], makes no entry: a bar no client has asked about stays without a
    // provider.
    const auto it = BarProviders().find(bar);
    const ScrollBar* b = ScrollBarFromHandle(bar);
    if (it == BarProviders().end() || !b || b->position == it->second->told) return;
    // Recorded before the announcement, so that a call coming back here during it finds nothing
    // new to tell.
    it->second->told = b->position;
    ValueChanged(*it->second);
}
