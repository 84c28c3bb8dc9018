#pragma once
// How many cores this process may run on: those of its affinity mask, which a container or
// `taskset` narrows, rather than all the machine has.

namespace platform {

// At least 1.
int usableCores();

}  // namespace platform
