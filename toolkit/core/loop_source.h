// A source of events beside the backend's own, such as the accessibility bridge's main
// context: a backend that waits for input waits for the source's descriptors too, and lets
// the source handle what arrived. Internal to the toolkit; user-interface thread only.
#pragma once

namespace tk::detail {
// For backends that do not wait on descriptors (headless, host): handles what the source has
// ready, without waiting; nothing while no source is set (and nothing on Windows).
void IterateLoopSource();
}  // namespace tk::detail

// Descriptor waits are POSIX; on Windows nothing sets a source, and the backends wait as they
// do without one.
#ifndef _WIN32
#include <poll.h>

#include <cstddef>
#include <vector>

namespace tk::detail {

class LoopSource {
  public:
    virtual ~LoopSource() = default;
    // Appends the descriptors to wait for and lowers *timeoutMs (-1: no limit) to the
    // source's own limit.
    virtual void prepare(std::vector<pollfd>& fds, int& timeoutMs) = 0;
    // After the wait: `fds` from `first` on are those prepare appended, with their results.
    // True when it handled anything (which may have changed windows).
    virtual bool dispatch(const std::vector<pollfd>& fds, size_t first) = 0;
    // Handles what is ready without waiting (for backends that do not block).
    virtual void iterate() = 0;
};

// Null while none is set.
LoopSource* CurrentLoopSource();
void SetLoopSource(LoopSource* source);

}  // namespace tk::detail
#endif  // _WIN32
