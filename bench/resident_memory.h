// The process's resident memory, for benchmarks that report memory per row.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace kivbench {

// Resident memory in bytes (from /proc/self/statm), after handing freed heap back, so that memory
// freed earlier in the run is not counted as room for what is measured next.
inline int64_t ResidentBytes() {
    malloc_trim(0);
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return int64_t{resident} * sysconf(_SC_PAGESIZE);
}

}  // namespace kivbench
