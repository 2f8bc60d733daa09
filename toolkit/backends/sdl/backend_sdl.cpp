#include "toolkit/backends/sdl/backend_sdl.h"

#include <SDL.h>
#ifndef _WIN32
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <deque>
#include <vector>

#include "toolkit/backends/compositor.h"
#include "toolkit/backends/sdl/sdl_desktop_scale.h"
#include "toolkit/backends/sdl/sdl_event_fd.h"
#include "toolkit/backends/sdl/sdl_input.h"
#include "toolkit/backends/sdl/sdl_video.h"
#include "toolkit/backends/sdl/sdl_window.h"
#include "toolkit/core/loop_source.h"
#include "toolkit/core/state.h"
#include "toolkit/dialogs/message_box.h"
#include "toolkit/draw/device_scale.h"
#include "toolkit/gadgets.h"
#include "toolkit/scale.h"

namespace tk::detail {
namespace {

using Kind = InputEvent::Kind;

// What OpenWindow centres on when SDL cannot tell the size of the desktop.
constexpr int FallbackScreenWidth = 1280;
constexpr int FallbackScreenHeight = 1024;
// How often a drag outside the windows is looked at: about a frame of a display.
constexpr int64_t FollowOutsideMs = 15;
#ifndef _WIN32
// How often a wait beside a loop source looks at SDL's queue when it cannot poll the display
// connection itself (no window yet, or a display other than X11).
constexpr int UnpolledDisplayMs = 10;
#endif

// The toolkit's cursor values and SDL's system cursors, in one table.
constexpr std::array<std::pair<intptr_t, SDL_SystemCursor>, 6> CursorTable{{
    {CursorArrow, SDL_SYSTEM_CURSOR_ARROW},
    {CursorHand, SDL_SYSTEM_CURSOR_HAND},
    {CursorBusy, SDL_SYSTEM_CURSOR_WAITARROW},
    {CursorDenied, SDL_SYSTEM_CURSOR_NO},
    {CursorSizeAll, SDL_SYSTEM_CURSOR_SIZEALL},
    {CursorLeftRight, SDL_SYSTEM_CURSOR_SIZEWE},
}};

class SdlBackend final : public Backend {
  public:
    explicit SdlBackend(Uint32 wakeEvent);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Scheduler& scheduler() override { return scheduler_; }
    int screenWidth() const override { return screenWidth_; }
    int screenHeight() const override { return screenHeight_; }
    double startScale() const override { return desktopScale_; }

    void pollInput() override;
    bool nextInput(InputEvent& out) override;
    const InputEvent* peekInput() const override;
    size_t pendingInput() const override { return queue_.size(); }
    void latestInputState(int& x, int& y, uint32_t& buttons, KeyState& keys) const override;
    void waitForInput(int timeoutMs) override;
    void wake() override;

    void topLevelOpened(HWND window, const std::string& title, int x, int y, int width,
                        int height) override;
    void topLevelClosed(HWND window) override;
    void topLevelMoved(HWND window, int x, int y, int width, int height) override;
    void topLevelRetitled(HWND window, const std::string& title) override;
    void topLevelScaled(HWND window, double scale) override;
    void topLevelModalFor(HWND box, HWND owner) override;
    void topLevelActivated(HWND window) override;

    void setCursor(intptr_t cursor) override;
    void present(HWND topLevel) override;
    void dispatched() override { changed_ = true; }
    void loopEntered() override { changed_ = true; }
    void setTextInput(bool on) override;
    bool writeClipboard(const std::string& text) override;
    std::optional<std::string> readClipboard() override;
    int showMessageBox(const MessageBoxContent& box) override;

    uint32_t windowId(HWND topLevel) const;

  private:
    SdlWindow* find(HWND handle) const;
    SdlWindow* findById(Uint32 id) const;
    int64_t timeOf(Uint32 sdlTimestamp) const;
    // Composes and shows the windows whose picture may have changed.
    void flush();
    void show(SdlWindow& window);
    // Takes every event SDL holds.
    void pump();
    void handle(const SDL_Event& event);
    void windowEvent(const SDL_WindowEvent& event, int64_t time);
    void windowMoved(SdlWindow& window, int x, int y);
    // The window went to another display: one that follows the desktop's scale takes it again.
    void displayChanged(SdlWindow& window);
    // SDL's window size for a top-level's logical client size at its scale.
    void applySize(SdlWindow& window, int width, int height);
    void queueWindowEvent(Kind kind, HWND window, int64_t time, int width = 0, int height = 0);
    void queueSettled();
    int waitLimit(int timeoutMs) const;
#ifndef _WIN32
    // Waits for SDL's events, the wake and a loop source's descriptors together.
    void waitWithSource(LoopSource& source, int limit);
#endif

