// Counts every heap allocation of the program it is linked into: allocation_count.cpp replaces
// the global operator new, so a test or benchmark can show that some work allocates nothing.
// Link the source file itself into the program (not through a library), so that the
// replacement is always taken.
#pragma once

#include <cstdint>

namespace kivsupport {

// Allocations through operator new since the program started.
int64_t AllocationCount();

}  // namespace kivsupport
