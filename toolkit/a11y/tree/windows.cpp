// The application and one frame per shown top-level window; a frame's children are the
// providers its child windows answer WM_GETPROVIDER with, in z-order.
#ifndef _WIN32
#include <unistd.h>
#endif
#include <algorithm>
#include <fstream>
#include <memory>
#include <unordered_map>

#include "toolkit/a11y/tree/platform.h"
#include "toolkit/accessible.h"
#include "toolkit/core/state.h"
#include "toolkit/core/window.h"

namespace tk::a11y::detail {
namespace {

using tk::detail::FindWindow;
using tk::detail::Ui;
using tk::detail::Window;

// The program's file name, as a screen reader and a test tool look for it.
std::string ProgramName() {
#ifdef _WIN32
    // No platform layer reads it on Windows yet; a UI Automation layer names the process itself.
    return "kiv";
#else
    std::string path(4096, '\0');
    // readlink writes no terminator and returns the length, hence the resize below. A link to
    // /opt/app/demo gives 13, the last slash is at 8, and "demo" is returned.
    const ssize_t got = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (got <= 0) return "kiv";
    path.resize(static_cast<size_t>(got));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
#endif
}

// Looks at the window's own style bit only, not at its ancestors'.
bool Shown(const Window& w) {
    return (w.style & WS_VISIBLE) != 0;
}

// The window procedure runs inside this call. The pointer stays the window's; null means it has no
// provider of its own.
Provider* ProviderOf(HWND window) {
    return reinterpret_cast<Provider*>(SendMessageW(window, WM_GETPROVIDER, 0, 0));
}

// Depth first over the child windows: a window that answers stands for its whole subtree.
void CollectProviders(HWND parent, std::vector<Provider*>& out) {
    const Window* w = FindWindow(parent);
    if (!w) return;
    // A copy, because asking a child for its provider runs window code that may change the list.
    // For the same reason each handle is looked up again before use.
    const std::vector<HWND> children = w->children;
    for (HWND child : children) {
        const Window* c = FindWindow(child);
        if (!c || !Shown(*c)) continue;
        if (Provider* p = ProviderOf(child)) {
            out.push_back(p);
        } else {
            // A silent window is left out and its children take its place. With a silent panel
            // holding B and C, followed by D, the result is B, C, D. Hidden windows are skipped
            // above with everything under them.
            CollectProviders(child, out);
        }
    }
}

// Keeps only the window handle and looks the window up on each call, so a frame that outlives its
// window gives an empty name and no extents instead of reading a dead Window.
class FrameProvider final : public Provider {
  public:
    explicit FrameProvider(HWND window) : window_(window) {}
    HWND window() const { return window_; }

    Role role() const override { return Role::Frame; }
    std::string name() const override {
        const Window* w = FindWindow(window_);
        return w ? w->text : std::string();
    }
    uint32_t states() const override {
        uint32_t s = StateEnabled | StateSensitive | StateShowing | StateVisible;
        const auto* state = Ui();
        if (state && state->focus && tk::detail::TopLevelOf(state->focus) == FindWindow(window_))
            s |= StateActive;
        return s;
    }
    uint32_t interfaces() const override { return InterfaceComponent | InterfaceWindow; }
    Provider* parent() const override { return &ApplicationProvider(); }
    int childCount() override { return static_cast<int>(children().size()); }
    // The list is built afresh for each call, so an index taken from an earlier childCount() may
    // be out of range by now; that gives null.
    Provider* child(int index) override {
        const auto list = children();
        return index >= 0 && index < static_cast<int>(list.size())
                   ? list[static_cast<size_t>(index)]
                   : nullptr;
    }
    int indexInParent() override;
    bool extents(ScreenRect& out) override {
        const Window* w = FindWindow(window_);
        if (!w) return false;
        out = {w->x, w->y, w->width, w->height};
        return true;
    }

