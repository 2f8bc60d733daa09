// Messages posted to windows: a thread-safe FIFO that knows which windows are alive, so that
// posting to a destroyed window fails and messages queued for a window die with it.
// Internal to the toolkit.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <unordered_set>

#include "toolkit/winapi.h"

namespace tk::detail {

struct PostedMessage {
    HWND window;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class PostQueue {
  public:
    // Any thread. False (nothing queued) when the window is not alive.
    bool post(const PostedMessage& message);
    // User-interface thread.
    bool pop(PostedMessage& out);
    size_t size() const;
    void windowCreated(HWND window);
    // Forgets the window and drops the messages queued for it.
    void windowDestroyed(HWND window);

  private:
    mutable std::mutex mutex_;
    std::deque<PostedMessage> queue_;
    std::unordered_set<HWND> alive_;
};

}  // namespace tk::detail
