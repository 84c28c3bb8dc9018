/*
 * Counts the cores in this process's affinity mask, or the hardware's when the mask cannot be
 * read.
 */
#include "platform/processor_cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace platform {

int usableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(CPU_COUNT(&cores), 1);
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

}  // namespace platform
