#include "toolkit/core/loop_source.h"

#ifndef _WIN32

namespace tk::detail {
namespace {
LoopSource* current = nullptr;  // user-interface thread only
}  // namespace

LoopSource* CurrentLoopSource() {
    return current;
}
void SetLoopSource(LoopSource* source) {
    current = source;
}

void IterateLoopSource() {
    if (current) current->iterate();
}

}  // namespace tk::detail
#else
namespace tk::detail {
void IterateLoopSource() {}
}  // namespace tk::detail
#endif  // _WIN32
