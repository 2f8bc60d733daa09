// A loop source that counts how often a backend let it handle what it had ready, for the tests
// of the backends that do not wait on descriptors. Set it with tk::detail::SetLoopSource. Loop
// sources are POSIX only.
#pragma once

#include "toolkit/core/loop_source.h"

#ifndef _WIN32

namespace a11y_test {

class CountingLoopSource final : public tk::detail::LoopSource {
  public:
    int iterations = 0;
    void prepare(std::vector<pollfd>&, int&) override {}
    bool dispatch(const std::vector<pollfd>&, size_t) override { return false; }
    void iterate() override { ++iterations; }
};

// Sets the source for a scope.
class LoopSourceScope {
  public:
    explicit LoopSourceScope(tk::detail::LoopSource& source) { tk::detail::SetLoopSource(&source); }
    ~LoopSourceScope() { tk::detail::SetLoopSource(nullptr); }
    LoopSourceScope(const LoopSourceScope&) = delete;
    LoopSourceScope& operator=(const LoopSourceScope&) = delete;
};

}  // namespace a11y_test
#endif  // _WIN32