    Scheduler scheduler_{false};
    const Uint32 wakeEvent_;
    std::atomic<bool> wakePending_{false};
#ifndef _WIN32
    // Counts wakes as well, for waits that poll descriptors instead of SDL's queue.
    const int wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
#endif
    bool woken_ = false;  // a wake event was taken since waitForInput began (UI thread only)
    int screenWidth_ = FallbackScreenWidth;
    int screenHeight_ = FallbackScreenHeight;
    double desktopScale_ = 1.0;
    std::vector<std::unique_ptr<SdlWindow>> windows_;
    std::array<SDL_Cursor*, CursorTable.size()> cursors_{};
    SdlInput input_;
    std::deque<InputEvent> queue_;
    // The application or a dispatch may have drawn or changed windows since the last flush.
    bool changed_ = true;
};

SdlBackend::SdlBackend(Uint32 wakeEvent) : wakeEvent_(wakeEvent) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        screenWidth_ = mode.w;
        screenHeight_ = mode.h;
    }
    std::string warning;
    desktopScale_ = DesktopScale(&warning);
    if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
    for (size_t i = 0; i < CursorTable.size(); ++i)
        cursors_[i] = SDL_CreateSystemCursor(CursorTable[i].second);
    // Text input is on by default in SDL; the toolkit turns it on for text fields only.
    SDL_StopTextInput();
}

SdlBackend::~SdlBackend() {
    windows_.clear();
    for (SDL_Cursor* cursor : cursors_)
        if (cursor) SDL_FreeCursor(cursor);
    StopSdlVideo();
#ifndef _WIN32
    if (wakeFd_ >= 0) close(wakeFd_);
#endif
}

SdlWindow* SdlBackend::find(HWND handle) const {
    for (const auto& w : windows_) {
        if (w->handle() == handle) return w.get();
    }
    return nullptr;
}

SdlWindow* SdlBackend::findById(Uint32 id) const {
    for (const auto& w : windows_) {
        if (w->id() == id) return w.get();
    }
    return nullptr;
}

uint32_t SdlBackend::windowId(HWND topLevel) const {
    const SdlWindow* w = find(topLevel);
    return w ? w->id() : 0;
}

// SDL stamps events with its own 32-bit millisecond ticks; the toolkit clock has its own start.
int64_t SdlBackend::timeOf(Uint32 sdlTimestamp) const {
    const Uint32 age = SDL_GetTicks() - sdlTimestamp;  // wraps correctly
    return scheduler_.now() - static_cast<int64_t>(age);
}

// ---- input ----

bool SdlBackend::nextInput(InputEvent& out) {
    if (queue_.empty()) return false;
    out = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

const InputEvent* SdlBackend::peekInput() const {
    return queue_.empty() ? nullptr : &queue_.front();
}

void SdlBackend::latestInputState(int& x, int& y, uint32_t& buttons, KeyState& keys) const {
    input_.latest(x, y, buttons, keys);
}

void SdlBackend::pollInput() {
    flush();
    pump();
    queueSettled();
}

void SdlBackend::pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    input_.followOutside(scheduler_.now(), queue_);
}

void SdlBackend::handle(const SDL_Event& event) {
    if (event.type == wakeEvent_) {
        wakePending_.store(false);
        woken_ = true;
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        windowEvent(event.window, timeOf(event.window.timestamp));
        return;
    }
    const auto originOf = [this](uint32_t id, POINT& origin, double& scale) {
        const SdlWindow* w = findById(id);
        const Window* record = w ? FindWindow(w->handle()) : nullptr;
        if (!record) return false;
        origin = {record->x, record->y};
        scale = record->scale;
        return true;
    };
    input_.translate(event, timeOf(event.common.timestamp), originOf, queue_);
}

void SdlBackend::queueWindowEvent(Kind kind, HWND window, int64_t time, int width, int height) {
    InputEvent event;
    event.kind = kind;
    event.time = time;
    int x = 0, y = 0;
    input_.latest(x, y, event.buttons, event.keys);
    event.x = x;
    event.y = y;
    event.window = window;
    event.width = width;
    event.height = height;
    queue_.push_back(std::move(event));
}

void SdlBackend::windowEvent(const SDL_WindowEvent& event, int64_t time) {
    SdlWindow* window = findById(event.windowID);
    if (!window) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            queueWindowEvent(Kind::CloseRequest, window->handle(), time);
            break;
        case SDL_WINDOWEVENT_RESIZED: {
            // Only changes from outside: the toolkit's own resizes are already in its records.
            // SDL counts device pixels; the window's size is logical.
            const Window* record = FindWindow(window->handle());
            const double scale = record ? record->scale : 1.0;
            const auto logical = [scale](int device) {
                return scale == 1.0 ? device : RoundToInt(device / scale);
            };
            queueWindowEvent(Kind::Resized, window->handle(), time, logical(event.data1),
                             logical(event.data2));
            window->movedAt(scheduler_.now());
            window->markLost();
            break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window->markLost();
            break;
        case SDL_WINDOWEVENT_MOVED:
            windowMoved(*window, event.data1, event.data2);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            queueWindowEvent(Kind::Exposed, window->handle(), time);
            window->markLost();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            input_.pointerLeft(time, queue_);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input_.forgetKeys();
            break;
#if SDL_VERSION_ATLEAST(2, 0, 18)
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            displayChanged(*window);
            break;
#endif
        default:
            break;
    }
}

