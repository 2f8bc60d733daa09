/*
 * Keeps a queue of rows: start fills it with the root's children, and slice takes rows from the
 * front and appends an opened folder's children at the back.
 */
#include "files/expand_all.h"

void ExpandAllJob::start(KivItem* root) {
    pending_.clear();
    for (KivItem* child : KivChildren(root))
        pending_.push_back(child);
}

bool ExpandAllJob::slice(const std::function<bool(KivItem*)>& open) {
    const auto deadline = std::chrono::steady_clock::now() + kSliceTime;
    size_t folders = 0;
    while (!pending_.empty()) {
        KivItem* row = pending_.front();
        pending_.pop_front();
        if (!open(row)) continue;
        for (KivItem* child : KivChildren(row))
            pending_.push_back(child);
        ++folders;
        // Tested only after a folder has been opened, so a slice makes progress even when that one
        // folder outlasts the deadline.
        if (sliceFolders_ > 0 ? folders >= sliceFolders_
                              : std::chrono::steady_clock::now() >= deadline) {
            break;
        }
    }
    return active();
}
