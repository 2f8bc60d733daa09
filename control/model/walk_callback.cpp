// What is left of a row walk after a callback made from inside it.
#include <cstdint>
#include <vector>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"

namespace {

// Only compares addresses, so it never reads a row that may be gone. The list's cursor is tried
// first: it stands on the walk's own entry unless something moved it.
bool HasChild(KivItem* parent, const KivItem* child) {
    if (KivItem* const* at = parent->children.current(); at && *at == child) return true;
    for (const KivItem* c : parent->children) {
        if (c == child) return true;
    }
    return false;
}

// Every row of the path below the root is still among its parent's children, so each exists.
bool PathLinked(const std::vector<KivItem*>& path, const KivItem* root) {
    if (path.empty() || path.front() != root) return false;
    for (size_t i = 1; i < path.size(); ++i) {
        if (!HasChild(path[i - 1], path[i])) return false;
    }
    return true;
}

// The walk descended through these entries; a callback that walked a list moved its cursor.
void PutCursorsOnPath(const std::vector<KivItem*>& path) {
    for (size_t i = 1; i < path.size(); ++i)
        path[i - 1]->children.setCurrent(path[i]->parentEntry);
}

}  // namespace

KivWalkCallback::KivWalkCallback(KivControl* control, const std::vector<KivItem*>& path,
                                 KivItem* row)
    : control_(control),
      path_(path),
      row_(row),
      identity_(control),
      passesBefore_(KivPassesRun(control) + control->passCounts.asked) {
    path_.back()->children.pushPosition();
    control_->columns.pushPosition();
}

KivCallbackOutcome KivWalkCallback::finish() {
    if (!identity_.alive()) return KivCallbackOutcome::ControlGone;
    KivRowsMayHaveChanged(control_);
    control_->columns.popPosition();
    // With the path broken the parent may be gone, so its saved position stays where it is.
    if (!PathLinked(path_, &control_->root)) return KivCallbackOutcome::Changed;
    KivItem* parent = path_.back();
    parent->children.popPosition();
    // A redraw posted under the large-tree flag stands for the pass the default mode runs.
    const intptr_t passesNow = KivPassesRun(control_) + control_->passCounts.asked;
    if (passesNow != passesBefore_) return KivCallbackOutcome::Changed;
    if (!HasChild(parent, row_)) return KivCallbackOutcome::Changed;
    PutCursorsOnPath(path_);
    return KivCallbackOutcome::Continue;
}
