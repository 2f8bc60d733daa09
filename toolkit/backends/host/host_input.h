// The host's input events, turned into the toolkit's raw input with the pointer position,
// buttons and keys held after each, and the time on the host's clock. Part of the host backend.
#pragma once

#include <cstdint>
#include <deque>

#include "toolkit/core/backend.h"
#include "toolkit/host.h"

namespace tk::detail {

class HostInput {
  public:
    // Appends the raw input for one host event (nothing for a key without a code).
    void translate(const host::Event& event, int64_t time, std::deque<InputEvent>& out);

    void latest(int& x, int& y, uint32_t& buttons, KeyState& keys) const;

  private:
    void pointer(const host::Event& event, int64_t time, std::deque<InputEvent>& out);
    void key(const host::Event& event, int64_t time, std::deque<InputEvent>& out);
    void window(const host::Event& event, int64_t time, std::deque<InputEvent>& out);

    // A position on the host's screen, in the device pixels of the window under it (or of the
    // window the pointer was in last), as the toolkit's: the window's origin plus the logical
    // offset whose device block holds it.
    POINT toScreen(int x, int y);

    HeldInput held_;
    POINT lastOrigin_{};
    double lastScale_ = 1.0;
};

}  // namespace tk::detail
