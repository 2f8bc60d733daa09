/*
 * Queues messages for live windows under one mutex, so that windowDestroyed on another thread
 * cannot come between the check in post and the append.
 */
#include "toolkit/core/post_queue.h"

#include <algorithm>

namespace tk::detail {

bool PostQueue::post(const PostedMessage& message) {
    std::lock_guard lock(mutex_);
    if (!alive_.contains(message.window)) return false;
    queue_.push_back(message);
    return true;
}

bool PostQueue::pop(PostedMessage& out) {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return false;
    out = queue_.front();
    queue_.pop_front();
    return true;
}

size_t PostQueue::size() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void PostQueue::windowCreated(HWND window) {
    std::lock_guard lock(mutex_);
    alive_.insert(window);
}

void PostQueue::windowDestroyed(HWND window) {
    std::lock_guard lock(mutex_);
    alive_.erase(window);
    // Messages for other windows keep their order; one left behind would reach pop with a dead
    // handle.
    std::erase_if(queue_, [window](const PostedMessage& m) { return m.window == window; });
}

}  // namespace tk::detail
