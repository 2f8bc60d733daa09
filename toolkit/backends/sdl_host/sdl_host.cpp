/*
 * Puts the toolkit's windows into one area of a program that owns the SDL renderer and event
 * queue. present() keeps each window's picture as a texture in shown_, and draw() copies these in
 * the order the windows were first presented, so later ones lie on top. Going the other way,
 * pumpEvents() offers SDL events to feed() and hands those it refuses to handler_. waitForInput()
 * and present() both end in drawFrameIfDue(), which paces the program's drawing callback. The
 * renderer has to outlive this object, because the destructor still destroys textures made with
 * it.
 */
#include "toolkit/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <utility>

#include "toolkit/backends/sdl_host/sdl_host_input.h"
#include "toolkit/gadgets.h"

namespace tk::host {
namespace {

// The pace of frames while nothing else asks for one (a message box waits, the scene moves).
constexpr uint64_t FrameMs = 16;
// A picture the toolkit just presented is shown this soon after the last frame.
constexpr uint64_t FreshPictureMs = 4;

// The arrow has to stay first: setCursor() falls back to entry 0. Cursors::made uses the same
// indices.
constexpr std::array<std::pair<intptr_t, SDL_SystemCursor>, 6> CursorTable{{
    {CursorArrow, SDL_SYSTEM_CURSOR_ARROW},
    {CursorHand, SDL_SYSTEM_CURSOR_HAND},
    {CursorBusy, SDL_SYSTEM_CURSOR_WAITARROW},
    {CursorDenied, SDL_SYSTEM_CURSOR_NO},
    {CursorSizeAll, SDL_SYSTEM_CURSOR_SIZEALL},
    {CursorLeftRight, SDL_SYSTEM_CURSOR_SIZEWE},
}};

bool Fills(const Rect& place, const Rect& area) {
    return place.x == 0 && place.y == 0 && place.width == area.width && place.height == area.height;
}

}  // namespace

// Does not own its texture in the C++ sense: present(), withdraw() and the host's destructor
// destroy it by hand, so erasing an entry alone would leak it.
struct SdlHost::Shown {
    HWND window = nullptr;
    SDL_Texture* texture = nullptr;
    Rect place;  // on the toolkit's screen
};

struct SdlHost::Cursors {
    std::array<SDL_Cursor*, CursorTable.size()> made{};
    Cursors() {
        for (size_t i = 0; i < CursorTable.size(); ++i)
            made[i] = SDL_CreateSystemCursor(CursorTable[i].second);
    }
    ~Cursors() {
        for (SDL_Cursor* cursor : made)
            if (cursor) SDL_FreeCursor(cursor);
    }
    Cursors(const Cursors&) = delete;
    Cursors& operator=(const Cursors&) = delete;
};

SdlHost::SdlHost(SDL_Renderer* renderer, Rect area)
    : renderer_(renderer),
      area_(area),
      cursors_(std::make_unique<Cursors>()),
      input_(std::make_unique<detail::SdlHostInput>(area)),
      wakeEvent_(SDL_RegisterEvents(1)) {}

SdlHost::~SdlHost() {
    for (const Shown& s : shown_)
        if (s.texture) SDL_DestroyTexture(s.texture);
}

void SdlHost::onEvent(std::function<void(const SDL_Event&)> handler) {
    handler_ = std::move(handler);
}

void SdlHost::onDrawFrame(std::function<void()> drawFrame) {
    drawFrame_ = std::move(drawFrame);
}

int64_t SdlHost::now() const {
    return static_cast<int64_t>(SDL_GetTicks64());
}

// SDL_RegisterEvents gives the value -1 when it has no event number left; wake() then pushes
// nothing and no event counts as a wake.
bool SdlHost::isWake(const SDL_Event& event) const {
    return wakeEvent_ != static_cast<uint32_t>(-1) && event.type == wakeEvent_;
}

void SdlHost::pumpEvents(int timeoutMs) {
    SDL_Event event;
    const int got =
        timeoutMs == 0 ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
    if (!got) return;
    // After the first event the queue is emptied without waiting, so one call handles a whole
    // burst of input.
    do {
        if (isWake(event)) {
            // Whatever woke the loop is dispatched by the toolkit's next round.
            wakePending_.store(false);
            continue;
        }
        if (!feed(event) && handler_) handler_(event);
    } while (SDL_PollEvent(&event));
}

// Returns true when the toolkit took the event. A quit asks the toolkit's windows to close, yet
// returns false so that the program's handler sees it too.
bool SdlHost::feed(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        requestClose();
        return false;
    }
    return input_->route(event);
}

void SdlHost::requestClose() {
    // Backwards through the drawing order, so the topmost window is asked first.
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        Event close;
        close.kind = Event::Kind::CloseRequest;
        close.window = it->window;
        Feed(close);
    }
}

