// The pictures of the top-level windows as the host was given them last, so that it is given
// only what changed: a window's picture when it differs, with the rectangle that differs. Part
// of the host backend.
#pragma once

#include <vector>

#include "toolkit/host.h"
#include "toolkit/surface.h"

namespace tk::detail {

// The smallest rectangle that holds every pixel in which two pictures of the same size differ
// (empty when none does); all of `after` when the sizes differ.
host::Rect ChangedRect(const Surface& before, const Surface& after);

class HostFrames {
  public:
    // Composes a top-level window and presents it when its picture or its place differs from
    // what the host has; withdraws it when it is hidden.
    void update(HWND topLevel, host::Host& host);
    // The window is gone: the host is told, if it shows it.
    void forget(HWND topLevel, host::Host& host);

  private:
    struct Shown {
        HWND window = nullptr;
        int x = 0;
        int y = 0;
        Surface picture;
    };
    Shown* find(HWND window);

    std::vector<Shown> shown_;
};

}  // namespace tk::detail