// The window manager moved the window: the toolkit's record follows, so that pointer positions
// (window position + position in the window) and the routing by screen position agree.
void SdlBackend::windowMoved(SdlWindow& window, int x, int y) {
    const Window* record = FindWindow(window.handle());
    if (!record || (record->x == x && record->y == y)) return;
    window.movedAt(scheduler_.now());
    MoveWindowTo(window.handle(), x, y, record->width, record->height);
}

void SdlBackend::displayChanged(SdlWindow& window) {
    const double before = desktopScale_;
    desktopScale_ = DesktopScale(nullptr);
    const Window* record = FindWindow(window.handle());
    // A scale the program chose itself stays.
    if (record && record->scale == before && desktopScale_ != before) {
        SetScale(window.handle(), desktopScale_);
    }
}

void SdlBackend::queueSettled() {
    const int64_t now = scheduler_.now();
    for (const auto& w : windows_) {
        if (w->settled(now)) queueWindowEvent(Kind::ResizeEnded, w->handle(), now);
    }
}

int SdlBackend::waitLimit(int timeoutMs) const {
    int64_t limit = timeoutMs;
    // Nothing wakes the loop for a drag outside the windows: it looks at the pointer itself.
    if (input_.followingOutside())
        limit = limit < 0 ? FollowOutsideMs : std::min<int64_t>(limit, FollowOutsideMs);
    const int64_t now = scheduler_.now();
    for (const auto& w : windows_) {
        if (w->settleAt() < 0) continue;
        const int64_t until = std::max<int64_t>(0, w->settleAt() - now);
        limit = limit < 0 ? until : std::min(limit, until);
    }
    return static_cast<int>(limit);
}

void SdlBackend::waitForInput(int timeoutMs) {
    // A wake taken here came from a post made after the event loop last looked at its posted
    // messages; blocking now would leave that message waiting for some unrelated event.
    woken_ = false;
    flush();
    pump();
    if (queue_.empty() && !woken_) {
        const int limit = waitLimit(timeoutMs);
#ifndef _WIN32
        if (LoopSource* source = CurrentLoopSource()) {
            waitWithSource(*source, limit);
        } else
#endif
        {
            SDL_Event event;
            const int got = limit < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, limit);
            if (got) handle(event);
        }
        pump();
    }
    queueSettled();
}

#ifndef _WIN32
void SdlBackend::waitWithSource(LoopSource& source, int limit) {
    std::vector<pollfd> fds;
    if (wakeFd_ >= 0) fds.push_back({wakeFd_, POLLIN, 0});
    const int display = windows_.empty() ? -1 : SdlEventDescriptor(windows_.front()->sdl());
    if (display >= 0) {
        fds.push_back({display, POLLIN, 0});
    } else {
        limit = limit < 0 ? UnpolledDisplayMs : std::min(limit, UnpolledDisplayMs);
    }
    const size_t first = fds.size();
    source.prepare(fds, limit);
    poll(fds.data(), fds.size(), limit);
    if (wakeFd_ >= 0 && (fds[0].revents & POLLIN)) {
        eventfd_t count = 0;
        eventfd_read(wakeFd_, &count);
    }
    // A client's call may have changed what the windows show.
    if (source.dispatch(fds, first)) changed_ = true;
}
#endif

void SdlBackend::wake() {
    // One wake event in SDL's queue is enough, however many threads post meanwhile.
    if (wakePending_.exchange(true)) return;
    SDL_Event event{};
    event.type = wakeEvent_;
    if (SDL_PushEvent(&event) != 1) wakePending_.store(false);
#ifndef _WIN32
    // After the push, so that a wait this ends finds the event in SDL's queue.
    if (wakeFd_ >= 0) eventfd_write(wakeFd_, 1);
#endif
}

// ---- windows ----

void SdlBackend::topLevelOpened(HWND window, const std::string& title, int x, int y, int width,
                                int height) {
    const Window* record = FindWindow(window);
    // Hidden until the loop first shows it together with its picture.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (record && (record->style & WS_THICKFRAME)) flags |= SDL_WINDOW_RESIZABLE;
    // SDL's window size counts device pixels (on X11, where windows have no scale of their own).
    const double scale = record ? record->scale : 1.0;
    SDL_Window* made =
        SDL_CreateWindow(title.c_str(), x, y, std::max(1, DeviceLength(width, scale)),
                         std::max(1, DeviceLength(height, scale)), flags);
    if (!made) return;
    windows_.push_back(std::make_unique<SdlWindow>(window, made));
    changed_ = true;
}