// A new position alone only changes where draw() and the input translation place things. On a new
// size, windows that filled the old area follow it: going from 800x600 to 1024x768, a window at
// 0,0 of 800x600 is told to resize, while a 300x200 box is left alone.
void SdlHost::setArea(Rect area) {
    const Rect before = area_;
    area_ = area;
    input_->setArea(area);
    if (area.width == before.width && area.height == before.height) return;
    for (const Shown& s : shown_) {
        if (!Fills(s.place, before)) continue;
        Event resized;
        resized.kind = Event::Kind::Resized;
        resized.window = s.window;
        resized.width = area.width;
        resized.height = area.height;
        Feed(resized);
    }
}

// Can return early without input: a timeout of -1 or 100 waits at most 16 ms, one of 5 waits at
// most 5.
void SdlHost::waitForInput(int timeoutMs) {
    // Back at least once a frame, so that the program keeps drawing while a message box waits.
    const int frame = static_cast<int>(FrameMs);
    pumpEvents(timeoutMs < 0 ? frame : std::min(timeoutMs, frame));
    drawFrameIfDue();
}

void SdlHost::wake() {
    // One wake event in SDL's queue is enough, however many threads post meanwhile.
    if (wakeEvent_ == static_cast<uint32_t>(-1) || wakePending_.exchange(true)) return;
    SDL_Event event{};
    event.type = wakeEvent_;
    // If the push fails, no event will arrive to clear the flag, and leaving it set would suppress
    // later wakes.
    if (SDL_PushEvent(&event) != 1) wakePending_.store(false);
}

SdlHost::Shown* SdlHost::find(HWND window) {
    const auto it = std::find_if(shown_.begin(), shown_.end(),
                                 [window](const Shown& s) { return s.window == window; });
    return it == shown_.end() ? nullptr : &*it;
}

void SdlHost::present(const Frame& frame) {
    Shown* shown = find(frame.window);
    if (!shown) shown = &shown_.emplace_back(Shown{frame.window, nullptr, {}});
    // A texture's size is fixed, so a resized window needs a new one. Its pixels start undefined
    // and only frame.changed is uploaded below, so such a frame relies on that rectangle covering
    // the whole picture.
    if (!shown->texture || shown->place.width != frame.width ||
        shown->place.height != frame.height) {
        if (shown->texture) SDL_DestroyTexture(shown->texture);
        // The toolkit's pixels are R, G, B, A bytes.
        shown->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    }
    shown->place = {frame.x, frame.y, frame.width, frame.height};
    freshPicture_ = true;
    const Rect& r = frame.changed;
    if (shown->texture && r.width > 0 && r.height > 0) {
        const SDL_Rect changed{r.x, r.y, r.width, r.height};
        // Address of the first changed pixel, at 4 bytes a pixel: with a stride of 3200, x 10 and
        // y 2 give 2 * 3200 + 10 * 4 = 6440.
        const uint8_t* first = frame.pixels + static_cast<ptrdiff_t>(r.y) * frame.stride + r.x * 4;
        SDL_UpdateTexture(shown->texture, &changed, first, frame.stride);
    }
    drawFrameIfDue();
}

void SdlHost::withdraw(HWND window) {
    const auto it = std::find_if(shown_.begin(), shown_.end(),
                                 [window](const Shown& s) { return s.window == window; });
    if (it == shown_.end()) return;
    if (it->texture) SDL_DestroyTexture(it->texture);
    shown_.erase(it);
    freshPicture_ = true;
}

void SdlHost::setCursor(intptr_t cursor) {
    for (size_t i = 0; i < CursorTable.size(); ++i) {
        if (CursorTable[i].first == cursor && cursors_->made[i]) {
            SDL_SetCursor(cursors_->made[i]);
            return;
        }
    }
    // For a cursor value not in the table, or one SDL could not make.
    if (cursors_->made[0]) SDL_SetCursor(cursors_->made[0]);
}

void SdlHost::setTextInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// Window places are relative to the area: with the area at 100,50, a window at 20,10 is drawn at
// 120,60. Clipping is switched off afterwards, so a clip rectangle the program had set is not
// restored.
void SdlHost::draw() const {
    const SDL_Rect clip{area_.x, area_.y, area_.width, area_.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    for (const Shown& s : shown_) {
        if (!s.texture) continue;
        const SDL_Rect to{area_.x + s.place.x, area_.y + s.place.y, s.place.width, s.place.height};
        SDL_RenderCopy(renderer_, s.texture, nullptr, &to);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlHost::drawFrameIfDue() {
    const uint64_t now = SDL_GetTicks64();
    const uint64_t since = now - lastFrame_;
    // With the last frame at 100 ms, a fresh picture is drawn from 104 ms on, otherwise the next
    // frame comes from 116 ms on. A picture that is too early keeps its flag for a later call.
    if (since < FrameMs && !(freshPicture_ && since >= FreshPictureMs)) return;
    // Both are set before the callback, so that a nested call from inside it does not start
    // another frame at once, and a picture presented meanwhile stays marked as fresh.
    lastFrame_ = now;
    freshPicture_ = false;
    if (drawFrame_) drawFrame_();
}

std::vector<HWND> SdlHost::shownWindows() const {
    std::vector<HWND> windows;
    for (const Shown& s : shown_)
        windows.push_back(s.window);
    return windows;
}

}  // namespace tk::host
