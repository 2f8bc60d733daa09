/*
 * Keeps one streaming texture per Kiv window and serves Kiv's waits from SDL's event queue.
 * present only stores pixels in a texture; they reach the panel when the host's frame calls
 * drawKiv, which copies the textures in list order. A wait passes events to handle_ and then draws
 * a frame if one is due, so both callbacks run inside Kiv's waits. wake ends such a wait by
 * pushing a registered SDL event, with an atomic flag to keep a second one out of the queue.
 */
#include "sdl_kiv_host.h"

#include <algorithm>
#include <array>
#include <utility>

#include "toolkit/gadgets.h"

namespace sdl_host {
namespace {

// While Kiv waits (a message box is open) the host still draws at this pace.
constexpr int FrameMs = 16;

constexpr std::array<std::pair<intptr_t, SDL_SystemCursor>, 5> CursorTable{{
    {tk::CursorArrow, SDL_SYSTEM_CURSOR_ARROW},
    {tk::CursorHand, SDL_SYSTEM_CURSOR_HAND},
    {tk::CursorDenied, SDL_SYSTEM_CURSOR_NO},
    {tk::CursorSizeAll, SDL_SYSTEM_CURSOR_SIZEALL},
    {tk::CursorLeftRight, SDL_SYSTEM_CURSOR_SIZEWE},
}};

}  // namespace

SdlKivHost::SdlKivHost(SDL_Renderer* renderer, SDL_Rect panel,
                       std::function<void(const SDL_Event&)> handle,
                       std::function<void()> drawFrame)
    : renderer_(renderer),
      panel_(panel),
      handle_(std::move(handle)),
      drawFrame_(std::move(drawFrame)),
      wakeEvent_(SDL_RegisterEvents(1)) {
    // A cursor that SDL cannot create stays in the list as null, so that cursors_[i] still belongs
    // to row i of the table; setCursor relies on this.
    for (const auto& entry : CursorTable)
        cursors_.push_back(SDL_CreateSystemCursor(entry.second));
}

SdlKivHost::~SdlKivHost() {
    // SDL textures belong to their renderer, so the host must be destroyed before the renderer is.
    for (const Shown& s : shown_)
        SDL_DestroyTexture(s.texture);
    for (SDL_Cursor* cursor : cursors_)
        if (cursor) SDL_FreeCursor(cursor);
}

void SdlKivHost::pumpEvents(int timeoutMs) {
    SDL_Event event;
    const int got =
        timeoutMs == 0 ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
    if (!got) return;
    do {
        // Cleared before the handler runs: a wake posted during handling then pushes a new event
        // instead of being lost.
        if (isWake(event)) wakePending_.store(false);
        handle_(event);
    } while (SDL_PollEvent(&event));
}

void SdlKivHost::waitForInput(int timeoutMs) {
    // Returns at least once a frame, so that the scene keeps moving while a message box waits.
    const int limit = timeoutMs < 0 ? FrameMs : std::min(timeoutMs, FrameMs);
    // A timeout of -1 or 100 becomes 16 here, and 5 stays 5.
    pumpEvents(limit);
    drawFrameIfDue();
}

void SdlKivHost::drawFrameIfDue() {
    if (SDL_GetTicks64() - lastFrame_ < FrameMs) return;
    // Set before drawing, so that drawing time counts towards the next interval and a nested call
    // does not start a second frame.
    lastFrame_ = SDL_GetTicks64();
    drawFrame_();
}

void SdlKivHost::wake() {
    // One wake event in SDL's queue is enough, however many threads post meanwhile.
    if (wakePending_.exchange(true) || wakeEvent_ == static_cast<Uint32>(-1)) return;
    SDL_Event event{};
    event.type = wakeEvent_;
    // If the push failed with the flag left set, no later wake would push an event again.
    if (SDL_PushEvent(&event) != 1) wakePending_.store(false);
}

void SdlKivHost::present(const tk::host::Frame& frame) {
    auto it = std::find_if(shown_.begin(), shown_.end(),
                           [&frame](const Shown& s) { return s.window == frame.window; });
    if (it == shown_.end()) it = shown_.insert(shown_.end(), Shown{frame.window, nullptr, {}});
    if (!it->texture || it->place.w != frame.width || it->place.h != frame.height) {
        if (it->texture) SDL_DestroyTexture(it->texture);
        // Kiv's pixels are R, G, B, A bytes.
        it->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                        SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    }
    it->place = {frame.x, frame.y, frame.width, frame.height};
    const tk::host::Rect& r = frame.changed;
    if (!it->texture || r.width <= 0 || r.height <= 0) return;
    const SDL_Rect changed{r.x, r.y, r.width, r.height};
    // SDL wants the rectangle's first pixel and the length of a whole row. With x 10, y 2 and a
    // stride of 400 bytes that is byte 2 * 400 + 10 * 4 = 840.
    const uint8_t* first = frame.pixels + static_cast<ptrdiff_t>(r.y) * frame.stride + r.x * 4;
    SDL_UpdateTexture(it->texture, &changed, first, frame.stride);
}

void SdlKivHost::withdraw(HWND window) {
    const auto it = std::find_if(shown_.begin(), shown_.end(),
                                 [window](const Shown& s) { return s.window == window; });
    if (it == shown_.end()) return;
    SDL_DestroyTexture(it->texture);
    shown_.erase(it);
}

void SdlKivHost::setCursor(intptr_t cursor) {
    for (size_t i = 0; i < CursorTable.size(); ++i) {
        if (CursorTable[i].first == cursor && cursors_[i]) {
            SDL_SetCursor(cursors_[i]);
            return;
        }
    }
    // An unknown cursor, or one SDL could not create, shows as row 0, the arrow.
    if (cursors_[0]) SDL_SetCursor(cursors_[0]);
}

void SdlKivHost::setTextInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void SdlKivHost::drawKiv() const {
    // Keeps a window that reaches over the panel's edge from painting on the host's scene.
    SDL_RenderSetClipRect(renderer_, &panel_);
    for (const Shown& s : shown_) {
        if (!s.texture) continue;
        const SDL_Rect to{panel_.x + s.place.x, panel_.y + s.place.y, s.place.w, s.place.h};
        SDL_RenderCopy(renderer_, s.texture, nullptr, &to);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

std::vector<HWND> SdlKivHost::shownWindows() const {
    std::vector<HWND> windows;
    for (const Shown& s : shown_)
        windows.push_back(s.window);
    return windows;
}

}  // namespace sdl_host