void SdlBackend::topLevelClosed(HWND window) {
    std::erase_if(windows_, [window](const auto& w) { return w->handle() == window; });
}

void SdlBackend::topLevelMoved(HWND window, int x, int y, int width, int height) {
    SdlWindow* w = find(window);
    if (!w) return;
    int shownX = 0, shownY = 0;
    SDL_GetWindowPosition(w->sdl(), &shownX, &shownY);
    if (shownX != x || shownY != y) SDL_SetWindowPosition(w->sdl(), x, y);
    applySize(*w, width, height);
}

void SdlBackend::applySize(SdlWindow& window, int width, int height) {
    const Window* record = FindWindow(window.handle());
    const double scale = record ? record->scale : 1.0;
    int shownWidth = 0, shownHeight = 0;
    SDL_GetWindowSize(window.sdl(), &shownWidth, &shownHeight);
    width = std::max(1, DeviceLength(width, scale));
    height = std::max(1, DeviceLength(height, scale));
    if (shownWidth != width || shownHeight != height)
        SDL_SetWindowSize(window.sdl(), width, height);
    changed_ = true;
}

void SdlBackend::topLevelScaled(HWND window, double) {
    SdlWindow* w = find(window);
    const Window* record = FindWindow(window);
    if (!w || !record) return;
    applySize(*w, record->width, record->height);
    w->markLost();
}

void SdlBackend::topLevelRetitled(HWND window, const std::string& title) {
    if (SdlWindow* w = find(window)) SDL_SetWindowTitle(w->sdl(), title.c_str());
}

void SdlBackend::topLevelModalFor(HWND box, HWND owner) {
    SdlWindow* boxWindow = find(box);
    SdlWindow* ownerWindow = find(owner);
    if (boxWindow && ownerWindow) SDL_SetWindowModalFor(boxWindow->sdl(), ownerWindow->sdl());
}

void SdlBackend::topLevelActivated(HWND window) {
    SdlWindow* w = find(window);
    if (!w) return;
    // Raising asks a window manager for it; the input focus is what X itself does without one.
    SDL_RaiseWindow(w->sdl());
    SDL_SetWindowInputFocus(w->sdl());
}

// ---- output ----

void SdlBackend::show(SdlWindow& window) {
    const Window* record = FindWindow(window.handle());
    if (!record) return;
    // Shown first: what is drawn into a window that is not mapped yet is lost.
    const bool visible = (record->style & WS_VISIBLE) != 0;
    window.setVisible(visible);
    if (visible) window.present(ComposeTopLevel(window.handle()));
}

void SdlBackend::flush() {
    if (!changed_) return;
    changed_ = false;
    for (const auto& w : windows_)
        show(*w);
}

void SdlBackend::present(HWND topLevel) {
    // Like a synchronous paint: the window shows its present state at once.
    if (SdlWindow* w = find(topLevel)) show(*w);
}

void SdlBackend::setCursor(intptr_t cursor) {
    for (size_t i = 0; i < CursorTable.size(); ++i) {
        if (CursorTable[i].first == cursor && cursors_[i]) {
            SDL_SetCursor(cursors_[i]);
            return;
        }
    }
    if (cursors_[0]) SDL_SetCursor(cursors_[0]);
}

void SdlBackend::setTextInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool SdlBackend::writeClipboard(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> SdlBackend::readClipboard() {
    char* text = SDL_GetClipboardText();
    // SDL answers "" both for an empty clipboard and when it could not read it.
    if (!text) return std::string();
    std::string copy(text);
    SDL_free(text);
    return copy;
}

int SdlBackend::showMessageBox(const MessageBoxContent& box) {
    return RunMessageBoxWindow(box, [this](HWND frame) {
        // A box that could not get a window of its own could never be answered.
        if (!find(frame)) return false;
        waitForInput(-1);
        return true;
    });
}

SdlBackend* RunningSdlBackend() {
    ToolkitState* state = Ui();
    return state ? dynamic_cast<SdlBackend*>(state->backend.get()) : nullptr;
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(std::string* error) {
    if (!StartSdlVideo(error)) return nullptr;
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    if (wakeEvent == static_cast<Uint32>(-1)) {
        if (error) *error = "SDL has no event type left to wake the event loop with";
        StopSdlVideo();
        return nullptr;
    }
    return std::make_unique<SdlBackend>(wakeEvent);
}

uint32_t SdlWindowId(HWND topLevel) {
    const SdlBackend* backend = RunningSdlBackend();
    return backend ? backend->windowId(topLevel) : 0;
}

}  // namespace tk::detail