  private:
    std::vector<Provider*> children() const {
        std::vector<Provider*> list;
        CollectProviders(window_, list);
        return list;
    }
    HWND window_;
};

class AppProvider final : public Provider {
  public:
    Role role() const override { return Role::Application; }
    std::string name() const override { return name_; }
    uint32_t states() const override { return 0; }
    Provider* parent() const override { return nullptr; }
    int childCount() override { return static_cast<int>(frames().size()); }
    Provider* child(int index) override {
        const auto list = frames();
        return index >= 0 && index < static_cast<int>(list.size())
                   ? list[static_cast<size_t>(index)]
                   : nullptr;
    }
    // Compares addresses, so it finds a provider only while its window is shown; otherwise -1.
    int indexOf(const Provider* window) {
        const auto list = frames();
        const auto it = std::find(list.begin(), list.end(), window);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }
    // Erasing a frame runs ~Provider, which tells the platform, and leaves pointers to that frame
    // dangling. A window being destroyed counts as gone although it can still be found. A merely
    // hidden one keeps its frame, so showing it again yields the same provider.
    void prune() {
        std::erase_if(frames_, [](const auto& entry) {
            const Window* w = FindWindow(entry.first);
            return !w || w->destroying;
        });
    }
    // Stop clears the platform before it comes here, so these destructors report to nobody.
    void forget() { frames_.clear(); }
    // The provider of a shown top-level window: its own (a message box's alert), else its
    // frame; null for a window that is not shown.
    Provider* windowProviderOf(HWND top) {
        const Window* w = FindWindow(top);
        if (!w || w->parent || w->destroying || !Shown(*w)) return nullptr;
        // Asked before a frame is made, so a window with its own provider never gets a second one.
        if (Provider* own = ProviderOf(top)) return own;
        prune();
        // The lookup inserts an empty pointer for a new handle, which the next line fills; later
        // calls return the same frame, as clients need a stable identity.
        auto& frame = frames_[top];
        if (!frame) frame = std::make_unique<FrameProvider>(top);
        return frame.get();
    }

  private:
    // The shown top-level windows, bottom to top; frames are made when first asked for.
    std::vector<Provider*> frames() {
        std::vector<Provider*> list;
        const auto* state = Ui();
        if (!state) return list;
        for (HWND top : state->windows.topLevels())
            if (Provider* p = windowProviderOf(top)) list.push_back(p);
        return list;
    }
    std::string name_ = ProgramName();
    // Owns the frames; everything handed out elsewhere is a borrowed pointer.
    std::unordered_map<HWND, std::unique_ptr<FrameProvider>> frames_;
};

// Never deleted, so no provider here is torn down during static destruction at exit.
AppProvider& App() {
    static AppProvider* app = new AppProvider();  // lives as long as the process
    return *app;
}

int FrameProvider::indexInParent() {
    return App().indexOf(this);
}

}  // namespace

Provider& ApplicationProvider() {
    return App();
}

}  // namespace tk::a11y::detail

namespace tk::a11y {

// Starts above the window, so its own answer is never taken for its parent, and a top-level window
// gets null. For a button in a silent panel in a main window, the panel answers nothing and the
// main window, having no parent, gives its own provider or its frame.
Provider* ParentOfWindow(HWND window) {
    const detail::Window* w = detail::FindWindow(window);
    if (!w) return nullptr;
    for (HWND up = w->parent; up;
         up = detail::FindWindow(up) ? detail::FindWindow(up)->parent : nullptr) {
        const detail::Window* above = detail::FindWindow(up);
        if (!above) break;
        if (!above->parent) return detail::App().windowProviderOf(up);
        if (Provider* p = detail::ProviderOf(up)) return p;
    }
    return nullptr;
}

// The window itself is not asked, only those below it.
std::vector<Provider*> ChildProviders(HWND window) {
    std::vector<Provider*> list;
    detail::CollectProviders(window, list);
    return list;
}

// Matches by address, so the parent must return the same object for the same child each time.
// Under a frame each child(i) walks the windows again, so the cost grows quickly with the number
// of children.
int IndexInParent(Provider& child) {
    Provider* parent = child.parent();
    if (!parent) return -1;
    const int count = parent->childCount();
    for (int i = 0; i < count; ++i)
        if (parent->child(i) == &child) return i;
    return -1;
}

}  // namespace tk::a11y

namespace tk::a11y::detail {
void PruneFrames() {
    App().prune();
}
// Returns before looking up any window, so no frames are made while no platform runs. A window
// that is hidden or being destroyed has no provider here, and its half of the move is left out.
void TopLevelFocusMoved(HWND from, HWND to) {
    Platform* platform = CurrentPlatform();
    if (!platform) return;
    if (Provider* left = from ? App().windowProviderOf(from) : nullptr)
        platform->windowActivated(*left, false);
    if (Provider* entered = to ? App().windowProviderOf(to) : nullptr)
        platform->windowActivated(*entered, true);
}
void ForgetFrames() {
    App().forget();
}

}  // namespace tk::a11y::detail
