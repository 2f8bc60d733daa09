// "Expand all" as work done in slices: the folders still to read, breadth first, so that the
// upper levels show first, and how much of them one slice takes (a time, or a number of folders
// for tests). Between slices the program's loop runs: the window repaints, shows the rows read
// so far and answers input.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>

#include "control/kiv.h"

class ExpandAllJob {
  public:
    // Work through the tree under `root`, which is read already.
    void start(KivItem* root);
    void stop() { pending_.clear(); }
    bool active() const { return !pending_.empty(); }

    // At most this many folders per slice; 0 (the default) takes as many as kSliceTime allows.
    void setSliceFolders(size_t folders) { sliceFolders_ = folders; }

    // One slice: hands each row to `open`, which reads and expands it when it is a folder and
    // says so; a folder's children are queued. True while work is left.
    bool slice(const std::function<bool(KivItem*)>& open);

  private:
    static constexpr std::chrono::milliseconds kSliceTime{30};

    std::deque<KivItem*> pending_;
    size_t sliceFolders_ = 0;
};
